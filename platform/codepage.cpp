#include "platform/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace kv {
namespace {

class converter {
 public:
  converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
    // iconv_open reports failure as -1, not as null.
    if (m_cd == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~converter() { iconv_close(m_cd); }
  // A copy would close the same descriptor a second time.
  converter(const converter&) = delete;
  converter& operator=(const converter&) = delete;

  // Converts as much as it can; returns how many input bytes made a bad sequence (0 at the end).
  std::size_t run(const char*& in, std::size_t& in_left, std::string& out) {
    char buf[1024];
    while (in_left > 0) {
      char* dst = buf;
      std::size_t dst_left = sizeof buf;
      std::size_t rc = iconv(m_cd, const_cast<char**>(&in), &in_left, &dst, &dst_left);
      // Appended before the result is checked, as iconv may have converted part of the input
      // before it stopped. On E2BIG the buffer was just full, and the loop goes on from the
      // advanced input.
      out.append(buf, dst - buf);
      if (rc == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) continue;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return errno == EINVAL ? in_left : 1;
      }
    }
    return 0;
  }

 private:
  iconv_t m_cd;
};

// The high bits of the first byte give the length: 0xE3 gives 3. A stray continuation byte gives
// 1, so the caller still moves forward.
std::size_t utf8_sequence_length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

// Bytes that hold no ASCII character, whole characters only, converted through iconv. A
// character iconv finds incomplete is bad as a whole when ASCII follows it (`last` false): the
// next byte cannot complete it.
void cp932_run_to_utf8(std::string_view bytes, bool last, std::string& out) {
  thread_local converter conv("UTF-8", "CP932");
  const char* in = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    std::size_t bad = conv.run(in, left, out);
    if (bad == 0) break;
    out += '?';
    // A lead byte with a trail byte that CP932 has no character for stands for one character.
    std::size_t skip = 1;
    if (left >= 2 && cp932_lead_byte(static_cast<unsigned char>(in[0])) &&
        static_cast<unsigned char>(in[1]) >= 0x40 && static_cast<unsigned char>(in[1]) != 0x7F) {
      skip = 2;
    }
    if (bad > 1 && last) skip = left;  // an incomplete character at the end
    in += skip;
    left -= skip;
  }
}

void utf8_run_to_cp932(std::string_view text, bool last, std::string& out) {
  thread_local converter conv("CP932", "UTF-8");
  const char* in = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    std::size_t bad = conv.run(in, left, out);
    if (bad == 0) break;
    out += '?';
    std::size_t skip =
        bad > 1 && last ? left : utf8_sequence_length(static_cast<unsigned char>(in[0]));
    if (skip > left) skip = left;
    in += skip;
    left -= skip;
  }
}

// ASCII is the same bytes in both code pages, so runs below 0x80 are copied and only the rest
// goes through iconv, cut into whole characters (`width` gives a character's bytes from its
// first one; its other bytes may be below 0x80, as the trail byte of CP932 "\x83\x41" is).
template <class Width, class Convert>
void convert_by_runs(std::string_view in, std::string& out, Width width, Convert convert) {
  std::size_t pos = 0;
  while (pos < in.size()) {
    std::size_t ascii = pos;
    for (std::uint64_t word; ascii + 8 <= in.size(); ascii += 8) {
      std::memcpy(&word, in.data() + ascii, 8);
      if (word & 0x8080808080808080ULL) break;
    }
    while (ascii < in.size() && static_cast<unsigned char>(in[ascii]) < 0x80) ++ascii;
    out.append(in.data() + pos, ascii - pos);
    pos = ascii;
    while (pos < in.size() && static_cast<unsigned char>(in[pos]) >= 0x80) {
      pos += std::min(width(in, pos), in.size() - pos);
    }
    if (pos > ascii) convert(in.substr(ascii, pos - ascii), pos == in.size(), out);
  }
}

std::size_t cp932_width(std::string_view s, std::size_t at) {
  return cp932_lead_byte(static_cast<unsigned char>(s[at])) ? 2 : 1;
}

std::size_t utf8_width(std::string_view s, std::size_t at) {
  return utf8_sequence_length(static_cast<unsigned char>(s[at]));
}

}  // namespace

bool cp932_lead_byte(unsigned char b) {
  // The bytes 0xA1 to 0xDF between the ranges are single-byte half-width katakana.
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::string cp932_to_utf8(std::string_view bytes) {
  // A byte of 0x80 or more becomes at most three bytes (a half-width kana), ASCII one.
  std::size_t high = 0;
  for (unsigned char c : bytes) high += c >> 7;
  std::string out;
  out.reserve(bytes.size() + 2 * high);
  convert_by_runs(bytes, out, cp932_width, cp932_run_to_utf8);
  return out;
}

bool ascii_bytes(std::string_view bytes) {
  constexpr std::uint64_t HIGH = 0x8080808080808080ULL;
  const std::size_t n = bytes.size();
  if (n < 8) {
    for (char c : bytes) {
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
  }
  // A line of a log: 32 bytes at a time, then 8, then the last 8 (which may overlap).
  std::uint64_t w[4];
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    std::memcpy(w, bytes.data() + i, 32);
    if ((w[0] | w[1] | w[2] | w[3]) & HIGH) return false;
  }
  for (; i + 8 <= n; i += 8) {
    std::memcpy(w, bytes.data() + i, 8);
    if (w[0] & HIGH) return false;
  }
  std::memcpy(w, bytes.data() + n - 8, 8);
  return (w[0] & HIGH) == 0;
}

std::string cp932_checked(std::string_view bytes) {
  // Most texts are whole characters, which one decoding of the whole text shows: it gives a "?"
  // for every byte that is none, and the text has no "?" of its own.
  if (bytes.find('?') == std::string_view::npos &&
      (ascii_bytes(bytes) || cp932_to_utf8(bytes).find('?') == std::string::npos)) {
    return std::string(bytes);
  }
  std::string out;
  out.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[pos]);
    if (b < 0x80) {
      out += bytes[pos++];
      continue;
    }
    // A lead byte and a trail byte that could follow it stand for one character, as reading
    // counts them.
    std::size_t w = 1;
    if (cp932_lead_byte(b) && pos + 1 < bytes.size()) {
      const auto t = static_cast<unsigned char>(bytes[pos + 1]);
      if (t >= 0x40 && t != 0x7F) w = 2;
    }
    std::string_view ch = bytes.substr(pos, w);
    bool character = !(w == 1 && cp932_lead_byte(b)) && cp932_to_utf8(ch) != "?";
    out += character ? std::string(ch) : std::string("?");
    pos += w;
  }
  return out;
}

std::string utf8_to_cp932(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_cp932(out, text);
  return out;
}

void append_cp932(std::string& out, std::string_view text) {
  convert_by_runs(text, out, utf8_width, utf8_run_to_cp932);
}

}  // namespace kv
