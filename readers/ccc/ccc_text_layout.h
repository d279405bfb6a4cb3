#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/state.h"

// The CCC text log as the readers take it: line 1 is a header, every further line one QSO in
// fixed columns counted in characters from 1. And the CCC QSO list the readers write.
namespace kv {

enum class ccc_contest { ardx, cqwpx, cqww, iaru, jidx };

enum class ccc_field {
  month,
  day,
  time,
  band,
  call,
  rst_sent,
  sent_exch,
  rst_rcvd,
  rcvd_exch,
  multi1,  // CQ WPX: the prefix
  multi2,
  points,
};
inline constexpr std::size_t CCC_FIELD_COUNT = 12;

enum class ccc_take {
  two_digits,  // blanks removed, "0" put in front, the last two kept: " 5" gives "05"
  as_is,       // the characters as they stand, trailing blanks kept
  trimmed,     // blanks removed at both ends
};

enum class ccc_need {
  required,  // a line that ends before the field starts is short
  optional,  // the line may end before it (an editor drops trailing blanks): the field is ""
};

struct ccc_column {
  ccc_field field;
  int start;
  int width;  // 0: this contest's log does not hold the field
  ccc_take take;
  ccc_need need;
};

inline constexpr ccc_column CCC_COMMON_COLUMNS[] = {
    {ccc_field::month, 1, 2, ccc_take::two_digits, ccc_need::required},
    {ccc_field::day, 4, 2, ccc_take::two_digits, ccc_need::required},
    {ccc_field::time, 8, 4, ccc_take::as_is, ccc_need::required},
    {ccc_field::band, 14, 3, ccc_take::trimmed, ccc_need::required},
    {ccc_field::call, 19, 13, ccc_take::as_is, ccc_need::required},
};

inline constexpr std::size_t CCC_CONTEST_FIELD_COUNT = 7;

struct ccc_contest_columns {
  ccc_contest contest;
  std::array<ccc_column, CCC_CONTEST_FIELD_COUNT> columns;
};

constexpr ccc_column ccc_req(ccc_field f, int start, int width) {
  return {f, start, width, ccc_take::trimmed, ccc_need::required};
}
constexpr ccc_column ccc_opt(ccc_field f, int start, int width) {
  return {f, start, width, ccc_take::trimmed, ccc_need::optional};
}
constexpr ccc_column ccc_none(ccc_field f) {
  return {f, 0, 0, ccc_take::trimmed, ccc_need::optional};
}

// The columns of each contest after the common ones. CQ WPX takes its sent serial number from
// the whole seven-column field, so that a serial number of five digits is read in full.
inline constexpr ccc_contest_columns CCC_CONTEST_COLUMNS[] = {
    {ccc_contest::ardx,
     {ccc_req(ccc_field::rst_sent, 35, 3), ccc_req(ccc_field::sent_exch, 40, 4),
      ccc_req(ccc_field::rst_rcvd, 47, 3), ccc_req(ccc_field::rcvd_exch, 52, 6),
      ccc_opt(ccc_field::multi1, 60, 6), ccc_none(ccc_field::multi2),
      ccc_opt(ccc_field::points, 68, 2)}},
    {ccc_contest::cqwpx,
     {ccc_req(ccc_field::rst_sent, 35, 3), ccc_req(ccc_field::sent_exch, 40, 7),
      ccc_req(ccc_field::rst_rcvd, 47, 3), ccc_req(ccc_field::rcvd_exch, 52, 6),
      ccc_opt(ccc_field::multi1, 60, 4), ccc_none(ccc_field::multi2),
      ccc_opt(ccc_field::points, 67, 2)}},
    {ccc_contest::cqww,
     {ccc_none(ccc_field::rst_sent), ccc_none(ccc_field::sent_exch),
      ccc_req(ccc_field::rst_rcvd, 35, 3), ccc_req(ccc_field::rcvd_exch, 40, 4),
      ccc_opt(ccc_field::multi1, 44, 4), ccc_opt(ccc_field::multi2, 48, 4),
      ccc_opt(ccc_field::points, 56, 2)}},
    {ccc_contest::iaru,
     {ccc_req(ccc_field::rst_sent, 35, 3), ccc_req(ccc_field::sent_exch, 40, 6),
      ccc_req(ccc_field::rst_rcvd, 47, 3), ccc_req(ccc_field::rcvd_exch, 52, 6),
      ccc_opt(ccc_field::multi1, 60, 6), ccc_none(ccc_field::multi2),
      ccc_opt(ccc_field::points, 68, 2)}},
    {ccc_contest::jidx,
     {ccc_none(ccc_field::rst_sent), ccc_none(ccc_field::sent_exch),
      ccc_req(ccc_field::rst_rcvd, 35, 3), ccc_req(ccc_field::rcvd_exch, 40, 4),
      ccc_opt(ccc_field::multi1, 44, 3), ccc_opt(ccc_field::multi2, 48, 4),
      ccc_opt(ccc_field::points, 56, 1)}},
};

// The fields of one QSO line, indexed by ccc_field; a field the log does not hold is "". Each
// is a view into the line, or into the field's own text where the line does not hold it as it
// stands (" 5" made "05"): valid while the line is, and never copied.
struct ccc_line_fields {
  std::array<std::string_view, CCC_FIELD_COUNT> text;
  std::array<std::string, CCC_FIELD_COUNT> own;

  ccc_line_fields() = default;
  ccc_line_fields(const ccc_line_fields&) = delete;
  ccc_line_fields& operator=(const ccc_line_fields&) = delete;

  void set_own(std::size_t field, std::string value) {
    own[field] = std::move(value);
    text[field] = own[field];
  }
};

inline std::string_view field_of(const ccc_line_fields& f, ccc_field which) {
  return f.text[static_cast<std::size_t>(which)];
}

// A line that holds nothing but blanks.
bool blank_ccc_line(std::string_view line);

// The fields of a QSO line into `f`; false when the line ends before a required field starts
// (`f` then holds part of it).
bool take_ccc_line(std::string_view line, ccc_contest contest, ccc_line_fields& f);

// The CCC QSO list's fields in order: month, day, time, call, frequency, RST sent, sent
// exchange, RST received, received exchange, mode.
inline constexpr std::string qso_rec::*CCC_LIST_FIELDS[] = {
    &qso_rec::qso_month,     &qso_rec::qso_day,      &qso_rec::qso_time,
    &qso_rec::qso_call,      &qso_rec::qso_freq,     &qso_rec::qso_rst_sent,
    &qso_rec::qso_sent_exch, &qso_rec::qso_rst_rcvd, &qso_rec::qso_rcvd_exch,
    &qso_rec::qso_mode,
};

// A list line's fields in CCC_LIST_FIELDS order.
using ccc_list_views = std::array<std::string_view, std::size(CCC_LIST_FIELDS)>;

// One line of the list: every field in double quotes, separated by commas, no escaping:
// "05","20","0012","W1AW         ","14000","599","KW","599","MA","CW"
// Made in `line`, so that one buffer serves every line of a pass.
void ccc_qso_list_line(const ccc_list_views& fields, std::string& line);

}  // namespace kv
