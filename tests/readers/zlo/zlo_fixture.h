#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"

// zLog binary logs built from named fields, at the offsets the logger writes them (written
// down here again, not taken from the reader's table, so that a wrong offset there shows).
namespace kv::testing {

// The OLE date of a local date and time: days since 1899-12-30, the fraction the time of day.
inline double ole_date(int y, int m, int d, int hh = 0, int mm = 0, double ss = 0) {
  // Days from 1970-01-01 to a civil date (proleptic Gregorian).
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = era * 146097L + doe - 719468L;
  return static_cast<double>(days + 25569) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

struct zlo_qso_fields {
  double when = ole_date(2016, 5, 18, 12, 34);
  std::string call = "JA1ABC";  // texts in UTF-8, stored in CP932
  std::string sent = "25M";
  std::string rcvd = "13M";
  std::int16_t rst_sent = 599;
  std::int16_t rst_rcvd = 599;
  std::uint8_t mode = 0;  // CW
  std::uint8_t band = 4;  // 14 MHz
  std::string multi1 = "13";
  std::string multi2;
  std::uint8_t new_multi1 = 1;
  std::uint8_t new_multi2 = 0;
  std::uint8_t points = 1;
  std::string op;
  std::string memo;
  std::optional<std::string> memo_bytes;  // CP932 bytes as stored, in place of memo
  std::uint8_t tx = 0;
  std::optional<std::uint8_t> call_length;  // a length byte other than the call's own
};

struct zlo_head_fields {
  std::string call = "JA1ZLO";
  std::string contest = "CQWW DX Contest";
  std::optional<std::uint8_t> contest_length;
  std::int16_t time_zone = 0;  // bias in minutes (JST -540); 32767 for a log kept in UTC
};

// A QSO record of the defaults with a change: qso_with([](auto& q) { q.mode = 6; }).
template <class F>
zlo_qso_fields qso_with(F&& change) {
  zlo_qso_fields q;
  change(q);
  return q;
}

inline zlo_head_fields head_named(const std::string& contest, const std::string& call = "JA1ZLO") {
  zlo_head_fields h;
  h.call = call;
  h.contest = contest;
  return h;
}

namespace zlo_detail {

inline void put_u8(std::string& rec, int at, std::uint8_t v) { rec[at] = static_cast<char>(v); }

inline void put_i16(std::string& rec, int at, std::int16_t v) {
  auto u = static_cast<std::uint16_t>(v);
  put_u8(rec, at, static_cast<std::uint8_t>(u & 0xFF));
  put_u8(rec, at + 1, static_cast<std::uint8_t>(u >> 8));
}

inline void put_f64(std::string& rec, int at, double v) {
  auto u = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) put_u8(rec, at + i, static_cast<std::uint8_t>(u >> (8 * i)));
}

// A short string: its length byte at `at`, its bytes after it, cut to the block.
inline void put_text(std::string& rec, int at, int block, const std::string& bytes,
                     std::optional<std::uint8_t> length = std::nullopt) {
  std::string b = bytes.substr(0, static_cast<std::size_t>(block));
  put_u8(rec, at, length.value_or(static_cast<std::uint8_t>(b.size())));
  rec.replace(static_cast<std::size_t>(at) + 1, b.size(), b);
}

}  // namespace zlo_detail

inline std::string zlo_qso_record(const zlo_qso_fields& q) {
  using namespace zlo_detail;
  std::string rec(256, '\0');
  put_f64(rec, 0, q.when);
  put_text(rec, 8, 12, utf8_to_cp932(q.call), q.call_length);
  put_text(rec, 21, 30, utf8_to_cp932(q.sent));
  put_text(rec, 52, 30, utf8_to_cp932(q.rcvd));
  put_i16(rec, 84, q.rst_sent);
  put_i16(rec, 86, q.rst_rcvd);
  put_u8(rec, 92, q.mode);
  put_u8(rec, 93, q.band);
  put_text(rec, 95, 30, utf8_to_cp932(q.multi1));
  put_text(rec, 126, 30, utf8_to_cp932(q.multi2));
  put_u8(rec, 157, q.new_multi1);
  put_u8(rec, 158, q.new_multi2);
  put_u8(rec, 159, q.points);
  put_text(rec, 160, 14, utf8_to_cp932(q.op));
  put_text(rec, 175, 67, q.memo_bytes.value_or(utf8_to_cp932(q.memo)));
  put_u8(rec, 243, q.tx);
  return rec;
}

inline std::string zlo_head_record(const zlo_head_fields& h) {
  using namespace zlo_detail;
  std::string rec(256, '\0');
  put_text(rec, 8, 12, utf8_to_cp932(h.call));
  put_i16(rec, 84, h.time_zone);
  put_text(rec, 175, 60, utf8_to_cp932(h.contest), h.contest_length);
  return rec;
}

inline std::string zlo_bytes(const zlo_head_fields& head, const std::vector<zlo_qso_fields>& qsos) {
  std::string bytes = zlo_head_record(head);
  for (const auto& q : qsos) bytes += zlo_qso_record(q);
  return bytes;
}

}  // namespace kv::testing
