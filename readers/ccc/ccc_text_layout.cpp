#include "readers/ccc/ccc_text_layout.h"

#include <algorithm>
#include <string>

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

// A field's text as its column rule takes it, into field `i` of `out`.
void take(std::string_view line, const ccc_column& c, bool ascii, ccc_line_fields& out,
          std::size_t i) {
  // On an ASCII line a column is a byte: no character count is needed.
  std::string_view text =
      ascii ? (static_cast<std::size_t>(c.start - 1) < line.size()
                   ? line.substr(static_cast<std::size_t>(c.start - 1),
                                 static_cast<std::size_t>(c.width))
                   : std::string_view())
            : mid_view(line, c.start, c.width);
  switch (c.take) {
    case ccc_take::two_digits: {
      // "0" put in front, the last two characters kept.
      std::string_view digits = trim_view(text);
      if (ascii && digits.size() >= 2) {
        out.text[i] = digits.substr(digits.size() - 2);
      } else if (ascii && digits.size() == 1) {
        out.own[i] = {'0', digits[0]};
        out.text[i] = out.own[i];
      } else if (digits.empty()) {
        out.text[i] = "0";
      } else {
        out.set_own(i, right("0" + std::string(digits), 2));
      }
      return;
    }
    case ccc_take::as_is:
      out.text[i] = text;
      return;
    case ccc_take::trimmed:
      out.text[i] = trim_view(text);
      return;
  }
}

// False when the line ends before a required field starts; `chars` is the line's length.
bool take_into(std::string_view line, std::size_t chars, bool ascii, const ccc_column& c,
               ccc_line_fields& out) {
  const auto i = static_cast<std::size_t>(c.field);
  if (c.width == 0) {
    out.text[i] = {};
    return true;
  }
  if (c.need == ccc_need::required && static_cast<std::int64_t>(chars) < c.start) return false;
  take(line, c, ascii, out, i);
  return true;
}

}  // namespace

bool blank_ccc_line(std::string_view line) { return trim_view(line).empty(); }

bool take_ccc_line(std::string_view line, ccc_contest contest, ccc_line_fields& f) {
  const bool ascii = all_ascii(line);
  const std::size_t chars = ascii ? line.size() : len(line);
  for (const auto& c : CCC_COMMON_COLUMNS) {
    if (!take_into(line, chars, ascii, c, f)) return false;
  }
  for (const auto& c : CCC_CONTEST_COLUMNS[static_cast<std::size_t>(contest)].columns) {
    if (!take_into(line, chars, ascii, c, f)) return false;
  }
  return true;
}

void ccc_qso_list_line(const ccc_list_views& fields, std::string& line) {
  std::size_t size = fields.size() * 3 - 1;
  for (auto field : fields) size += field.size();
  line.resize(size);
  char* p = line.data();
  for (auto field : fields) {
    if (p != line.data()) *p++ = ',';
    *p++ = '"';
    p = std::copy(field.begin(), field.end(), p);
    *p++ = '"';
  }
}

}  // namespace kv
