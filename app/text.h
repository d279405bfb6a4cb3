#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Character helpers with the semantics the program's rules are written in: positions are
// 1-based and counted in characters (not bytes); byte widths are counted in the code page.
namespace kv {

// Number of characters.
std::size_t len(std::string_view s);
// `length` characters from character `start` (1-based); the rest of the text when length < 0.
std::string mid(std::string_view s, std::int64_t start, std::int64_t length = -1);
// mid as a view into `s`, for a caller that only reads it.
std::string_view mid_view(std::string_view s, std::int64_t start, std::int64_t length = -1);
// trim as a view into `s`.
inline std::string_view trim_view(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}
// True when every byte is below 0x80: then a character is a byte.
bool all_ascii(std::string_view s);
std::string left(std::string_view s, std::int64_t n);
std::string right(std::string_view s, std::int64_t n);
// 1-based character position of `find` in `s` at or after character `start`; 0 when not found.
std::int64_t instr(std::string_view s, std::string_view find);
std::int64_t instr(std::int64_t start, std::string_view s, std::string_view find);
// Every occurrence, case-sensitive.
std::string replace_all(std::string_view s, std::string_view find, std::string_view with);
bool contains(std::string_view s, std::string_view find);
bool starts_with(std::string_view s, std::string_view prefix);

// ASCII blanks only: tabs and the ideographic blank stay.
std::string trim(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);
// ASCII letters only.
std::string ucase(std::string_view s);
std::string lcase(std::string_view s);

// The leading number of a text ("12abc" gives 12, "abc" gives 0, " 2.5" gives 2.5).
double val(std::string_view s);
// Rounds half to even into a 16-bit whole number; out of range throws error 6 (overflow).
std::int16_t cint(double v);
// Rounds half to even into a 32-bit whole number; out of range throws error 6 (overflow).
std::int32_t clng(double v);
// Decimal text of a whole number, without a leading blank.
std::string num_text(std::int64_t v);

std::string space(std::int64_t n);
// Padded to n: blanks appended, cut to n characters.
std::string pad_right(std::string_view s, std::int64_t n);
// pad_right(s, n) into `out`, whose room is used again.
void pad_right_to(std::string& out, std::string_view s, std::int64_t n);
// `s` copied to `to`, and the end of the copy: a text of a few bytes, as most fields of a log
// are, byte by byte rather than by a call.
inline char* copy_text(char* to, std::string_view s) {
  const std::size_t n = s.size();
  if (n > 8) {
    std::memcpy(to, s.data(), n);
    return to + n;
  }
  const char* from = s.data();
  switch (n) {
    case 8:
      to[7] = from[7];
      [[fallthrough]];
    case 7:
      to[6] = from[6];
      [[fallthrough]];
    case 6:
      to[5] = from[5];
      [[fallthrough]];
    case 5:
      to[4] = from[4];
      [[fallthrough]];
    case 4:
      to[3] = from[3];
      [[fallthrough]];
    case 3:
      to[2] = from[2];
      [[fallthrough]];
    case 2:
      to[1] = from[1];
      [[fallthrough]];
    case 1:
      to[0] = from[0];
      break;
    default:
      break;
  }
  return to + n;
}
// out = s, in the room out has (a field as long as the last line's is only copied): `s` must
// not be a view into `out`.
inline void set_text(std::string& out, std::string_view s) {
  out.resize(s.size());
  copy_text(out.data(), s);
}
// Right-aligned in n: blanks in front, the last n characters kept.
std::string align_right(std::string_view s, std::int64_t n);

// Widths in code-page bytes.
std::int32_t ansi_len(std::string_view s);
// Bytes `start` (1-based) to start + length - 1 of the code-page form, as text; a character cut
// by either end is left out.
std::string ansi_mid(std::string_view s, std::int64_t start, std::int64_t length);
std::string ansi_left(std::string_view s, std::int64_t n);
// The last bytes of the code-page form that fit in n, cut on a character boundary.
std::string ansi_right(std::string_view s, std::int64_t n);

}  // namespace kv
