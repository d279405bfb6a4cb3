#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_file.h"

// The WAEDC QTC merge (WAEDC_put, declared in app/steps.h) and what the QTC log shares with it:
// the QTC note of an ALL line, the ALL text as both passes read it, the QTC log's name and the
// call of the column sort.
namespace kv {

// The tag of a Cabrillo QTC line, and the tag with its blank as the line starts.
inline constexpr std::string_view CBR_QTC = "QTC:";
inline constexpr std::string_view QTC_TAG = "QTC: ";
inline constexpr std::string_view QTC_LOG_EXT = ".qlg";

// What the operator is told when a pass gives up.
inline constexpr const char* MERGE_NOT_DONE =
    "WAEDC の QTC を Cabrillo ファイルに追加できませんでした。"
    "Cabrillo ファイルは書き換えていません。";
inline constexpr const char* QTC_LOG_NOT_DONE = "QTC ログ (.qlg) を作成できませんでした。";
// Above the lines a pass passed over; the rest of the log was merged or logged.
inline constexpr const char* MERGE_SKIPPED =
    "WAEDC の QTC の追加: 次の行の記入は使えないため飛ばしました (ほかの QSO と QTC "
    "は追加しました)。";
// Above the QTCs whose frequency is their band's, no QSO with their station on it being found.
inline constexpr const char* MERGE_FREQ_OF_BAND =
    "WAEDC の QTC の追加: 次の行の QTC は相手局と同じバンドの QSO がないため、"
    "周波数をバンドから書きました。";
inline constexpr const char* QTC_LOG_SKIPPED =
    "QTC ログ: 次の行の QTC の記入は使えないため飛ばしました (ほかの QTC はログに入れました)。";

// The note "[QTC3/10 DL1ABC 2016-06-12 1203 20m]" in the memo of the reported QSO's line.
struct qtc_note {
  std::string group_word;  // "QTC3/10"
  std::string group;       // "3"
  std::string count;       // "10"
  std::string partner;     // the station the group was sent to
  std::string date;        // "2016-06-12", the day the group was sent
  std::string time;        // "1203"
  std::string band;        // "20m"
};

// A line's note: none, a usable one, or one that cannot be used and why.
struct qtc_note_scan {
  bool found = false;
  std::optional<qtc_note> note;
  std::string problem;
};

// The note runs from "[QTC" in any letter case to the next "]". It is usable when its first
// five words are "QTC" with group and count ("QTC3/10"), a call, a date "yyyy-mm-dd", a time
// "hhmm" and a band word (160m to 10m, the "m" in any letter case), and it holds no double
// quote (the work files quote their fields).
qtc_note_scan scan_qtc_note(std::string_view line);

// The band code of a note's band word: "20m" and "20M" give "14"; a word of no band gives "".
std::string_view qtc_note_band_code(std::string_view word);

// "QTC3/10" (the "QTC" in any letter case) gives {"3", "10"}; nothing unless the rest is one to
// three digits, "/", one to three digits.
std::optional<std::pair<std::string, std::string>> split_group_word(std::string_view word);

struct line_problem {
  std::int32_t line_no;
  std::string what;
};

// The lines after the header of the ALL text, one at a time, as views into the text that stay
// valid while it is open.
class all_text_for_qtc {
 public:
  // False, with `why` set in the operator's words, when the file cannot be read or its first
  // line does not start with "zLog for Windows".
  bool open(const std::string& path, std::string* why);
  bool next(std::string_view& line) { return m_in.next(line); }
  // In the file, the header being line 1.
  std::int32_t line_no() const { return m_in.line_no(); }
  const std::shared_ptr<const std::string>& text() const { return m_in.text(); }

 private:
  line_reader m_in;
};

// The file and the problems of its lines, one a line ("12 行目: ..."), at most ten and how
// many more.
std::string line_problem_list(const std::string& path, const std::vector<line_problem>& problems);

// A message box: `headline`, an empty line, `details`.
void tell_qtc_not_done(const std::string& headline, const std::string& details);

// qtc_file = in_dir, the own call (my_call14 without its blanks) as a file name, ".qlg". An
// empty own call is refused in red in Text1 under `headline`; then false and nothing is set.
bool set_qtc_file(const std::string& headline);

// Sorts as ksort_param says and returns the sort's code (KSORT_DONE when the output file holds
// every line in order); `error` says why otherwise. The sort finishes in one call.
std::int16_t run_ksort(std::string* error);

}  // namespace kv
