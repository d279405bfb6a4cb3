#include "readers/zlog_all_layout.h"

#include <cstddef>

#include "app/state.h"
#include "app/text.h"

namespace kv {
namespace {

// all_field uses the enum value as the index, so a row out of enum order would return the columns
// of another window.
constexpr bool windows_in_order() {
  for (std::size_t i = 0; i < std::size(ALL_WINDOWS); ++i) {
    if (static_cast<std::size_t>(ALL_WINDOWS[i].window) != i) return false;
  }
  return true;
}
static_assert(windows_in_order(), "ALL_WINDOWS is indexed by all_window");

// zlog_all_line takes the gap between neighbours as a number of blanks, which must not be
// negative: time starts at 12, date ends after 10, so 12 - 1 - 10 = 1 blank.
constexpr bool columns_do_not_overlap() {
  for (std::size_t i = 1; i < std::size(ALL_COLUMNS); ++i) {
    if (ALL_COLUMNS[i].start < ALL_COLUMNS[i - 1].start + ALL_COLUMNS[i - 1].width) return false;
  }
  return true;
}
static_assert(columns_do_not_overlap(), "ALL_COLUMNS are in column order");

const std::string& value_of(const all_qso& q, all_value v) {
  switch (v) {
    case all_value::date:
      return q.date;
    case all_value::time:
      return q.time;
    case all_value::call:
      return q.call;
    case all_value::rst_sent:
      return q.rst_sent;
    case all_value::sent_exch:
      return q.sent_exch;
    case all_value::rst_rcvd:
      return q.rst_rcvd;
    case all_value::rcvd_exch:
      return q.rcvd_exch;
    case all_value::multi1:
      return q.multi1;
    case all_value::multi2:
      return q.multi2;
    case all_value::band:
      return q.band;
    case all_value::mode:
      return q.mode;
    case all_value::points:
      return q.points;
  }
  return q.date;
}

// pad_right(text, width) added to the end of `line`; an ASCII text by its bytes.
void append_padded(std::string& line, std::string_view text, int width) {
  if (!all_ascii(text)) {
    line += pad_right(text, width);
    return;
  }
  const auto w = static_cast<std::size_t>(width);
  line.append(text.substr(0, w));
  if (text.size() < w) line.append(w - text.size(), ' ');
}

void append_column(std::string& line, const all_qso& q, const all_column& c, all_variant variant) {
  bool iota = variant == all_variant::iota;
  std::string_view text = value_of(q, c.value);
  if (c.value == all_value::multi1 && !q.new_multi1) {
    text = iota ? ALL_NOT_NEW_MULTI1_IOTA : ALL_NOT_NEW_MULTI;
  } else if (c.value == all_value::multi2 && !q.new_multi2) {
    text = ALL_NOT_NEW_MULTI;
  }
  if ((iota && c.fill == all_fill::as_is_in_iota) ||
      (iota && c.fill == all_fill::short_fill_in_iota && len(text) >= 5)) {
    line.append(text);
    return;
  }
  const bool exch = c.value == all_value::sent_exch || c.value == all_value::rcvd_exch;
  if (exch && !all_ascii(text)) {
    // "東京都千代田区A" gives "東京都千" and four blanks: 8 columns of the code page, and then
    // the 8 characters the reader counts, so the columns after it stay where it reads them.
    append_padded(line, ansi_left(text, c.width), c.width);
    return;
  }
  append_padded(line, text, c.width);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Two digits already found to be digits: "09" gives 9.
int two_digits(std::string_view s, std::size_t at) {
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// Characters of a column: its bytes on an ASCII line.
std::size_t chars(std::string_view s, bool ascii) { return ascii ? s.size() : len(s); }

// "2016/11/26": digits where the layout has them, month 1-12, day 1-31.
bool date_parses(std::string_view d, bool ascii) {
  if (chars(d, ascii) != 10 || d[4] != '/' || d[7] != '/') return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!is_digit(d[static_cast<std::size_t>(i)])) return false;
  }
  const int month = two_digits(d, 5);
  const int day = two_digits(d, 8);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// "23:59": hours 00-23, minutes 00-59.
bool time_parses(std::string_view t, bool ascii) {
  if (chars(t, ascii) != 5 || t[2] != ':') return false;
  for (int i : {0, 1, 3, 4}) {
    if (!is_digit(t[static_cast<std::size_t>(i)])) return false;
  }
  return two_digits(t, 0) <= 23 && two_digits(t, 3) <= 59;
}

constexpr bool columns_by_value() {
  for (std::size_t i = 0; i < std::size(ALL_COLUMNS); ++i) {
    if (static_cast<std::size_t>(ALL_COLUMNS[i].value) != i) return false;
  }
  return true;
}
static_assert(columns_by_value(), "ALL_COLUMNS is indexed by all_value");

// The trimmed text of a column of ALL_COLUMNS; an ASCII line's columns are its bytes.
std::string_view column_of(std::string_view line, bool ascii, all_value v) {
  const auto& c = ALL_COLUMNS[static_cast<std::size_t>(v)];
  if (!ascii) return trim_view(mid_view(line, c.start, c.width));
  const auto from = static_cast<std::size_t>(c.start - 1);
  if (from >= line.size()) return {};
  return trim_view(line.substr(from, static_cast<std::size_t>(c.width)));
}

// The windows of an ASCII line that reaches past the mode column, by their columns: a date
// and a time that parse as they stand (trimming could only shorten them), and a call, a band
// and a mode that are not all blanks. True for a line all_line_fault finds no fault in.
bool sound_ascii_line(std::string_view line) {
  const auto raw = [&](all_value v) {
    const auto& c = ALL_COLUMNS[static_cast<std::size_t>(v)];
    return line.substr(static_cast<std::size_t>(c.start - 1), static_cast<std::size_t>(c.width));
  };
  const auto blank = [](std::string_view s) { return s.find_first_not_of(' ') == s.npos; };
  return date_parses(raw(all_value::date), true) && time_parses(raw(all_value::time), true) &&
         !blank(raw(all_value::call)) && !blank(raw(all_value::band)) &&
         !blank(raw(all_value::mode));
}

constexpr std::size_t FAULT_COLUMNS_END = 76;  // the mode column's last
static_assert(ALL_COLUMNS[static_cast<std::size_t>(all_value::mode)].start +
                  ALL_COLUMNS[static_cast<std::size_t>(all_value::mode)].width - 1 ==
              FAULT_COLUMNS_END);

}  // namespace

std::string_view all_line_view::text_field(const all_window_columns& w) const {
  const std::string_view text = mid_view(m_line, w.start, w.length);
  return w.trimmed ? trim_view(text) : text;
}

std::string all_line_fault(std::string_view line) { return all_line_fault(all_line_view(line)); }

std::string all_line_fault(const all_line_view& view) {
  if (view.ascii() && view.text().size() >= FAULT_COLUMNS_END && sound_ascii_line(view.text())) {
    return "";
  }
  const bool ascii = view.ascii();
  const auto column = [&](all_value v) { return column_of(view.text(), ascii, v); };
  if (!date_parses(column(all_value::date), ascii)) return "日付が yyyy/mm/dd ではありません。";
  if (!time_parses(column(all_value::time), ascii)) return "時刻が hh:mm ではありません。";
  if (column(all_value::call).empty()) return "コールサインがありません。";
  if (column(all_value::band).empty() || column(all_value::mode).empty()) {
    return "行が途中で切れています（ﾊﾞﾝﾄﾞ・ﾓｰﾄﾞがありません）。";
  }
  return "";
}

std::string zlog_all_header() {
  return std::string(ZLOG_ALL_MARK) + "       by Korvanel " + PROGRAM_VERSION;
}

std::string all_field(std::string_view line, all_window window) {
  const auto& w = ALL_WINDOWS[static_cast<std::size_t>(window)];
  std::string_view text = mid_view(line, w.start, w.length);
  return std::string(w.trimmed ? trim_view(text) : text);
}

std::string zlog_all_line(const all_qso& qso, all_variant variant) {
  std::string line;
  line.reserve(128);
  constexpr std::size_t n = std::size(ALL_COLUMNS);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& c = ALL_COLUMNS[i];
    append_column(line, qso, c, variant);
    // "2016/05/18 12:34 JA1ABC": the single blanks between date, time and call.
    if (i + 1 < n)
      line.append(static_cast<std::size_t>(ALL_COLUMNS[i + 1].start - c.start - c.width), ' ');
  }
  if (!qso.operator_name.empty()) line.append("%%").append(qso.operator_name).append("%%");
  if (qso.tx_no) line.append("TX#").append(*qso.tx_no).append("  ");
  line += qso.memo;
  return line;
}

}  // namespace kv
