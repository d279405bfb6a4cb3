#pragma once

#include <string>
#include <string_view>

// The operator word on the Category line of the summary sheet in use, changed to the one
// chosen in the main window's operator group. The handler cmdRe_write_zlog_zsm_Click is
// declared in app/steps.h. The sheet is rewritten in one atomic write that keeps every byte of
// every other line, and of every line end, as it was; a sheet that is missing, read-only or
// has no Category line is told in red in Text1 and left untouched.
namespace kv {

// The sheet the rewrite works on, by in_type_zsm; empty when none is named.
std::string rewrite_path_of(const std::string& in_type_zsm, const std::string& zsm_file);

// The operator word a category text starts with: "Single-op Assisted 14 MHz CW" gives
// "Single-op-Assisted", "Multi-One  7 MHz CW" gives "Multi-One".
std::string old_operator_word(const std::string& zsm_cat_text);

struct category_rewrite {
  std::string bytes;         // the sheet as it is to be written
  std::string first_line;    // the contest line, as text
  std::string zsm_cat_text;  // the category of the last Category line, after the change
  int category_lines = 0;
};

// Every line holding "Category:" gets `new_word` in place of the operator word of zsm_cat_text
// (where it stands as a whole word) and loses its blanks at both ends; every other line and
// every line end stays byte for byte.
category_rewrite rewrite_category_bytes(std::string_view bytes, const std::string& zsm_cat_text,
                                        const std::string& new_word);

}  // namespace kv
