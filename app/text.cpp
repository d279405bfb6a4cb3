/*
 * Gives UTF-8 text Basic-style string functions, with positions that start at 1 and count
 * characters. byte_offset and char_index translate between character positions and bytes, both
 * taking a quick way over leading ASCII, and the cutting and searching functions rest on them. The
 * ansi_ functions measure in CP932 bytes instead: they convert, cut between whole characters and
 * convert back. The number functions read a leading figure leniently, while narrowing to an
 * integer type throws vb_error when the value does not fit. No state is kept between calls.
 */
#include "app/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/vb_error.h"
#include "platform/codepage.h"

namespace kv {
namespace {

// UTF-8 bytes 0x80 to 0xBF continue a character, so counting the other bytes counts characters.
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the leading run of ASCII bytes among the first n: there characters and bytes are
// one, so most lines of a log are counted without a walk.
std::size_t ascii_run(std::string_view s, std::size_t n) {
  // Callers may ask for more than the text holds; the run then ends at the text's end.
  if (n > s.size()) n = s.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    // Copied because the text need not be aligned for a 64-bit read. The mask tests the top bit of
    // eight bytes at once; after a hit the byte loop below finds the exact place.
    std::memcpy(&word, s.data() + i, 8);
    if (word & 0x8080808080808080ULL) break;
  }
  while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

// Byte offset of character `index` (0-based); the text's size when past its end.
std::size_t byte_offset(std::string_view s, std::int64_t index) {
  if (index <= 0) return 0;
  auto want = static_cast<std::size_t>(index);
  // Within the run the offset equals the character count, so the walk below can start counting at
  // pos. For index 2 of "7年3月" the run is 1, the walk passes the three bytes of 年, and the result
  // is 4.
  std::size_t pos = ascii_run(s, want);
  // A stray continuation byte after the run belongs to the character before it.
  if (pos < s.size() && is_continuation(static_cast<unsigned char>(s[pos]))) pos = 0;
  if (pos == want || pos == s.size()) return pos;
  for (std::size_t i = pos; i < want && pos < s.size(); ++i) {
    ++pos;
    while (pos < s.size() && is_continuation(static_cast<unsigned char>(s[pos]))) ++pos;
  }
  return pos;
}

// The reverse of byte_offset: it counts the characters that start before byte_pos. In "7年3月" byte
// 4 gives 2, the 0-based index of "3".
std::int64_t char_index(std::string_view s, std::size_t byte_pos) {
  if (byte_pos > s.size()) byte_pos = s.size();
  std::size_t i = ascii_run(s, byte_pos);
  auto n = static_cast<std::int64_t>(i);
  for (; i < byte_pos; ++i) {
    if (!is_continuation(static_cast<unsigned char>(s[i]))) ++n;
  }
  return n;
}

// Start offsets of the characters of a CP932 byte string.
std::vector<std::size_t> cp932_starts(std::string_view bytes) {
  // A CP932 trail byte can have the value of a lead byte or an ASCII character, so boundaries are
  // found only by walking from the first byte.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < bytes.size();) {
    starts.push_back(i);
    // A lead byte standing last has no trail byte and counts as a character of one byte.
    if (cp932_lead_byte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) {
      i += 2;
    } else {
      ++i;
    }
  }
  return starts;
}

}  // namespace

bool all_ascii(std::string_view s) { return ascii_bytes(s); }

std::size_t len(std::string_view s) { return static_cast<std::size_t>(char_index(s, s.size())); }

// A negative length takes the rest of the text. The result points into s, so it must not outlive
// the bytes of s.
std::string_view mid_view(std::string_view s, std::int64_t start, std::int64_t length) {
  if (start < 1) start = 1;
  // A text has no more characters than bytes.
  if (static_cast<std::uint64_t>(start - 1) >= s.size()) return {};
  // Columns of an ASCII line are its bytes: one look at the bytes up to the end of the field,
  // unless a stray continuation byte follows, which belongs to the character before it.
  if (length >= 0) {
    auto from = static_cast<std::size_t>(start - 1);
    // Limiting length to the text's size keeps this sum from overflowing for a huge length. For
    // start 8 and length 3 in "JA1ABC 599", from is 7, end is 10 and the field is "599".
    std::size_t end = from + std::min(static_cast<std::size_t>(length), s.size());
    std::size_t run = ascii_run(s, end);
    // A run that reaches the text's end also serves when the field asks for more than is there.
    bool whole = run >= end || run == s.size();
    if (whole && !(run < s.size() && is_continuation(static_cast<unsigned char>(s[run])))) {
      return s.substr(from, static_cast<std::size_t>(length));
    }
  }
  std::size_t from = byte_offset(s, start - 1);
  if (from >= s.size()) return {};
  if (length < 0) return s.substr(from);
  // The length is counted in characters from the field's own start, so the second walk begins
  // there.
  std::size_t to = from + byte_offset(s.substr(from), length);
  return s.substr(from, to - from);
}

std::string mid(std::string_view s, std::int64_t start, std::int64_t length) {
  return std::string(mid_view(s, start, length));
}

std::string left(std::string_view s, std::int64_t n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, byte_offset(s, n)));
}

std::string right(std::string_view s, std::int64_t n) {
  if (n <= 0) return {};
  std::int64_t total = static_cast<std::int64_t>(len(s));
  if (n >= total) return std::string(s);
  // For the last character of "7年3月" the total is 4, character 3 starts at byte 5, and "月"
  // remains.
  return std::string(s.substr(byte_offset(s, total - n)));
}

std::int64_t instr(std::string_view s, std::string_view find) { return instr(1, s, find); }

// The result counts from the beginning of s, not from start, and 0 means not found. Looking for
// "月" in "7年3月" from 3 searches from byte 4, hits byte 5 and returns 4.
std::int64_t instr(std::int64_t start, std::string_view s, std::string_view find) {
  if (start < 1) start = 1;
  std::size_t from = byte_offset(s, start - 1);
  if (from > s.size()) return 0;
  if (find.empty())
    return from <= s.size() && start <= static_cast<std::int64_t>(len(s)) + 1 ? start : 0;
  std::size_t pos = s.find(find, from);
  if (pos == std::string_view::npos) return 0;
  return char_index(s, pos) + 1;
}

std::string replace_all(std::string_view s, std::string_view find, std::string_view with) {
  // An empty find would match at the same place without end.
  if (find.empty()) return std::string(s);
  std::string out;
  std::size_t pos = 0;
  while (true) {
    std::size_t hit = s.find(find, pos);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(pos, hit - pos));
    out.append(with);
    // The search goes on behind the match in s, so inserted text is never searched, even when it
    // contains find.
    pos = hit + find.size();
  }
  out.append(s.substr(pos));
  return out;
}

bool contains(std::string_view s, std::string_view find) {
  return s.find(find) != std::string_view::npos;
}

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Only the ASCII blank is cut; tabs and full-width blanks stay.
std::string ltrim(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}

std::string rtrim(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

std::string trim(std::string_view s) { return std::string(trim_view(s)); }

// Only a to z change. The bytes of other characters are all above 0x7F, so they and the text's
// length stay the same.
std::string ucase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string lcase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

namespace {

// val of a text whose number is digits alone ("  12", "3 5", "7abc"): its value, exact for
// up to 15 digits. Nothing when a sign, point or exponent letter comes first, or more digits.
std::optional<double> whole_val(std::string_view s) {
  std::uint64_t v = 0;
  int digits = 0;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c >= '0' && c <= '9') {
      // Fifteen digits stay below 2 to the 53rd, so the conversion to double is exact; longer
      // figures go to the general reading in val.
      if (++digits > 15) return std::nullopt;
      v = v * 10 + static_cast<std::uint64_t>(c - '0');
      continue;
    }
    if (c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      return std::nullopt;
    }
    // Another character ends the figure. Without a digit before it the value is 0, as for "abc".
    break;
  }
  return static_cast<double>(v);
}

}  // namespace

// Collects the longest leading figure into digits and converts that. "-12.5D2kHz" is collected as
// "-12.5e2", stops at the k and gives -1250.
double val(std::string_view s) {
  if (auto whole = whole_val(s)) return *whole;
  // Blanks, tabs and line feeds are passed over wherever they stand, as the old runtime did.
  std::string digits;
  bool seen_dot = false, seen_exp = false, any_digit = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c >= '0' && c <= '9') {
      digits += c;
      any_digit = true;
    } else if ((c == '+' || c == '-') && (digits.empty() || (seen_exp && (digits.back() == 'e')))) {
      digits += c;
    } else if (c == '.' && !seen_dot && !seen_exp) {
      digits += c;
      seen_dot = true;
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && any_digit && !seen_exp) {
      // Every exponent letter is written as e, because from_chars knows no d.
      digits += 'e';
      seen_exp = true;
    } else {
      break;
    }
  }
  // An exponent without digits is dropped, so "1e+" gives 1.
  while (!digits.empty() &&
         (digits.back() == 'e' || digits.back() == '+' || digits.back() == '-')) {
    digits.pop_back();
  }
  if (!any_digit) return 0.0;
  double v = 0.0;
  const char* b = digits.data();
  // from_chars accepts a leading minus but no plus.
  if (*b == '+') ++b;
  auto res = std::from_chars(b, digits.data() + digits.size(), v);
  // A figure outside the range of double, such as "1e999", gives 0.
  if (res.ec != std::errc()) return 0.0;
  return v;
}

std::int16_t cint(double v) {
  double r = std::nearbyint(v);  // the default rounding mode rounds half to even
  // Tested after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and throws.
  // Written as a negation so that NaN, which fails every comparison, throws as well.
  if (!(r >= -32768.0 && r <= 32767.0)) throw vb_error(6);
  return static_cast<std::int16_t>(r);
}

std::int32_t clng(double v) {
  double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw vb_error(6);
  return static_cast<std::int32_t>(r);
}

std::string num_text(std::int64_t v) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string space(std::int64_t n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : "";
}

// The result has exactly n characters, cut or filled with blanks; "7年" at width 4 gets two blanks,
// whatever its bytes.
std::string pad_right(std::string_view s, std::int64_t n) {
  if (n <= 0) return {};
  // An ASCII text's characters are its bytes: one string, made once.
  std::int64_t l =
      all_ascii(s) ? static_cast<std::int64_t>(s.size()) : static_cast<std::int64_t>(len(s));
  if (l >= n)
    return l == static_cast<std::int64_t>(s.size()) ? std::string(s.substr(0, n)) : left(s, n);
  std::string padded;
  padded.reserve(s.size() + static_cast<std::size_t>(n - l));
  padded.append(s);
  padded.append(static_cast<std::size_t>(n - l), ' ');
  return padded;
}

// Gives the same text as pad_right but writes ASCII into out, whose storage can then be used again
// from call to call.
void pad_right_to(std::string& out, std::string_view s, std::int64_t n) {
  if (!all_ascii(s)) {
    out = pad_right(s, n);
    return;
  }
  // As pad_right: a width of 0 or below gives an empty text.
  if (n <= 0) {
    out.clear();
    return;
  }
  if (static_cast<std::size_t>(n) <= s.size()) {
    out.assign(s.substr(0, static_cast<std::size_t>(n)));
    return;
  }
  out.assign(s);
  out.append(static_cast<std::size_t>(n) - s.size(), ' ');
}

std::string align_right(std::string_view s, std::int64_t n) {
  std::int64_t l = static_cast<std::int64_t>(len(s));
  // A text that is too long loses its beginning: "12345" at width 3 gives "345", and "59" gives "
  // 59".
  if (l >= n) return right(s, n);
  return space(n - l) + std::string(s);
}

// "7年" counts 3 here, though it is 2 characters and 4 bytes in UTF-8.
std::int32_t ansi_len(std::string_view s) {
  if (all_ascii(s)) return static_cast<std::int32_t>(s.size());
  return static_cast<std::int32_t>(utf8_to_cp932(s).size());
}

std::string ansi_mid(std::string_view s, std::int64_t start, std::int64_t length) {
  // Unlike in mid_view, a start below 1 gives an empty text and a negative length does not mean
  // the rest.
  if (start < 1 || length <= 0) return {};
  if (all_ascii(s)) {
    auto from = static_cast<std::size_t>(start - 1);
    return from >= s.size() ? std::string() : std::string(s.substr(from, length));
  }
  std::string bytes = utf8_to_cp932(s);
  std::size_t from = static_cast<std::size_t>(start - 1);
  std::size_t to = from + static_cast<std::size_t>(length);
  if (to > bytes.size()) to = bytes.size();
  if (from >= to) return {};
  std::string kept;
  for (std::size_t b : cp932_starts(bytes)) {
    std::size_t w =
        cp932_lead_byte(static_cast<unsigned char>(bytes[b])) && b + 1 < bytes.size() ? 2 : 1;
    // A two-byte character that crosses either edge is left out whole, so the result can be
    // shorter than length: the first 2 bytes of "7年3月" give just "7".
    if (b >= from && b + w <= to) kept.append(bytes, b, w);
  }
  return cp932_to_utf8(kept);
}

std::string ansi_left(std::string_view s, std::int64_t n) { return ansi_mid(s, 1, n); }

std::string ansi_right(std::string_view s, std::int64_t n) {
  std::int64_t total = ansi_len(s);
  if (n >= total) return std::string(s);
  if (n <= 0) return {};
  // The last 4 of the 6 bytes of "7年3月" begin inside 年, which is dropped, so "3月" with 3 bytes is
  // returned.
  return ansi_mid(s, total - n + 1, n);
}

}  // namespace kv
