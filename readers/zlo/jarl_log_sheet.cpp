/*
 * Lays out one QSO as a line of fixed columns, driven by the JARL_COLUMNS table. For each entry
 * value_of picks the text, jarl_line fits it to the width and then adds the gap up to the next
 * start. The table's order is checked at compile time, because that gap is a plain subtraction.
 */
#include "readers/zlo/jarl_log_sheet.h"

#include <cstddef>

#include "app/state.h"
#include "app/text.h"
#include "readers/zlo/zlo_words.h"
#include "readers/zlog_all_layout.h"

namespace kv {
namespace {

// Neighbours may touch but not overlap, so the gap computed in jarl_line can't be negative: date
// covers 1 to 10 and time starts at 12, which gives 1 blank.
constexpr bool columns_in_order() {
  for (std::size_t i = 1; i < std::size(JARL_COLUMNS); ++i) {
    if (JARL_COLUMNS[i].start < JARL_COLUMNS[i - 1].start + JARL_COLUMNS[i - 1].width) {
      return false;
    }
  }
  return JARL_COLUMNS[std::size(JARL_COLUMNS) - 1].align == jarl_align::as_is;
}
static_assert(columns_in_order(), "JARL_COLUMNS in column order, the last one open");

std::string value_of(const jarl_qso& q, jarl_value v) {
  switch (v) {
    case jarl_value::date:
      return q.date;
    case jarl_value::time:
      return q.time;
    case jarl_value::band:
      return q.band;
    case jarl_value::mode:
      return q.mode == JARL_RTTY_FROM ? std::string(JARL_RTTY_TO) : q.mode;
    case jarl_value::call:
      return q.call;
    case jarl_value::rst_sent:
      return q.rst_sent;
    case jarl_value::sent_exch:
      return q.sent_exch;
    case jarl_value::rst_rcvd:
      return q.rst_rcvd;
    case jarl_value::rcvd_exch:
      return q.rcvd_exch;
    case jarl_value::multi1:
      return q.new_multi1 ? left(q.multi1, JARL_MULTI1_CUT) : std::string(ALL_NOT_NEW_MULTI);
    case jarl_value::points:
      return q.points;
  }
  return {};
}

}  // namespace

std::vector<std::string> jarl_sheet_header() {
  return {std::string(JARL_SHEET_TYPE), std::string(JARL_COLUMNS_HEAD) + PROGRAM_VERSION};
}

std::string jarl_line(const jarl_qso& qso) {
  std::string line;
  constexpr std::size_t n = std::size(JARL_COLUMNS);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& c = JARL_COLUMNS[i];
    std::string text = value_of(qso, c.value);
    if (c.align == jarl_align::left) text = pad_right(text, c.width);
    if (c.align == jarl_align::right) text = align_right(text, c.width);
    line += text;
    // The last column has no successor to measure a gap to, so nothing follows the points.
    if (i + 1 < n) line += space(JARL_COLUMNS[i + 1].start - c.start - c.width);
  }
  return line;
}

}  // namespace kv
