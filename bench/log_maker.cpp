#include "bench/log_maker.h"

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "readers/zlog_all_layout.h"
#include "tests/readers/zlo/zlo_fixture.h"

namespace kv::bench {
namespace {

// A fixed linear congruential generator: the same sequence everywhere.
class draw {
 public:
  std::uint32_t next() {
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(m_state >> 33);
  }
  std::uint32_t below(std::uint32_t n) { return next() % n; }

 private:
  std::uint64_t m_state = 20161113;
};

constexpr std::array<const char*, 16> PREFIXES = {"DL", "OH", "W",  "K",  "G",  "F",  "I",  "EA",
                                                  "UA", "JA", "VK", "PY", "LU", "ZS", "SM", "OK"};
// Band codes of the binary log and the words of the ALL text, the six contest bands.
constexpr std::array<int, 6> BAND_CODES = {0, 1, 2, 4, 6, 8};
constexpr std::array<const char*, 6> QTC_BANDS = {"160m", "80m", "40m", "20m", "15m", "10m"};

struct qso_pick {
  std::string call;
  int band_slot;  // index into BAND_CODES
  std::string zone;
  bool new_zone;
  int day;
  int hour;
  int minute;
};

// QSOs spread evenly over a 48-hour contest, calls drawn from the prefixes with a suffix.
std::vector<qso_pick> pick_qsos(std::int32_t count) {
  draw d;
  std::vector<qso_pick> out;
  out.reserve(static_cast<std::size_t>(count));
  std::array<bool, 6 * 41> seen{};
  for (std::int32_t i = 0; i < count; ++i) {
    qso_pick q;
    q.call = PREFIXES[d.below(PREFIXES.size())];
    q.call += static_cast<char>('0' + d.below(10));
    for (std::uint32_t n = 1 + d.below(3), k = 0; k < n; ++k) {
      q.call += static_cast<char>('A' + d.below(26));
    }
    q.band_slot = static_cast<int>(d.below(6));
    int zone = 1 + static_cast<int>(d.below(40));
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", zone);
    q.zone = buf;
    q.new_zone = !seen[static_cast<std::size_t>(q.band_slot * 41 + zone)];
    seen[static_cast<std::size_t>(q.band_slot * 41 + zone)] = true;
    std::int64_t minute = static_cast<std::int64_t>(i) * 2880 / count;
    q.day = 13 + static_cast<int>(minute / 1440);
    q.hour = static_cast<int>(minute / 60 % 24);
    q.minute = static_cast<int>(minute % 60);
    out.push_back(q);
  }
  return out;
}

std::string crlf_cp932(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += utf8_to_cp932(l) + "\r\n";
  return out;
}

all_qso all_qso_of(const qso_pick& q) {
  char date[16], time[8];
  std::snprintf(date, sizeof date, "2016/08/%02d", q.day);
  std::snprintf(time, sizeof time, "%02d:%02d", q.hour, q.minute);
  all_qso a;
  a.date = date;
  a.time = time;
  a.call = q.call;
  a.rst_sent = a.rst_rcvd = "599";
  a.sent_exch = "25";
  a.rcvd_exch = q.zone;
  a.multi1 = q.zone;
  a.new_multi1 = q.new_zone;
  a.band = ALL_BAND_WORDS[static_cast<std::size_t>(BAND_CODES[q.band_slot])];
  a.mode = "CW";
  a.points = "3";
  a.tx_no = "0";
  return a;
}

std::string all_text(const std::vector<qso_pick>& qsos, bool qtc_notes) {
  std::vector<std::string> lines = {zlog_all_header()};
  lines.reserve(qsos.size() + 1);
  int group = 0;
  for (std::size_t i = 0; i < qsos.size(); ++i) {
    all_qso a = all_qso_of(qsos[i]);
    if (qtc_notes) {
      // Serial numbers both ways, as the contest has them: ours counts up, each station's is
      // its own.
      char serial[16];
      std::snprintf(serial, sizeof serial, "%03zu", i + 1);
      a.sent_exch = serial;
      std::snprintf(serial, sizeof serial, "%03zu", 1 + i * 37 % 2000);
      a.rcvd_exch = serial;
      a.multi1 = "";
      // Every eleventh QSO was passed on as a QTC to the station worked just before it, ten
      // to a series: 909 series at 100k QSOs, within the three digits of a series number.
      if (i % 11 == 10) {
        const qso_pick& to = qsos[i - 1];
        int n = static_cast<int>(i / 11 % 10) + 1;
        if (n == 1) ++group;
        char note[80];
        std::snprintf(note, sizeof note, "[QTC%d/10 %s 2016-08-%02d %02d%02d %s]", group,
                      to.call.c_str(), qsos[i].day, qsos[i].hour, qsos[i].minute,
                      QTC_BANDS[static_cast<std::size_t>(to.band_slot)]);
        a.memo = note;
      }
    }
    lines.push_back(zlog_all_line(a));
  }
  return crlf_cp932(lines);
}

std::string zlo_bytes_of(const std::vector<qso_pick>& qsos) {
  std::string bytes = testing::zlo_head_record(testing::head_named("CQWW DX Contest", "JA1ABC"));
  bytes.reserve(256 * (qsos.size() + 1));
  for (const auto& q : qsos) {
    testing::zlo_qso_fields f;
    f.when = testing::ole_date(2016, 8, q.day, q.hour, q.minute);
    f.call = q.call;
    f.sent = "25";
    f.rcvd = q.zone;
    f.multi1 = q.zone;
    f.new_multi1 = q.new_zone ? 1 : 0;
    f.band = static_cast<std::uint8_t>(BAND_CODES[q.band_slot]);
    f.points = 3;
    bytes += testing::zlo_qso_record(f);
  }
  return bytes;
}

// The CCC text layout: month day time band call RST zone mult country points.
std::string ccc_text_of(const std::vector<qso_pick>& qsos) {
  constexpr std::array<const char*, 6> MHZ = {"160", "80", "40", "20", "15", "10"};
  std::vector<std::string> lines = {"CCC TXT file for CQWW contest from bin"};
  lines.reserve(qsos.size() + 1);
  std::set<std::string> countries;  // "band country" already worked
  for (std::size_t i = 0; i < qsos.size(); ++i) {
    const qso_pick& q = qsos[i];
    // The country column holds a new multiplier only, as the logger writes it.
    std::string country = q.call.substr(0, 2);
    if (!countries.insert(std::to_string(q.band_slot) + country).second) country.clear();
    // Half CW ("599"), half phone ("59"), one point each.
    char buf[96];
    std::snprintf(buf, sizeof buf, " 8 %2d  %02d%02d  %2s   %-16s%3s  %s  %s  %-8s1", q.day, q.hour,
                  q.minute, MHZ[static_cast<std::size_t>(q.band_slot)], q.call.c_str(),
                  i % 2 ? "59" : "599", q.zone.c_str(), q.new_zone ? q.zone.c_str() : "  ",
                  country.c_str());
    lines.emplace_back(buf);
  }
  return crlf_cp932(lines);
}

}  // namespace

std::string make_log(log_kind kind, std::int32_t qsos) {
  auto picks = pick_qsos(qsos);
  switch (kind) {
    case log_kind::all_log:
      return all_text(picks, false);
    case log_kind::zlo_log:
      return zlo_bytes_of(picks);
    case log_kind::ccc_text:
      return ccc_text_of(picks);
    case log_kind::waedc_all:
      return all_text(picks, true);
  }
  return {};
}

std::string make_sheet(log_kind kind) {
  if (kind == log_kind::waedc_all) {
    return crlf_cp932({"WAEDC Contest", "Call sign: JA1ABC", "Category: Single-op All band CW",
                       "Total score : 1000"});
  }
  return crlf_cp932({"CQ World Wide DX Contest", "Call sign: JA1ABC",
                     "Category: Single-op All band CW", "Total score : 1200 = 40 x 30"});
}

}  // namespace kv::bench
