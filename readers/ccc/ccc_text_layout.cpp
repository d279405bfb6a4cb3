#include "readers/ccc/ccc_text_layout.h"

#include <algorithm>
#include <string>
#include <utility>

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
  std::string_view text = ascii ? (static_cast<std::size_t>(c.start - 1) < line.size()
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

// The columns of each contest in the order they are taken: the common ones, then its own.
using contest_columns =
    std::array<ccc_column, std::size(CCC_COMMON_COLUMNS) + CCC_CONTEST_FIELD_COUNT>;
constexpr std::array<contest_columns, std::size(CCC_CONTEST_COLUMNS)> all_columns() {
  std::array<contest_columns, std::size(CCC_CONTEST_COLUMNS)> all{};
  for (std::size_t c = 0; c < all.size(); ++c) {
    std::size_t i = 0;
    for (const auto& col : CCC_COMMON_COLUMNS) all[c][i++] = col;
    for (const auto& col : CCC_CONTEST_COLUMNS[c].columns) all[c][i++] = col;
  }
  return all;
}
constexpr auto ALL_COLUMNS = all_columns();

// "0" put in front of each digit: "5" gives "05", a view of these.
constexpr std::string_view TWO_DIGITS = "00010203040506070809";

// take_into on an ASCII line, whose columns are its bytes, for one column known when built.
template <ccc_column C>
inline bool take_ascii_column(std::string_view line, ccc_line_fields& f) {
  constexpr auto i = static_cast<std::size_t>(C.field);
  if constexpr (C.width == 0) {
    f.text[i] = {};
  } else {
    constexpr auto from = static_cast<std::size_t>(C.start - 1);
    constexpr auto width = static_cast<std::size_t>(C.width);
    if (C.need == ccc_need::required && line.size() <= from) return false;
    // The field's bytes, those the line has of them.
    const char* first = line.data() + std::min(from, line.size());
    const char* last = line.data() + std::min(from + width, line.size());
    if constexpr (C.take != ccc_take::as_is) {
      // Trimmed: blanks removed at both ends.
      while (first < last && *first == ' ') ++first;
      while (last > first && last[-1] == ' ') --last;
    }
    std::string_view text(first, static_cast<std::size_t>(last - first));
    if constexpr (C.take != ccc_take::two_digits) {
      f.text[i] = text;
    } else {
      // Two digits: "0" put in front, the last two characters kept.
      if (text.size() >= 2) {
        f.text[i] = text.substr(text.size() - 2);
      } else if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        f.text[i] =
            std::string_view(TWO_DIGITS).substr(2 * static_cast<std::size_t>(text[0] - '0'), 2);
      } else if (text.size() == 1) {
        f.own[i] = {'0', text[0]};
        f.text[i] = f.own[i];
      } else {
        f.text[i] = "0";
      }
    }
  }
  return true;
}

// Every column of contest `C` in turn, up to a required one the line does not reach.
template <std::size_t C, std::size_t... I>
bool take_ascii_columns(std::string_view line, ccc_line_fields& f, std::index_sequence<I...>) {
  return (take_ascii_column<ALL_COLUMNS[C][I]>(line, f) && ...);
}

template <std::size_t C>
bool take_ascii_line(std::string_view line, ccc_line_fields& f) {
  return take_ascii_columns<C>(line, f, std::make_index_sequence<ALL_COLUMNS[C].size()>());
}

template <std::size_t... C>
constexpr auto ascii_takers(std::index_sequence<C...>) {
  return std::array<bool (*)(std::string_view, ccc_line_fields&), sizeof...(C)>{
      &take_ascii_line<C>...};
}
constexpr auto ASCII_TAKERS = ascii_takers(std::make_index_sequence<ALL_COLUMNS.size()>());

}  // namespace

bool blank_ccc_line(std::string_view line) { return trim_view(line).empty(); }

bool take_ccc_line(std::string_view line, ccc_contest contest, ccc_line_fields& f) {
  const bool ascii = all_ascii(line);
  if (ascii) return ASCII_TAKERS[static_cast<std::size_t>(contest)](line, f);
  const std::size_t chars = len(line);
  for (const auto& c : CCC_COMMON_COLUMNS) {
    if (!take_into(line, chars, ascii, c, f)) return false;
  }
  for (const auto& c : CCC_CONTEST_COLUMNS[static_cast<std::size_t>(contest)].columns) {
    if (!take_into(line, chars, ascii, c, f)) return false;
  }
  return true;
}

namespace {

// The fields from the second on, each after a comma, by a walk known when built.
template <std::size_t... I>
char* put_later_fields(char* p, const ccc_list_views& fields, std::index_sequence<I...>) {
  ((p[0] = ',', p[1] = '"', p = copy_text(p + 2, fields[I + 1]), *p++ = '"'), ...);
  return p;
}

template <std::size_t... I>
std::size_t field_bytes(const ccc_list_views& fields, std::index_sequence<I...>) {
  return (fields[I].size() + ...);
}

}  // namespace

void ccc_qso_list_line(const ccc_list_views& fields, std::string& line) {
  constexpr std::size_t N = std::tuple_size_v<ccc_list_views>;
  line.resize(field_bytes(fields, std::make_index_sequence<N>()) + N * 3 - 1);
  char* p = line.data();
  *p++ = '"';
  p = copy_text(p, fields[0]);
  *p++ = '"';
  put_later_fields(p, fields, std::make_index_sequence<N - 1>());
}

}  // namespace kv
