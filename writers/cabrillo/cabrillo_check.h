#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "writers/cabrillo/qso_line.h"

// The check of a written Cabrillo file: blank header values and blank fields of the "QSO:"
// lines, reported in "check_Cabrillo.txt" in the program folder.
namespace kv {

inline constexpr const char* CHECK_REPORT_NAME = "check_Cabrillo.txt";

// The columns a field's value is read from in a written line: the field without the blank
// that separates it from the next one (own call 31-44 is read as 31-43); a field followed by
// a blank of its own (frequency, mode, date, time) keeps its whole width.
constexpr qso_span qso_value_column(qso_field field, qso_layout layout) {
  constexpr std::size_t n = std::size(QSO_LINE_PIECES);
  int start = 1;
  for (std::size_t i = 0; i < n; ++i) {
    const int w = qso_piece_width(QSO_LINE_PIECES[i], layout);
    if (QSO_LINE_PIECES[i].field == field) {
      const bool own_blank = i + 1 < n && QSO_LINE_PIECES[i + 1].field == qso_field::blank;
      return {start, own_blank ? w : w - 1};
    }
    start += w;
  }
  return {0, 0};
}

static_assert(qso_value_column(qso_field::freq, qso_layout::wide).width == 5);
static_assert(qso_value_column(qso_field::my_call, qso_layout::wide).width == 13);
static_assert(qso_value_column(qso_field::rst_sent, qso_layout::wide).width == 3);
static_assert(qso_value_column(qso_field::sent_exch, qso_layout::wide).width == 6);
static_assert(qso_value_column(qso_field::rcvd_exch, qso_layout::wide).start == 74);
static_assert(qso_value_column(qso_field::rcvd_exch, qso_layout::wide).width == 6);

// What the check found in one file.
struct cabrillo_check_result {
  std::int32_t errors = 0;
  std::vector<std::string> report;  // the report's lines, also when nothing was found
};

// Checks the lines of a Cabrillo file; `in_file` and `cbr_file` head the report. `input_notes`
// (input_notes of the state) are listed, and each input line in them counts.
cabrillo_check_result check_cabrillo_lines(const std::vector<std::string>& lines,
                                           const std::string& in_file, const std::string& cbr_file,
                                           const std::string& input_notes = "");

// "次の行は ...\r\n5 行目 ： <line>\r\n    ﾊﾞﾝﾄﾞ ...": the input_notes of the run for Text1, ""
// when there are none.
std::string input_notes_text();

// What a pass on the written file could not do: Text1 in red, and a message box, because
// Text1 is written again later in the run.
void tell_pass_failure(const std::string& text);

// Checks cbr_file. With something found the report is written and shown in the viewer
// (disp_file); with nothing found it is deleted. A file that cannot be read is told.
void check_Cabrillo_sub();

}  // namespace kv
