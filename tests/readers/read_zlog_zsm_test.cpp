/*
 * Checks how read_zlog_zsm turns a zLog summary sheet into category words, contest names, a score
 * and window labels. A test writes the sheet to state().paths.zsm_file, sets option buttons or
 * leftover state where they matter, calls the reader and compares state() and the controls of
 * main_form(). Two helpers are also tested directly: older_header_texts, which builds the contest
 * and category texts, and whole_number, which parses the score. A category with too few items ends
 * the program through a message box and an exception, whereas a missing sheet only blocks the
 * start.
 */
#include "readers/read_zlog_zsm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/vb_error.h"
#include "platform/scripted_services.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// Gives each test a log folder, matching ALL and sheet paths, and settings, but writes no file. A
// test that skips sheet() therefore runs the reader against a missing sheet.
class read_zlog_zsm_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // The window as a dispatch leaves it: no settings warning, start not refused.
    main_form().ctl("Text1").text.clear();
    state().window.start_ng = 0;
    dir = folder("log");
    auto& st = state();
    st.paths.in_file = dir + "ja1abc.ALL";
    st.paths.zsm_file = dir + "ja1abc.zsm";
    st.paths.zsm_use = st.paths.zsm_file;
    // The blanks around the call are deliberate input: the Callsign label is expected without
    // them. Of the JIDX_No text below, the power label shows just the leading "10".
    st.settings.CALLSIGN = " JA1ABC ";
    st.settings.JIDX_No = "10 Tokyo";
  }

  // A zLog summary sheet as the logger writes it; an empty category or score leaves the line
  // out.
  void sheet(const std::string& contest, const std::string& category,
             const std::string& score = "1200") {
    // The contest is written even when empty, as a blank first line, so the lines after it keep
    // their places. With a category present, the score is the fifth line, the number that the bad
    // score message quotes.
    std::vector<std::string> lines = {contest, "Call sign: JA1ABC"};
    if (!category.empty()) lines.push_back("Category: " + category);
    lines.push_back("Operators: JA1ABC");
    if (!score.empty()) lines.push_back("Total score : " + score);
    write_cp932(state().paths.zsm_file, lines);
  }

  std::string caption(const std::string& name) { return main_form().ctl(name).caption; }

  // The critical box as it must read, and the end of the program.
  void expect_too_few_items_box(const std::string& category) {
    std::string text = "[　" + state().paths.zsm_file +
                       " ] の Category 項目数が足りません。\r\n"
                       "\r\n"
                       "読み込んだデータ ：  " +
                       category +
                       "\r\n"
                       "\r\n"
                       "下記の例の様に項目数は４ヶ必要です。\r\n"
                       "\r\n"
                       "Category: Single-op 28 MHz Ph\r\n"
                       "\r\n"
                       "Category: Single-op All Band Mixed\r\n"
                       "\r\n"
                       "再度正しくｚＬｏｇにて作成し直すか、削除して下さい。\r\n\r\n\r\n";
    // The whole event list is compared, so the box must come exactly once, be followed by the end,
    // and have nothing else around it. The category argument is the text as read, empty when the
    // sheet has no Category line.
    std::vector<std::string> want = {"msgbox critical " +
                                         quote_text("　　Category 項目数が足りません。") + " " +
                                         quote_text(text),
                                     "end"};
    EXPECT_EQ(services.take_events(), want);
    EXPECT_TRUE(services.ended);
  }

  std::string dir;
};

TEST_F(read_zlog_zsm_test, EachOperatorWordSelectsItsButton) {
  struct row {
    const char* category;
    int option;
    const char* cat_operator;
    const char* CAT_OPERATOR;
    const char* CAT_STATION;
    const char* CAT_TRANSMITTER;
  } rows[] = {
      {"Multi-Two 14 MHz Ph", 4, "MULTI-TWO", "MULTI-OP", "FIXED", "TWO"},
      {"Single-op 28 MHz Ph", 0, "SINGLE-OP", "SINGLE-OP", "FIXED", "ONE"},
      {"Single-op Assisted 14 MHz CW", 1, "SINGLE-OP-ASSISTED", "SINGLE-OP", "FIXED", "ONE"},
      {"School-Club 21 MHz CW", 2, "SCHOOL-CLUB", "MULTI-OP", "SCHOOL", "ONE"},
      {"Multi-One 7 MHz CW", 3, "MULTI-ONE", "MULTI-OP", "FIXED", "ONE"},
      {"Multi-Multi All Band Mixed", 5, "MULTI-MULTI", "MULTI-OP", "FIXED", "UNLIMITED"},
      {"CheckLog 3.5 MHz CW", 6, "CHECKLOG", "CHECKLOG", "FIXED", "UNLIMITED"},
      // Selected already: the button's handler does not run, the words are set all the same.
      {"CHECKLOG 3.5 MHz CW", 6, "CHECKLOG", "CHECKLOG", "FIXED", "UNLIMITED"},
  };
  // The rows share one window, so each starts with the button that the previous row selected.
  // Checking all seven buttons shows that the old one loses its value and its color 9 as the new
  // one gains them.
  for (const auto& r : rows) {
    sheet("CQ World Wide DX Contest", r.category);
    read_zlog_zsm();
    const auto& c = state().category;
    EXPECT_EQ(c.cat_operator, r.cat_operator) << r.category;
    EXPECT_EQ(c.CAT_OPERATOR, r.CAT_OPERATOR) << r.category;
    EXPECT_EQ(c.CAT_STATION, r.CAT_STATION) << r.category;
    EXPECT_EQ(c.CAT_TRANSMITTER, r.CAT_TRANSMITTER) << r.category;
    // cat_operator_sp is the same word with one blank added, ready to be joined with the words
    // that follow it.
    EXPECT_EQ(c.cat_operator_sp, std::string(r.cat_operator) + " ");
    for (int i = 0; i < 7; ++i) {
      const auto& b = main_form().ctl("Option3", i);
      EXPECT_EQ(b.value, i == r.option ? 1 : 0) << r.category << " button " << i;
      EXPECT_EQ(b.color, i == r.option ? 9 : 0) << r.category << " button " << i;
    }
  }
}

TEST_F(read_zlog_zsm_test, UnknownOperatorWordSelectsNothing) {
  // Cleared first, so the SINGLE-OP expected below must be set by the reader as its fallback,
  // although no button gets colored.
  state().category.cat_operator.clear();
  sheet("CQ World Wide DX Contest", "Rover 14 MHz CW");
  read_zlog_zsm();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(main_form().ctl("Option3", i).color, 0);
  const auto& c = state().category;
  EXPECT_EQ(c.cat_operator, "SINGLE-OP");
  EXPECT_EQ(c.CAT_OPERATOR, "SINGLE-OP");
  EXPECT_EQ(c.CAT_STATION, "FIXED");
  EXPECT_EQ(c.CAT_TRANSMITTER, "ONE");
}

TEST_F(read_zlog_zsm_test, BandAndModeWords) {
  struct row {
    const char* category;
    const char* cat_band;
    const char* CAT_BAND;
    const char* cat_mode;
    const char* CAT_MODE;
    // qso_mode does not simply follow the category mode: "Ph" and "CW" fill it, while "SSB",
    // "RTTY" and "Mixed" leave it empty even though their category words are set.
    const char* qso_mode;
  } rows[] = {
      {"Single-op 28 MHz Ph", "10M ", "10M", "SSB ", "SSB", "SSB"},
      {"Single-op Assisted 14 MHz CW", "20M ", "20M", "CW ", "CW", "CW"},
      {"Single-op All Band Mixed", "ALL ", "ALL", "MIXED ", "MIXED", ""},
      {"Multi-Two 7 MHz RTTY", "40M ", "40M", "RTY ", "RTTY", ""},
      {"Single-op 1.8 MHz SSB", "160M ", "160M", "SSB ", "SSB", ""},
      {"Single-op 29 MHz CW", "10M ", "10M", "CW ", "CW", "CW"},
      // The category line keeps the MHz word, with the blank the HF words have.
      {"Multi-One 50 MHz Ph", "50 ", "6M", "SSB ", "SSB", "SSB"},
      {"Multi-One 430 MHz Ph", "430 ", "432", "SSB ", "SSB", "SSB"},
      {"Multi-One 10G MHz Ph", "10G ", "10G", "SSB ", "SSB", "SSB"},
      // No band: nothing for CATEGORY-BAND, and Text1 says so in red.
      {"Single-op 999 MHz CW", "999", "", "CW ", "CW", "CW"},
      // Three blanks leave an empty item: four items, but no band and no mode among them.
      {"Single-op   28 MHz", "", "", "", "", ""},
      {"Single-op 21 MHz FM", "15M ", "15M", "", "", ""},
  };
  for (const auto& r : rows) {
    auto& c = state().category;
    c.cat_band = "80M ";  // an earlier log's words
    c.CAT_BAND = "80M";
    c.cat_mode = "CW ";
    c.CAT_MODE = "CW";
    // A marker that no row expects, so the rows with an empty qso_mode prove that the reader
    // clears it.
    state().qso.qso_mode = "before";
    sheet("CQ World Wide DX Contest", r.category);
    read_zlog_zsm();
    EXPECT_EQ(c.cat_band, r.cat_band) << r.category;
    EXPECT_EQ(c.CAT_BAND, r.CAT_BAND) << r.category;
    EXPECT_EQ(c.cat_mode, r.cat_mode) << r.category;
    EXPECT_EQ(c.CAT_MODE, r.CAT_MODE) << r.category;
    EXPECT_EQ(state().qso.qso_mode, r.qso_mode) << r.category;
    EXPECT_EQ(c.zsm_cat_text, r.category);
  }
}

TEST_F(read_zlog_zsm_test, ResultLabels) {
  // The score text is cut before the equals sign and keeps its trailing blank, giving "1200 ",
  // from which the number 1200 is still parsed.
  sheet("CQ World Wide DX Contest", "Single-op 28 MHz Ph", "1200 = 40 x 30");
  read_zlog_zsm();
  const auto& st = state();
  EXPECT_EQ(st.counts.total_score_text, "1200 ");
  EXPECT_EQ(st.counts.total_score, 1200);
  const std::string want[] = {
      st.paths.zsm_use,
      "total_score ： 1200",
      "Contest  ： CQ World Wide DX Contest",
      "Callsign ： JA1ABC\r\nCategory ： Single-op 10M Ph",
  };
  // The window state keeps a copy of each caption, and the color as the text "9", so labels and
  // copies must change together.
  const std::string* kept[] = {&st.window.get_zsm1, &st.window.get_zsm2, &st.window.get_zsm3,
                               &st.window.get_zsm4};
  for (int i = 0; i < 4; ++i) {
    std::string name = "lblGet_zsm" + std::to_string(i + 1);
    EXPECT_EQ(caption(name), want[i]) << name;
    EXPECT_EQ(main_form().ctl(name).color, 9) << name;
    EXPECT_EQ(*kept[i], want[i]) << name;
  }
  EXPECT_EQ(st.window.get_zsm_color, "9");
  // The sheet's own form stays for the Cabrillo writer of zLog summaries.
  EXPECT_EQ(st.category.zsm_cat_text, "Single-op 28 MHz Ph");
  EXPECT_EQ(st.input.cont_name, "CQ World Wide DX Contest");
}

TEST_F(read_zlog_zsm_test, OlderHeaderTextsAfterTheSplit) {
  // Index 2 of Option1 is the QRP button. Its word lands between band and mode, giving "SINGLE-OP
  // 10M QRP SSB ", while the contest name gets the mode after a hyphen and without the blank.
  main_form().set_value("Option1", 2, 1);
  sheet("CQ World Wide DX Contest", "Single-op 28 MHz Ph");
  read_zlog_zsm();
  const auto& st = state();
  EXPECT_EQ(st.category.cat_power, "QRP");
  EXPECT_EQ(st.category.CAT_POWER, "QRP");
  EXPECT_EQ(st.category.jidx_cat_code, "SINGLE-OP 10M QRP SSB ");
  EXPECT_EQ(st.category.cbr_category, "SINGLE-OP 10M QRP SSB ");
  EXPECT_EQ(st.input.cont_sel2, "CQ World Wide DX Contest-SSB");
  EXPECT_EQ(st.category.cbr_contest, "CQ World Wide DX Contest-SSB");
  EXPECT_EQ(st.window.cont_sel_keep, "CQ World Wide DX Contest-SSB");
}

TEST_F(read_zlog_zsm_test, EmptyContestLineShowsTheChosenContest) {
  // The chosen contest stands in for the label and for cont_sel_keep, but cbr_contest stays empty,
  // so the fallback does not reach the contest text of the header.
  state().input.cont_sel = "CQ-WW-SSB";
  sheet("", "Single-op 28 MHz Ph");
  read_zlog_zsm();
  EXPECT_EQ(caption("lblGet_zsm3"), "Contest  ： CQ-WW-SSB");
  EXPECT_EQ(state().category.cbr_contest, "");
  EXPECT_EQ(state().category.cbr_category, "SINGLE-OP 10M LOW SSB ");
  EXPECT_EQ(state().window.cont_sel_keep, "CQ-WW-SSB");
}

// Calls older_header_texts directly with fixed words, so that the contest name alone decides the
// result. ARRL-DX, CQ-160 and WAEDC- move the mode into the contest and drop it from the category,
// together with the last blank. ARRL-10 forces 10M although 20M is passed in. ARRL-DX-X shows that
// names are matched whole: it is treated as an ordinary contest and keeps the mode in both texts.
TEST_F(read_zlog_zsm_test, OlderHeaderTable) {
  struct row {
    const char* cont_name;
    const char* contest;
    const char* category;
  } rows[] = {
      {"", "", "SINGLE-OP 20M HIGH CW "},
      // The ids that carry no mode are the id itself, never a title left from before.
      {"ARRL-10", "ARRL-10", "SINGLE-OP 10M HIGH CW "},
      {"ARRL-DX", "ARRL-DX-CW", "SINGLE-OP 20M HIGH"},
      {"ARRL-160", "ARRL-160", "SINGLE-OP 20M HIGH CW "},
      {"CQ-160", "CQ-160-CW", "SINGLE-OP 20M HIGH"},
      {"IARU-HF", "IARU-HF", "SINGLE-OP 20M HIGH CW "},
      {"WAEDC-", "WAEDC-CW", "SINGLE-OP 20M HIGH"},
      {"ARRL-DX-X", "ARRL-DX-X-CW", "SINGLE-OP 20M HIGH CW "},
      // The sheet titles of the three give the same ids.
      {"ARRL 10m Contest", "ARRL-10", "SINGLE-OP 10M HIGH CW "},
      {"ARRL 160m Contest", "ARRL-160", "SINGLE-OP 20M HIGH CW "},
      {"IARU HF World Championship", "IARU-HF", "SINGLE-OP 20M HIGH CW "},
  };
  for (const auto& r : rows) {
    older_header_out out = older_header_texts(
        {r.cont_name, "SINGLE-OP ", "20M ", "HIGH", "CW ", "Single-op 14 MHz CW", "before"});
    EXPECT_EQ(out.contest, r.contest) << r.cont_name;
    EXPECT_EQ(out.category, r.category) << r.cont_name;
    EXPECT_EQ(out.cont_name, r.cont_name);
    EXPECT_FALSE(out.work_text);
  }
  // No power word: the pair of blanks it leaves is halved.
  EXPECT_EQ(older_header_texts({"X", "SINGLE-OP ", "20M ", "", "CW ", "", ""}).category,
            "SINGLE-OP 20M CW ");
}

// For JIDX the category becomes a short code of band plus power: 7 MHz with Option1 index 1 gives
// "7" and "L", so "7L", and all bands give "ABL". CW on a single band also picks the contest,
// JIDX-LF for 1.9, 3.5 and 7 MHz and JIDX-HF for 14, while the phone rows stay JIDX. The sheet's
// 1.9 is written as 1.8.
TEST_F(read_zlog_zsm_test, Jidx) {
  struct row {
    const char* category;
    int power;  // Option1 index
    const char* cont_name;
    const char* cbr_category;
    const char* work_text;
  } rows[] = {
      {"Single-op 7 MHz CW", 1, "JIDX-LF", "7L", "L"},
      {"Single-op 1.9 MHz CW", 0, "JIDX-LF", "1.8", ""},
      {"Single-op 14 MHz CW", 0, "JIDX-HF", "14", ""},
      {"Single-op All Band Ph", 1, "JIDX", "ABL", "L"},
      {"Single-op 28 MHz Ph", 2, "JIDX", "28", ""},
      {"Multi-One 3.5 MHz CW", 1, "JIDX-LF", "", "unchanged"},
  };
  for (const auto& r : rows) {
    // Tells an empty power suffix from one that was never set: single operator rows overwrite this
    // with "L" or nothing, and the Multi-One row, which has no code, leaves it alone.
    state().work.work_text = "unchanged";
    main_form().set_value("Option1", r.power, 1);
    sheet("JIDX Contest", r.category);
    read_zlog_zsm();
    const auto& st = state();
    EXPECT_EQ(st.input.cont_name, r.cont_name) << r.category;
    EXPECT_EQ(st.category.cbr_contest, r.cont_name) << r.category;
    EXPECT_EQ(st.input.cont_sel2, r.cont_name) << r.category;
    EXPECT_EQ(st.category.cbr_category, r.cbr_category) << r.category;
    EXPECT_EQ(st.category.jidx_cat_code, r.cbr_category) << r.category;
    EXPECT_EQ(st.work.work_text, r.work_text) << r.category;
    EXPECT_EQ(caption("lblPower"), "県No 10") << r.category;
    // The label keeps the sheet's own title, although cont_name has been replaced by the JIDX id.
    EXPECT_EQ(caption("lblGet_zsm3"), "Contest  ： JIDX Contest") << r.category;
  }
}

TEST_F(read_zlog_zsm_test, ArrlDxScansThePowerOfTheAllText) {
  std::vector<std::string> lines = {zlog_all_header()};
  // The power comes from the sent exchange in the ALL text, not from the sheet. The three QSOs
  // send different values, and the label must settle on 1500, which is both the last and the
  // highest.
  for (const char* power : {"100", "KW", "1500"}) {
    all_qso q;
    q.date = "2016/02/20";
    q.time = "00:01";
    q.call = "W1AW";
    q.rst_sent = q.rst_rcvd = "599";
    q.sent_exch = power;
    q.rcvd_exch = "CT";
    q.band = "14";
    q.mode = "CW";
    q.points = "3";
    lines.push_back(zlog_all_line(q));
  }
  write_cp932(state().paths.in_file, lines);
  sheet("ARRL International DX Contest", "Single-op 14 MHz CW");
  read_zlog_zsm();
  EXPECT_EQ(caption("lblPower"), "PWR: 1500");
  EXPECT_EQ(state().input.power_str, "1500");
}

TEST_F(read_zlog_zsm_test, TraceLinesInTheOrderOfEntry) {
  // A log with just its header gives the power scan a file to open, since this contest makes the
  // reader call it.
  write_cp932(state().paths.in_file, {zlog_all_header()});
  sheet("ARRL International DX Contest", "Single-op 14 MHz CW");
  state().debug.debug_flag = 1;
  start_trace();
  read_zlog_zsm();
  auto lines = lines_of(trace_path());
  auto sep = std::find(lines.begin(), lines.end(), "-----------------------");
  ASSERT_NE(sep, lines.end());
  // Entries up to the separator are left out, and the rest is compared in full, so an added,
  // dropped or reordered trace call in the reader changes the result.
  std::vector<std::string> after(sep + 1, lines.end());
  EXPECT_EQ(after, (std::vector<std::string>{
                       "Public Sub read_zlog_zsm()", "Public Sub sep_space_zlog_zsm()",
                       "Public Sub Korvanel_op3_color_0()", "Public Sub get_power_all()"}));
}

TEST_F(read_zlog_zsm_test, ScoreThatIsNotAWholeNumber) {
  // The comma makes the text fail as a whole number. The text is kept as read, the number falls
  // back to 0, and the reader reports it in Text1 and carries on with the labels and the category.
  sheet("CQ World Wide DX Contest", "Single-op 28 MHz Ph", "12,345");
  read_zlog_zsm();
  const auto& st = state();
  EXPECT_EQ(st.counts.total_score_text, "12,345");
  EXPECT_EQ(st.counts.total_score, 0);
  const auto& text1 = main_form().ctl("Text1");
  EXPECT_EQ(text1.color, 12);
  EXPECT_EQ(text1.text, "[ " + st.paths.zsm_file +
                            " ] の 5 行目の Total score が整数ではありません ： 12,345\r\n"
                            "total_score は 0 として続けます。");
  // The reader went on.
  EXPECT_EQ(caption("lblGet_zsm2"), "total_score ： 0");
  EXPECT_EQ(st.category.CAT_BAND, "10M");
}

// Blanks at either end and a leading sign are accepted, but the rest must be digits. The range is
// that of a 32-bit signed integer: 2147483647 passes, and one more gives no value instead of
// wrapping round.
TEST_F(read_zlog_zsm_test, WholeNumbers) {
  struct row {
    const char* text;
    std::optional<std::int32_t> want;
  } rows[] = {
      {"1200 ", 1200},
      {" 0", 0},
      {"-15", -15},
      {"+7", 7},
      {"", std::nullopt},
      {"12a", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
  };
  for (const auto& r : rows) EXPECT_EQ(whole_number(r.text), r.want) << r.text;
}

// The operator, 28 and MHz make three items where four are needed. The count must be checked
// before anything is taken from the split, which is why the fourth label is still empty
// afterwards.
TEST_F(read_zlog_zsm_test, ThreeItemsEndTheProgram) {
  sheet("CQ World Wide DX Contest", "Single-op 28 MHz");
  EXPECT_THROW(read_zlog_zsm(), program_ended);
  expect_too_few_items_box("Single-op 28 MHz");
  // Nothing of the split was set before the box.
  EXPECT_EQ(caption("lblGet_zsm4"), "");
}

TEST_F(read_zlog_zsm_test, NoCategoryLineEndsTheProgramEvenAfterAnEarlierLog) {
  // This first good sheet leaves a category text in the state. The box after the second must show
  // an empty category, so the reader has to forget the old text before it reads.
  sheet("CQ World Wide DX Contest", "Single-op 28 MHz Ph");
  read_zlog_zsm();
  sheet("CQ World Wide DX Contest", "");
  EXPECT_THROW(read_zlog_zsm(), program_ended);
  expect_too_few_items_box("");
}

TEST_F(read_zlog_zsm_test, EmptySheetEndsTheProgram) {
  // The file exists but holds no bytes, so it opens normally and fails on the missing category,
  // unlike a missing file, which is reported in Text1 without ending the program.
  write_bytes(state().paths.zsm_file, "");
  EXPECT_THROW(read_zlog_zsm(), program_ended);
  expect_too_few_items_box("");
}

TEST_F(read_zlog_zsm_test, SecondLogCarriesNothingOfTheFirst) {
  main_form().set_value("Option1", 1, 1);
  sheet("JIDX Contest", "Single-op 7 MHz CW", "500");
  read_zlog_zsm();
  ASSERT_EQ(state().input.cont_name, "JIDX-LF");

  state().paths.zsm_file = dir + "ja1abc2.zsm";
  // Both paths must move to the new sheet: sheet() writes to zsm_file, while the first label shows
  // zsm_use.
  state().paths.zsm_use = state().paths.zsm_file;
  sheet("CQ World Wide DX Contest", "Multi-One All Band Mixed", "");
  read_zlog_zsm();
  const auto& st = state();
  // The second sheet has no score line, so the 500 of the first must give way to 0 and an empty
  // text. Option1 is still on index 1, which is why LOW appears in the category below.
  EXPECT_EQ(st.counts.total_score, 0);
  EXPECT_EQ(st.counts.total_score_text, "");
  EXPECT_EQ(st.category.zsm_cat_text, "Multi-One All Band Mixed");
  EXPECT_EQ(st.input.cont_name, "CQ World Wide DX Contest");
  EXPECT_EQ(caption("lblGet_zsm1"), dir + "ja1abc2.zsm");
  EXPECT_EQ(caption("lblGet_zsm2"), "total_score ： 0");
  EXPECT_EQ(caption("lblGet_zsm3"), "Contest  ： CQ World Wide DX Contest");
  EXPECT_EQ(caption("lblGet_zsm4"), "Callsign ： JA1ABC\r\nCategory ： Multi-One All Band Mixed");
  EXPECT_EQ(st.category.cat_band, "ALL ");
  EXPECT_EQ(st.category.cat_mode, "MIXED ");
  EXPECT_EQ(st.category.CAT_MODE, "MIXED");
  EXPECT_EQ(st.category.cat_operator, "MULTI-ONE");
  EXPECT_EQ(st.category.cbr_category, "MULTI-ONE ALL LOW MIXED ");
  EXPECT_EQ(st.category.cbr_contest, "CQ World Wide DX Contest-MIXED");
}

TEST_F(read_zlog_zsm_test, SheetNameInAnotherLetterCase) {
  state().paths.zsm_file = dir + "JA1ABC.ZSM";
  sheet("CQ World Wide DX Contest", "Single-op 28 MHz Ph");
  // The sheet was written under the upper case name and is now asked for in lower case. Where the
  // file system tells the two apart, the reader has to find the file regardless of case.
  state().paths.zsm_file = dir + "ja1abc.zsm";
  read_zlog_zsm();
  EXPECT_EQ(state().category.CAT_BAND, "10M");
  EXPECT_EQ(state().window.start_ng, 0);
}

TEST_F(read_zlog_zsm_test, UnreadableSheetKeepsTheStartButtonOff) {
  // No sheet has been written, so the open fails. The reader returns normally, but raises start_ng
  // from the 0 set in SetUp and disables the start button.
  read_zlog_zsm();
  const auto& f = main_form();
  EXPECT_EQ(f.ctl("Text1").text, "ｻﾏﾘｰ ﾌｧｲﾙを読み込めません ： " + state().paths.zsm_file);
  EXPECT_EQ(f.ctl("Text1").color, 12);
  EXPECT_EQ(state().window.start_ng, 1);
  EXPECT_FALSE(f.ctl("kaishi").enabled);
}

TEST_F(read_zlog_zsm_test, StartButtonOffWhenStartIsRefused) {
  // Enabled by hand, so that the disabled state at the end must come from the reader. The sheet
  // itself is good, which leaves start_ng as the reason: a successful read must not lift an
  // earlier refusal.
  main_form().ctl("kaishi").enabled = true;
  state().window.start_ng = 1;
  sheet("CQ World Wide DX Contest", "Single-op 28 MHz Ph");
  read_zlog_zsm();
  EXPECT_FALSE(main_form().ctl("kaishi").enabled);
}

}  // namespace
}  // namespace kv
