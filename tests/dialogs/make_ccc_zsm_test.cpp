/*
 * Drives the CCC summary dialog through its controls and checks what it shows, what it leaves in
 * the shared state and which files its OK writes again. Some tests fill state() and load the
 * dialog directly through open(); others choose a log in the main window's menus, so reader and
 * dialogs run in turn. State must be set before the dialog loads, because the load decides ticks,
 * colours, captions and whether OK is enabled. Rows of a table share state, forms and files, so
 * loops set again what an earlier row could have changed. An accepted OK unloads the dialog, a
 * refused one leaves it loaded.
 */
#include "dialogs/make_ccc_zsm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "dialogs/frm_overlay.h"
#include "dialogs/set_contest.h"
#include "platform/text_file.h"
#include "tests/dialogs/ccc_dialog_fixture.h"

namespace kv {
namespace {

using boxes = std::vector<int>;

std::string this_year() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  // tm_year counts from 1900, so 2023 arrives here as 123.
  return std::to_string(tm.tm_year + 1900);
}

class make_ccc_zsm_test : public testing::ccc_dialog_fixture {
 protected:
  // The dialog as the preparation shows it, after a reader found these words; the operator
  // class stays empty, so the load ticks "Multi-op".
  make_ccc_zsm& open(const std::string& key, const std::string& kotei = "") {
    // All of this must be in place before show_make_ccc_zsm(): the score comes back in txtScore
    // and zsm_use in the dialog's caption.
    auto& st = state();
    st.input.ccc_key = key;
    st.input.kotei = kotei;
    st.counts.total_score = 4321;
    st.paths.zsm_use = logs + "ja1abc_ct2c.zsm";
    show_make_ccc_zsm();
    return dialog();
  }

  // Looked up anew at each call, because OK unloads the dialog and the next log loads another one.
  make_ccc_zsm& dialog() {
    auto* d = loaded<make_ccc_zsm>(MAKE_CCC_ZSM_FORM);
    EXPECT_NE(d, nullptr) << "the CCC summary dialog is not loaded";
    return *d;
  }

  // Lists the numbers in ascending order, so expected lists must be ascending too. The bound goes
  // one past CCC_ZSM_BOXES to take in Check13, the exchange priority: a JIDX log gives {1, 8, 12,
  // 13}.
  boxes ticked() {
    boxes out;
    for (int b = 1; b <= CCC_ZSM_BOXES + 1; ++b) {
      if (dialog().ctl("Check" + std::to_string(b)).value == 1) out.push_back(b);
    }
    return out;
  }

  // The contest buttons count from 1, which leaves 0 free to mean that no contest is chosen.
  int chosen_option() {
    for (int i = 1; i <= CCC_ZSM_CONTESTS; ++i) {
      if (dialog().ctl("Option2", i).value == 1) return i;
    }
    return 0;
  }

  // The power buttons of the main window count from 0, so "none chosen" has to be -1 here, not 0
  // as in chosen_option().
  int main_power() {
    for (int i = 0; i < POWER_BUTTONS; ++i) {
      if (main_form().ctl("Option1", i).value == 1) return i;
    }
    return -1;
  }

  // A CCC text log of one QSO, chosen through the open menu: the dispatcher reads it by its
  // header and shows the dialog.
  void choose_text_log(const std::string& header_word, const std::string& qso) {
    std::string txt =
        write_cp932(logs + "ja1abc.txt", {"CCC TXT file for " + header_word + " contest", qso});
    choose("mnuOpen_txt", txt);
    // ASSERT_ macros compile only in functions that return void, so this helper hands nothing back
    // and callers fetch the dialog through dialog().
    ASSERT_NE(forms().find(MAKE_CCC_ZSM_FORM), nullptr);
  }
};

// Check11 and Check12 stand for the operator class, Check8 to Check10 for the mode, and Check1, 2,
// 5 and 6 are among the band boxes. An assisted or empty class falls to box 12, "MULTI-OP", and
// blanks around a word do not matter: " CW " still ticks box 10.
TEST_F(make_ccc_zsm_test, LoadTicksWhatTheReaderFound) {
  struct row {
    const char* cat_sum;
    const char* cat_mode;
    const char* cat_band;
    boxes ticked;
    boxes painted;  // colour 9
    const char* op;
    const char* mode;
    const char* band;
  };
  // The boxes ticked at load give their words as a click would, also the three the design
  // ticks ("All Band", "Mixed", "Single-op "): a word left from before is never kept.
  const row rows[] = {
      {"Single-op", "Mixed", "All Band", {1, 8, 11}, {1, 8, 11}, "SINGLE-OP", "MIXED", "ALL"},
      {"Single-op-Assisted", "Ph", "20m", {5, 9, 12}, {5, 9, 12}, "MULTI-OP", "SSB", "20M"},
      {"", " CW ", "160m", {2, 10, 12}, {2, 10, 12}, "MULTI-OP", "CW", "160M"},
      {" Single-op ", "RTTY", "6m", {1, 8, 11}, {11}, "SINGLE-OP", "MIXED", "ALL"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.cat_sum) + "/" + r.cat_mode + "/" + r.cat_band);
    auto& cat = state().category;
    cat.cat_sum = r.cat_sum;
    cat.cat_mode = r.cat_mode;
    cat.cat_band = r.cat_band;
    // A marker that no box yields: if the load left one of the three words alone, "before" would
    // show up in the comparison below.
    cat.CAT_OPERATOR = cat.CAT_MODE = cat.CAT_BAND = "before";
    auto& d = open("CQWW ");
    EXPECT_EQ(ticked(), r.ticked);
    // Colour 9 separates a box found from the log's words from one ticked as a fallback. With
    // "RTTY" and "6m" neither word is known, so boxes 8 and 1 are ticked but unpainted, and box 11
    // alone is painted.
    boxes painted;
    for (int b = 1; b <= CCC_ZSM_BOXES; ++b) {
      if (d.ctl("Check" + std::to_string(b)).color == 9) painted.push_back(b);
    }
    EXPECT_EQ(painted, r.painted);
    EXPECT_EQ(cat.CAT_OPERATOR, r.op);
    EXPECT_EQ(cat.CAT_MODE, r.mode);
    EXPECT_EQ(cat.CAT_BAND, r.band);
  }
}

TEST_F(make_ccc_zsm_test, LoadShowsTheContestOfTheKeyAndItsExchange) {
  struct row {
    const char* key;
    const char* kotei_before;
    int option;
    bool exchange_shown;
    const char* label;
    const char* exchange;
    bool priority_shown;
    boxes ticked;
    const char* shori;  // "作成可能": OK enabled
  };
  // Keys are five characters wide, short names padded with a blank, and "ALL A" is a cut-off name
  // that matches no contest. An empty exchange is filled in for CQ WW (25), IARU (45) and JIDX
  // (13). ARRL DX has no such default, so there an empty exchange keeps OK disabled.
  const row rows[] = {
      {"ARRLD", "KW", 1, true, "ｺﾝﾃｽﾄ・ﾅﾝﾊﾞｰ： 送信電力", "KW", true, {1, 8, 12}, "作成可能"},
      {"ARRLD", "", 1, true, "ｺﾝﾃｽﾄ・ﾅﾝﾊﾞｰ： 送信電力", "", true, {1, 8, 12}, "空白あり"},
      {"CQWPX", "123", 2, false, "", "", false, {1, 8, 12}, "作成可能"},
      {"CQWW ", "", 3, true, "ｺﾝﾃｽﾄ・ﾅﾝﾊﾞｰ： CQ Zone", "25", true, {1, 8, 12}, "作成可能"},
      {"IARU ", "", 4, true, "ｺﾝﾃｽﾄ・ﾅﾝﾊﾞｰ： ITU Zone", "45", true, {1, 8, 12}, "作成可能"},
      {"JIDX ", "", 5, true, "ｺﾝﾃｽﾄ・ﾅﾝﾊﾞｰ： 県コード", "13", true, {1, 8, 12, 13}, "作成可能"},
      // No contest is known: OK waits for one, so no earlier log's contest is written.
      {"ALL A", "", 0, false, "", "", true, {1, 8, 12}, "ｺﾝﾃｽﾄを選択して下さい"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string("key \"") + r.key + "\" kotei \"" + r.kotei_before + "\"");
    // As an earlier JIDX dialog left it: the priority follows this dialog's own box.
    state().input.kotei_yusen = 1;
    auto& d = open(r.key, r.kotei_before);
    EXPECT_EQ(chosen_option(), r.option);
    // The row without a contest has option 0, and no button carries that index.
    if (r.option > 0) EXPECT_EQ(d.ctl("Option2", r.option).color, 9);
    EXPECT_EQ(d.ctl("lblKotei").visible, r.exchange_shown);
    EXPECT_EQ(d.ctl("txtKotei").visible, r.exchange_shown);
    EXPECT_EQ(d.ctl("lblKotei").caption, r.label);
    EXPECT_EQ(d.ctl("txtKotei").text, r.exchange);
    EXPECT_EQ(d.ctl("Check13").visible, r.priority_shown);
    EXPECT_EQ(ticked(), r.ticked);
    // The flag was set to 1 just before the load, so the 0 expected for other contests proves that
    // the load clears it, and JIDX alone ends with 1.
    EXPECT_EQ(state().input.kotei_yusen, r.option == 5 ? 1 : 0);
    const bool ok = std::string(r.shori) == "作成可能";
    EXPECT_EQ(d.ctl("cmdOK").enabled, ok);
    EXPECT_EQ(d.ctl("lblShori").caption, r.shori);
    EXPECT_EQ(d.ctl("lblShori").color, ok ? 9 : 12);
    EXPECT_EQ(d.caption, logs + "ja1abc_ct2c.zsm");
    EXPECT_EQ(d.ctl("txtCall").text, "JA1ABC");
    EXPECT_EQ(d.ctl("txtScore").text, "4321");
    EXPECT_EQ(d.ctl("txtYear").text, this_year());
    EXPECT_EQ(state().qso.qso_year, this_year());
  }
  EXPECT_EQ(state().input.kotei, "") << "CQ WPX sends no fixed exchange";
}

// The blank_ flags hold 1 while their field is empty, and a single one is enough to disable OK.
// set_text runs the field's change handling, so flags, stored values and lblShori can be checked
// right after it.
TEST_F(make_ccc_zsm_test, OkWaitsForTheCallTheYearAndANeededExchange) {
  auto& d = open("ARRLD");
  EXPECT_FALSE(d.ctl("cmdOK").enabled);
  EXPECT_EQ(d.blank_kotei, 1);
  // The blanks are cut before storing: " 100 " becomes "100" in kotei_in.
  d.set_text("txtKotei", " 100 ");
  EXPECT_EQ(state().input.kotei_in, "100");
  EXPECT_TRUE(d.ctl("cmdOK").enabled);

  // A lone blank counts as empty, because the check is made on the trimmed text.
  d.set_text("txtCall", " ");
  EXPECT_FALSE(d.ctl("cmdOK").enabled);
  EXPECT_EQ(d.blank_call, 1);
  EXPECT_EQ(d.ctl("lblShori").caption, "空白あり");
  // The stored call sign is trimmed and in capitals, while the field keeps what was typed until
  // the year is entered.
  d.set_text("txtCall", "ja1xyz ");
  EXPECT_EQ(state().settings.CALLSIGN, "JA1XYZ");
  EXPECT_TRUE(d.ctl("cmdOK").enabled);

  d.set_text("txtYear", "");
  EXPECT_FALSE(d.ctl("cmdOK").enabled);
  EXPECT_EQ(d.blank_year, 1);
  // Typing the year puts the call sign back as stored.
  d.set_text("txtYear", "2023");
  EXPECT_EQ(d.ctl("txtCall").text, "JA1XYZ");
  EXPECT_TRUE(d.ctl("cmdOK").enabled);
}

// The function needs neither dialog nor state, so this is a plain TEST without the fixture. Blanks
// go first, also inside the number ("20 23" gives "2023"); what remains must be exactly four ASCII
// digits. That refuses "2O23" with a letter O, full-width digits, and "-023", which has four
// characters but a sign among them.
TEST(CccContestYear, FourDigitsWithBlanksRemoved) {
  struct row {
    const char* typed;
    const char* year;  // "": refused
  };
  const row rows[] = {
      {"2023", "2023"}, {" 2023", "2023"}, {"2023 ", "2023"}, {"20 23", "2023"}, {"23", ""},
      {"20233", ""},    {"2O23", ""},      {"２０２３", ""},  {"", ""},          {"-023", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(ccc_contest_year(r.typed), r.year) << r.typed;
}

TEST_F(make_ccc_zsm_test, OkRefusesWhatWouldSpoilTheFiles) {
  // Beside the blanks: a year of four digits, a contest, an exchange without a double quote.
  // A refused year is not stored: the year of the dialog's load stays ("" below).
  struct row {
    const char* key;
    const char* year;
    const char* exchange;
    const char* shori;
    const char* stored_year;
  };
  const row rows[] = {
      {"CQWW ", " 2023 ", "25", "作成可能", "2023"},
      {"CQWW ", "23", "25", "開催年度は４桁の半角数字", ""},
      {"CQWW ", "2023", "2\"5", "「\"」は使えません", "2023"},
      {"ALL A", "2023", "", "ｺﾝﾃｽﾄを選択して下さい", "2023"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " " + r.year + " " + r.exchange);
    // A contest name left from before: a refused OK must not touch it, an accepted one must
    // replace it with "CQ-WW".
    state().input.cont_name = "EARLIER-LOG";
    auto& d = open(r.key);
    d.set_text("txtYear", r.year);
    d.set_text("txtKotei", r.exchange);
    const bool ok = std::string(r.shori) == "作成可能";
    EXPECT_EQ(d.ctl("lblShori").caption, r.shori);
    EXPECT_EQ(d.ctl("lblShori").color, ok ? 9 : 12);
    EXPECT_EQ(d.ctl("cmdOK").enabled, ok);
    // An empty stored_year marks the refused "23"; the year that the load put into the state is
    // then expected to survive.
    EXPECT_EQ(state().qso.qso_year, *r.stored_year ? std::string(r.stored_year) : this_year());
    // The handler is called directly, also in the three rows where the button is disabled, so it
    // has to make the same checks itself before it stores anything.
    d.cmdOK_Click();
    EXPECT_EQ(forms().find(MAKE_CCC_ZSM_FORM) == nullptr, ok);
    EXPECT_EQ(state().input.cont_name, ok ? "CQ-WW" : "EARLIER-LOG");
    // A refused row leaves its dialog loaded; without this the next row would not begin with a
    // fresh load.
    forms().unload(MAKE_CCC_ZSM_FORM);
  }
}

// Three things move separately here: the ticks, the category words and the colours. Clicks change
// the first two, while colours and the visibility of fields stay as the load set them.
TEST_F(make_ccc_zsm_test, ClicksChangeTheWordsButNotWhatTheLoadShowed) {
  auto& d = open("CQWPX");
  d.click("Option2", 3);
  EXPECT_EQ(d.ctl("lblKotei").caption, " 　　CQ Zone");
  // CQ WPX had no exchange, so the zone default is filled in by the click just as it would be by a
  // load.
  EXPECT_EQ(state().input.kotei, "25");
  EXPECT_FALSE(d.ctl("txtKotei").visible) << "a click shows no hidden field again";
  EXPECT_EQ(d.ctl("Option2", 2).color, 9);
  EXPECT_EQ(d.ctl("Option2", 3).color, 0);

  // Boxes of one group exclude each other: ticking 5 clears 1. A second click clears 5 without
  // ticking another, and CAT_BAND keeps its last word instead of becoming empty.
  d.click("Check5");
  EXPECT_EQ(ticked(), (boxes{5, 8, 12}));
  EXPECT_EQ(state().category.CAT_BAND, "20M");
  d.click("Check5");
  EXPECT_EQ(ticked(), (boxes{8, 12})) << "no band box is left ticked";
  EXPECT_EQ(state().category.CAT_BAND, "20M");
  d.click("Check11");
  EXPECT_EQ(ticked(), (boxes{8, 11}));
  EXPECT_EQ(state().category.CAT_OPERATOR, "SINGLE-OP");
  EXPECT_EQ(d.ctl("Check11").color, 0) << "the colours mark what the log said";

  // With boxes 8 and 11 ticked and no band box, OK has no band to store; a value put here by hand
  // shows whether it is overwritten.
  state().category.cat_band = "20m";
  d.click("cmdOK");
  EXPECT_EQ(state().category.cat_band, "20m") << "no band box ticked keeps the band word";
}

// Button 2 is QRP, 1 is low and 0 is high power. Fractions test the edges: 5.5 is already low,
// 150.5 still low, 151 high. A K anywhere in these inputs means high, text without a number and
// negative values give QRP, and 1e300 must come out as high although it fits no integer type.
TEST_F(make_ccc_zsm_test, ArrlDxPowerTextGivesThePowerButton) {
  struct row {
    const char* power;
    int button;
  };
  const row rows[] = {
      {"5", 2},    {"6", 1},  {"150", 1}, {"151", 0}, {"5.5", 1},   {"150.5", 1}, {"1K", 0},
      {"1.5k", 0}, {"KW", 0}, {"abc", 2}, {"", 2},    {"99999", 0}, {"1e300", 0}, {"-5", 2},
  };
  for (const auto& r : rows) EXPECT_EQ(ccc_power_button(r.power), r.button) << r.power;
}

TEST_F(make_ccc_zsm_test, ArrlDxOkSelectsTheMainPowerOfTheSentExchange) {
  // With priority the typed power decides; without, the power the log sent.
  struct row {
    const char* log_power;
    bool priority;
    const char* typed;
    int button;
    const char* cat_power;
  };
  // The first two rows differ only in the priority. Log "KW", typed "5": with it, 5 leads to
  // button 2 and "QRP"; without it, KW leads to button 0 and "HIGH", and the typed 5 is merely
  // stored.
  const row rows[] = {
      {"KW", true, "5", 2, "QRP"},
      {"KW", false, "5", 0, "HIGH"},
      {"100", true, "100", 1, "LOW"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.log_power) + (r.priority ? " typed " : " not typed ") + r.typed);
    // The flag outlives the dialog that set it; a new dialog shows "優先" unticked.
    state().input.kotei_yusen = 0;
    auto& d = open("ARRLD", r.log_power);
    d.set_value("Check13", r.priority ? 1 : 0);
    d.set_text("txtKotei", r.typed);
    d.click("cmdOK");
    EXPECT_EQ(main_power(), r.button);
    EXPECT_EQ(main_form().ctl("Option1", r.button).color, 9);
    EXPECT_EQ(state().category.cat_power, r.cat_power);
    EXPECT_EQ(state().input.kotei, r.typed) << "OK keeps the exchange as typed";
  }
}

TEST_F(make_ccc_zsm_test, OkStoresTheChoicesAndBringsTheMainWindowBack) {
  auto& m = main_form();
  // Disabled beforehand, so that finding it enabled at the end proves that OK did it.
  m.ctl("cmdRe_write_zlog_zsm").enabled = false;
  auto& d = open("CQWW ");
  d.set_text("txtCall", "ja1xyz");
  d.click("Check9");
  d.click("Check6");
  d.set_text("txtYear", "2023 ");
  d.set_text("txtKotei", "26");
  d.click("cmdOK");

  auto& st = state();
  EXPECT_EQ(st.settings.CALLSIGN, "JA1XYZ");
  EXPECT_EQ(st.input.my_call, "JA1XYZ");
  EXPECT_EQ(st.input.cont_name, "CQ-WW");
  EXPECT_EQ(st.qso.qso_mode, "Ph");
  // cat_band and CAT_BAND are separate fields with their own spelling: Check6 makes OK store "21"
  // here.
  EXPECT_EQ(st.category.cat_band, "21");
  EXPECT_EQ(st.qso.qso_year, "2023");
  EXPECT_EQ(st.input.kotei, "26");
  EXPECT_TRUE(m.ctl("cmdRe_write_zlog_zsm").enabled);
  EXPECT_EQ(m.ctl("lblGet_zsm2").caption, "total_score ： 4321");
  EXPECT_EQ(st.window.get_zsm2, "total_score ： 4321");
  EXPECT_EQ(forms().find(MAKE_CCC_ZSM_FORM), nullptr);
  // CQ WW opens no overlay dialog on OK, unlike CQ WPX, so the main window comes back directly.
  EXPECT_EQ(forms().find(FRM_OVERLAY_FORM), nullptr);
  EXPECT_TRUE(m.shown);
}

TEST_F(make_ccc_zsm_test, JidxOkWritesTheNoteIntoTheMainWindow) {
  // Nothing needs typing: the load supplies call sign, year and the exchange 13, so OK is enabled
  // at once.
  open("JIDX ").click("cmdOK");
  EXPECT_EQ(state().input.cont_name, "JIDX");
  const auto& t = main_form().ctl("Text1");
  EXPECT_EQ(t.color, 2);
  EXPECT_EQ(t.text,
            "ｺﾝﾃｽﾄ 名 ： JIDX\r\n"
            "            High Power(出力100wを超える局),\r\n"
            "            Low Power(出力100w以下の局)");
}

TEST_F(make_ccc_zsm_test, TextLogIsReadAgainByTheChosenContest) {
  // Column and text pairs shared by the layouts: month, day, time, band and call sign. The columns
  // from 35 on depend on the contest, which is why reading by the wrong contest would pick up
  // other fields.
  const std::vector<std::pair<int, std::string>> common = {
      {1, "05"}, {4, "20"}, {8, "1234"}, {14, "20"}, {19, "W1AW"}};
  struct row {
    const char* header_word;
    std::vector<std::pair<int, std::string>> columns;
    int option;
    const char* cont_name;
    const char* cont_sel2;
    const char* sent_exch;  // field 7 of the QSO list
  };
  // ARRL DX, CQ WPX and IARU take the sent exchange from column 40 of the log. The CQ WW and JIDX
  // lines hold no sent exchange, so 25 and 13 come from the dialog's defaults.
  const row rows[] = {
      {"ARRLDX",
       {{35, "599"}, {40, "100"}, {47, "599"}, {52, "MA"}, {60, "MA"}, {68, "3"}},
       1,
       "ARRL-DX",
       "ARRL International DX Contest (DX) ",
       "100"},
      {"CQWPX",
       {{35, "599"}, {40, "001"}, {47, "599"}, {52, "001"}, {60, "W1"}, {67, "3"}},
       2,
       "CQ-WPX",
       "CQ WPX Contest ",
       "001"},
      {"CQWW",
       {{35, "599"}, {40, "5"}, {44, "5"}, {48, "K"}, {56, "3"}},
       3,
       "CQ-WW",
       "CQWW DX Contest ",
       "25"},
      {"IARU",
       {{35, "599"}, {40, "45"}, {47, "599"}, {52, "8"}, {60, "8"}, {68, "3"}},
       4,
       "IARU-HF",
       "IARU HF World Championship ",
       "45"},
      // The JIDX reader sends the exchange the dialog leaves in kotei: the prefecture.
      {"JIDX",
       {{35, "599"}, {40, "5"}, {44, "5"}, {48, "K"}, {56, "3"}},
       5,
       "JIDX",
       "JIDX Contest (JA) ",
       "13"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.header_word);
    // A copy for each row; appending to the shared list would pile up the columns of earlier
    // contests.
    auto columns = common;
    columns.insert(columns.end(), r.columns.begin(), r.columns.end());
    choose_text_log(r.header_word, testing::text_columns(columns));
    EXPECT_EQ(chosen_option(), r.option);
    // Choosing the log has already read it once. Clearing the contest text and deleting the QSO
    // list makes sure that what is found after OK comes from the second reading.
    state().input.cont_sel2.clear();
    std::filesystem::remove(logs + "in_name.000");
    dialog().click("cmdOK");
    EXPECT_EQ(state().input.cont_name, r.cont_name);
    EXPECT_EQ(state().input.cont_sel2, r.cont_sel2);
    auto list = lines_of(logs + "in_name.000");
    ASSERT_EQ(list.size(), 1u);
    // Quotes and commas are part of the search, so "5" cannot match inside "45" or "25".
    EXPECT_NE(list[0].find(",\"" + std::string(r.sent_exch) + "\","), std::string::npos) << list[0];
    EXPECT_EQ(main_form().ctl("lblGet_zsm2").caption,
              "total_score ： " + num_text(state().counts.total_score));
  }
}

TEST_F(make_ccc_zsm_test, BinaryArrlDxWithTheTypedPowerIsConvertedAgain) {
  // Two records of 26 bytes, hence the 52 expected in ccc_bin_len below.
  std::string bin = write_bin("ja1abc.bin", testing::bin_kind::arrl_dx, 26, 2);
  choose("mnuOpen_bin", bin);
  loaded<set_contest>(SET_CONTEST_FORM)->click("Option1", 0);
  loaded<set_contest>(SET_CONTEST_FORM)->click("cmdOK");
  auto& d = dialog();
  ASSERT_EQ(chosen_option(), 1);
  d.set_value("Check13", 1);
  d.set_text("txtKotei", "1500");
  d.click("cmdOK");
  auto text = lines_of(logs + "ja1abc_cb2t.txt");
  // A header line and one line for each of the two QSOs; the typed power stands at column 40,
  // padded with blanks to seven characters.
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(mid(text[1], 40, 7), "1500   ");
  EXPECT_EQ(main_form().ctl("lblPower").caption, "PWR: 1500");
  EXPECT_EQ(state().input.ccc_bin_len, 52);
  EXPECT_EQ(forms().find(MAKE_CCC_ZSM_FORM), nullptr);
}

TEST_F(make_ccc_zsm_test, ConvertingAgainAsArrlDxARefusedLogKeepsTheDialog) {
  // Five CQ WW records of 33 bytes: 165 bytes, a multiple of neither 26 nor 27.
  std::string bin = write_bin("ja1abc.bin", testing::bin_kind::cqww, 33, 5);
  choose("mnuOpen_bin", bin);
  auto* contest = loaded<set_contest>(SET_CONTEST_FORM);
  contest->click("Option1", 2);
  contest->click("cmdOK");
  auto& d = dialog();
  ASSERT_EQ(chosen_option(), 3);
  // Moves the dialog from CQ WW to ARRL DX. Together with the priority this makes OK convert the
  // binary file again, and 165 bytes leave a remainder of 9 for records of 26 and of 3 for 27, so
  // the conversion is refused.
  d.click("Option2", 1);
  d.set_value("Check13", 1);
  d.set_text("txtKotei", "100");
  d.click("cmdOK");
  auto& m = main_form();
  EXPECT_EQ(m.ctl("Text1").color, 12);
  EXPECT_FALSE(m.ctl("kaishi").enabled);
  ASSERT_NE(forms().find(MAKE_CCC_ZSM_FORM), nullptr) << "the dialog stays for another choice";
  // Six lines are the header and five QSOs: a refused conversion must not empty or replace the
  // text made earlier.
  EXPECT_EQ(lines_of(logs + "ja1abc_cb2t.txt").size(), 6u) << "the CQ WW text is kept";

  // The refusal has to be reversible: a valid choice clears the message and start_ng and enables
  // kaishi again, otherwise the log could not be started.
  d.click("Option2", 3);
  d.click("cmdOK");
  EXPECT_EQ(forms().find(MAKE_CCC_ZSM_FORM), nullptr);
  EXPECT_EQ(state().input.cont_name, "CQ-WW");
  EXPECT_EQ(m.ctl("Text1").text, "");
  EXPECT_TRUE(m.ctl("kaishi").enabled);
  EXPECT_EQ(state().window.start_ng, 0);
}

TEST_F(make_ccc_zsm_test, OtherBinaryLogsAreNotReadAgain) {
  struct row {
    testing::bin_kind kind;
    int button;  // of the contest dialog
    bool priority;
  };
  // Reading again takes both ARRL DX and the priority; each row lacks one of them. The contest
  // dialog numbers its buttons differently: IARU is 1 there but 4 in this dialog, and ARRL DX is 0
  // there but 1 here.
  const row rows[] = {
      {testing::bin_kind::iaru, 1, true},
      {testing::bin_kind::arrl_dx, 0, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.button);
    state().input.kotei_yusen = 0;
    std::string bin = write_bin("ja1abc.bin", r.kind, 26, 2);
    choose("mnuOpen_bin", bin);
    auto* contest = loaded<set_contest>(SET_CONTEST_FORM);
    contest->click("Option1", r.button);
    contest->click("cmdOK");
    // The first conversion wrote this file, so it is deleted here; if it is back after OK, the log
    // was converted again.
    std::filesystem::remove(logs + "ja1abc_cb2t.txt");
    auto& d = dialog();
    d.set_value("Check13", r.priority ? 1 : 0);
    d.set_text("txtKotei", "1500");
    d.click("cmdOK");
    EXPECT_FALSE(file_exists(logs + "ja1abc_cb2t.txt"));
    EXPECT_EQ(forms().find(MAKE_CCC_ZSM_FORM), nullptr);
  }
}

TEST_F(make_ccc_zsm_test, CqWpxOkOpensTheOverlayDialogWhenTheListExists) {
  open("CQWPX").click("cmdOK");
  auto* overlay = forms().find(FRM_OVERLAY_FORM);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->shown && overlay->topmost);
  EXPECT_EQ(state().window.overlay_caller, "make_ccc_zsm");
  EXPECT_EQ(forms().find(MAKE_CCC_ZSM_FORM), nullptr);

  // The overlay dialog and its caller name would otherwise remain from the first half and hide
  // whether the second OK opened anything.
  forms().unload(FRM_OVERLAY_FORM);
  state().window.overlay_caller.clear();
  std::filesystem::remove(app_dir() + "OVERLAY.txt");
  open("CQWPX").click("cmdOK");
  EXPECT_EQ(forms().find(FRM_OVERLAY_FORM), nullptr);
  EXPECT_EQ(state().window.overlay_caller, "");
  EXPECT_EQ(forms().find(MAKE_CCC_ZSM_FORM), nullptr);
}

TEST_F(make_ccc_zsm_test, DebugTraceNamesEachDialogsLoad) {
  // The flag is set before the dialogs are shown, because their loads write the lines looked for
  // below.
  state().debug.debug_flag = 1;
  start_trace();
  show_set_contest();
  show_frmOVERLAY();
  open("CQWW ");
  auto lines = lines_of(trace_path());
  // Gives the index of a line, or the number of lines when it is absent; "less than n" therefore
  // means found.
  auto at = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  auto n = static_cast<long>(lines.size());
  EXPECT_LT(at("Private Sub Form_Load()_set_contest"), n);
  EXPECT_LT(at("Private Sub Form_Load()_frmOVERLAY"), n);
  auto load = at("Public Sub Form_Load()_make_ccc_zsm");
  // An ASSERT, since the next check reads the element after the load's line and that index must
  // exist.
  ASSERT_LT(load + 1, n);
  EXPECT_EQ(lines[static_cast<std::size_t>(load + 1)], "'Public Sub set_category_ct2c_zsm() より");
}

}  // namespace
}  // namespace kv
