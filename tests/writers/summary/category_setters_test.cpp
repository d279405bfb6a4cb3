/*
 * Checks how a log's counts and the chosen words become the contest and category texts, and how
 * these reach the window. A test stages the counts first, then runs one of three setters: za2c for
 * zLog, ct2c for a CCC text log, cb2c for a CCC binary log. The setter picks band and mode, joins
 * them to cat_sum in zsm_category, and fills the labels and option buttons. The setters read and
 * write the same state, so what one call leaves is the input of the next.
 */
#include "writers/summary/category_setters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state.h"
#include "tests/writers/summary/summary_fixture.h"

namespace kv {
namespace {

class category_setters_test : public testing::summary_fixture {
 protected:
  void SetUp() override {
    summary_fixture::SetUp();
    auto& st = state();
    st.settings.CALLSIGN = " JA1ABC ";
    st.counts.total_score = 900;
    // With this index the band comes from the counts. Tests that want a dialog band set 0 or 4
    // over it.
    st.category.band_idx = 7;  // no band chosen in the dialog
  }

  // QSOs on the bands given (1 to 6), all of one mode counter.
  void counted(const std::vector<int>& bands, std::int16_t count_tab::*mode) {
    // Cleared before filling, since a band left from an earlier row would turn a one-band log into
    // "All Band".
    auto& c = state().counts;
    c.cnt_qso.fill(0);
    c.cnt_mode_cw = c.cnt_mode_ph = c.cnt_mode_ry = c.cnt_mode_fm = 0;
    for (int b : bands) c.cnt_qso[b] = 10;
    // A null mode leaves the four mode counters at zero, which the setters read as "Mixed".
    if (mode) state().counts.*mode = 10;
  }

  // Gives the index of the first button that is on, or -1 when none is.
  int selected(const char* group, int buttons) {
    for (int i = 0; i < buttons; ++i) {
      if (ctl(group, i).value == 1) return i;
    }
    return -1;
  }
};

// One band with QSOs gives that band; none or several give "All Band". zsm_category keeps the MHz
// form, while zsm_cat_text and the label show metres: band 4 is "14 MHz" in the first and "20M" in
// the second.
TEST_F(category_setters_test, ZlogCategoryFromTheCounts) {
  struct row {
    std::vector<int> bands;
    std::int16_t count_tab::*mode;
    const char* cont_name;
    const char* zsm_category;
    const char* shown;
    const char* band_text;
  } rows[] = {
      {{4}, &count_tab::cnt_mode_cw, "CQ-WW", "Single-op 14 MHz CW", "Single-op 20M CW", "14 MHz"},
      {{3, 4},
       &count_tab::cnt_mode_cw,
       "CQ-WW",
       "Single-op All Band CW",
       "Single-op All Band CW",
       "All Band"},
      {{}, nullptr, "CQ-WW", "Single-op All Band Mixed", "Single-op All Band Mixed", "All Band"},
      {{1},
       &count_tab::cnt_mode_ph,
       "JIDX",
       "Single-op 1.9 MHz Ph",
       "Single-op 160M Ph",
       "1.9 MHz"},
      {{2},
       &count_tab::cnt_mode_ry,
       "CQ-WW",
       "Single-op 3.5 MHz Rtty",
       "Single-op 80M Rtty",
       "3.5 MHz"},
      {{6}, &count_tab::cnt_mode_fm, "CQ-WW", "Single-op 28 MHz Fm", "Single-op 10M Fm", "28 MHz"},
      // ARRL-10 shows 28 MHz whatever the counts say.
      {{4, 5},
       &count_tab::cnt_mode_cw,
       "ARRL-10",
       "Single-op 28 MHz CW",
       "Single-op 28 MHz CW",
       "All Band"},
  };
  for (const auto& r : rows) {
    auto& st = state();
    counted(r.bands, r.mode);
    st.input.cont_name = r.cont_name;
    // The setter writes the operator word back, so it is emptied for each row. An empty word comes
    // out as "Single-op".
    st.category.cat_sum.clear();
    set_category_za2c_zsm();
    EXPECT_EQ(st.category.zsm_category, r.zsm_category);
    EXPECT_EQ(st.category.zsm_cat_text, r.shown);
    EXPECT_EQ(st.category.band_text, r.band_text);
    // The callsign was set as " JA1ABC " with blanks around it; the label shows it trimmed.
    EXPECT_EQ(st.window.get_zsm4, std::string("Callsign ： JA1ABC\r\nCategory ： ") + r.shown);
  }
}

TEST_F(category_setters_test, ZlogLabelsAndButtons) {
  auto& st = state();
  counted({4}, &count_tab::cnt_mode_cw);
  st.input.in_type = "zlog_zlo";
  st.input.zlo_contest = "CQWW DX Contest";
  // A decoy: for a zlog_zlo log the contest name has to come from zlo_contest.
  st.input.cont_sel2 = "not this one";
  st.category.cat_sum = "Multi-One";
  st.category.cat_power = "HIGH";
  set_category_za2c_zsm();
  EXPECT_EQ(st.input.cont_sel, "CQWW DX Contest");
  // Slot 0 is filler, so that the index equals the label's number.
  const char* want[] = {"", "", "total_score ： 900", "Contest  ： CQWW DX Contest",
                        "Callsign ： JA1ABC\r\nCategory ： Multi-One 20M CW"};
  // The pointer is into zsm_use itself, so it holds as long as that string is not changed before
  // the loop ends.
  want[1] = st.paths.zsm_use.c_str();
  for (int i = 1; i <= 4; ++i) {
    const control& label = ctl("lblGet_zsm" + std::to_string(i));
    EXPECT_EQ(label.caption, want[i]);
    EXPECT_EQ(label.color, 2);
  }
  EXPECT_EQ(st.window.get_zsm_color, "2");
  EXPECT_EQ(st.window.get_zsm3, "Contest  ： CQWW DX Contest");
  // "Multi-One" is the button at index 3 and "HIGH" the one at index 0. The chosen button gets
  // color 2 and the others go to 0.
  EXPECT_EQ(selected("Option3", 7), 3);
  EXPECT_EQ(selected("Option1", 3), 0);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ctl("Option3", i).color, i == 3 ? 2 : 0) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ctl("Option1", i).color, i == 0 ? 2 : 0) << i;
  // The button's own click ran: the operator words follow it.
  EXPECT_EQ(st.category.cat_operator, "MULTI-ONE");
}

// "Rover" is no button's word, and "Low" in mixed case matches no power button. The operator word
// still goes into the category as it stands.
TEST_F(category_setters_test, WordsOutsideTheButtonsSelectNothing) {
  auto& st = state();
  counted({4}, &count_tab::cnt_mode_cw);
  st.category.cat_sum = "Rover";
  st.category.cat_power = "Low";
  set_category_za2c_zsm();
  EXPECT_EQ(selected("Option3", 7), 0);  // as the window was
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ctl("Option3", i).color, 0) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ctl("Option1", i).color, 0) << i;
  EXPECT_EQ(st.category.zsm_category, "Rover 14 MHz CW");
}

// The operator word keeps exactly one trailing blank, so that a second run of the setter gives
// the same category and label (the blank used to pile up, one a run).
TEST_F(category_setters_test, ASecondRunGivesTheSameCategory) {
  auto& st = state();
  counted({4}, &count_tab::cnt_mode_cw);
  st.category.cat_sum = "Single-op";
  // From the second run on, the input is the "Single-op " that the run before left, so the setter
  // has to take a word that already ends in a blank.
  for (int run = 1; run <= 3; ++run) {
    set_category_za2c_zsm();
    EXPECT_EQ(st.category.cat_sum, "Single-op ") << run;
    EXPECT_EQ(st.category.zsm_category, "Single-op 14 MHz CW") << run;
    EXPECT_EQ(st.category.zsm_cat_text, "Single-op 20M CW") << run;
  }
}

TEST_F(category_setters_test, TheDialogsBandAndMode) {
  auto& st = state();
  auto& cat = st.category;
  counted({4}, &count_tab::cnt_mode_cw);
  // Index 4 gives three forms of one band: the MHz number in cat_band, and the metre word in
  // sel_band and cat_part_band.
  cat.band_idx = 4;
  set_category_za2c_zsm();
  EXPECT_EQ(cat.cat_band, "14");
  EXPECT_EQ(cat.sel_band, "20M");
  EXPECT_EQ(cat.cat_part_band, "20M");
  EXPECT_EQ(cat.zsm_category, "Single-op 14 MHz CW");  // the zLog text follows the counts

  // Index 0 means all bands, but zsm_category still says 14 MHz because the counts hold one band.
  // With select_cont_yusen at "1" the chosen SSB replaces the counted CW.
  cat.band_idx = 0;
  st.settings.select_cont_yusen = "1";
  cat.sel_mode = "SSB";
  set_category_za2c_zsm();
  EXPECT_EQ(cat.cat_band, "ALL");
  EXPECT_EQ(cat.cat_mode, "SSB");
  EXPECT_EQ(cat.zsm_category, "Single-op 14 MHz SSB");

  // band_idx is still 0 here, so both CCC setters print ALL where the zLog text had 14 MHz.
  st.input.in_type = "ccc_txt";
  set_category_ct2c_zsm();
  EXPECT_EQ(cat.zsm_category, "Single-op ALL SSB");  // the CCC text prints cat_band
  set_category_cb2c_zsm();
  EXPECT_EQ(cat.zsm_category, "Single-op ALL CW");  // a binary log keeps the counted mode
}

// For JIDX the text setter splits by mode: CW gives JIDX-CW, phone JIDX-PH, and no counted mode
// leaves the name alone. The binary setter gives plain JIDX for phone and otherwise splits by
// band: 3.5 MHz is JIDX-LF, 14 MHz is JIDX-HF, and QSOs on both 7 and 21 MHz give JIDX-LF.
TEST_F(category_setters_test, CccContestAndJidxSplit) {
  struct row {
    void (*setter)();
    const char* cont_sel2;
    std::vector<int> bands;
    std::int16_t count_tab::*mode;
    const char* cont_sel;
    int jidx_band_mode;
    int jidx_lf_hf;
  } rows[] = {
      {set_category_ct2c_zsm, "JIDX Contest", {2}, &count_tab::cnt_mode_cw, "JIDX-CW", 2, 0},
      {set_category_ct2c_zsm, "JIDX Contest", {2}, &count_tab::cnt_mode_ph, "JIDX-PH", 1, 0},
      {set_category_ct2c_zsm, "JIDX Contest", {2}, nullptr, "JIDX Contest", 0, 0},
      {set_category_cb2c_zsm, "JIDX Contest", {2}, &count_tab::cnt_mode_ph, "JIDX", 1, 1},
      {set_category_cb2c_zsm, "JIDX Contest", {2}, &count_tab::cnt_mode_cw, "JIDX-LF", 2, 1},
      {set_category_cb2c_zsm, "JIDX Contest", {4}, &count_tab::cnt_mode_cw, "JIDX-HF", 2, 2},
      {set_category_cb2c_zsm, "JIDX Contest", {3, 5}, nullptr, "JIDX-LF", 0, 1},
      {set_category_ct2c_zsm, "ARRL International DX Contest", {4}, nullptr, "ARRL-DX", 0, 0},
      {set_category_cb2c_zsm, "CQ WPX Contest", {4}, nullptr, "CQ-WPX", 0, 0},
      {set_category_ct2c_zsm, "CQWW DX Contest", {4}, nullptr, "CQWW-DX", 0, 0},
      {set_category_ct2c_zsm,
       "IARU HF World Championship",
       {4},
       nullptr,
       "IARU HF World Championship",
       0,
       0},
  };
  for (const auto& r : rows) {
    auto& st = state();
    counted(r.bands, r.mode);
    st.input.cont_sel2 = r.cont_sel2;
    // Zeroed so that the numbers of a JIDX row cannot reach a later row that expects 0.
    st.category.jidx_band_mode = 0;
    st.category.jidx_lf_hf = 0;
    r.setter();
    EXPECT_EQ(st.input.cont_sel, r.cont_sel) << r.cont_sel2;
    EXPECT_EQ(st.input.cont_name_ccc, r.cont_sel) << r.cont_sel2;
    EXPECT_EQ(st.category.jidx_band_mode, r.jidx_band_mode) << r.cont_sel2 << r.cont_sel;
    EXPECT_EQ(st.category.jidx_lf_hf, r.jidx_lf_hf) << r.cont_sel2 << r.cont_sel;
    EXPECT_EQ(st.window.get_zsm3, std::string("Contest  ： ") + r.cont_sel);
  }
}

// The CCC text keeps the band as "15m" in both category strings, with no MHz form. Lower-case
// "multi-multi" still finds button 5, so operator words match whatever their case. The power
// buttons are not touched, even with cat_power at "HIGH".
TEST_F(category_setters_test, CccLabelsAreBlackAndThePowerStays) {
  auto& st = state();
  counted({5}, &count_tab::cnt_mode_ph);
  st.input.cont_sel2 = "CQWW DX Contest";
  st.category.cat_sum = "multi-multi";
  st.category.cat_power = "HIGH";
  set_category_ct2c_zsm();
  EXPECT_EQ(st.category.cat_band, "15m");
  EXPECT_EQ(st.category.zsm_category, "multi-multi 15m Ph");
  EXPECT_EQ(st.category.zsm_cat_text, "multi-multi 15m Ph");
  EXPECT_EQ(st.window.get_zsm4, "Callsign ： JA1ABC\r\nCategory ： multi-multi 15m Ph");
  EXPECT_EQ(st.window.get_zsm_color, "0");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(ctl("lblGet_zsm" + std::to_string(i)).color, 0);
  EXPECT_EQ(selected("Option3", 7), 5);
  EXPECT_EQ(ctl("Option3", 5).color, 2);
  EXPECT_EQ(selected("Option1", 3), 1);  // as the window was
}

TEST(CategoryPieces, BandModeAndOperator) {
  band_table qso{};
  // 0 stands both for no band and for more than one, so callers cannot tell the two apart by this
  // value.
  EXPECT_EQ(only_band_with_qsos(qso), 0);
  qso[3] = 1;
  EXPECT_EQ(only_band_with_qsos(qso), 3);
  qso[6] = 2;
  EXPECT_EQ(only_band_with_qsos(qso), 0);

  count_tab c;
  EXPECT_EQ(counted_mode(c), "Mixed");
  c.cnt_mode_ry = 3;
  EXPECT_EQ(counted_mode(c), "Rtty");
  // One CW QSO beside three RTTY ones is enough for "Mixed"; the larger count does not win.
  c.cnt_mode_cw = 1;
  EXPECT_EQ(counted_mode(c), "Mixed");

  // Blanks around the word are ignored, but the hyphen before Assisted is needed: with a blank
  // there the word is unknown and gives -1.
  EXPECT_EQ(operator_index(" Single-op-Assisted "), 1);
  EXPECT_EQ(operator_index("CheckLog"), 6);
  EXPECT_EQ(operator_index("Single-op Assisted"), -1);
}

}  // namespace
}  // namespace kv
