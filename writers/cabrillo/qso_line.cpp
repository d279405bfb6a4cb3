#include "writers/cabrillo/qso_line.h"

#include <cstdint>

#include "app/text.h"

namespace kv {

std::string qso_fit(std::string_view value, int width, bool blank_after) {
  // A value arrives filled already ("599 ", my_call14): its blanks are no part of it.
  std::string_view text = value.substr(0, value.find_last_not_of(' ') + 1);
  if (value.find_last_not_of(' ') == std::string_view::npos) text = {};
  if (static_cast<std::int64_t>(len(text)) < width) return pad_right(text, width);
  return std::string(text) + (blank_after ? " " : "");
}

namespace {

// The slots read by `piece(from, count)`, mid's columns of a line of `length` characters.
template <class piece_of>
std::vector<std::string> read_slots(std::int64_t length, std::span<const qso_slot> slots,
                                    piece_of piece) {
  std::vector<std::string> values;
  values.reserve(slots.size());
  std::int64_t at = 1;
  for (const qso_slot& s : slots) {
    if (s.literal) {
      values.emplace_back();
      at += s.width;
      continue;
    }
    const std::int64_t own = s.blank_inside ? s.width - 1 : s.width;
    std::int64_t end = at + own;  // the column after the value's own
    if (end <= length && piece(end, 1) != " ") {
      // "599 010103P JR8VSE": a wider value pushed the rest right; it runs to its blank.
      while (end <= length && piece(end, 1) != " ") ++end;
      values.push_back(trim(piece(at, end - at)));
      at = s.blank_inside ? end + 1 : end;
      continue;
    }
    values.push_back(trim(piece(at, own)));
    at += s.width;
  }
  return values;
}

}  // namespace

std::vector<std::string> read_qso_slots(std::string_view line, std::span<const qso_slot> slots) {
  // An ASCII line's columns are its bytes.
  if (all_ascii(line)) {
    const auto length = static_cast<std::int64_t>(line.size());
    return read_slots(length, slots, [&](std::int64_t from, std::int64_t count) {
      if (from > length) return std::string_view{};
      return line.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count));
    });
  }
  return read_slots(
      static_cast<std::int64_t>(len(line)), slots,
      [&](std::int64_t from, std::int64_t count) { return mid_view(line, from, count); });
}

std::string qso_line_value(std::string_view line, qso_field field, qso_layout layout) {
  const auto slots = qso_slots(layout);
  const std::vector<std::string> values = read_qso_slots(line, slots);
  for (std::size_t i = 0; i < std::size(QSO_LINE_PIECES); ++i) {
    if (QSO_LINE_PIECES[i].field == field) return values[i];
  }
  return "";
}

std::string iota_line_value(std::string_view line, iota_field field) {
  const auto slots = iota_slots();
  const std::vector<std::string> values = read_qso_slots(line, slots);
  for (std::size_t i = 0; i < std::size(IOTA_LINE_PIECES); ++i) {
    if (IOTA_LINE_PIECES[i].field == field) return values[i];
  }
  return "";
}

}  // namespace kv
