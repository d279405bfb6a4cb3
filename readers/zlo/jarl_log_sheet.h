#pragma once

#include <string>
#include <string_view>
#include <vector>

// The JARL log sheet written beside the ALL text of a zLog binary log: two header lines, then
// one fixed-column line per QSO, no closing line.
namespace kv {

// One QSO as the sheet shows it.
struct jarl_qso {
  std::string date;  // "yyyy-mm-dd"
  std::string time;  // "hh:mm"
  std::string band;  // band word
  std::string mode;  // mode word of the ALL text ("RTY" is spelt out)
  std::string call;
  std::string rst_sent;
  std::string sent_exch;
  std::string rst_rcvd;
  std::string rcvd_exch;
  std::string multi1;
  bool new_multi1 = false;
  std::string points;
};

enum class jarl_value {
  date,
  time,
  band,
  mode,
  call,
  rst_sent,
  sent_exch,
  rst_rcvd,
  rcvd_exch,
  multi1,
  points,
};

enum class jarl_align {
  left,   // blanks appended, cut to the width
  whole,  // blanks appended; a wider text is written whole and the rest of the line moves
  right,  // blanks in front, the last characters kept
  as_is,  // the last column: neither filled nor cut
};

struct jarl_column {
  jarl_value value;
  int start;  // column counted in characters from 1
  int width;
  jarl_align align;
};

// The blanks after a column come from the gap to the next column's start.
inline constexpr jarl_column JARL_COLUMNS[] = {
    {jarl_value::date, 1, 10, jarl_align::left},
    {jarl_value::time, 12, 5, jarl_align::left},
    {jarl_value::band, 18, 4, jarl_align::right},
    {jarl_value::mode, 24, 5, jarl_align::left},
    {jarl_value::call, 30, 13, jarl_align::left},
    {jarl_value::rst_sent, 44, 3, jarl_align::left},
    {jarl_value::sent_exch, 48, 7, jarl_align::whole},
    {jarl_value::rst_rcvd, 56, 3, jarl_align::left},
    {jarl_value::rcvd_exch, 60, 7, jarl_align::whole},
    {jarl_value::multi1, 68, 7, jarl_align::left},
    {jarl_value::points, 76, 0, jarl_align::as_is},
};

// A new multiplier 1 is cut to this before it is put into its 7 columns.
inline constexpr int JARL_MULTI1_CUT = 6;

// "<LOGSHEET TYPE=zLog>" and the column heads with the program version; the date column is
// headed by the time the QSOs were logged in ("DATE (UTC)" for a log kept in UTC).
std::vector<std::string> jarl_sheet_header(bool utc_log = false);

// "2016-05-18 12:34   14  CW    JA1ABC        599 25      599 13      13      1"; an exchange
// wider than its 7 columns is written whole, followed by its blank.
std::string jarl_line(const jarl_qso& qso);

}  // namespace kv
