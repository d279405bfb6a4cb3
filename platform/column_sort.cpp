/*
 * Sorts the lines of a CP932 text file by a key cut from a fixed range of columns and writes them
 * to an output file. A parameter string is parsed into a request first, and the sort then runs on
 * that request, so a malformed string fails before a file is touched. Lines and keys are views
 * into the one buffer read from the input, which must stay alive and unchanged until the output
 * text is built. Failures come back as a return value, with the reason in an optional error
 * string.
 */
#include "platform/column_sort.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <vector>

#include "platform/codepage.h"
#include "platform/text_file.h"

namespace kv {
namespace {

// The lines of a file's bytes; a line end (CR LF, LF or CR) after the last line adds no line.
std::vector<std::string_view> split_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.push_back(bytes.substr(pos));
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 1;
    // CR LF counts as one line end; without this step each such line would be followed by an empty
    // one. Empty lines in the text are kept: "a\n\nb" gives three lines.
    if (bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return lines;
}

// Byte offset of character `column` (1-based) of a CP932 line; the line's size when it ends
// before that column.
std::size_t char_offset(std::string_view line, int column) {
  std::size_t pos = 0;
  for (int c = 1; c < column && pos < line.size(); ++c) {
    // A lead byte that ends the line has no trail byte and counts as one character.
    bool wide = cp932_lead_byte(static_cast<unsigned char>(line[pos])) && pos + 1 < line.size();
    pos += wide ? 2 : 1;
  }
  return std::min(pos, line.size());
}

bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// The whole text must be digits giving 1 or more: "3x", "0", "-1" and a value too large for an int
// are refused. `out` may be changed even then.
bool whole_number(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 1;
}

std::size_t skip_blanks(std::string_view s, std::size_t pos) {
  while (pos < s.size() && s[pos] == ' ') ++pos;
  return pos;
}

}  // namespace

// `first_column` and `width` must be at least 1, which column_sort checks first. A line that ends
// before the first column gives an empty key, which sorts ahead of all others.
std::string_view column_key(std::string_view line, int first_column, int width, sort_columns unit) {
  std::size_t from = 0;
  std::size_t to = 0;
  if (unit == sort_columns::code_page_bytes) {
    from = std::min(line.size(), static_cast<std::size_t>(first_column - 1));
    to = std::min(line.size(), from + static_cast<std::size_t>(width));
  } else {
    from = char_offset(line, first_column);
    // The key ends where character `width` + 1 would start: column 2, width 2 of "ABCD" gives
    // offsets 1 to 3, "BC".
    to = from + char_offset(line.substr(from), width + 1);
  }
  return line.substr(from, to - from);
}

bool column_sort(const column_sort_request& request, std::string* error) {
  if (request.first_column < 1 || request.width < 1) {
    return fail(error, "sort key columns must start at 1 or later and be at least 1 wide");
  }
  auto bytes = read_file_bytes(request.input);
  if (!bytes) return fail(error, "cannot read: " + request.input);
  auto lines = split_lines(*bytes);
  std::vector<std::string_view> keys;
  keys.reserve(lines.size());
  for (auto line : lines) {
    keys.push_back(column_key(line, request.first_column, request.width, request.unit));
  }
  // Indexes are sorted, not lines, so `lines` and `keys` stay matched; equal keys keep their input
  // order.
  std::vector<std::size_t> order(lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // string_view compares as unsigned bytes, which is the code page's order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::string out;
  out.reserve(bytes->size() + lines.size());
  for (std::size_t i : order) {
    out.append(lines[i]);
    // Every line ends in CR LF, whatever ended it in the input.
    out.append("\r\n");
  }
  return write_file_atomic(request.output, out, error);
}

// "/k(3:2) 'a.txt' 'b.txt'" gives first column 3, width 2 and the two file names.
std::optional<column_sort_request> parse_ksort_param(std::string_view param, std::string* error) {
  auto bad = [&](const std::string& why) -> std::optional<column_sort_request> {
    fail(error, "sort parameter " + why + ": " + std::string(param));
    return std::nullopt;
  };
  column_sort_request r;
  std::size_t pos = 0;
  if (param.substr(0, 4) == "/kb(") {
    r.unit = sort_columns::code_page_bytes;
    pos = 4;
  } else if (param.substr(0, 3) == "/k(") {
    pos = 3;
  } else {
    return bad("does not start with /k( or /kb(");
  }
  std::size_t colon = param.find(':', pos);
  std::size_t close = param.find(')', pos);
  if (colon == std::string_view::npos || close == std::string_view::npos || close < colon) {
    return bad("has no (start:width)");
  }
  if (!whole_number(param.substr(pos, colon - pos), r.first_column) ||
      !whole_number(param.substr(colon + 1, close - colon - 1), r.width)) {
    return bad("needs whole numbers from 1 in (start:width)");
  }
  pos = skip_blanks(param, close + 1);
  // An unmoved `pos` means that no blank followed the parenthesis.
  if (pos == close + 1 || pos >= param.size() || param[pos] != '\'') {
    return bad("needs blanks and the input file in single quotes after (start:width)");
  }
  std::size_t in_end = param.find('\'', pos + 1);
  if (in_end == std::string_view::npos) return bad("has no closing quote after the input file");
  r.input = std::string(param.substr(pos + 1, in_end - pos - 1));
  pos = skip_blanks(param, in_end + 1);
  if (pos == in_end + 1) return bad("needs blanks between the input and the output file");
  // The opening quote of the output file may be missing, the closing one may not.
  if (pos < param.size() && param[pos] == '\'') ++pos;
  // Searching from the end lets the output name contain single quotes; the input name ends at its
  // first one.
  std::size_t out_end = param.rfind('\'');
  if (out_end == std::string_view::npos || out_end < pos ||
      skip_blanks(param, out_end + 1) != param.size()) {
    return bad("needs the output file ended by a single quote");
  }
  r.output = std::string(param.substr(pos, out_end - pos));
  if (r.input.empty() || r.output.empty()) return bad("names an empty file");
  return r;
}

std::int16_t ksort(std::string_view param, std::string* error) {
  auto request = parse_ksort_param(param, error);
  if (!request) return KSORT_BAD_PARAM;
  return column_sort(*request, error) ? KSORT_DONE : KSORT_FAILED;
}

}  // namespace kv
