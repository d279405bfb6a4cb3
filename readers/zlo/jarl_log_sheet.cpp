/*
 * Builds the JARL sheet's two header lines and its QSO lines, the latter driven by the column
 * table. For each column a value is picked from the QSO, fitted to the width and followed by the
 * blanks up to the next start.
 */
#include "readers/zlo/jarl_log_sheet.h"

#include <cstddef>

#include "app/state.h"
#include "app/text.h"
#include "readers/zlo/zlo_words.h"
#include "readers/zlog_all_layout.h"

namespace kv {
namespace {

// A column may start no earlier than the end of the one before: date takes 1 to 10, so time at 12
// passes. An overlap would make the gap in jarl_line negative, and its cast to size_t a huge blank
// count.
constexpr bool columns_in_order() {
  for (std::size_t i = 1; i < std::size(JARL_COLUMNS); ++i) {
    if (JARL_COLUMNS[i].start < JARL_COLUMNS[i - 1].start + JARL_COLUMNS[i - 1].width) {
      return false;
    }
  }
  return JARL_COLUMNS[std::size(JARL_COLUMNS) - 1].align == jarl_align::as_is;
}
static_assert(columns_in_order(), "JARL_COLUMNS in column order, the last one open");

// A value as its column takes it; `cut` holds a multiplier cut to its length.
std::string_view value_of(const jarl_qso& q, jarl_value v, std::string& cut) {
  switch (v) {
    case jarl_value::date:
      return q.date;
    case jarl_value::time:
      return q.time;
    case jarl_value::band:
      return q.band;
    case jarl_value::mode:
      return q.mode == JARL_RTTY_FROM ? JARL_RTTY_TO : std::string_view(q.mode);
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
      if (!q.new_multi1) return ALL_NOT_NEW_MULTI;
      // The returned view points into the caller's `cut`; a local string would leave it dangling.
      cut = left(q.multi1, JARL_MULTI1_CUT);
      return cut;
    case jarl_value::points:
      return q.points;
  }
  return {};
}

// pad_right or align_right of the text to the column's width, added to `line`; an ASCII text by
// its bytes.
void append_aligned(std::string& line, std::string_view text, const jarl_column& c) {
  const auto w = static_cast<std::size_t>(c.width);
  // A text's bytes are never fewer than its characters.
  if (c.align == jarl_align::as_is ||
      (c.align == jarl_align::whole && text.size() > w && len(text) > w)) {
    // A 9-character exchange in its 7 columns moves the rest of the line right by 2.
    line.append(text);
    return;
  }
  // Beyond ASCII, bytes and characters differ, so the byte arithmetic below could misalign columns
  // or split a character.
  if (!all_ascii(text)) {
    line += c.align == jarl_align::right ? align_right(text, c.width) : pad_right(text, c.width);
    return;
  }
  if (text.size() >= w) {
    // pad_right keeps the first characters, align_right the last.
    line.append(c.align == jarl_align::right ? text.substr(text.size() - w) : text.substr(0, w));
    return;
  }
  // "14" in the 4-wide band column gets two blanks in front.
  if (c.align == jarl_align::right) line.append(w - text.size(), ' ');
  line.append(text);
  if (c.align != jarl_align::right) line.append(w - text.size(), ' ');
}

}  // namespace

std::vector<std::string> jarl_sheet_header(bool utc_log) {
  return {std::string(JARL_SHEET_TYPE),
          std::string(utc_log ? JARL_COLUMNS_HEAD_UTC : JARL_COLUMNS_HEAD) + PROGRAM_VERSION};
}

std::string jarl_line(const jarl_qso& qso) {
  std::string line, cut;
  line.reserve(96);
  constexpr std::size_t n = std::size(JARL_COLUMNS);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& c = JARL_COLUMNS[i];
    append_aligned(line, value_of(qso, c.value, cut), c);
    if (i + 1 < n) {
      // Band to mode gives 24 - 18 - 4 = 2 blanks; the last column has no successor and gets none.
      line.append(static_cast<std::size_t>(JARL_COLUMNS[i + 1].start - c.start - c.width), ' ');
    }
  }
  return line;
}

}  // namespace kv
