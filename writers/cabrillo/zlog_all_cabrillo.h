#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/cabrillo/cabrillo_header.h"

namespace kv {

// The lines of the ALL text the writer last read whose line check passed, by line number (the
// title line being 1), with the text they were read from. A pass over the same text after it
// (the WAEDC merge) checks again only the lines left out; the same text is the same object,
// which a text read again after a change, or another log's, never is.
struct all_lines_checked {
  std::weak_ptr<const std::string> text;
  std::vector<bool> passed;
  // True when line `line_no` of `read` passed.
  bool passed_line(const std::shared_ptr<const std::string>& read, std::int32_t line_no) const;
};
const all_lines_checked& zlog_all_lines_checked();

// The body both zLog Cabrillo writers share: reads the ALL text `input` (its first line is the
// logger's title), writes the header by `rules`, one "QSO:" line per QSO line through the
// formatter of cont_name, and "END-OF-LOG:", into `output`; on success cbr_file names it. An
// unreadable input or a failed write is told in red in Text1 and leaves no file.
void write_zlog_all_cabrillo(const std::string& input, const std::string& output,
                             const cabrillo_header_rules& rules);

}  // namespace kv
