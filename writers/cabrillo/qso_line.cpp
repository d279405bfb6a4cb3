#include "writers/cabrillo/qso_line.h"

#include <algorithm>
#include <cstdint>

#include "app/text.h"

namespace kv {

void append_qso_fit(std::string& out, std::string_view value, int width, bool blank_after) {
  // A value arrives filled already ("599 ", my_call14): its blanks are no part of it.
  const std::size_t last = value.find_last_not_of(' ');
  const std::string_view text =
      last == std::string_view::npos ? std::string_view{} : value.substr(0, last + 1);
  const auto n = static_cast<std::int64_t>(len(text));
  out += text;
  if (n < width) {
    out.append(static_cast<std::size_t>(width - n), ' ');
  } else if (blank_after) {
    out += ' ';
  }
}

std::string qso_fit(std::string_view value, int width, bool blank_after) {
  std::string fitted;
  append_qso_fit(fitted, value, width, blank_after);
  return fitted;
}

namespace {

// The slots read by `piece(from, count)`, mid's columns of a line of `length` characters.
template <class piece_of>
void read_slots(std::int64_t length, std::span<const qso_slot> slots,
                std::span<std::string_view> values, piece_of piece) {
  std::int64_t at = 1;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const qso_slot& s = slots[i];
    if (s.literal) {
      values[i] = {};
      at += s.width;
      continue;
    }
    const std::int64_t own = s.blank_inside ? s.width - 1 : s.width;
    std::int64_t end = at + own;  // the column after the value's own
    if (end <= length && piece(end, 1) != " ") {
      // "599 010103P JR8VSE": a wider value pushed the rest right; it runs to its blank.
      while (end <= length && piece(end, 1) != " ") ++end;
      values[i] = trim_view(piece(at, end - at));
      at = s.blank_inside ? end + 1 : end;
      continue;
    }
    values[i] = trim_view(piece(at, own));
    at += s.width;
  }
}

// Bytes `from` to `to` of a line without the blanks at either end, as trim_view gives them.
std::string_view trimmed_bytes(const char* from, const char* to) {
  while (from < to && *from == ' ') ++from;
  while (to > from && to[-1] == ' ') --to;
  return {from, static_cast<std::size_t>(to - from)};
}

// read_slots on an ASCII line, whose columns are its bytes: `at` and `end` count from 0.
void read_ascii_slots(std::string_view line, std::span<const qso_slot> slots,
                      std::span<std::string_view> values) {
  const std::size_t size = line.size();
  const char* const bytes = line.data();
  std::size_t at = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const qso_slot& s = slots[i];
    const auto width = static_cast<std::size_t>(s.width);
    if (s.literal) {
      values[i] = {};
      at += width;
      continue;
    }
    const std::size_t own = s.blank_inside ? width - 1 : width;
    std::size_t end = at + own;  // the byte after the value's own
    if (end < size && line[end] != ' ') {
      // "599 010103P JR8VSE": a wider value pushed the rest right; it runs to its blank.
      while (end < size && line[end] != ' ') ++end;
      values[i] = trimmed_bytes(bytes + at, bytes + end);
      at = s.blank_inside ? end + 1 : end;
      continue;
    }
    values[i] =
        at < size ? trimmed_bytes(bytes + at, bytes + std::min(end, size)) : std::string_view{};
    at += width;
  }
}

}  // namespace

void read_qso_slots(std::string_view line, std::span<const qso_slot> slots,
                    std::span<std::string_view> values) {
  if (all_ascii(line)) {
    read_ascii_slots(line, slots, values);
    return;
  }
  read_slots(static_cast<std::int64_t>(len(line)), slots, values,
             [&](std::int64_t from, std::int64_t count) { return mid_view(line, from, count); });
}

std::string qso_line_value(std::string_view line, qso_field field, qso_layout layout) {
  const auto slots = qso_slots(layout);
  std::array<std::string_view, std::size(QSO_LINE_PIECES)> values;
  read_qso_slots(line, slots, values);
  for (std::size_t i = 0; i < std::size(QSO_LINE_PIECES); ++i) {
    if (QSO_LINE_PIECES[i].field == field) return std::string(values[i]);
  }
  return "";
}

std::string iota_line_value(std::string_view line, iota_field field) {
  const auto slots = iota_slots();
  std::array<std::string_view, std::size(IOTA_LINE_PIECES)> values;
  read_qso_slots(line, slots, values);
  for (std::size_t i = 0; i < std::size(IOTA_LINE_PIECES); ++i) {
    if (IOTA_LINE_PIECES[i].field == field) return std::string(values[i]);
  }
  return "";
}

}  // namespace kv
