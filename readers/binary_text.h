#pragma once

#include <string>
#include <string_view>

// The text fields of the loggers' binary logs, as every output can hold them.
namespace kv {

// The CP932 bytes of a stored text up to its first zero byte, every other control byte (0x01 to
// 0x1F and 0x7F) a blank: "JA1\r\nAB" gives "JA1  AB", "JA1AB\0\0X" gives "JA1AB". No trail
// byte of a double-byte character lies in these ranges, so the characters stay whole.
std::string logged_text_bytes(std::string_view stored);

}  // namespace kv
