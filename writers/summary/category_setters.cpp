#include "writers/summary/category_setters.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "readers/main_window_access.h"
#include "writers/summary/category_band_mhz_to_m.h"
#include "writers/summary/summary_notes.h"
#include "writers/summary/summary_sheet.h"
#include "writers/summary/summary_words.h"

namespace kv {
namespace {

// Ties a field of count_tab to its category word, so counted_mode can walk the modes in a loop.
struct mode_count {
  std::int16_t count_tab::*count;
  std::string_view word;
};
constexpr mode_count MODE_COUNTS[] = {
    {&count_tab::cnt_mode_cw, CATEGORY_MODE_CW},
    {&count_tab::cnt_mode_ph, CATEGORY_MODE_PH},
    {&count_tab::cnt_mode_ry, CATEGORY_MODE_RTTY},
    {&count_tab::cnt_mode_fm, CATEGORY_MODE_FM},
};

// The CCC contest texts shortened to an id; JIDX is split by its own rule before these.
struct ccc_contest {
  // Looked for anywhere in the contest text; the first row that fits wins, and a text that fits
  // none stays as it is.
  std::string_view contains;
  std::string_view id;
};
constexpr ccc_contest CCC_CONTESTS[] = {
    {"ARRL International DX Contest", "ARRL-DX"},
    {"CQ WPX", "CQ-WPX"},
    {"CQWW", "CQWW-DX"},
};
constexpr std::string_view JIDX = "JIDX";
constexpr std::string_view JIDX_CW = "JIDX-CW";
constexpr std::string_view JIDX_PH = "JIDX-PH";
constexpr std::string_view JIDX_LF = "JIDX-LF";
constexpr std::string_view JIDX_HF = "JIDX-HF";
constexpr std::int16_t JIDX_MODE_PH = 1;
constexpr std::int16_t JIDX_MODE_CW = 2;
constexpr std::int16_t JIDX_LOW_BANDS = 1;
constexpr std::int16_t JIDX_HIGH_BANDS = 2;
// 1.9, 3.5 and 7 MHz are the JIDX low bands.
constexpr int JIDX_LAST_LOW_BAND = 3;

// In 32 bits: six bands of a big log hold more than 32767 QSOs together.
void sum_qso_bands() {
  auto& c = state().counts;
  std::int32_t sum = 0;
  for (int b = 1; b <= BANDS; ++b) sum += c.cnt_qso[b];
  c.tot_qso_bands = sum;
}

void band_from_selection() {
  auto& cat = state().category;
  // An index in range overwrites the cat_band that the caller took from the counts; one outside it
  // leaves both words alone. band_text is not touched, so the zLog category text keeps the counted
  // band.
  if (cat.band_idx >= 0 && cat.band_idx <= BANDS) {
    const auto& b = SELECTED_BANDS[static_cast<std::size_t>(cat.band_idx)];
    cat.cat_band = b.cat_band;
    cat.sel_band = b.sel_band;
  }
  cat.cat_part_band = cat.sel_band;
}

// The operator word ends in exactly one blank, so that the category text is the same however
// often a setter runs ("Single-op" and "Single-op  " both give "Single-op ").
void end_operator_word() {
  auto& sum = state().category.cat_sum;
  if (trim(sum).empty()) sum = OPERATOR_DEFAULT;
  sum = rtrim(sum) + " ";
}

// "Single-op " + "14 MHz" + " " + "CW"; ARRL-10 always shows 28 MHz.
void category_text(const std::string& band) {
  auto& st = state();
  auto& cat = st.category;
  std::string text = st.input.cont_name == CONTEST_ID_ARRL10
                         ? cat.cat_sum + std::string(CATEGORY_ARRL10_BAND) + cat.cat_mode
                         : cat.cat_sum + band + " " + cat.cat_mode;
  cat.zsm_cat_text = collapse_blank_pairs(text);
  cat.zsm_category = cat.zsm_cat_text;
}

// Each text is kept in the window state as well as put on its label. The call and the category
// share the fourth label, on two lines.
void result_labels(int color, const std::string& contest) {
  auto& st = state();
  auto& w = st.window;
  w.get_zsm1 = st.paths.zsm_use;
  w.get_zsm2 = std::string(LABEL_SCORE) + num_text(st.counts.total_score);
  w.get_zsm3 = std::string(LABEL_CONTEST) + contest;
  w.get_zsm4 = std::string(LABEL_CALLSIGN) + trim(st.settings.CALLSIGN) + "\r\n" +
               std::string(LABEL_CATEGORY) + st.category.zsm_cat_text;
  w.get_zsm_color = num_text(color);
  const std::string* captions[] = {&w.get_zsm1, &w.get_zsm2, &w.get_zsm3, &w.get_zsm4};
  for (int i = 0; i < 4; ++i) {
    mw::set_label("lblGet_zsm" + num_text(i + 1), *captions[i], color);
  }
}

// Selecting runs the button's click handler as a user's click does; the green comes after it,
// since the handler paints the selected button in its own colour.
void operator_buttons() {
  Korvanel_op3_color_0();
  int index = operator_index(state().category.cat_sum);
  // A word that is none of the known operators selects no button.
  if (index < 0) return;
  mw::select_operator(index);
  mw::set_operator_color(index, COLOR_NOTE);
}

void power_buttons() {
  Korvanel_op1_color_0();
  // Compared exactly, unlike the operator word, which is trimmed and put into capitals first. A
  // power that matches no word selects nothing.
  const std::string& power = state().category.cat_power;
  for (std::size_t i = 0; i < POWER_WORDS_SUMMARY.size(); ++i) {
    if (power != POWER_WORDS_SUMMARY[i]) continue;
    int index = static_cast<int>(i);
    mw::select_power(index);
    main_form().ctl("Option1", index).color = COLOR_NOTE;
    return;
  }
}

// Splits JIDX into its parts, so cat_mode must be final before the call. Text logs are split by
// mode alone, and a mode other than CW or phone leaves cont_sel and jidx_band_mode as they were.
// In a binary log phone becomes plain "JIDX", and other modes go by band.
void jidx_contest(bool binary) {
  auto& st = state();
  auto& cat = st.category;
  auto& cont_sel = st.input.cont_sel;
  const std::string& mode = cat.cat_mode;
  if (!binary) {
    if (mode == CATEGORY_MODE_CW) {
      cont_sel = JIDX_CW;
      cat.jidx_band_mode = JIDX_MODE_CW;
    } else if (mode == CATEGORY_MODE_PH) {
      cont_sel = JIDX_PH;
      cat.jidx_band_mode = JIDX_MODE_PH;
    }
    return;
  }
  bool low = false;
  // One QSO on a low band is enough: a CW log with 5 QSOs on 7 MHz and 20 on 14 MHz gives
  // "JIDX-LF", jidx_lf_hf 1 and jidx_band_mode 2.
  for (int b = 1; b <= JIDX_LAST_LOW_BAND; ++b) low = low || st.counts.cnt_qso[b] > 0;
  cat.jidx_lf_hf = low ? JIDX_LOW_BANDS : JIDX_HIGH_BANDS;
  if (mode == CATEGORY_MODE_PH) {
    cont_sel = JIDX;
    cat.jidx_band_mode = JIDX_MODE_PH;
    return;
  }
  cont_sel = low ? JIDX_LF : JIDX_HF;
  if (mode == CATEGORY_MODE_CW) cat.jidx_band_mode = JIDX_MODE_CW;
}

void ccc_category(bool binary) {
  auto& st = state();
  auto& cat = st.category;
  auto& in = st.input;
  sum_qso_bands();
  int band = only_band_with_qsos(st.counts.cnt_qso);
  cat.cat_band =
      band > 0 ? std::string(CATEGORY_BANDS[band].metres) : std::string(CATEGORY_ALL_BAND);
  band_from_selection();
  cat.cat_mode = counted_mode(st.counts);
  // The binary log's summary keeps the counted mode even when the dialog has priority.
  if (!binary && st.settings.select_cont_yusen == "1") cat.cat_mode = cat.sel_mode;
  end_operator_word();

  // Starts again from cont_sel2 on each run, because the steps below overwrite cont_sel with the
  // short id.
  in.cont_sel = in.cont_sel2;
  if (contains(in.cont_sel, JIDX)) {
    jidx_contest(binary);
  } else {
    for (const auto& c : CCC_CONTESTS) {
      if (!contains(in.cont_sel, c.contains)) continue;
      in.cont_sel = c.id;
      break;
    }
  }
  in.cont_name_ccc = in.cont_sel;

  category_text(cat.cat_band);
  operator_buttons();
  result_labels(COLOR_NEUTRAL, in.cont_name_ccc);
}

}  // namespace

// Stops with 0 at a second band in use or at a negative count. QSOs on band 4 alone give 4; one
// more QSO on band 5 gives 0.
int only_band_with_qsos(const band_table& cnt_qso) {
  int found = 0;
  for (int b = 1; b <= BANDS; ++b) {
    if (cnt_qso[b] == 0) continue;
    if (found != 0 || cnt_qso[b] < 0) return 0;
    found = b;
  }
  return found;
}

// Follows the same rule as only_band_with_qsos. A log in which no mode was counted is "Mixed" too.
std::string counted_mode(const count_tab& counts) {
  const mode_count* only = nullptr;
  for (const auto& m : MODE_COUNTS) {
    if (counts.*m.count == 0) continue;
    if (only != nullptr || counts.*m.count < 0) return std::string(CATEGORY_MODE_MIXED);
    only = &m;
  }
  return std::string(only ? only->word : CATEGORY_MODE_MIXED);
}

// The position in OPERATOR_WORDS is used directly as the button index, so the order of the words
// must follow the order of the buttons.
int operator_index(const std::string& word) {
  std::string u = trim(ucase(word));
  for (std::size_t i = 0; i < OPERATOR_WORDS.size(); ++i) {
    if (u == OPERATOR_WORDS[i].upper) return static_cast<int>(i);
  }
  return -1;
}

void set_category_za2c_zsm() {
  traced("Public Sub set_category_za2c_zsm()", [] {
    auto& st = state();
    auto& cat = st.category;
    auto& in = st.input;
    sum_qso_bands();
    int band = only_band_with_qsos(st.counts.cnt_qso);
    if (band > 0) {
      cat.cat_band = CATEGORY_BANDS[band].metres;
      cat.band_text = CATEGORY_BANDS[band].mhz;
    } else {
      cat.band_text = CATEGORY_ALL_BAND;
    }
    band_from_selection();
    cat.cat_mode = counted_mode(st.counts);
    if (st.settings.select_cont_yusen == "1") cat.cat_mode = cat.sel_mode;
    // Every QSO written as RTTY (the box Check2): the sheet's category says so, as the
    // Cabrillo file's CATEGORY-MODE does ("Single-op All Band Rtty", not "... Mixed").
    if (mw::ticked("Check2")) cat.cat_mode = CATEGORY_MODE_RTTY;
    end_operator_word();
    in.cont_sel = in.in_type == "zlog_zlo" ? in.zlo_contest : in.cont_sel2;
    category_text(cat.band_text);
    // The labels show the band in metres; zsm_category keeps the sheet's MHz form.
    category_band_mhz_to_m();
    result_labels(COLOR_NOTE, in.cont_sel);
    operator_buttons();
    power_buttons();
  });
}

void set_category_ct2c_zsm() {
  traced("Public Sub set_category_ct2c_zsm()", [] { ccc_category(false); });
}

void set_category_cb2c_zsm() {
  traced("Public Sub set_category_cb2c_zsm()", [] { ccc_category(true); });
}

}  // namespace kv
