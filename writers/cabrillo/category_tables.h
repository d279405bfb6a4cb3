#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The tables the category builders work by: the contest name to its Cabrillo id, and the
// contest id to its CONTEST value and one-line category.
namespace kv {

struct contest_id_row {
  std::string_view name;    // the first twelve characters of the contest name
  bool whole;               // the whole name must be `name`
  std::string_view id;      // the id the category builder gives
  std::string_view zsm_id;  // the id the summary-sheet builder gives
  std::string_view modes;   // the mode words its CONTEST values end in; "" for an id alone
};

inline constexpr contest_id_row CONTEST_ID_ROWS[] = {
    {"ARRL 10m Con", false, "ARRL-10", "ARRL-10", ""},
    {"ARRL Interna", false, "ARRL-DX", "ARRL-DX", "CW SSB"},
    {"CQ WPX Conte", false, "CQ-WPX", "CQ-WPX", "CW SSB RTTY"},
    // The trailing hyphen meets the "-" before the mode; the double hyphen is collapsed later.
    {"CQWW DX Cont", false, "CQ-WW", "CQ-WW-", "CW SSB RTTY"},
    {"IARU HF Worl", false, "IARU-HF", "IARU-HF", ""},
    {"ARRL 160m Co", false, "ARRL-160", "ARRL-160", ""},
    {"CQWW160     ", false, "CQ-160", "CQ-160", "CW SSB"},
    {"WAEDC Contes", false, "WAEDC", "WAEDC", "CW SSB RTTY"},
    {"JIDX Contest", false, "JIDX", "JIDX", ""},
    {"JIDX", true, "JIDX", "JIDX", ""},
    {"All Asian DX", false, "AA-DX", "AA-DX", "CW SSB"},
    {"Asia Pacific", false, "AA-SP", "AA-SP", "CW SSB"},
};

// A contest title without the year a summary sheet adds: "ALL JA Contest 2016" gives
// "ALL JA Contest", the name the binary log's header gives.
std::string contest_title_without_year(std::string_view title);

// The mode part of a CONTEST value, as Cabrillo words it: "SSB " or "PH" gives "SSB", "RTY "
// or "RY" "RTTY", "CW " "CW"; any other mode ("Mixed", "FM") its trimmed upper-case form.
std::string contest_mode_word(std::string_view mode);

// True for a contest id whose CONTEST values carry a mode: "CQ-WW", "CQ-WW-", "ARRL-DX"; false
// for "IARU-HF", "JIDX" and an id the table does not hold.
bool contest_id_has_mode(std::string_view id);

// Red in Text1 when `id` is a contest id whose CONTEST values carry a mode and `mode` is none
// of them: "CQ-WW" with a mixed log, "ARRL-DX" with RTTY.
void check_contest_mode(std::string_view id, std::string_view mode);

// The first matching row, compared with the first twelve characters of the name.
const contest_id_row* contest_id_row_for(std::string_view contest_name);

struct ccc_key_row {
  std::string_view key;  // the first five characters of the CCC contest
  std::string_view id;
};

inline constexpr ccc_key_row CCC_KEY_ROWS[] = {
    {"ARRLD", "ARRL-DX"}, {"CQWPX", "CQ-WPX"}, {"CQWW ", "CQ-WW"},
    {"IARU ", "IARU-HF"}, {"JIDX ", "JIDX"},
};

std::optional<std::string_view> ccc_contest_id(std::string_view ccc_contest);

enum class contest_form {
  unchanged,     // cbr_contest keeps its value
  id,            // "ARRL-10"
  id_dash_mode,  // "CQ-WW-SSB " (the mode word keeps its trailing blank)
  id_mode,       // "WAEDC-" and the mode
  empty,
};

enum class id_match { exact, contains, empty_id, any };

// A one-line category as a pattern of its words: o the operator word with its blank
// (cat_operator_sp), b cat_band, s sel_band, p cat_power, m cat_mode, t "10M ", _ one blank.
// "ob_p" gives "Single-op 14 LOW".
struct category_row {
  std::string_view id;
  id_match match;
  contest_form contest;
  std::string_view parts;
};

// The category builder's rows; mode words end with a blank ("SSB "). JIDX gets its code later.
inline constexpr category_row CATEGORY_ROWS[] = {
    {"", id_match::empty_id, contest_form::empty, "ob_p_m"},
    {"ARRL-10", id_match::exact, contest_form::id, "otp_m"},
    {"ARRL-DX", id_match::exact, contest_form::id_dash_mode, "ob_p"},
    {"ARRL-160", id_match::exact, contest_form::id, "ob_p_m"},
    {"CQ-160", id_match::exact, contest_form::id_dash_mode, "ob_p"},
    {"IARU-HF", id_match::exact, contest_form::id, "ob_p_m"},
    {"WAEDC-", id_match::exact, contest_form::id_mode, "ob_p"},
    {"JIDX", id_match::contains, contest_form::unchanged, ""},
    {"", id_match::any, contest_form::id_dash_mode, "os_p"},
};

// The summary-sheet builder's rows: band and mode words both end with a blank ("20M "), so no
// blank follows the band.
inline constexpr category_row ZSM_CATEGORY_ROWS[] = {
    {"", id_match::empty_id, contest_form::empty, "obp_m"},
    {"ARRL-10", id_match::exact, contest_form::id, "otp_m"},
    {"ARRL-160", id_match::exact, contest_form::id, "obp_m"},
    {"CQ-160", id_match::exact, contest_form::id_dash_mode, "obp"},
    {"IARU-HF", id_match::exact, contest_form::id, "obp_m"},
    {"WAEDC-", id_match::exact, contest_form::id_mode, "obp"},
    {"", id_match::any, contest_form::id_dash_mode, "obp"},
};

// The first row whose id matches; every table ends with a row that matches any id.
const category_row& category_row_for(std::span<const category_row> rows, std::string_view id);

struct category_words {
  std::string op, band, sel_band, power, mode;
};

std::string category_line(const category_row& row, const category_words& words);
// The CONTEST value a row gives for the id, with the mode part in Cabrillo words and no
// blank at either end ("CQ-WW-SSB"); `current` is cbr_contest before.
std::string contest_value(const category_row& row, std::string_view id, std::string_view mode,
                          const std::string& current);

// The band item of a category line to cat_band and CATEGORY-BAND: "14" gives "20M " and
// "20M", "ALL" or "All" "ALL " and "ALL", "50" keeps "50" and gives "6M", "" gives both empty.
// A text that is no band of a Cabrillo category ("999", "18") keeps its cat_band, gives no
// CATEGORY-BAND and is not known: the caller says so.
struct category_band {
  std::string cat_band;
  std::string CAT_BAND;
  bool known = true;
};
category_band category_band_of(std::string_view item);

// Red in Text1, after what it holds: the band of a summary sheet's category is no band.
void report_unknown_category_band(std::string_view item, std::string_view sheet);

// Every "  " made " " in one pass from the left: three blanks leave two.
std::string halve_blanks(std::string_view text);

}  // namespace kv
