/*
 * Fills the contest and category values in state() in a fixed order: operator and power, band,
 * contest id, mode, then the table row that joins them. The id comes before the mode because a
 * contest whose id carries a mode can force RTTY, and the mode comes before the row because
 * contest and category are built with it. JIDX is handled after that: jidx_category replaces the
 * id and makes a code, and zlo_select_ari may write the category again from band_idx.
 */
#include "writers/cabrillo/set_category_cbr.h"

#include <cstdint>
#include <string>

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/text.h"
#include "writers/cabrillo/all_qso_record.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/category_tables.h"

namespace kv {
namespace {

const char* const OPERATOR_WORDS[OPERATOR_BUTTONS] = {
    "Single-op", "Single-op-Assisted", "School-Club", "Multi-One",
    "Multi-Two", "Multi-Multi",        "CheckLog",
};
const char* const POWER_WORDS[POWER_BUTTONS] = {"HIGH", "LOW", "QRP"};

// cat_band of a log on one band only, by band index 1 to 6.
const char* const COUNT_BANDS[BANDS + 1] = {"", "160m", "80m", "40m", "20m", "15m", "10m"};

struct band_choice {
  const char* cat_band;
  const char* sel_band;
};
// By band_idx 0 to 6.
const band_choice BAND_CHOICES[] = {
    {"ALL", "ALL"}, {"1.9", "160M"}, {"3.5", "80M"}, {"7", "40M"},
    {"14", "20M"},  {"21", "15M"},   {"28", "10M"},
};

struct mode_word {
  const char* mode;
  const char* word;
};
// The category's mode word keeps a trailing blank ("SSB ").
const mode_word MODE_WORDS[] = {{"PH", "SSB "}, {"CW", "CW "}, {"RY", "RTTY "}, {"FM", "FM "}};

struct jidx_band {
  const char* band;
  const char* code;
};
// Both spellings of a band are needed: band_from_counts gives "20m", upper-cased to "20M", while
// BAND_CHOICES gives "14", and either must lead to the same code. "ALL BAND" and "ALL" differ in
// the same way.
const jidx_band JIDX_BANDS[] = {
    {"ALL BAND", "AB"}, {"ALL", "AB"}, {"160M", "1.8"}, {"1.9", "1.8"}, {"80M", "3.5"},
    {"3.5", "3.5"},     {"40M", "7"},  {"7", "7"},      {"20M", "14"},  {"14", "14"},
    {"15M", "21"},      {"21", "21"},  {"10M", "28"},   {"28", "28"},
};
// JIDX code by band_idx 0 to 6.
const char* const JIDX_CODES_BY_INDEX[] = {"AB", "1.8", "3.5", "7", "14", "21", "28"};

// Gives -1 when no button is ticked; set_category_cbr then keeps the word already there.
int first_ticked(const char* group, int buttons) {
  for (int i = 0; i < buttons; ++i) {
    if (main_form().ctl(group, i).value == 1) return i;
  }
  return -1;
}

std::string jidx_power_suffix() { return state().category.cat_power == "LOW" ? "L" : ""; }

// A band is named only when it alone has QSOs: 12 at index 4 and zeros elsewhere give used 4 and
// others_zero 5, so "20m". A second band with QSOs is neither taken as used nor counted as zero,
// which leaves others_zero short and gives "All Band". A log without QSOs gives that too, as used
// stays 0.
std::string band_from_counts() {
  const auto& cnt = state().counts.cnt_qso;
  int used = 0, others_zero = 0;
  for (int b = 1; b <= BANDS; ++b) {
    if (cnt[b] >= 1 && used == 0) {
      used = b;
    } else if (cnt[b] == 0) {
      ++others_zero;
    }
  }
  return used != 0 && others_zero == BANDS - 1 ? COUNT_BANDS[used] : "All Band";
}

// A mode is given only when the other three counts are zero: 40 CW and 1 RY give "Mixed", and so
// does a log with no counted mode.
std::string mode_from_counts() {
  const auto& c = state().counts;
  const std::int16_t counts[] = {c.cnt_mode_cw, c.cnt_mode_ph, c.cnt_mode_ry, c.cnt_mode_fm};
  const char* const modes[] = {"CW", "PH", "RY", "FM"};
  for (int m = 0; m < 4; ++m) {
    bool alone = counts[m] >= 1;
    for (int o = 0; o < 4; ++o) {
      if (o != m && counts[o] != 0) alone = false;
    }
    if (alone) return modes[m];
  }
  return "Mixed";
}

void set_contest_id() {
  auto& in = state().input;
  // A CCC log takes its id from cont_name_ccc; when none is found, cont_name stays the selected
  // contest that set_category_cbr has just put there.
  if (contains(in.in_type, "ccc")) {
    if (auto id = ccc_contest_id(in.cont_name_ccc)) in.cont_name = std::string(*id);
    return;
  }
  if (const contest_id_row* row = contest_id_row_for(in.cont_name)) {
    in.cont_name = std::string(row->id);
  } else {
    get_contest_name();
    in.cont_name = contest_title_without_year(in.cont_name);
  }
}

// Step 9: the JIDX category code, the JIDX id and the claimed-score text.
void jidx_category() {
  auto& st = state();
  auto& c = st.category;
  if (ucase(trim(c.cat_operator_sp)) == "SINGLE-OP") {
    const std::string band = trim(ucase(c.cat_band));
    for (const auto& b : JIDX_BANDS) {
      if (band == b.band) {
        c.jidx_cat_code = std::string(b.code) + jidx_power_suffix();
        break;
      }
    }
  } else {
    c.jidx_cat_code = "MOP";
  }
  st.input.cont_name = trim(c.cat_mode) == "CW" ? "JIDX-CW" : "JIDX-PH";
  // A multi-operator entry gets the JIDX id as well: without it the file would carry no
  // CONTEST value, no JIDX name and no JIDX score.
  c.cbr_contest = st.input.cont_name;
  const auto& n = st.counts;
  st.counts.jidx_score_text = num_text(n.total_score) + " " + num_text(n.tot_qso) + "-" +
                              num_text(n.tot_pts) + "-" +
                              num_text(std::int64_t{n.tot_mult1} + n.tot_mult2);
}

}  // namespace

void set_category_cbr() {
  traced("Public Sub set_category_cbr()", [] {
    auto& st = state();
    auto& c = st.category;
    auto& in = st.input;
    if (in.zsm_kind != "za2c_zsm") {
      if (int op = first_ticked("Option3", OPERATOR_BUTTONS); op >= 0) {
        c.cat_operator = OPERATOR_WORDS[op];
      }
      if (int pw = first_ticked("Option1", POWER_BUTTONS); pw >= 0) {
        c.cat_power = POWER_WORDS[pw];
      }
    }
    // The counts decide cat_band only while band_idx is outside 0 to 6. A valid index overwrites
    // it, so 4 gives cat_band "14" and sel_band "20M"; without one, sel_band and with it
    // cat_part_band keep the earlier value.
    c.cat_band = band_from_counts();
    if (c.band_idx >= 0 && c.band_idx <= BANDS) {
      c.cat_band = BAND_CHOICES[c.band_idx].cat_band;
      c.sel_band = BAND_CHOICES[c.band_idx].sel_band;
    }
    c.cat_part_band = c.sel_band;

    if (c.cat_operator.empty()) c.cat_operator = OPERATOR_WORDS[0];
    c.cat_operator_sp = c.cat_operator + " ";

    in.cont_name = in.in_type == "zlog_zlo" ? in.zlo_contest : in.cont_sel;
    set_contest_id();

    // With the box Check2 a zLog log's every QSO is written RTTY, though no mode is counted:
    // a contest whose id carries a mode is entered as RTTY, whatever the dialog or the counts
    // say. A CCC reader counts its RTTY QSOs itself.
    if (!contains(in.in_type, "ccc") && all_line_boxes_now().all_rtty &&
        contest_id_has_mode(in.cont_name)) {
      c.cat_mode = "RY";
    } else {
      c.cat_mode = st.settings.select_cont_yusen == "1" ? c.sel_mode : mode_from_counts();
    }
    for (const auto& m : MODE_WORDS) {
      if (c.cat_mode == m.mode) {
        c.cat_mode = m.word;
        break;
      }
    }

    const category_row& row = category_row_for(CATEGORY_ROWS, in.cont_name);
    // A row marked unchanged keeps cbr_contest and cbr_category as they stand at this point.
    if (row.contest != contest_form::unchanged) {
      c.cbr_contest = contest_value(row, in.cont_name, c.cat_mode, c.cbr_contest);
      if (row.contest == contest_form::id_dash_mode || row.contest == contest_form::id_mode) {
        check_contest_mode(in.cont_name, c.cat_mode);
      }
      c.cbr_category =
          category_line(row, {c.cat_operator_sp, c.cat_band, c.sel_band, c.cat_power, c.cat_mode});
    }
    if (contains(in.cont_name, CBR_ID_JIDX)) jidx_category();

    st.mail.mail_contest = in.cont_name;
    if (!c.jidx_cat_code.empty()) c.cbr_category = c.jidx_cat_code;
    // Upper case has to come first: "All Band" turns into "ALL BAND", and only then is BAND found
    // and taken out.
    c.cbr_category = replace_all(ucase(halve_blanks(c.cbr_category)), "BAND", "");

    // This comes after jidx_cat_code has been copied into cbr_category, so for these two kinds a
    // code made from a valid band_idx is the one that stands.
    if (contains(in.cont_name, CBR_ID_JIDX) && ucase(c.cat_operator) == "SINGLE-OP") {
      c.cbr_contest = trim(c.cat_mode) == "CW" ? "JIDX-CW" : "JIDX-PH";
      if (in.zsm_kind == "za2c_zsm" || in.zsm_kind == "zz2c_zsm") zlo_select_ari();
    }
    c.cbr_category = replace_all(c.cbr_category, "--", "-");
    c.cbr_contest = replace_all(c.cbr_contest, "--", "-");
  });
}

void zlo_select_ari() {
  traced("Public Sub zlo_select_ari()", [] {
    auto& c = state().category;
    // Outside 0 to 6 the table has no entry to read, so cbr_category stays as the caller left it.
    if (c.band_idx < 0 || c.band_idx > BANDS) return;
    c.cbr_category = std::string(JIDX_CODES_BY_INDEX[c.band_idx]) + jidx_power_suffix();
  });
}

}  // namespace kv
