/*
 * Builds the header of a Cabrillo log and prints it as tagged lines. cabrillo_header gathers the
 * values from the category record, settings, input and counts of the shared state, and settles two
 * of them in that state on the way. write_cabrillo_header then walks HEADER_ROWS, whose order is
 * the order of the lines in the file. An absent value drops its line while a present but empty one
 * still prints its tag, so that choice is made while the values are gathered. The category record
 * has to be filled beforehand, as ccc_txt does with set_category_cbr.
 */
#include "writers/cabrillo/cabrillo_header.h"

#include <string_view>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/category_tables.h"

namespace kv {
namespace {

using header_value = std::optional<std::string> cabrillo_header_values::*;

// Ties a tag to a member of cabrillo_header_values, so that the writer needs no code per field. A
// member without a row here is never printed.
struct header_row {
  std::string_view tag;
  header_value value;
};

// ADDRESS and SOAPBOX repeat their tag, one row per text line. Rows are tested singly, so a gap
// closes up: with address1 and address3 set, two ADDRESS lines follow each other.
constexpr header_row HEADER_ROWS[] = {
    {CBR_START_OF_LOG, &cabrillo_header_values::start_of_log},
    {CBR_CREATED_BY, &cabrillo_header_values::created_by},
    {CBR_LOCATION, &cabrillo_header_values::location},
    {CBR_CONTEST, &cabrillo_header_values::contest},
    {CBR_CALLSIGN, &cabrillo_header_values::callsign},
    {CBR_CATEGORY_OPERATOR, &cabrillo_header_values::cat_operator},
    {CBR_CATEGORY_TRANSMITTER, &cabrillo_header_values::cat_transmitter},
    {CBR_CATEGORY_POWER, &cabrillo_header_values::cat_power},
    {CBR_CATEGORY_MODE, &cabrillo_header_values::cat_mode},
    {CBR_CATEGORY_BAND, &cabrillo_header_values::cat_band},
    {CBR_CATEGORY_STATION, &cabrillo_header_values::cat_station},
    {CBR_CATEGORY_ASSISTED, &cabrillo_header_values::cat_assisted},
    {CBR_CATEGORY_OVERLAY, &cabrillo_header_values::cat_overlay},
    {CBR_CATEGORY_DXPEDITION, &cabrillo_header_values::cat_dxpedition},
    {CBR_CATEGORY_TIME, &cabrillo_header_values::cat_time},
    {CBR_CLAIMED_SCORE, &cabrillo_header_values::claimed_score},
    {CBR_IOTA_ISLAND_NAME, &cabrillo_header_values::iota_island_name},
    {CBR_OPERATORS, &cabrillo_header_values::operators},
    {CBR_NAME, &cabrillo_header_values::name},
    {CBR_ADDRESS, &cabrillo_header_values::address1},
    {CBR_ADDRESS, &cabrillo_header_values::address2},
    {CBR_ADDRESS, &cabrillo_header_values::address3},
    {CBR_SOAPBOX, &cabrillo_header_values::soapbox1},
    {CBR_SOAPBOX, &cabrillo_header_values::soapbox2},
    {CBR_SOAPBOX, &cabrillo_header_values::soapbox3},
    {CBR_SOAPBOX, &cabrillo_header_values::soapbox4},
    {CBR_SOAPBOX, &cabrillo_header_values::soapbox5},
    {CBR_SOAPBOX, &cabrillo_header_values::soapbox6},
};

// Makes an unused setting drop its line instead of printing a bare tag. There is no trimming: a
// text of blanks counts as a value.
std::optional<std::string> unless_empty(const std::string& v) {
  if (v.empty()) return std::nullopt;
  return v;
}

// "ARRL-DX-CW" holds "ARRL-" and so gives DX. "IARU HF Championship" has no hyphen after IARU, so
// it needs its own test, made under the caller's rule. For "CQ-WW-CW" the result is false and the
// header has no LOCATION line.
bool located_dx(const std::string& contest, bool iaru_championship) {
  return contains(contest, CBR_ID_ARRL_DASH) || contains(contest, CBR_ID_IARU_DASH) ||
         (iaru_championship && contains(contest, CBR_ID_IARU_CHAMPIONSHIP));
}

// Flag 1 (a contest the table lists with 1, or does not list): ASSISTED for the assisted
// operator word, NON-ASSISTED unless the category line already says ASSISTED.
std::optional<std::string> assisted_value() {
  const auto& c = state().category;
  if (category_assisted_flag(c.cbr_contest) != 1) return std::nullopt;
  // "Single-op-Assisted", as the operator buttons give it, is assisted too.
  if (ucase(c.cat_operator) == CBR_SINGLE_OP_ASSISTED) return std::string(CBR_ASSISTED);
  // When the category line holds the word, the result is absent and no CATEGORY-ASSISTED line is
  // written.
  if (!contains(c.cbr_category, CBR_ASSISTED)) return std::string(CBR_NON_ASSISTED);
  return std::nullopt;
}

// "RTY", the RTTY word of the selection dialog and the category reader, is "RTTY" here, as in
// the CONTEST value.
std::string category_mode_value(const std::string& mode, bool every_qso_rtty) {
  // The mode is normalised for this comparison alone: "RY" or "rtty " gives RTTY, but any other
  // mode is returned as it came, so "PH" does not turn into "SSB" here.
  if (every_qso_rtty || contest_mode_word(mode) == CBR_CATEGORY_MODE_RTTY) {
    return std::string(CBR_CATEGORY_MODE_RTTY);
  }
  return mode;
}

// A listener's log (SWL in the selection dialog) says so whatever its operator category; a
// multi-operator entry says how many transmitters it had: "TWO" for MULTI-TWO.
std::string transmitter_value(const category_rec& c) {
  if (trim(c.cat_part_tx) == CBR_TRANSMITTER_SWL) return std::string(CBR_TRANSMITTER_SWL);
  // A multi-operator entry whose CAT_TRANSMITTER is blank falls through to ONE, so the line never
  // goes out without a value.
  if (contains(c.CAT_OPERATOR, CBR_ID_MULTI) && !trim(c.CAT_TRANSMITTER).empty()) {
    return c.CAT_TRANSMITTER;
  }
  return std::string(CBR_TRANSMITTER_ONE);
}

}  // namespace

// Assignments through `c` change the shared category record. A caller that may still give up
// afterwards has to save the record first, as ccc_txt does with category_before.
cabrillo_header_values cabrillo_header(const cabrillo_header_rules& rules) {
  auto& st = state();
  auto& c = st.category;
  const auto& s = st.settings;
  cabrillo_header_values h;
  h.start_of_log = std::string(CBR_VERSION);
  h.created_by = s.ver_banner;
  if (located_dx(c.cbr_contest, rules.iaru_championship)) h.location = std::string(CBR_LOCATION_DX);

  // Has to come before the CONTEST value and the JIDX test of the score, which both read
  // cbr_contest.
  if (trim(c.cbr_contest).empty() && !trim(st.input.cont_sel).empty()) {
    c.cbr_contest = st.input.cont_sel;
  }
  // The short form goes into the header alone; cbr_contest keeps the long name for later tests.
  h.contest = rules.iaru_championship && contains(c.cbr_contest, CBR_ID_IARU_CHAMPIONSHIP)
                  ? std::string(CBR_IARU_HF)
                  : c.cbr_contest;
  h.callsign = rules.callsign;
  h.cat_operator = c.CAT_OPERATOR;
  h.cat_transmitter = transmitter_value(c);
  h.cat_power = c.CAT_POWER;
  h.cat_mode = category_mode_value(c.CAT_MODE, rules.every_qso_rtty);
  h.cat_band = c.CAT_BAND;
  if (trim(c.CAT_STATION).empty()) c.CAT_STATION = CBR_STATION_FIXED;
  h.cat_station = c.CAT_STATION;
  h.cat_assisted = assisted_value();
  h.cat_overlay = unless_empty(c.CAT_OVERLAY);
  // The JIDX score is held as ready text, the total score as a number that is converted here.
  h.claimed_score = contains(c.cbr_contest, CBR_ID_JIDX) ? st.counts.jidx_score_text
                                                         : num_text(st.counts.total_score);
  // OPERATORS and NAME are set even when empty, so their tags stay in the file, unlike the address
  // and soapbox lines below.
  h.operators = s.OPERATORS;
  h.name = s.NAME;
  h.address1 = unless_empty(s.ADDRESS1);
  h.address2 = unless_empty(s.ADDRESS2);
  h.address3 = unless_empty(s.ADDRESS3);
  h.soapbox1 = unless_empty(s.Comments_1);
  h.soapbox2 = unless_empty(s.Comments_2);
  h.soapbox3 = unless_empty(s.Comments_3);
  h.soapbox4 = unless_empty(s.Comments_4);
  h.soapbox5 = unless_empty(s.Comments_5);
  h.soapbox6 = unless_empty(s.Comments_6);
  return h;
}

void write_cabrillo_header(text_writer& out, const cabrillo_header_values& values) {
  for (const auto& row : HEADER_ROWS) {
    const auto& value = values.*row.value;
    // Tests presence, not content: an empty string prints as the tag and one blank.
    if (value) out.line(std::string(row.tag) + " " + *value);
  }
}

}  // namespace kv
