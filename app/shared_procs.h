#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/forms/form.h"

// Small procedures the whole program shares: the count tables, the memo frequency, the contest
// table, path splitting and fitting a path into a label.
namespace kv {

inline constexpr const char* CONTEST_CFG_NAME = "contest_name.cfg";
// Key, Cabrillo contest id and a text the lookup does not use.
inline constexpr std::size_t CONTEST_CFG_FIELDS = 3;

// A reference file in the program folder, found whatever the letter case of its name.
std::string app_file(const std::string& name);
// True when a path names a folder: a chosen input or output path contains the separator.
bool has_sep(const std::string& path);

// Zeroes the count tables and totals (not the claimed score); qso_tx_no becomes "0".
void zero_clear();
// The first "(...)" of a line's memo, as written ("(7025.5)"; without a ")" after the "(" the
// rest of the line), and the whole kHz it holds when its text is a kHz figure: digits with an
// optional decimal part, blanks around them ("( 7025.5 )" gives 7025; "(7.025)" gives 7;
// "(op Taro)", "(14.025 MHz)" and "()" give none). A line without "(" has an empty bracket.
struct paren_freq {
  std::string bracket;
  std::optional<std::int64_t> khz;
};
paren_freq get_paren_freq(std::string_view line);
// Reads "contest_name.cfg" into the contest table: at most 50 records of three fields, one a
// line; a record of fewer fields is skipped and named in contest_cfg_note.
void read_contest_name();
// What the operator is told of the skipped records of a reference file, "" for none:
// "[ contest_name.cfg ] の 5, 8 行目は項目が足りないため読み飛ばしました（1 行に 3 項目）。"
std::string skipped_records_note(const std::string& file, const std::vector<std::int32_t>& lines,
                                 std::size_t fields);
// Replaces cont_name by the Cabrillo contest id of the first record whose key it contains.
void get_contest_name();
// Keeps a window above all others, or releases it.
bool set_topmost(form& window, bool on_top);
// The name parts of an existing file's path: in_file_name, in_file_ext, in_file_dir,
// in_file_stem_dot. A path that does not exist changes nothing.
void split_file_path(const std::string& path);
// file_line_count = the file's line ends plus one.
void count_file_lines(const std::string& path);
// disp_path = disp_path_src fitted into `width` code-page bytes.
void shorten_path(int width);

}  // namespace kv
