#pragma once

#include <optional>
#include <string>
#include <string_view>

// The IOTA pass over the IOTA variant of a zLog ALL text (in_file_used), whose exchange
// columns are not fixed: each line is taken apart word by word into one "QSO:" line with both
// island references, and QSOs, points and multipliers (a received reference that is a new
// multiplier) are counted per band. Declared for the road in app/steps.h:
//   zlog_all_za2c_print_iota_Make_zsm_2  the pass: count tables, totals, total_score, the
//     contest id in cont_name, the program's summary sheet when the logger's is missing, the
//     line file "<Cabrillo path>_2" and its copy "_3" (work files the driver deletes after a
//     run), lblGet_zsm2
//   zlog_all_za2c_print_iota_Make_zsm_1  zero_clear, set_category_cbr, the category line with
//     the selection's mode word, then the pass
// A line that cannot be taken apart stops the pass: it is told in red in Text1 with the file
// and the line number, the counts stay 0, total_score becomes 0 and no file is written.
namespace kv {

inline constexpr std::string_view IOTA_LINE_FILE_SUFFIX = "_2";
inline constexpr std::string_view IOTA_COPY_FILE_SUFFIX = "_3";

// The Cabrillo file the IOTA writer makes and the line files are named after:
// "/logs/JA1ABC.cbr".
std::string iota_cabrillo_path();

// The pass; false when it stopped (told in Text1). On success the copy of the line file
// "<iota_cabrillo_path()>_3" holds one "QSO:" line per QSO.
bool run_iota_pass();

// Removes the two line files of the pass, if any.
void remove_iota_line_files();

// The pass keeps its last reading of the log for the passes after it over the same log (OK
// passes it twice, the start button once more); the writer, the last of them, lets it go.
void forget_iota_reading();

// The sent word holds the serial, the own reference and the received report run together:
// "001AS007599" gives serial "001", reference "AS-007", report "599" (a phone QSO's report has
// two characters). Nothing when the word is too short to hold a reference and the report.
struct iota_sent_parts {
  std::string serial, ref, rst_rcvd;
};
std::optional<iota_sent_parts> split_iota_sent(std::string_view word, bool phone);

// The received word: the serial, the reference run together with it and, for a new
// multiplier, the reference once more: "002EU005EU005" gives "002", "EU-005", multiplier;
// "002EU005" gives "002", "EU-005"; "002" gives "002", "------". Nothing for a word that cannot
// be taken apart (ten characters without "-", or a short one with a "-" inside).
struct iota_rcvd_parts {
  std::string serial, ref;
  bool multiplier = false;
};
std::optional<iota_rcvd_parts> split_iota_received(std::string_view word);

}  // namespace kv
