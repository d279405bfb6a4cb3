/*
 * Cuts a CCC text log line into fields by the column tables and builds the lines of the QSO list.
 * take_ccc_line sends the common columns and then the contest's own through take_into, and gives
 * up the whole line at the first required field it cannot reach. The static_asserts check the
 * tables at compile time, because the contest value serves directly as an index and a field named
 * twice would overwrite its first text.
 */
#include "readers/ccc/ccc_text_layout.h"

#include "app/text.h"

namespace kv {
namespace {

constexpr bool contests_in_order() {
  for (std::size_t i = 0; i < std::size(CCC_CONTEST_COLUMNS); ++i) {
    if (static_cast<std::size_t>(CCC_CONTEST_COLUMNS[i].contest) != i) return false;
  }
  return true;
}
static_assert(contests_in_order(), "CCC_CONTEST_COLUMNS is indexed by ccc_contest");

// Every field is named once per contest: the common ones and the contest's own.
constexpr bool every_field_once() {
  for (const auto& c : CCC_CONTEST_COLUMNS) {
    std::array<int, CCC_FIELD_COUNT> seen{};
    for (const auto& col : CCC_COMMON_COLUMNS) ++seen[static_cast<std::size_t>(col.field)];
    for (const auto& col : c.columns) ++seen[static_cast<std::size_t>(col.field)];
    for (int n : seen) {
      if (n != 1) return false;
    }
  }
  return true;
}
static_assert(every_field_once(), "each contest names every field once");

std::string take(std::string_view line, const ccc_column& c) {
  std::string text = mid(line, c.start, c.width);
  switch (c.take) {
    case ccc_take::two_digits:
      // "12" becomes "012" and is cut back to "12"; a blank field gives the single character "0".
      return right("0" + trim(text), 2);
    case ccc_take::as_is:
      return text;
    case ccc_take::trimmed:
      return trim(text);
  }
  return text;
}

// False when the line ends before a required field starts.
bool take_into(std::string_view line, const ccc_column& c, ccc_line_fields& out) {
  if (c.width == 0) return true;
  // Only the start is tested: with a field at column 52, a line of 51 characters is refused, while
  // one of 52 passes with a single character in the field.
  if (c.need == ccc_need::required && static_cast<std::int64_t>(len(line)) < c.start) return false;
  out[static_cast<std::size_t>(c.field)] = take(line, c);
  return true;
}

}  // namespace

bool blank_ccc_line(std::string_view line) { return trim(line).empty(); }

std::optional<ccc_line_fields> take_ccc_line(std::string_view line, ccc_contest contest) {
  ccc_line_fields f;
  for (const auto& c : CCC_COMMON_COLUMNS) {
    if (!take_into(line, c, f)) return std::nullopt;
  }
  for (const auto& c : CCC_CONTEST_COLUMNS[static_cast<std::size_t>(contest)].columns) {
    if (!take_into(line, c, f)) return std::nullopt;
  }
  return f;
}

std::string ccc_qso_list_line(const qso_rec& qso) {
  std::string line;
  for (auto member : CCC_LIST_FIELDS) {
    if (!line.empty()) line += ',';
    line += '"' + qso.*member + '"';
  }
  return line;
}

}  // namespace kv
