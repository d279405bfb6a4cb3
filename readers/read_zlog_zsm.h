#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The zLog summary sheet beside a zLog log: contest, entry category and claimed score, turned
// into the Cabrillo words of the category record and shown in the main window.
namespace kv {

// Reads zsm_file (found whatever its letter case). Starts from nothing: zsm_cat_text,
// total_score_text and total_score are emptied first. Sets cont_name and cont_sel_keep (line 1),
// zsm_cat_text and qso_mode (the last "Category:" line), total_score_text and total_score (the
// last "Total score :" line; a score that is not a whole number gives 0 and a red note in Text1),
// then runs sep_space_zlog_zsm. An unreadable sheet is reported in red in Text1 and sets
// start_ng. When start_ng is 1 the start button is disabled.
void read_zlog_zsm();

// Splits zsm_cat_text into operator, band and mode; fewer than four items show the critical
// box and end the program. Selects the matching operator button, sets CAT_OPERATOR,
// CAT_STATION, CAT_TRANSMITTER, cat_operator, cat_band, CAT_BAND, cat_mode, CAT_MODE, cat_power
// and CAT_POWER (from the power buttons), cat_operator_sp, the result labels lblGet_zsm1 to
// lblGet_zsm4 in colour 9 with get_zsm1 to get_zsm4 and get_zsm_color, lblPower (ARRL DX power
// scan, or the JIDX prefecture), jidx_cat_code, cont_sel2, cbr_contest, cbr_category and for
// JIDX cont_name and work_text.
void sep_space_zlog_zsm();

// What a summary sheet says, as read.
struct zlog_zsm_sheet {
  std::string contest;                  // line 1, trimmed
  std::optional<std::string> category;  // the last category line's text
  std::optional<std::string> qso_mode;  // "SSB" or "CW", from the category lines
  std::optional<std::string> score_text;
  std::int32_t score_line = 0;  // line number of the score line
};
zlog_zsm_sheet parse_zlog_zsm(const std::vector<std::string>& lines);

// A score text as a 32-bit whole number, surrounding blanks allowed ("1200 " gives 1200);
// nothing when it is not one ("12a", "", "1.5", beyond the 32-bit range).
std::optional<std::int32_t> whole_number(std::string_view text);

// The category line split into the Cabrillo words; the main window is not touched.
struct zsm_category_split {
  std::vector<std::string> items;  // "Single-op Assisted" joined into one item, runs of blanks
                                   // halved once, so three blanks leave an empty item
  int option = -1;                 // Option3 index of the operator word, -1 when none matches
  std::string operator_word;       // "SINGLE-OP-ASSISTED"; with the three words below
  std::string CAT_OPERATOR, CAT_STATION, CAT_TRANSMITTER;
  std::string cat_band, CAT_BAND;  // "10M ", "10M"; both empty when the line names no band
  bool band_known = true;          // false for a band that is none ("999"): CAT_BAND empty
  std::string cat_mode, CAT_MODE;  // "SSB ", "SSB"; both empty when the line names no mode
};
zsm_category_split split_zsm_category(std::string_view category);

// The contest and category texts of the older Cabrillo header, chosen by the summary's
// contest name; JIDX also renames the contest ("JIDX-LF", "JIDX-HF", "JIDX").
struct older_header_in {
  std::string cont_name;
  std::string op, band, power, mode;  // cat_operator_sp, cat_band, cat_power, cat_mode
  std::string zsm_cat_text;           // as read: the JIDX low bands are told by "7", "3.5", "1.9"
  std::string contest;                // the contest text before (cont_sel_keep)
};
struct older_header_out {
  std::string contest;    // to cont_sel_keep, cont_sel2 and cbr_contest
  std::string category;   // to jidx_cat_code and cbr_category, pairs of blanks halved once
  std::string cont_name;  // renamed for JIDX, else as it was
  // JIDX single operator: "L" for LOW power, else empty (to work_text)
  std::optional<std::string> work_text;
};
older_header_out older_header_texts(const older_header_in& in);

}  // namespace kv
