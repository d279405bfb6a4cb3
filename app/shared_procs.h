#pragma once

#include <string>

#include "app/forms/form.h"

// Small procedures the whole program shares: the count tables, the memo frequency, the contest
// table, path splitting and fitting a path into a label.
namespace kv {

inline constexpr const char* CONTEST_CFG_NAME = "contest_name.cfg";

// A reference file in the program folder, found whatever the letter case of its name.
std::string app_file(const std::string& name);
// True when a path names a folder: a chosen input or output path contains the separator.
bool has_sep(const std::string& path);

// Zeroes the count tables and totals (not the claimed score); qso_tx_no becomes "0".
void zero_clear();
// qso_freq from the "(...)" memo of line_in.
void get_paren_freq();
// Reads "contest_name.cfg" into the contest table: at most 50 records.
void read_contest_name();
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
