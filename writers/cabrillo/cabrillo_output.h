#pragma once

#include <string>
#include <string_view>

namespace kv {

class text_writer;

// What every Cabrillo writer does around its own lines: the file name from the call sign, the
// refusal of an empty call sign, the category-line edits, and the commit with its effects on
// the main window.

// True, with a red note in Text1, when my_call14 holds no call sign: no file can be named.
bool refuse_empty_call();

// in_dir, the call sign as a file name, then `suffix`: ".cbr" gives "/logs/JA1ABC.cbr".
std::string cabrillo_path(std::string_view suffix);
// The JIDX name: "/logs/JA1ABC-14L.log" for the category "14L".
std::string jidx_cabrillo_path(std::string_view category);

// "SINGLE-OP 14 LOW CW" gives "SINGLE-OP 14 LOW ": every "SSB", "CW", "RTY", "MIXED" removed.
std::string without_mode_words(std::string_view category);
// "1.8", "1.9", "3.5", "7", "14", "21", "28" to "160M" ... "10M", in this order, everywhere.
std::string metre_bands(std::string_view category);
// True for the ids whose category line drops its mode word: ARRL-DX, CQ-WPX, CQ-WW.
bool drops_mode_words(std::string_view contest);

// Red note in Text1: the input of a writer cannot be read; nothing is written.
void report_unreadable_input(const std::string& path);
// Red note in Text1 about a malformed input line; nothing is written.
void report_malformed_input(const std::string& what);

// Writes the file into place. Then cbr_file names it, mnu_mc takes its name as caption, the
// mail buttons are enabled and the view entry of its extension. A failed write leaves
// cbr_file and the window as they were and says so in red in Text1; then false.
bool commit_cabrillo(text_writer& out);

}  // namespace kv
