#include "writers/cabrillo/conv_j2u.h"

#include <algorithm>
#include <cstdint>

#include "app/debug_trace.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "writers/cabrillo/cabrillo_check.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/qso_line.h"

namespace kv {
namespace {

// Date and time of every layout stand before the fields whose width varies.
constexpr qso_span DATE_COLUMN = qso_column(qso_field::date, qso_layout::wide);
constexpr qso_span TIME_COLUMN = qso_column(qso_field::time, qso_layout::wide);
static_assert(qso_column(qso_field::date, qso_layout::arrl_10).start == DATE_COLUMN.start);
static_assert(qso_column(qso_field::time, qso_layout::narrow_sent).start == TIME_COLUMN.start);
static_assert(DATE_COLUMN.width == 10 && TIME_COLUMN.width == 4);

struct civil_time {
  std::int64_t year;
  int month, day, hour, minute;
};

// Digits only: "0530" gives 530, "05a0" nothing.
std::optional<int> digits(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

bool leap_year(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(std::int64_t y, int m) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap_year(y) ? 29 : DAYS[m - 1];
}

// "2016-03-01" and "0800"; nothing when either is not a real date or time of day.
std::optional<civil_time> read_stamp(std::string_view date, std::string_view time) {
  if (len(date) != 10 || date[4] != '-' || date[7] != '-' || len(time) != 4) return std::nullopt;
  auto y = digits(date.substr(0, 4));
  auto m = digits(date.substr(5, 2));
  auto d = digits(date.substr(8, 2));
  auto hh = digits(time.substr(0, 2));
  auto mm = digits(time.substr(2, 2));
  if (!y || !m || !d || !hh || !mm) return std::nullopt;
  if (*y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > days_in_month(*y, *m)) return std::nullopt;
  if (*hh > 23 || *mm > 59) return std::nullopt;
  return civil_time{*y, *m, *d, *hh, *mm};
}

// Moves a time back by up to one day, across month and year ends.
civil_time minus_minutes(civil_time t, int minutes) {
  int total = t.hour * 60 + t.minute - minutes;
  if (total < 0) {
    total += 24 * 60;
    if (--t.day < 1) {
      if (--t.month < 1) {
        t.month = 12;
        --t.year;
      }
      t.day = days_in_month(t.year, t.month);
    }
  }
  t.hour = total / 60;
  t.minute = total % 60;
  return t;
}

// 5 in 2 gives "05".
std::string zero_filled(std::int64_t v, int width) {
  std::string digits_text = num_text(v);
  return std::string(static_cast<std::size_t>(std::max<std::int64_t>(0, width - len(digits_text))),
                     '0') +
         digits_text;
}

// J2U's work; false when line_in was left as it was.
bool shift_line_in() {
  auto& st = state();
  auto shifted = jst_to_utc_line(st.work.line_in);
  if (!shifted) return false;
  st.work.line_in = *shifted;
  st.qso.qso_date = mid(*shifted, DATE_COLUMN.start, DATE_COLUMN.width);
  st.qso.qso_time_col = mid(*shifted, TIME_COLUMN.start, TIME_COLUMN.width);
  return true;
}

}  // namespace

std::optional<std::string> jst_to_utc_line(std::string_view line) {
  const std::string date = mid(line, DATE_COLUMN.start, DATE_COLUMN.width);
  const std::string time = mid(line, TIME_COLUMN.start, TIME_COLUMN.width);
  auto jst = read_stamp(date, time);
  if (!jst) return std::nullopt;
  civil_time utc = minus_minutes(*jst, JST_OFFSET_MINUTES);
  if (utc.year < 1) return std::nullopt;
  // Everything but the two fields stays where it was: the head up to the date, the blank
  // between date and time, the rest after the time.
  constexpr int date_end = DATE_COLUMN.start + DATE_COLUMN.width;
  std::string out = left(line, DATE_COLUMN.start - 1);
  out += zero_filled(utc.year, 4) + "-" + zero_filled(utc.month, 2) + "-" + zero_filled(utc.day, 2);
  out += mid(line, date_end, TIME_COLUMN.start - date_end);
  out += zero_filled(utc.hour, 2) + zero_filled(utc.minute, 2);
  out += mid(line, TIME_COLUMN.start + TIME_COLUMN.width);
  return out;
}

void J2U() { shift_line_in(); }

void conv_J2U() {
  traced("Public Sub conv_J2U()_1", [] {
    auto& st = state();
    const std::string path = st.paths.cbr_file;
    line_reader in;
    if (!in.open(path)) {
      tell_pass_failure(
          "Cabrillo ファイルを読めないため、JST から UTC への変換をしませんでした。\r\n" + path);
      return;
    }
    text_writer out(path);
    std::int32_t shifted = 0, refused = 0, first_refused = 0;
    std::string line;
    while (in.next(line)) {
      if (contains(line, CBR_QSO)) {
        st.work.line_in = line;
        if (shift_line_in()) {
          ++shifted;
        } else if (starts_with(line, CBR_QSO)) {
          // A QSO line without a readable date or time keeps its time; the operator is told.
          if (refused++ == 0) first_refused = in.line_no();
        }
        line = st.work.line_in;
      }
      out.line(line);
    }
    if (tracing()) trace_line("Public Sub conv_J2U()_2");
    // Nothing shifted: the file is left byte for byte as it was.
    if (shifted > 0 && !out.commit()) {
      tell_pass_failure(
          "Cabrillo ファイルを書き換えられないため、JST から UTC への変換をしませんでした。"
          "\r\nファイルは変換前のままです。\r\n" +
          out.error());
      return;
    }
    if (refused > 0) {
      tell_pass_failure("Cabrillo ファイル " + path + " の QSO: 行のうち " + num_text(refused) +
                        " 行は日付か時刻が読めないため、JST のままです（最初は " +
                        num_text(first_refused) + " 行目）。");
    }
  });
}

}  // namespace kv
