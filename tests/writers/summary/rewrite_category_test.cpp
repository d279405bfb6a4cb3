/*
 * Tests the change of the operator word in a summary sheet's Category line, from small helpers
 * called with literal text up to a drive script that opens a log and presses the button. The tests
 * in between write a sheet, choose an operator option and call the click handler, then compare the
 * file, the labels, the message box and the shared state. Which sheet is rewritten depends on
 * in_type_zsm, so it has to be set before the click.
 */
#include "writers/summary/rewrite_category.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/state.h"
#include "app/steps.h"
#include "platform/codepage.h"
#include "tests/support/drive_script.h"
#include "tests/writers/summary/summary_fixture.h"

namespace kv {
namespace {

class rewrite_category_test : public testing::summary_fixture {
 protected:
  void SetUp() override {
    summary_fixture::SetUp();
    auto& st = state();
    // The base fixture starts with zlog_all_zsm0, whose target is the program's own
    // ja1abc_za2c.zsm. With zsm1 the target is the logger's ja1abc.zsm itself, so zsm_use is
    // pointed at the same file.
    st.input.in_type_zsm = "zlog_all_zsm1";
    st.paths.zsm_use = st.paths.zsm_file;
    st.settings.CALLSIGN = "JA1ABC";
    st.counts.total_score = 1200;
    // The first word of this text is the old word searched for in the sheet, so a sheet whose
    // Category line has another class would stay as it is.
    st.category.zsm_cat_text = "Single-op 14 MHz CW";
    // An earlier log's band: the label must take the band from the line instead.
    st.category.band_text = "7 MHz";
  }

  // A logger's sheet with every kind of line end, a Japanese line and blanks around the
  // category; `category` is the line's text.
  struct sheet_parts {
    // The parts end in CR LF, LF, CR and nothing, so a rewrite that evens out line ends fails the
    // byte comparison.
    std::string contest = "CQ World Wide DX Contest\r\n";
    std::string call = "Call sign: JA1ABC\n";
    std::string operators = utf8_to_cp932("Operators: 山田 太郎") + "\r";
    std::string score = "Total score : 1200";
    std::string with(const std::string& category_line) const {
      return contest + call + category_line + "\r\n" + operators + score;
    }
  };

  // Index 3 gives Multi-One and index 6 gives CheckLog in the sheets expected below.
  void choose_operator(int index) { main_form().set_value("Option3", index, 1); }
};

TEST_F(rewrite_category_test, OnlyTheOperatorWordOfTheCategoryLineChanges) {
  sheet_parts p;
  write_bytes(state().paths.zsm_file, p.with("  Category: Single-op 14 MHz CW  "));
  choose_operator(3);
  cmdRe_write_zlog_zsm_Click();

  // The blanks around the category line are dropped, while all other bytes stay as written.
  EXPECT_EQ(bytes_of(state().paths.zsm_file), p.with("Category: Multi-One 14 MHz CW"));
  auto& st = state();
  EXPECT_EQ(st.category.zsm_cat_text, "Multi-One 14 MHz CW");
  // The word is held with one trailing blank, unlike the text in zsm_cat_text.
  EXPECT_EQ(st.category.cat_sum, "Multi-One ");
  EXPECT_EQ(st.window.cont_sel_keep, "CQ World Wide DX Contest");
  EXPECT_EQ(st.window.get_zsm_color, "9");
  // The fourth label turns the line's 14 MHz into 20M, whereas the sheet and zsm_cat_text keep the
  // MHz form.
  const std::string want[] = {st.paths.zsm_use, "total_score ： 1200",
                              "Contest  ： CQ World Wide DX Contest",
                              "Callsign ： JA1ABC\r\nCategory ： Multi-One 20M CW"};
  // The state holds a copy of each caption; pointers let one loop compare both. Label names count
  // from 1, the arrays from 0.
  const std::string* kept[] = {&st.window.get_zsm1, &st.window.get_zsm2, &st.window.get_zsm3,
                               &st.window.get_zsm4};
  for (int i = 0; i < 4; ++i) {
    const control& label = ctl("lblGet_zsm" + std::to_string(i + 1));
    EXPECT_EQ(label.caption, want[i]);
    EXPECT_EQ(*kept[i], want[i]);
    EXPECT_EQ(label.color, 9);
  }
  // Only the chosen button of the seven takes the colour, so a colour left on another one would
  // show here.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ctl("Option3", i).color, i == 3 ? 9 : 0) << i;
  EXPECT_EQ(text1(), "");
}

// The first word of zsm_cat_text is looked for in the line and replaced by new_word. The text that
// comes back is read from the resulting line, not from the text passed in: "Single-op 20M CW" with
// a 14 MHz line gives "CheckLog 14 MHz CW". An empty text names no old word, so the line stays,
// yet its category is still returned.
TEST_F(rewrite_category_test, TheCategoryLineByTheOldAndNewWords) {
  struct row {
    const char* zsm_cat_text;
    const char* line;
    const char* new_word;
    const char* want_line;
    const char* want_text;
  } rows[] = {
      {"Single-op 14 MHz CW", "Category: Single-op 14 MHz CW", "Single-op-Assisted",
       "Category: Single-op-Assisted 14 MHz CW", "Single-op-Assisted 14 MHz CW"},
      {"Single-op-Assisted 7 MHz CW", "Category: Single-op-Assisted 7 MHz CW", "Single-op",
       "Category: Single-op 7 MHz CW", "Single-op 7 MHz CW"},
      // The text spells the old word "Single-op Assisted"; the line spells it apart too, so
      // nothing in the line is the old word "Single-op-Assisted".
      {"Single-op Assisted 14 MHz CW", "Category: Single-op Assisted 14 MHz CW", "Multi-One",
       "Category: Single-op Assisted 14 MHz CW", "Single-op Assisted 14 MHz CW"},
      // The setter's metre form names the same old word.
      {"Single-op 20M CW", "Category: Single-op 14 MHz CW", "CheckLog",
       "Category: CheckLog 14 MHz CW", "CheckLog 14 MHz CW"},
      {"Single-op  14 MHz CW", "Category:Single-op 14 MHz CW", "Multi-Two",
       "Category:Multi-Two 14 MHz CW", "Multi-Two 14 MHz CW"},
      // Only a whole word is the old word: "Single-op-Assisted" is not "Single-op".
      {"Single-op 14 MHz CW", "Category: Single-op-Assisted 14 MHz CW", "Multi-One",
       "Category: Single-op-Assisted 14 MHz CW", "Single-op-Assisted 14 MHz CW"},
      {"", "Category: Single-op 14 MHz CW", "Multi-One", "Category: Single-op 14 MHz CW",
       "Single-op 14 MHz CW"},
  };
  for (const auto& r : rows) {
    std::string bytes = std::string("contest\r\n") + r.line + "\r\n";
    category_rewrite got = rewrite_category_bytes(bytes, r.zsm_cat_text, r.new_word);
    EXPECT_EQ(got.bytes, std::string("contest\r\n") + r.want_line + "\r\n") << r.line;
    EXPECT_EQ(got.zsm_cat_text, r.want_text) << r.line;
    // Counts the Category lines found, not the words replaced, so it is 1 even for the rows whose
    // line does not change.
    EXPECT_EQ(got.category_lines, 1);
  }
}

// The zLog zsm1 kinds give the logger's path unchanged, and the zsm0 kinds put a suffix before the
// extension. The dot in the folder "my.logs" catches a search from the front, which would split
// the path at the wrong dot. A kind without a sheet gives an empty path.
TEST(RewritePath, ByTheSummaryKind) {
  struct row {
    const char* in_type_zsm;
    const char* want;
  } rows[] = {
      {"zlog_all_zsm1", "/l/my.logs/ja1abc.zsm"},
      {"zlog_zlo_zsm1", "/l/my.logs/ja1abc.zsm"},
      {"zlog_all_zsm0", "/l/my.logs/ja1abc_za2c.zsm"},
      {"zlog_zlo_zsm0", "/l/my.logs/ja1abc_zz2c.zsm"},
      {"ccc_txt_zsm0", "/l/my.logs/ja1abc_ct2c.zsm"},
      {"ccc_bin_zsm0", "/l/my.logs/ja1abc_cb2c.zsm"},
      {"ccc_txt_zsm1", ""},
      {"", ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(rewrite_path_of(r.in_type_zsm, "/l/my.logs/ja1abc.zsm"), r.want) << r.in_type_zsm;
  }
}

// A second word "Assisted", in either case of its first letter, is joined to "Single-op" with a
// hyphen. Another second word, such as "All", is left out.
TEST(OldOperatorWord, FirstWordOfTheText) {
  EXPECT_EQ(old_operator_word("Single-op Assisted 14 MHz CW"), "Single-op-Assisted");
  EXPECT_EQ(old_operator_word("Single-op assisted 14 MHz CW"), "Single-op-Assisted");
  EXPECT_EQ(old_operator_word("  Multi-One  7 MHz CW"), "Multi-One");
  EXPECT_EQ(old_operator_word("Single-op All Band Mixed"), "Single-op");
  EXPECT_EQ(old_operator_word(""), "");
}

TEST_F(rewrite_category_test, TheProgramsOwnSheetIsRewrittenInItsPlace) {
  auto& st = state();
  st.input.in_type_zsm = "zlog_zlo_zsm0";
  st.input.cont_name = "JIDX";
  st.settings.JIDX_No = "13 Tokyo";
  // SetUp left zsm_use on the logger's sheet, so this file is reached only if the path is worked
  // out from in_type_zsm.
  std::string own = logs + "ja1abc_zz2c.zsm";
  write_cp932(own, {"JIDX Contest", "", "Category: Single-op 14 MHz CW"});
  write_cp932(st.paths.zsm_file, {"the logger's sheet", "Category: Single-op 14 MHz CW"});
  std::string logger = bytes_of(st.paths.zsm_file);
  choose_operator(6);
  cmdRe_write_zlog_zsm_Click();
  EXPECT_EQ(lines_of(own),
            (std::vector<std::string>{"JIDX Contest", "", "Category: CheckLog 14 MHz CW"}));
  EXPECT_EQ(bytes_of(st.paths.zsm_file), logger);
  // Only the number of "13 Tokyo" reaches the label.
  EXPECT_EQ(ctl("lblPower").caption, "県No 13");
}

TEST_F(rewrite_category_test, AReadOnlySheetIsRefusedAndKept) {
  sheet_parts p;
  std::string path = state().paths.zsm_file;
  write_bytes(path, p.with("Category: Single-op 14 MHz CW"));
  // Comes after the write, which needs the file to be writable.
  make_read_only(path);
  choose_operator(3);
  cmdRe_write_zlog_zsm_Click();
  EXPECT_EQ(bytes_of(path), p.with("Category: Single-op 14 MHz CW"));
  EXPECT_EQ(text1(), "ｻﾏﾘｰ ﾌｧｲﾙが読み取り専用のため書き換えられません ： " + path);
  EXPECT_EQ(text1_color(), 12);
  // A refused rewrite leaves the state and the labels alone too, although option 3 is already
  // chosen; otherwise they would name a category the sheet does not have.
  EXPECT_EQ(state().category.zsm_cat_text, "Single-op 14 MHz CW");
  EXPECT_EQ(ctl("lblGet_zsm4").caption, "");
}

// The three refusals are no sheet kind, a sheet that is not on disk, and a sheet without a
// Category line.
TEST_F(rewrite_category_test, NothingToRewriteIsTold) {
  struct row {
    const char* in_type_zsm;
    std::vector<std::string> sheet;  // empty: no sheet
    const char* told;
  } rows[] = {
      {"", {}, "書き換えるｻﾏﾘｰ ﾌｧｲﾙがありません。先にﾒﾆｭｰの「 開く 」でﾛｸﾞを開いて下さい。"},
      {"zlog_all_zsm0", {}, "書き換えるｻﾏﾘｰ ﾌｧｲﾙが見つかりません ： {logs}ja1abc_za2c.zsm"},
      {"zlog_all_zsm1",
       {"CQWW DX Contest", "Total score : 10"},
       "ｻﾏﾘｰ ﾌｧｲﾙに Category 行がないため、書き換えません ： {logs}ja1abc.zsm"},
  };
  for (const auto& r : rows) {
    clear_text1();
    state().input.in_type_zsm = r.in_type_zsm;
    if (!r.sheet.empty()) write_cp932(state().paths.zsm_file, r.sheet);
    std::string before = bytes_of(state().paths.zsm_file);
    cmdRe_write_zlog_zsm_Click();
    std::string told = r.told;
    // The log folder is known only at run time, so the six characters "{logs}" stand in for it;
    // the first row has none.
    if (std::size_t at = told.find("{logs}"); at != std::string::npos) told.replace(at, 6, logs);
    EXPECT_EQ(text1(), told);
    EXPECT_EQ(bytes_of(state().paths.zsm_file), before);
  }
}

// The operator's road: open a zLog log with the logger's summary, pick another operator class,
// press "zsm 書き換え".
TEST_F(rewrite_category_test, TheButtonRewritesTheLoggersSheet) {
  // The script names only cqww.all; the sheet is found through the shared base name.
  std::string zsm = logs + "cqww.zsm";
  write_cp932(zsm, {"CQ World Wide DX Contest", "Call sign: JA1ABC",
                    "Category: Single-op 28 MHz Ph", "Total score : 1200"});
  std::string all = write_cp932(logs + "cqww.all", {"zLog ALL"});
  std::ostringstream out, err;
  // The file name is supplied before the click that asks for it.
  int status = testing::run_drive_script(app_dir(),
                                         "answer open " + quote_text(all) +
                                             "\nclick main_form mnuOpen_all\n"
                                             "click main_form Option3 3\n"
                                             "click main_form cmdRe_write_zlog_zsm\n"
                                             "show main_form lblGet_zsm4\n",
                                         out, err);
  ASSERT_EQ(status, 0) << err.str() << out.str();
  EXPECT_EQ(lines_of(zsm),
            (std::vector<std::string>{"CQ World Wide DX Contest", "Call sign: JA1ABC",
                                      "Category: Multi-One 28 MHz Ph", "Total score : 1200"}));
  // The label shows 10M for the line's 28 MHz.
  EXPECT_NE(
      out.str().find("caption=" + quote_text("Callsign ： JA1ABC\r\nCategory ： Multi-One 10M Ph")),
      std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace kv
