#pragma once

#include <string>
#include <string_view>

// The file edge: files are CP932, everything inside is UTF-8.
namespace kv {

// Bytes that are not CP932 come out as "?"; reading never fails.
std::string cp932_to_utf8(std::string_view bytes);

// A character CP932 cannot hold is written as "?"; writing never fails.
std::string utf8_to_cp932(std::string_view text);
// utf8_to_cp932 appended to `out`.
void append_cp932(std::string& out, std::string_view text);

// Stored CP932 bytes kept as they are where they are characters; a byte or a pair that is no
// character becomes "?" (a memo "\x83\x81\xFF" -> "\x83\x81?"), so none reaches a file.
std::string cp932_checked(std::string_view bytes);

// True when every byte is below 0x80: then CP932 bytes are their own UTF-8 text, and whole
// characters.
bool ascii_bytes(std::string_view bytes);

// True for a CP932 lead byte of a double-byte character.
bool cp932_lead_byte(unsigned char b);

}  // namespace kv
