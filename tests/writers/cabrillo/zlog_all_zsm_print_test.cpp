#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/writers/cabrillo/cabrillo_fixture.h"
#include "writers/cabrillo/sep_space_cbr.h"

namespace kv {
namespace {

class zlog_all_zsm_print_test : public testing::cabrillo_fixture {
 protected:
  void SetUp() override {
    cabrillo_fixture::SetUp();
    state().input.zsm_kind = "zlog_zsm";
    write_all_log({qso("00:01", "K1AR", "25", "05"), qso("00:02", "W1AW", "25", "05")});
  }

  // What the summary sheet reader leaves: the contest's name and the category text.
  void summary(const char* contest, const char* category, const char* cat_operator) {
    auto& st = state();
    st.input.cont_name = contest;
    st.category.zsm_cat_text = category;
    st.category.cat_operator = cat_operator;
  }

  std::string line_of(const std::string& tag) {
    for (const auto& l : lines_of(state().paths.cbr_file)) {
      if (l.rfind(tag, 0) == 0) return l;
    }
    return "";
  }
};

TEST_F(zlog_all_zsm_print_test, SummaryCategoryInCabrilloWords) {
  struct row {
    const char* contest;
    const char* category;
    const char* cat_operator;
    const char* CAT_BAND;
    const char* CAT_MODE;
    const char* cont_name;
    const char* cbr_contest;
    const char* cbr_category;
    const char* zsm_category;
  };
  const row rows[] = {
      // "Single-op Assisted" is joined first, so the band is still the second word.
      {"CQ WPX Contest", "Single-op Assisted 14 MHz CW", "SINGLE-OP-ASSISTED", "20M", "CW",
       "CQ-WPX", "CQ-WPX-CW", "SINGLE-OP-ASSISTED 20M LOW", "SINGLE-OP-ASSISTED 20M LOW CW "},
      {"CQWW DX Contest", "Single-op 28 MHz Ph", "SINGLE-OP", "10M", "SSB", "CQ-WW-", "CQ-WW--SSB",
       "SINGLE-OP 10M LOW", "SINGLE-OP 10M LOW SSB "},
      {"ARRL 10m Contest", "Single-op 28 MHz Ph", "SINGLE-OP", "10M", "SSB", "ARRL-10", "ARRL-10",
       "SINGLE-OP 10M LOW SSB ", "SINGLE-OP 10M LOW SSB SSB "},
      // 50 MHz is "6M" on every road; the category line keeps its MHz word.
      {"ARRL 160m Contest", "Single-op 50 MHz rtty", "", "6M", "RTY", "ARRL-160", "ARRL-160",
       "SINGLE-OP 50 LOW RTY ", "SINGLE-OP 50 LOW RTY RTY "},
      {"ARRL 160m Contest", "Single-op 1200 MHz CW", "", "1.2G", "CW", "ARRL-160", "ARRL-160",
       "SINGLE-OP 1200 LOW CW ", "SINGLE-OP 1200 LOW CW CW "},
      // No band: no CATEGORY-BAND ("999M" is no word a sponsor knows), and Text1 says so.
      {"ARRL 160m Contest", "Single-op 999 MHz CW", "", "", "CW", "ARRL-160", "ARRL-160",
       "SINGLE-OP LOW CW ", "SINGLE-OP LOW CW CW "},
      {"", "Multi-One All MHz CW", "MULTI-ONE", "ALL", "CW", "", "", "MULTI-ONE ALL LOW CW ",
       "MULTI-ONE ALL LOW CW CW "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.category);
    auto& c = state().category;
    c.cat_band.clear();
    c.cbr_contest = "before";
    summary(r.contest, r.category, r.cat_operator);
    sep_space_cbr();
    EXPECT_EQ(c.CAT_BAND, r.CAT_BAND);
    EXPECT_EQ(c.CAT_MODE, r.CAT_MODE);
    EXPECT_EQ(state().input.cont_name, r.cont_name);
    EXPECT_EQ(c.cbr_contest, r.cbr_contest);
    EXPECT_EQ(c.cbr_category, r.cbr_category);
    EXPECT_EQ(c.zsm_category, r.zsm_category);
    const auto& text1 = main_form().ctl("Text1");
    EXPECT_EQ(contains(text1.text, "Category のﾊﾞﾝﾄﾞ \"999\" は Cabrillo のﾊﾞﾝﾄﾞにありません。"),
              std::string(r.category).find("999") != std::string::npos)
        << text1.text;
    main_form().set_text("Text1", "");
  }
  // An empty operator word is a single operator at a fixed station.
  EXPECT_EQ(state().category.CAT_OPERATOR, "SINGLE-OP");
}

TEST_F(zlog_all_zsm_print_test, CqWwPhoneLog) {
  summary("CQWW DX Contest", "Single-op 28 MHz Ph", "SINGLE-OP");
  zlog_all_zsm_print();
  auto& c = state().category;
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.cbr");
  EXPECT_EQ(c.cbr_contest, "CQ-WW-SSB");
  EXPECT_EQ(c.cbr_category, "SINGLE-OP 10M LOW");
  EXPECT_EQ(line_of("CONTEST:"), "CONTEST: CQ-WW-SSB");
  // "CQ-WW- " is no CQ_WW id: the lines go through Else_ (7-character exchanges).
  EXPECT_EQ(line_of("QSO:"),
            "QSO: 14000 CW 2016-11-26 0001 JA1ABC        599 25     K1AR          599 05     ");
}

TEST_F(zlog_all_zsm_print_test, JidxFileNames) {
  state().counts.jidx_score_text = "5400 60-90-60";
  state().counts.total_score = 1;
  write_all_log({qso("00:01", "K1AR", "", "05")});
  summary("JIDX Contest", "Single-op 14 MHz CW", "SINGLE-OP");
  zlog_all_zsm_print();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC-14L.log");
  EXPECT_EQ(state().counts.total_score, 5400);
  EXPECT_EQ(line_of("CLAIMED-SCORE:"), "CLAIMED-SCORE: 5400 60-90-60");
  // A blank sent exchange is the station's JIDX number.
  EXPECT_EQ(line_of("QSO:").substr(48, 7), "13     ");

  // A multi-operator log keeps its operator words, " LOW" made "L".
  state().paths.cbr_file.clear();
  summary("JIDX Contest", "Multi-One 14 MHz CW", "MULTI-ONE");
  zlog_all_zsm_print();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC-MULTI-ONE 20ML.log");
  // A score text that is not a number leaves the score.
  state().counts.jidx_score_text = "n/a";
  summary("JIDX Contest", "Multi-One 14 MHz CW", "MULTI-ONE");
  zlog_all_zsm_print();
  EXPECT_EQ(state().counts.total_score, 5400);
  // No counting pass made a score text for this log: the sheet's score is claimed.
  state().counts.jidx_score_text = "";
  state().counts.total_score = 321;
  summary("JIDX Contest", "Multi-One 14 MHz CW", "MULTI-ONE");
  zlog_all_zsm_print();
  EXPECT_EQ(state().counts.total_score, 321);
  EXPECT_EQ(line_of("CLAIMED-SCORE:"), "CLAIMED-SCORE: 321");
}

}  // namespace
}  // namespace kv
