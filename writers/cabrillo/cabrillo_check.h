#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "writers/cabrillo/qso_line.h"

// The check of a written Cabrillo file: blank header values and blank fields of the "QSO:"
// lines, reported in "check_Cabrillo.txt" in the program folder.
namespace kv {

inline constexpr const char* CHECK_REPORT_NAME = "check_Cabrillo.txt";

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

// Which QSO layout the check reads, by the CONTEST: line seen last.
enum class check_layout { wide, arrl_10, iota };

// The same check fed one line at a time.
class cabrillo_checker {
 public:
  cabrillo_checker(const std::string& in_file, const std::string& cbr_file,
                   const std::string& input_notes = "");
  void add(std::string_view line);
  std::int32_t errors() const { return m_result.errors; }
  cabrillo_check_result take();

 private:
  // The report so far, with the blank lines still due.
  std::vector<std::string>& report();
  cabrillo_check_result m_result;
  std::size_t m_blanks_due = 0;
  std::int32_t m_qso_lines = 0;
  check_layout m_layout = check_layout::wide;
};

// What a pass on the written file could not do: Text1 in red, and a message box, because
// Text1 is written again later in the run.
void tell_pass_failure(const std::string& text);

// Checks cbr_file. With something found the report is written and shown in the viewer
// (disp_file); with nothing found it is deleted. A file that cannot be read is told.
void check_Cabrillo_sub();

}  // namespace kv
