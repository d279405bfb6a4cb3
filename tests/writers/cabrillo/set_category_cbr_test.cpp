#include "writers/cabrillo/set_category_cbr.h"

#include <gtest/gtest.h>

#include <string>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "tests/writers/cabrillo/cabrillo_fixture.h"

namespace kv {
namespace {

class set_category_cbr_test : public testing::cabrillo_fixture {
 protected:
  // QSOs on one band (1 to 6) or, with band 0, on 7 and 14 MHz; all in one mode.
  void counted(int band, const char* mode) {
    auto& c = state().counts;
    if (band == 0) {
      c.cnt_qso[3] = 5;
      c.cnt_qso[4] = 7;
    } else {
      c.cnt_qso[band] = 12;
    }
    std::string m = mode;
    (m == "CW" ? c.cnt_mode_cw : m == "PH" ? c.cnt_mode_ph : c.cnt_mode_ry) = 12;
  }
};

// The contest id, the CONTEST value and the one-line category, by contest and category.
TEST_F(set_category_cbr_test, CategoryLines) {
  struct row {
    const char* contest;  // cont_sel, the selection dialog's contest name
    int band;             // counted QSOs (0: two bands)
    const char* mode;
    int band_idx;  // -1: none chosen
    int power;     // Option1 button
    const char* cont_name;
    const char* cbr_contest;
    const char* cbr_category;
  };
  const row rows[] = {
      {"CQWW DX Contest", 4, "CW", 4, 1, "CQ-WW", "CQ-WW-CW", "SINGLE-OP 20M LOW"},
      {"CQWW DX Contest", 0, "PH", 0, 0, "CQ-WW", "CQ-WW-SSB", "SINGLE-OP ALL HIGH"},
      {"CQ WPX Contest", 5, "RY", 5, 2, "CQ-WPX", "CQ-WPX-RTTY", "SINGLE-OP 15M QRP"},
      {"ARRL 10m Contest", 6, "PH", 6, 1, "ARRL-10", "ARRL-10", "SINGLE-OP 10M LOW SSB "},
      {"ARRL International DX Contest", 0, "CW", 0, 0, "ARRL-DX", "ARRL-DX-CW",
       "SINGLE-OP ALL HIGH"},
      {"ARRL 160m Contest", 1, "CW", 1, 1, "ARRL-160", "ARRL-160", "SINGLE-OP 1.9 LOW CW "},
      // "CQWW160 Cont" is not the twelve characters of the table: the id comes from the file.
      {"CQWW160 Contest", 1, "CW", 1, 1, "CQ-160", "CQ-160-CW", "SINGLE-OP 1.9 LOW"},
      {"IARU HF World Championship", 0, "CW", 0, 1, "IARU-HF", "IARU-HF", "SINGLE-OP ALL LOW CW "},
      {"WAEDC Contest", 3, "CW", 3, 0, "WAEDC", "WAEDC-CW", "SINGLE-OP 40M HIGH"},
      {"All Asian DX Contest", 4, "PH", 4, 1, "AA-DX", "AA-DX-SSB", "SINGLE-OP 20M LOW"},
      // No band chosen: the counted band, in the words of the count.
      {"ARRL 160m Contest", 1, "CW", -1, 1, "ARRL-160", "ARRL-160", "SINGLE-OP 160M LOW CW "},
      // "All Band" loses "BAND" after the blanks were halved: the writer halves them again.
      {"ARRL 160m Contest", 0, "CW", -1, 1, "ARRL-160", "ARRL-160", "SINGLE-OP ALL  LOW CW "},
      // Unknown to the table and to contest_name.cfg: the name itself is the id.
      {"Foo Sprint", 4, "CW", 4, 1, "Foo Sprint", "Foo Sprint-CW", "SINGLE-OP 20M LOW"},
      {"", 4, "CW", 4, 1, "", "", "SINGLE-OP 14 LOW CW "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.contest);
    auto& st = state();
    st.counts = {};
    st.category.cbr_contest.clear();
    st.input.zsm_kind = "zz2c_zsm";
    st.input.cont_sel = r.contest;
    counted(r.band, r.mode);
    st.category.band_idx = static_cast<std::int16_t>(r.band_idx);
    main_form().set_value("Option1", r.power, 1);
    set_category_cbr();
    EXPECT_EQ(st.input.cont_name, r.cont_name);
    EXPECT_EQ(st.category.cbr_contest, r.cbr_contest);
    EXPECT_EQ(st.category.cbr_category, r.cbr_category);
    EXPECT_EQ(st.mail.mail_contest, r.cont_name);
  }
}

TEST_F(set_category_cbr_test, OperatorAndModeWordsOfTheChoice) {
  auto& st = state();
  st.input.zsm_kind = "zz2c_zsm";
  st.input.cont_sel = "CQWW DX Contest";
  counted(4, "CW");
  main_form().set_value("Option3", 1, 1);
  set_category_cbr();
  EXPECT_EQ(st.category.cat_operator, "Single-op-Assisted");
  EXPECT_EQ(st.category.cbr_category, "SINGLE-OP-ASSISTED ALL LOW");

  // The selection dialog's mode word has priority and keeps no trailing blank.
  st.settings.select_cont_yusen = "1";
  st.category.sel_mode = "SSB";
  set_category_cbr();
  EXPECT_EQ(st.category.cbr_contest, "CQ-WW-SSB");

  // The program's own count of a zLog ALL log keeps the operator word it has.
  st.input.zsm_kind = "za2c_zsm";
  st.category.cat_operator = "MULTI-ONE";
  set_category_cbr();
  EXPECT_EQ(st.category.cbr_category, "MULTI-ONE ALL LOW");
}

TEST_F(set_category_cbr_test, ContestOfBinaryAndCccLogs) {
  auto& st = state();
  counted(4, "CW");
  st.input.in_type = "zlog_zlo";
  st.input.zlo_contest = "CQ WPX Contest";
  st.input.cont_sel = "CQWW DX Contest";
  set_category_cbr();
  EXPECT_EQ(st.input.cont_name, "CQ-WPX");

  st.input.in_type = "ccc_txt";
  st.input.cont_name_ccc = "IARU HF Championship";
  set_category_cbr();
  EXPECT_EQ(st.input.cont_name, "IARU-HF");
  // A CCC contest of no known key keeps the selection dialog's name.
  st.input.cont_name_ccc = "Some Contest";
  set_category_cbr();
  EXPECT_EQ(st.input.cont_name, "CQWW DX Contest");
}

TEST_F(set_category_cbr_test, JidxCodesAndScore) {
  auto& st = state();
  auto& c = st.category;
  st.input.cont_sel = "JIDX Contest";
  counted(4, "CW");
  st.counts.total_score = 1234;
  st.counts.tot_qso = 100;
  st.counts.tot_pts = 200;
  st.counts.tot_mult1 = 30;
  st.counts.tot_mult2 = 4;

  st.input.zsm_kind = "zz2c_zsm";
  c.band_idx = 4;
  set_category_cbr();
  EXPECT_EQ(st.input.cont_name, "JIDX-CW");
  EXPECT_EQ(c.cbr_contest, "JIDX-CW");
  EXPECT_EQ(c.cbr_category, "14L");
  EXPECT_EQ(st.counts.jidx_score_text, "1234 100-200-34");

  // The program's own count of all bands at high power: the code by the band index.
  st.category.jidx_cat_code.clear();
  st.input.zsm_kind = "za2c_zsm";
  c.band_idx = 0;
  c.cat_power = "HIGH";
  set_category_cbr();
  EXPECT_EQ(c.cbr_category, "AB");

  // A multi-operator phone entry: MOP, and the JIDX id for its CONTEST value too.
  st.category.jidx_cat_code.clear();
  st.counts = {};
  counted(0, "PH");
  st.input.zsm_kind = "zz2c_zsm";
  main_form().set_value("Option3", 3, 1);
  set_category_cbr();
  EXPECT_EQ(c.cbr_category, "MOP");
  EXPECT_EQ(st.input.cont_name, "JIDX-PH");
  EXPECT_EQ(c.cbr_contest, "JIDX-PH");

  // Kept on purpose: the code stays for the file, so a later call for another contest still
  // carries it.
  st.input.cont_sel = "CQWW DX Contest";
  set_category_cbr();
  EXPECT_EQ(c.cbr_category, "MOP");
}

}  // namespace
}  // namespace kv
