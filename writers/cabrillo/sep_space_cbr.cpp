/*
 * Cuts the category text of a zLog summary sheet into words at its blanks, looks up the band and
 * the mode by their position among them, and builds the Cabrillo contest and category values from
 * the result. Input and results pass through state(), where a mode or power that is not found
 * leaves the earlier value standing. The contest id has to be settled before the category row is
 * looked up with it, and the JIDX code is put in last, over the general category.
 */
#include "writers/cabrillo/sep_space_cbr.h"

#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "readers/get_mode_band_all.h"
#include "writers/cabrillo/all_qso_record.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/category_tables.h"

namespace kv {
namespace {

struct mode_row {
  const char* word;  // upper-cased
  const char* cat_mode;
  const char* CAT_MODE;
};
const mode_row MODE_ROWS[] = {
    {"PH", "SSB ", "SSB"},   {"SSB", "SSB ", "SSB"}, {"CW", "CW ", "CW"},
    {"RTTY", "RTY ", "RTY"}, {"RTY", "RTY ", "RTY"},
};

struct jidx_band {
  const char* band;
  const char* code;
};
const jidx_band JIDX_BANDS[] = {
    {"ALL", "AB"}, {"160M", "1.8"}, {"80M", "3.5"}, {"40M", "7"},
    {"20M", "14"}, {"15M", "21"},   {"10M", "28"},
};

const char* const POWER_WORDS[POWER_BUTTONS] = {"HIGH", "LOW", "QRP"};

// Each blank is a cut, so two blanks in a row give an empty word between them and shift the later
// ones. An empty text gives one empty word, not an empty list.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::size_t from = 0;
  for (;;) {
    std::size_t blank = text.find(' ', from);
    if (blank == std::string::npos) {
      words.push_back(text.substr(from));
      return words;
    }
    words.push_back(text.substr(from, blank - from));
    from = blank + 1;
  }
}

void band_and_mode(const std::string& band_word, const std::string& mode_word) {
  auto& c = state().category;
  const category_band words = category_band_of(band_word);
  // A band item that is no band keeps the cat_band the summary reader left.
  if (words.known && !words.cat_band.empty()) c.cat_band = words.cat_band;
  // Unlike cat_band, this is overwritten for an unknown band word too, with whatever
  // category_band_of returned.
  c.CAT_BAND = words.CAT_BAND;
  if (!words.known) report_unknown_category_band(band_word, state().paths.zsm_use);
  const std::string mode = ucase(mode_word);
  for (const auto& m : MODE_ROWS) {
    if (mode == m.word) {
      c.cat_mode = m.cat_mode;
      c.CAT_MODE = m.CAT_MODE;
      break;
    }
  }
}

}  // namespace

void sep_space_cbr() {
  traced("Public Sub sep_space_cbr()", [] {
    auto& st = state();
    auto& c = st.category;
    auto& in = st.input;
    std::string text = c.zsm_cat_text;
    // Band and mode are found by position, so the operator must be a single word: in "Single-op
    // Assisted 14 MHz CW" word 1 would be Assisted and word 3 MHz; once joined they are 14 and CW.
    if (contains(ucase(text), CBR_ASSISTED)) {
      text = replace_all(text, "Single-op A", "Single-op-A");
      text = replace_all(text, "Single-op a", "Single-op-A");
    }
    std::vector<std::string> words = words_of(halve_blanks(text));
    // A text with too few words gives an empty band or mode instead of a read past the end.
    auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
    band_and_mode(word(1), word(3));

    if (c.cat_operator.empty()) {
      c.cat_operator = "SINGLE-OP";
      c.CAT_OPERATOR = "SINGLE-OP";
      c.CAT_STATION = CBR_STATION_FIXED;
      c.CAT_TRANSMITTER = CBR_TRANSMITTER_ONE;
    }
    c.cat_operator_sp = c.cat_operator + " ";

    if (contains(in.cont_name, CBR_ID_JIDX)) {
      if (in.in_type == "zlog_all") get_mode_band_all();
      if (in.in_type == "zlog_zlo") get_mode_band_zlo();
    }
    if (const contest_id_row* row = contest_id_row_for(in.cont_name)) {
      in.cont_name = std::string(row->zsm_id);
    } else {
      get_contest_name();
      in.cont_name = contest_title_without_year(in.cont_name);
    }

    for (int i = 0; i < POWER_BUTTONS; ++i) {
      if (main_form().ctl("Option1", i).value == 1) {
        c.cat_power = POWER_WORDS[i];
        c.CAT_POWER = POWER_WORDS[i];
        break;
      }
    }

    const category_row& row = category_row_for(ZSM_CATEGORY_ROWS, in.cont_name);
    // With the box Check2 every QSO is written RTTY: a contest whose id carries a mode is
    // entered as RTTY, whatever the sheet's mode; the sheet's category keeps its words.
    const std::string contest_mode =
        all_line_boxes_now().all_rtty && contest_id_has_mode(in.cont_name)
            ? std::string(CBR_CATEGORY_MODE_RTTY)
            : c.cat_mode;
    c.cbr_contest = contest_value(row, in.cont_name, contest_mode, c.cbr_contest);
    if (row.contest == contest_form::id_dash_mode || row.contest == contest_form::id_mode) {
      check_contest_mode(in.cont_name, contest_mode);
    }
    c.cbr_category =
        category_line(row, {c.cat_operator_sp, c.cat_band, "", c.cat_power, c.cat_mode});

    c.cbr_category = halve_blanks(c.cbr_category);
    // Made before the JIDX step, so zsm_category keeps the general words even when cbr_category is
    // then replaced by a code.
    c.zsm_category = halve_blanks(c.cbr_category + " " + c.cat_mode);

    // cat_band "20M " is trimmed to match "20M" and gives "14", with LOW "14L". A band that is not
    // in the table stands as its own code.
    if (contains(c.cbr_contest, CBR_ID_JIDX) && c.cat_operator == "SINGLE-OP") {
      const std::string suffix = c.cat_power == "LOW" ? "L" : "";
      const std::string band = trim(c.cat_band);
      std::string code = c.cat_band;
      for (const auto& b : JIDX_BANDS) {
        if (band == b.band) {
          code = b.code;
          break;
        }
      }
      c.cbr_category = code + suffix;
    }
  });
}

}  // namespace kv
