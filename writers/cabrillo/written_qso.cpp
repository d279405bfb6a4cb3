#include "writers/cabrillo/written_qso.h"

#include <algorithm>

#include "app/text.h"
#include "writers/cabrillo/cabrillo_words.h"

namespace kv {
namespace {

// The fields after the date, counted from it.
constexpr std::size_t TIME_AFTER_DATE = 1;
constexpr std::size_t RST_SENT_AFTER_DATE = 3;
// The own call, the RST sent and the sent exchange (IOTA: serial and reference) stand between.
constexpr std::size_t CALL_AFTER_DATE = 5;
constexpr std::size_t IOTA_CALL_AFTER_DATE = 6;
// The date is the fourth field ("QSO:", frequency, mode, date) or earlier when one is empty.
constexpr std::size_t LAST_DATE_INDEX = 3;

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

bool has_letter(std::string_view s) {
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

int days_in_month(std::int64_t y, int m) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : DAYS[m - 1];
}

std::vector<written_field> fields_as_written(std::string_view line) {
  std::vector<written_field> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = line.find(' ', i);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back({std::string(line.substr(i, end - i)), i});
    i = end;
  }
  return fields;
}

bool is_written_date(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  if (!digits(t.substr(0, 4)) || !digits(t.substr(5, 2)) || !digits(t.substr(8, 2))) return false;
  const int y = number(t.substr(0, 4)), m = number(t.substr(5, 2)), d = number(t.substr(8, 2));
  return y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= days_in_month(y, m);
}

bool is_written_time(std::string_view t) {
  return t.size() == 4 && digits(t) && number(t.substr(0, 2)) < 24 && number(t.substr(2, 2)) < 60;
}

std::optional<std::size_t> date_field_index(const std::vector<written_field>& fields) {
  for (std::size_t i = 1; i <= LAST_DATE_INDEX && i < fields.size(); ++i) {
    if (is_written_date(fields[i].text)) return i;
  }
  return std::nullopt;
}

std::optional<written_qso> read_written_qso(std::string_view line, written_layout layout,
                                            std::string* why) {
  auto refuse = [&](const char* what) -> std::optional<written_qso> {
    if (why) *why = what;
    return std::nullopt;
  };
  const auto fields = fields_as_written(line);
  if (fields.empty() || fields[0].text != CBR_QSO || fields[0].at != 0) {
    return refuse("\"QSO:\" で始まる行ではありません。");
  }
  const auto date_at = date_field_index(fields);
  if (!date_at) return refuse("日付 (yyyy-mm-dd) が読めません。");
  const std::size_t d = *date_at;
  if (d + TIME_AFTER_DATE >= fields.size() || !is_written_time(fields[d + 1].text)) {
    return refuse("時刻 (hhmm) が読めません。");
  }
  const std::size_t call_at =
      d + (layout == written_layout::iota ? IOTA_CALL_AFTER_DATE : CALL_AFTER_DATE);
  // A call has letters: "599" there means a field before it was left empty.
  if (call_at >= fields.size() || !has_letter(fields[call_at].text)) {
    return refuse("相手局のコールサインが読めません (空の欄があります)。");
  }
  written_qso q;
  if (d == LAST_DATE_INDEX) {
    q.freq = fields[1].text;
    q.mode = fields[2].text;
  } else if (d == 2) {
    // One of the two is empty: a frequency starts with a figure, a mode with a letter.
    (digits(left(fields[1].text, 1)) ? q.freq : q.mode) = fields[1].text;
  }
  q.date = fields[d].text;
  q.time = fields[d + TIME_AFTER_DATE].text;
  q.rst_sent = fields[d + RST_SENT_AFTER_DATE].text;
  q.call = fields[call_at].text;
  return q;
}

}  // namespace kv
