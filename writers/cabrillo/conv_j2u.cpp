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
#include "writers/cabrillo/waedc_qtc_merge.h"
#include "writers/cabrillo/written_qso.h"

namespace kv {
namespace {

// In a "QTC:" line the reported QSO's time follows the date after the send time, the station
// the group went to, the group and the own call.
constexpr std::size_t QTC_QSO_TIME_AFTER_DATE = 5;

struct civil_time {
  std::int64_t year;
  int month, day, hour, minute;
};

int two_digits(std::string_view s) { return (s[0] - '0') * 10 + (s[1] - '0'); }

// "2016-03-01" and "0800", both already checked by is_written_date and is_written_time.
civil_time read_stamp(std::string_view date, std::string_view time) {
  return {two_digits(date.substr(0, 2)) * 100 + two_digits(date.substr(2, 2)),
          two_digits(date.substr(5, 2)), two_digits(date.substr(8, 2)),
          two_digits(time.substr(0, 2)), two_digits(time.substr(2, 2))};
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

std::string hhmm(const civil_time& t) { return zero_filled(t.hour, 2) + zero_filled(t.minute, 2); }

// Puts `text` in place of the field at byte offset `at` of the same length.
void put_field(std::string& line, const written_field& f, const std::string& text) {
  line.replace(f.at, f.text.size(), text);
}

// J2U's work; false when line_in was left as it was.
bool shift_line_in() {
  auto& st = state();
  auto shifted = jst_to_utc_line(st.work.line_in);
  if (!shifted) return false;
  st.work.line_in = *shifted;
  const auto fields = fields_as_written(*shifted);
  const std::size_t d = *date_field_index(fields);
  st.qso.qso_date = fields[d].text;
  st.qso.qso_time_col = fields[d + 1].text;
  return true;
}

}  // namespace

std::optional<std::string> jst_to_utc_line(std::string_view line) {
  const bool qso = starts_with(line, CBR_QSO);
  const bool qtc = starts_with(line, CBR_QTC);
  if (!qso && !qtc) return std::nullopt;
  // The fields as written: a value wider than its column moves everything after it.
  const auto fields = fields_as_written(line);
  const auto date_at = date_field_index(fields);
  if (!date_at || *date_at + 1 >= fields.size()) return std::nullopt;
  const written_field& date = fields[*date_at];
  const written_field& time = fields[*date_at + 1];
  if (!is_written_time(time.text)) return std::nullopt;
  const written_field* qso_time = nullptr;
  if (qtc) {
    const std::size_t at = *date_at + QTC_QSO_TIME_AFTER_DATE;
    if (at >= fields.size() || !is_written_time(fields[at].text)) return std::nullopt;
    qso_time = &fields[at];
  }
  civil_time utc = minus_minutes(read_stamp(date.text, time.text), JST_OFFSET_MINUTES);
  if (utc.year < 1) return std::nullopt;
  // Every other byte stays where it was; the fields keep their lengths.
  std::string out(line);
  if (qso_time) {
    // The reported QSO's time has no date of its own: "0830" gives "2330".
    put_field(out, *qso_time, jst_to_utc_hhmm(qso_time->text));
  }
  put_field(out, time, hhmm(utc));
  put_field(
      out, date,
      zero_filled(utc.year, 4) + "-" + zero_filled(utc.month, 2) + "-" + zero_filled(utc.day, 2));
  return out;
}

std::string jst_to_utc_hhmm(std::string_view t) {
  if (!is_written_time(t)) return std::string(t);
  return hhmm(minus_minutes(read_stamp("0001-01-02", t), JST_OFFSET_MINUTES));
}

bool log_kept_in_utc() {
  const auto& in = state().input;
  return in.in_type == "zlog_zlo" && in.zlo_utc == 1;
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
      // Only QSO and QTC lines carry times; a SOAPBOX line that mentions "QSO:" is text.
      if (starts_with(line, CBR_QSO) || starts_with(line, CBR_QTC)) {
        st.work.line_in = line;
        if (shift_line_in()) {
          ++shifted;
        } else if (refused++ == 0) {
          // A line without a readable date or time keeps its time; the operator is told.
          first_refused = in.line_no();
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
      tell_pass_failure("Cabrillo ファイル " + path + " の QSO: と QTC: の行のうち " +
                        num_text(refused) +
                        " 行は日付か時刻が読めないため、JST のままです（最初は " +
                        num_text(first_refused) + " 行目）。");
    }
  });
}

}  // namespace kv
