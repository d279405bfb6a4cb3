#pragma once

#include <string>

#include "writers/cabrillo/cabrillo_header.h"

namespace kv {

// The body both zLog Cabrillo writers share: reads the ALL text `input` (its first line is the
// logger's title), writes the header by `rules`, one "QSO:" line per QSO line through the
// formatter of cont_name, and "END-OF-LOG:", into `output`; on success cbr_file names it. An
// unreadable input or a failed write is told in red in Text1 and leaves no file.
void write_zlog_all_cabrillo(const std::string& input, const std::string& output,
                             const cabrillo_header_rules& rules);

}  // namespace kv
