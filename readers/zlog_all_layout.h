#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/text.h"

// The zLog ALL text: the one fixed-column layout every zLog reader and writer of the program
// works on. Columns are counted in characters from 1; line 1 is a header, never a QSO.
namespace kv {

// The start of the header line that the QTC readers test for (16 characters, case as written).
inline constexpr std::string_view ZLOG_ALL_MARK = "zLog for Windows";

// The header the program's own conversions write: "zLog for Windows       by Korvanel 3.09".
std::string zlog_all_header();

// Band words by the binary log's band code 0 to 15, and mode words by mode code 0 to 5.
inline constexpr std::array<const char*, 16> ALL_BAND_WORDS = {
    "1.9", "3.5", "7",   "10",  "14",   "18",   "21",   "24",
    "28",  "50",  "144", "430", "1200", "2400", "5600", "10G"};
inline constexpr std::array<const char*, 6> ALL_MODE_WORDS = {"CW", "SSB", "FM",
                                                              "AM", "RTY", "Other"};

// The windows in which the readers take a QSO line apart. The Cabrillo writers read the wider
// exchange windows, the counting passes and the WAEDC merge the narrower ones. The writers'
// exchange windows reach the last column the exchange is written in: "599 12345678599" gives
// "12345678", all eight.
enum class all_window {
  year,
  month,
  day,
  hour,
  minute,
  call,
  sent,  // Cabrillo writers: RST and exchange
  sent_rst,
  sent_exch,
  rcvd,
  rcvd_rst,
  rcvd_exch,
  count_sent,  // counting passes and WAEDC merge
  count_sent_exch,
  count_rcvd,
  count_rcvd_exch,
  multi1,
  multi2,
  band,  // band in MHz ("1.9", "7", "28", "1200"): the whole band column
  mode,  // "CW ", "SSB", "RTY", "RY ", "RTT", "FM "
  points,
  after_points,
  power,  // the scanners' power window of the sent exchange
};

struct all_window_columns {
  all_window window;
  int start;
  int length;
  bool trimmed;  // blanks removed at both ends
};

inline constexpr all_window_columns ALL_WINDOWS[] = {
    {all_window::year, 1, 4, false},         {all_window::month, 6, 2, false},
    {all_window::day, 9, 2, false},          {all_window::hour, 12, 2, false},
    {all_window::minute, 15, 2, false},      {all_window::call, 18, 13, false},
    {all_window::sent, 31, 12, false},       {all_window::sent_rst, 31, 3, false},
    {all_window::sent_exch, 34, 9, true},    {all_window::rcvd, 43, 12, false},
    {all_window::rcvd_rst, 43, 3, false},    {all_window::rcvd_exch, 46, 9, true},
    {all_window::count_sent, 31, 10, false}, {all_window::count_sent_exch, 34, 6, true},
    {all_window::count_rcvd, 43, 10, false}, {all_window::count_rcvd_exch, 46, 6, true},
    {all_window::multi1, 55, 6, true},       {all_window::multi2, 61, 6, true},
    {all_window::band, 67, 5, true},         {all_window::mode, 72, 3, false},
    {all_window::points, 77, 2, true},       {all_window::after_points, 80, 5, false},
    {all_window::power, 35, 4, true},
};

// The text of a window; a line shorter than the window gives the part that exists, or "".
std::string all_field(std::string_view line, all_window window);

// A line whose windows are read one after another: whether it is ASCII is looked at once, and
// then a window of an ASCII line is its bytes. The views point into the line.
class all_line_view {
 public:
  explicit all_line_view(std::string_view line) : m_line(line), m_ascii(all_ascii(line)) {}
  // A line looked at before: `ascii` is what all_ascii(line) gave.
  all_line_view(std::string_view line, bool ascii) : m_line(line), m_ascii(ascii) {}
  // all_field's text, as a view.
  // Small enough to be made inline where a window is read, its columns then known.
  std::string_view field(all_window window) const {
    const auto& w = ALL_WINDOWS[static_cast<std::size_t>(window)];
    if (!m_ascii) return text_field(w);
    const auto from = static_cast<std::size_t>(w.start - 1);
    std::string_view text;
    if (from < m_line.size()) text = m_line.substr(from, static_cast<std::size_t>(w.length));
    return w.trimmed ? trim_view(text) : text;
  }
  // field(W) with the window known when it is compiled: v.field<all_window::call>().
  template <all_window W>
  std::string_view field() const {
    constexpr const all_window_columns& w = ALL_WINDOWS[static_cast<std::size_t>(W)];
    if (!m_ascii) return text_field(w);
    constexpr auto from = static_cast<std::size_t>(w.start - 1);
    std::string_view text;
    if (from < m_line.size()) text = m_line.substr(from, static_cast<std::size_t>(w.length));
    if constexpr (w.trimmed) return trim_view(text);
    return text;
  }
  std::string_view text() const { return m_line; }
  bool ascii() const { return m_ascii; }

 private:
  // A window of a line that is not ASCII, by characters.
  std::string_view text_field(const all_window_columns& w) const;
  std::string_view m_line;
  bool m_ascii;
};

// The bytes of window W of an ASCII line that reaches past the window, copied to `at`, by its
// columns alone; where the copy ends.
template <all_window W>
char* put_ascii_window(char* at, std::string_view line) {
  constexpr const all_window_columns& w = ALL_WINDOWS[static_cast<std::size_t>(W)];
  static_assert(!w.trimmed);
  std::memcpy(at, line.data() + w.start - 1, static_cast<std::size_t>(w.length));
  return at + w.length;
}
// The last column of the date and time windows (the minute's).
inline constexpr std::size_t ALL_DATE_TIME_END = 16;
static_assert(ALL_WINDOWS[static_cast<std::size_t>(all_window::minute)].start +
                  ALL_WINDOWS[static_cast<std::size_t>(all_window::minute)].length - 1 ==
              ALL_DATE_TIME_END);

// One QSO as the writer puts it on a line.
struct all_qso {
  std::string date;  // "yyyy/mm/dd"
  std::string time;  // "hh:mm"
  std::string call;
  std::string rst_sent;
  std::string sent_exch;
  std::string rst_rcvd;
  std::string rcvd_exch;
  std::string multi1;
  bool new_multi1 = false;
  std::string multi2;
  bool new_multi2 = false;
  std::string band;  // band word
  std::string mode;  // mode word
  std::string points;
  std::string operator_name;
  // The transmitter number; the dump made when a binary log is chosen writes no such field.
  std::optional<std::string> tx_no;
  std::string memo;
};

// The standard layout, or the IOTA variant: sent exchange as it is, received exchange filled
// only when shorter than 5, a multiplier 1 that is not new written " -" (columns not fixed).
enum class all_variant { standard, iota };

// How a field's text is put into its columns.
enum class all_fill {
  fill_cut,            // blanks appended, cut to the width
  as_is_in_iota,       // IOTA variant: written unchanged
  short_fill_in_iota,  // IOTA variant: filled to the width only when shorter than 5
};

enum class all_value {
  date,
  time,
  call,
  rst_sent,
  sent_exch,
  rst_rcvd,
  rcvd_exch,
  multi1,
  multi2,
  band,
  mode,
  points,
};

struct all_column {
  all_value value;
  int start;
  int width;
  all_fill fill;
};

// The fixed columns as the program writes them; the blanks between date, time and call come
// from the gaps between one column's end and the next one's start.
inline constexpr all_column ALL_COLUMNS[] = {
    {all_value::date, 1, 10, all_fill::fill_cut},
    {all_value::time, 12, 5, all_fill::fill_cut},
    {all_value::call, 18, 13, all_fill::fill_cut},
    {all_value::rst_sent, 31, 4, all_fill::fill_cut},
    {all_value::sent_exch, 35, 8, all_fill::as_is_in_iota},
    {all_value::rst_rcvd, 43, 4, all_fill::fill_cut},
    {all_value::rcvd_exch, 47, 8, all_fill::short_fill_in_iota},
    {all_value::multi1, 55, 6, all_fill::fill_cut},
    {all_value::multi2, 61, 6, all_fill::fill_cut},
    {all_value::band, 67, 5, all_fill::fill_cut},
    {all_value::mode, 72, 5, all_fill::fill_cut},
    {all_value::points, 77, 3, all_fill::fill_cut},
};

// What a multiplier column holds when the QSO is not a new multiplier ("-" and five blanks).
inline constexpr std::string_view ALL_NOT_NEW_MULTI = "-";
inline constexpr std::string_view ALL_NOT_NEW_MULTI1_IOTA = " -";

// Why a line is no QSO line of the layout ("" for a QSO line): a date "yyyy/mm/dd" and a time
// "hh:mm" that parse, a call, and a band and a mode in their columns. A line cut short after
// the call, or bytes that are no log, give the reason an operator is shown.
std::string all_line_fault(std::string_view line);
std::string all_line_fault(const all_line_view& line);

// One QSO line: the fixed columns, then "%%operator%%", "TX#n  " and the memo.
std::string zlog_all_line(const all_qso& qso, all_variant variant = all_variant::standard);

}  // namespace kv
