#include "writers/summary/summary_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/state.h"
#include "app/steps.h"
#include "tests/writers/summary/summary_fixture.h"
#include "writers/summary/summary_words.h"

namespace kv {
namespace {

class summary_sheet_test : public testing::summary_fixture {
 protected:
  void SetUp() override {
    summary_fixture::SetUp();
    auto& st = state();
    st.category.zsm_category = "Single-op 14 MHz CW";
    // Slot 4 is the one the sheet prints as band 14. The totals repeat it because no other band is
    // filled, and the score is 360 points times 40 multipliers, 14400.
    st.counts.cnt_qso[4] = 120;
    st.counts.cnt_pts[4] = 360;
    st.counts.cnt_mult1[4] = 40;
    st.counts.tot_qso = 120;
    st.counts.tot_pts = 360;
    st.counts.tot_mult1 = 40;
    st.counts.total_score = 14400;
  }

  std::vector<std::string> sheet() { return lines_of(state().paths.zsm_use); }

  // The tail from the line after the score line.
  std::vector<std::string> tail() {
    std::vector<std::string> all = sheet();
    for (std::size_t i = 0; i < all.size(); ++i) {
      // The lines after the score start at i + 1, which is at most the size, so a score on the
      // last line gives an empty tail.
      if (all[i].starts_with("Total score :")) return {all.begin() + i + 1, all.end()};
    }
    return {};
  }

  // Replaces the whole settings file the fixture wrote; values already read into the state stay as
  // they were.
  void settings_lines(const std::vector<std::string>& lines) {
    write_cp932(app_dir() + "Korvanel.ini", lines);
  }
};

TEST_F(summary_sheet_test, AWriterPrintsTheSharedTablesOfACccReader) {
  make_za2c_zsm();
  std::vector<std::string> s = sheet();
  // Stops the test before the fixed indexes below could run past the end of a short sheet.
  ASSERT_GT(s.size(), 14u);
  EXPECT_EQ(s[10], "14             120       360        40");
  EXPECT_EQ(s[13], "Total :        120       360        40");
  EXPECT_EQ(s[14], "Total score :      14400");
  EXPECT_EQ(text1(), "");
  // The viewer menu of the program's own sheet is enabled now that the sheet exists.
  EXPECT_TRUE(ctl("zsm_Disp_za2c").enabled);
}

// The width is a minimum: 123456 in five columns comes out with six characters, so a large count
// pushes its row to the right and loses no digit. 2147483647 fills ten columns exactly.
TEST_F(summary_sheet_test, NumbersAreRightAlignedAndNeverCut) {
  struct row {
    long long value;
    int width;
    const char* want;
  } rows[] = {
      {0, 5, "    0"},       {7, 5, "    7"},       {12345, 5, "12345"},
      {123456, 5, "123456"}, {0, 10, "         0"}, {2147483647, 10, "2147483647"},
  };
  for (const auto& r : rows) EXPECT_EQ(sheet_number(r.value, r.width), r.want) << r.value;
}

// A zlo log takes the contest from its own header, an ALL log takes the choice in cont_sel, and an
// empty type falls to cont_sel2.
TEST_F(summary_sheet_test, ContestLineByInputType) {
  struct row {
    const char* in_type;
    const char* want;
  } rows[] = {
      {"zlog_zlo", "header contest"},
      {"zlog_all", "chosen contest"},
      {"", "second choice"},
  };
  auto& in = state().input;
  in.zlo_contest = "header contest";
  for (const auto& r : rows) {
    // Set again for each row because a writer can store a name back into cont_sel, as
    // Make_zlo2_za2c_zsm2 does.
    in.cont_sel = "chosen contest";
    in.cont_sel2 = "second choice";
    in.in_type = r.in_type;
    make_za2c_zsm_CQWW();
    EXPECT_EQ(sheet().at(0), r.want) << r.in_type;
  }
}

// The category is put together from cat_sum, the band that has counts (slot 4, written 20m) and
// the mode that has QSOs.
TEST_F(summary_sheet_test, CccLogsGetTheirCategoryFromTheirSetterFirst) {
  auto& st = state();
  st.input.cont_sel2 = "CQWW DX Contest";
  st.category.cat_sum = "Single-op";
  st.counts.cnt_mode_cw = 120;
  st.category.band_idx = 7;  // no selection: the counted band stays
  struct row {
    const char* in_type;
    void (*writer)();
    const char* contest;
    const char* category;
  } rows[] = {
      {"ccc_txt", make_za2c_zsm_CQWW, "CQWW-DX", "Category: Single-op 20m CW"},
      {"ccc_bin", make_za2c_zsm_CQWW, "CQWW-DX", "Category: Single-op 20m CW"},
      // This writer has no row for a CCC binary log: the choice as made, the category as held.
      {"ccc_bin", Make_zlo2_za2c_zsm2, "CQWW DX Contest", "Category: as held"},
  };
  for (const auto& r : rows) {
    st.input.in_type = r.in_type;
    // A marker that survives only if the writer does not build the category anew.
    st.category.zsm_category = "as held";
    r.writer();
    EXPECT_EQ(sheet().at(0), r.contest) << r.in_type;
    EXPECT_EQ(sheet().at(4), r.category) << r.in_type;
  }
}

// The two general writers also store the collapsed text back into the state, while the contest
// writers leave both blanks in the sheet and in the state.
TEST_F(summary_sheet_test, OnlyTheGeneralWritersCollapseDoubledBlanks) {
  struct row {
    void (*writer)();
    const char* category;
    const char* kept;
  } rows[] = {
      {make_za2c_zsm, "Category: Single-op 14 MHz CW", "Single-op 14 MHz CW"},
      {Make_zlo2_za2c_zsm2, "Category: Single-op 14 MHz CW", "Single-op 14 MHz CW"},
      {make_za2c_zsm_CQWW, "Category: Single-op  14 MHz CW", "Single-op  14 MHz CW"},
      {make_za2c_zsm_CQWPX, "Category: Single-op  14 MHz CW", "Single-op  14 MHz CW"},
      {make_za2c_zsm_WAEDC, "Category: Single-op  14 MHz CW", "Single-op  14 MHz CW"},
  };
  for (const auto& r : rows) {
    // Put back for each row, since the first writer already leaves the text with single blanks.
    state().category.zsm_category = "Single-op  14 MHz CW";
    r.writer();
    EXPECT_EQ(sheet().at(4), r.category);
    EXPECT_EQ(state().category.zsm_category, r.kept);
  }
}

TEST_F(summary_sheet_test, TheCqwwWriterLeavesTheJidxScoreText) {
  state().counts.tot_mult2 = 20;
  make_za2c_zsm_CQWW();
  // The parts are score, QSOs, points and the sum of both multiplier totals, 40 + 20 = 60. The
  // score is the one held in the state: worked out again it would be 360 times 60, 21600.
  EXPECT_EQ(state().counts.jidx_score_text, "14400 120-360-60");
}

TEST_F(summary_sheet_test, TheContestFileWriterMakesAMissingContestFile) {
  auto& st = state();
  st.input.cont_sel2 = "CQ WPX Contest";
  st.input.my_call = "old";
  Make_zlo2_za2c_zsm2();
  // The first run creates the file with a default line, and that line, not cont_sel2, heads the
  // sheet.
  EXPECT_EQ(bytes_of(logs + "cont_name.txt"), "contest\r\n");
  EXPECT_EQ(sheet().at(0), "contest");
  EXPECT_EQ(sheet().at(6), "MHz           QSOs    Points    Multis");
  EXPECT_EQ(st.input.cont_name, "CQ WPX Contest");
  EXPECT_EQ(st.counts.total_score_text, "14400");
  // The call is read afresh from the settings file, which replaces "old".
  EXPECT_EQ(st.input.my_call, "JA1ABC");

  // A contest file that already exists is kept and read; its line goes to the sheet and to
  // cont_sel.
  write_cp932(logs + "cont_name.txt", {"IOTA Contest"});
  Make_zlo2_za2c_zsm2();
  EXPECT_EQ(sheet().at(0), "IOTA Contest");
  EXPECT_EQ(st.input.cont_sel, "IOTA Contest");
}

TEST_F(summary_sheet_test, WithNoFolderKnownNoContestFileIsWritten) {
  auto& st = state();
  st.paths.current_dir.clear();
  st.paths.in_dir.clear();
  Make_zlo2_za2c_zsm2();
  // The fixture's current folder stays empty: no bare "cont_name.txt" lands there.
  EXPECT_EQ(sheet().at(0), "contest");
  EXPECT_FALSE(file_exists(logs + "cont_name.txt"));
}

TEST_F(summary_sheet_test, TheTailTakesNameAddressAndCommentFromTheSettings) {
  // The tail follows the order of the settings lines, so the comment stands between the two
  // address lines. Both "NAME:" and "NAME=" become "Name :  ", also when the tag comes twice in a
  // line. ADDRESS3 is the ninth line, the last one used.
  settings_lines({"[Korvanel.ini]", "version=3.09", "CALLSIGN=JA1ABC",
                  "CLUB=", "NAME:Taro NAME=", "ADDRESS1:Chiyoda", "SOAPBOX=Thanks all",
                  "OPERATORS=JA1ABC", "ADDRESS3=Japan", "e_mail=never read here"});
  // The mail line comes from the state, not from the settings file.
  state().settings.e_mail = "ja1abc@example.jp";
  make_za2c_zsm();
  std::vector<std::string> want = {
      "",
      "This is to certify that in this contest I have operated my transmitter",
      "within the limitations of my license and have fully observed the",
      "rules and regulations of the contest.",
      "",
      "Name :  Taro Name :  ",
      "",
      "Address : Chiyoda",
      "Comment :  Thanks all",
      "          Japan",
      "",
      "mail to : ja1abc@example.jp",
      "",
  };
  EXPECT_EQ(tail(), want);
}

TEST_F(summary_sheet_test, EachSheetTakesItsTailFromTheSettingsAsTheyAreNow) {
  auto lines = [](const std::string& name) -> std::vector<std::string> {
    return {"[Korvanel.ini]", "version=3.09", "CALLSIGN=JA1ABC", "CLUB=", "NAME=" + name,
            "ADDRESS1=Chiyoda", "ADDRESS2=Tokyo", "OPERATORS=JA1ABC", "ADDRESS3=Japan"};
  };
  // Sheets in a row; between them the file is edited to the same size, cut short, made whole.
  settings_lines(lines("Taro"));
  make_za2c_zsm();
  EXPECT_EQ(tail().at(5), "Name :  Taro");
  settings_lines(lines("Jiro"));
  make_za2c_zsm();
  EXPECT_EQ(tail().at(5), "Name :  Jiro");
  auto cut = lines("Jiro");
  cut.pop_back();
  settings_lines(cut);
  clear_text1();
  make_za2c_zsm();
  EXPECT_NE(text1().find("は 8 行しかありません"), std::string::npos) << text1();
  settings_lines(lines("Saburo"));
  make_za2c_zsm();
  EXPECT_EQ(tail().at(5), "Name :  Saburo");
}

// Eight lines are refused even though they hold a name and an address, because the limit goes by
// the number of lines.
TEST_F(summary_sheet_test, NoSheetWithoutTheNineSettingsLines) {
  struct row {
    std::vector<std::string> lines;  // empty: no settings file
    const char* why;
  } rows[] = {
      {{}, "\r\n名前と住所を取る設定ﾌｧｲﾙ {ini} を読み込めません。"},
      {{"[Korvanel.ini]", "version=3.09", "CALLSIGN=JA1ABC", "CLUB=", "OPERATORS=JA1ABC",
        "NAME=Taro", "ADDRESS1=Chiyoda", "ADDRESS2=Tokyo"},
       "\r\n設定ﾌｧｲﾙ {ini} は 8 行しかありません（名前と住所の 9 行目まで必要）。"
       "「 環境 」で作り直して下さい。"},
  };
  std::string ini = app_dir() + "Korvanel.ini";
  for (const auto& r : rows) {
    // Clears the file of the row before, so that a row without lines really runs with no settings
    // file.
    remove_file(ini);
    if (!r.lines.empty()) settings_lines(r.lines);
    clear_text1();
    make_za2c_zsm_CQWPX();
    EXPECT_FALSE(file_exists(state().paths.zsm_use));
    std::string why = r.why;
    // Each row's message must contain "{ini}": without it find gives npos and replace throws.
    why.replace(why.find("{ini}"), 5, ini);
    EXPECT_EQ(text1(), "ｻﾏﾘｰ ﾌｧｲﾙを作成できません ： " + state().paths.zsm_use + why);
    EXPECT_EQ(text1_color(), 12);
  }
}

TEST_F(summary_sheet_test, AFolderThatCannotBeWrittenLeavesTheOldSheet) {
  // The old sheet has to be written before the folder is locked.
  write_cp932(state().paths.zsm_use, {"the sheet of an earlier run"});
  if (!make_read_only(logs)) GTEST_SKIP() << "this file system cannot make a folder read-only";
  // This form takes the counts as an argument and returns whether the sheet was written.
  bool written = make_za2c_zsm_WAEDC(sheet_counts_from_state());
  EXPECT_FALSE(written);
  EXPECT_EQ(sheet(), std::vector<std::string>{"the sheet of an earlier run"});
  EXPECT_TRUE(text1().starts_with("ｻﾏﾘｰ ﾌｧｲﾙを書き込めません ： " + state().paths.zsm_use))
      << text1();
}

// A settings file named in another case than it has on disk is found, for the tail and the call.
TEST_F(summary_sheet_test, TheSettingsFileIsFoundWhateverTheCaseOfItsName) {
  auto& st = state();
  settings_lines({"[Korvanel.ini]", "version=3.09", "CALLSIGN=JA1CASE", "CLUB=",
                  "OPERATORS=JA1CASE", "NAME=Case", "ADDRESS1=Here", "ADDRESS2=", "ADDRESS3="});
  st.settings.ini_file = app_dir() + "KORVANEL.INI";
  st.input.my_call.clear();
  get_call_from_cfg();
  EXPECT_EQ(st.input.my_call, "JA1CASE");
  make_za2c_zsm();
  EXPECT_EQ(text1(), "");
  const std::vector<std::string> t = tail();
  EXPECT_NE(std::find(t.begin(), t.end(), "Name :  Case"), t.end());
}

TEST_F(summary_sheet_test, CallSignFromTheSettingsFile) {
  auto& st = state();
  settings_lines({"[Korvanel.ini]", "version=3.09", "CALLSIGN= JA1XYZ "});
  st.input.my_call = "before";
  get_call_from_cfg();
  EXPECT_EQ(st.input.my_call, "JA1XYZ");
  settings_lines({"[Korvanel.ini]", "version=3.09"});
  get_call_from_cfg();
  EXPECT_EQ(st.input.my_call, "JA1XYZ");
  // The file as it is at each call: edited to a call of the same length, then gone.
  settings_lines({"[Korvanel.ini]", "version=3.09", "CALLSIGN= JA1XYZ "});
  get_call_from_cfg();
  settings_lines({"[Korvanel.ini]", "version=3.09", "CALLSIGN= JA2QRP "});
  get_call_from_cfg();
  EXPECT_EQ(st.input.my_call, "JA2QRP");
  std::remove((app_dir() + "Korvanel.ini").c_str());
  get_call_from_cfg();
  EXPECT_EQ(st.input.my_call, "JA2QRP");
  // The settings file under a name in other letters is read, and read again once edited.
  write_cp932(app_dir() + "KORVANEL.INI", {"[Korvanel.ini]", "version=3.09", "CALLSIGN=JA3AB"});
  get_call_from_cfg();
  EXPECT_EQ(st.input.my_call, "JA3AB");
  write_cp932(app_dir() + "KORVANEL.INI", {"[Korvanel.ini]", "version=3.09", "CALLSIGN=JA4CD"});
  get_call_from_cfg();
  EXPECT_EQ(st.input.my_call, "JA4CD");
}

// What a count pass's sheet and the chosen-contest file's sheet after it leave behind.
struct two_sheets {
  std::optional<std::string> bytes;
  std::string text1, jidx_score_text, zsm_category, total_score_text;
  int color = 0;
  bool menu = false;
  bool operator==(const two_sheets&) const = default;
};

class replaced_sheet_test : public summary_sheet_test {
 protected:
  void SetUp() override {
    summary_sheet_test::SetUp();
    ini = app_dir() + "Korvanel.ini";
    settings = *read_file_bytes(ini);
    start = state();
  }

  // The two sheets in a row from the state of the start, the pass's sheet kept in memory or
  // written as it is made.
  two_sheets run(bool kept, void (*pass)(), const std::function<void()>& before,
                 const std::function<void()>& between) {
    state() = start;
    clear_text1();
    write_bytes(ini, settings);
    remove_file(state().paths.zsm_use);
    remove_file(logs + "cont_name.txt");
    before();
    {
      std::optional<replaced_sheet_scope> scope;
      if (kept) scope.emplace();
      pass();
      if (kept) {
        EXPECT_FALSE(file_exists(state().paths.zsm_use));
      }
      between();
      Make_zlo2_za2c_zsm2();
    }
    const auto& st = state();
    return {read_file_bytes(st.paths.zsm_use), text1(),
            st.counts.jidx_score_text,         st.category.zsm_category,
            st.counts.total_score_text,        text1_color(),
            ctl("zsm_Disp_za2c").enabled};
  }

  std::string ini, settings;
  program_state start;
};

// Kept in memory, the pass's sheet leaves all that writing it and writing over it left: the
// file, the red note (once, though both writes find the settings cannot give the tail), the score
// texts and the category with its blank pairs made one by each sheet.
TEST_F(replaced_sheet_test, AKeptSheetLeavesWhatTwoWritesLeave) {
  auto none = [] {};
  auto settings_gone = [this] { remove_file(ini); };
  auto settings_short = [this] { settings_lines({"[Korvanel.ini]", "version=3.09"}); };
  auto four_blanks = [] { state().category.zsm_category = "Single-op    14 MHz CW"; };
  struct row {
    const char* what;
    void (*pass)();
    std::function<void()> before, between;
  } rows[] = {
      {"CQWW", make_za2c_zsm_CQWW, none, none},
      {"CQWPX", make_za2c_zsm_CQWPX, none, none},
      {"WAEDC", make_za2c_zsm_WAEDC, none, none},
      {"general, four blanks", make_za2c_zsm, four_blanks, none},
      {"no settings file", make_za2c_zsm_CQWW, settings_gone, none},
      {"settings of two lines", make_za2c_zsm, settings_short, none},
      {"settings gone between the sheets", make_za2c_zsm_CQWW, none, settings_gone},
  };
  for (const auto& r : rows) {
    two_sheets written = run(false, r.pass, r.before, r.between);
    two_sheets kept = run(true, r.pass, r.before, r.between);
    EXPECT_EQ(kept, written) << r.what;
    EXPECT_EQ(kept.text1, written.text1) << r.what;
  }
  // The cases that show what is kept: the JIDX score text, the note once, the first sheet
  // left when the second cannot be made, the category collapsed twice.
  two_sheets cqww = run(true, make_za2c_zsm_CQWW, none, none);
  EXPECT_EQ(cqww.jidx_score_text, "14400 120-360-40");
  EXPECT_EQ(cqww.bytes->substr(0, 9), "contest\r\n");
  EXPECT_TRUE(cqww.menu);
  two_sheets unreadable = run(true, make_za2c_zsm_CQWW, settings_gone, none);
  EXPECT_FALSE(unreadable.bytes);
  const std::string note = "ｻﾏﾘｰ ﾌｧｲﾙを作成できません ： " + state().paths.zsm_use +
                           "\r\n名前と住所を取る設定ﾌｧｲﾙ " + ini + " を読み込めません。";
  EXPECT_EQ(unreadable.text1, note);
  two_sheets first_left = run(true, make_za2c_zsm_CQWW, none, settings_gone);
  ASSERT_TRUE(first_left.bytes);
  EXPECT_NE(first_left.bytes->find(SHEET_HEADER_CQWW), std::string::npos);
  EXPECT_TRUE(first_left.menu);
  EXPECT_EQ(run(true, make_za2c_zsm, four_blanks, none).zsm_category, "Single-op 14 MHz CW");
}

// The pass's sheet is written all the same when no sheet comes to replace it, and a sheet
// made after the scope is written at once: nothing is kept from one log for the next.
TEST_F(replaced_sheet_test, NothingKeptOutlivesItsLog) {
  auto& st = state();
  {
    replaced_sheet_scope scope;
    make_za2c_zsm_CQWW();
    EXPECT_FALSE(file_exists(st.paths.zsm_use));
  }
  ASSERT_TRUE(file_exists(st.paths.zsm_use));
  EXPECT_EQ(sheet().at(0), "");  // the ALL log's chosen contest: none
  EXPECT_TRUE(ctl("zsm_Disp_za2c").enabled);

  // The next log, in another folder: its first sheet left when its second cannot be made,
  // and the first log's sheet as the first log left it.
  const std::string first = st.paths.zsm_use;
  const auto first_bytes = read_file_bytes(first);
  const std::string other = folder("other");
  st.paths.zsm_use = other + "ja2xyz_za2c.zsm";
  st.counts.total_score = 7;
  {
    replaced_sheet_scope scope;
    make_za2c_zsm_CQWPX();
    remove_file(ini);
    Make_zlo2_za2c_zsm2();
  }
  EXPECT_EQ(read_file_bytes(first), first_bytes);
  auto second = lines_of(st.paths.zsm_use);
  ASSERT_GT(second.size(), 15u);
  EXPECT_EQ(second[14], "Total prefixes:     40");
  EXPECT_EQ(second[15], "Total score :           7");
  write_bytes(ini, settings);
  remove_file(st.paths.zsm_use);
  make_za2c_zsm();
  EXPECT_TRUE(file_exists(st.paths.zsm_use));
}

// With the debug trace on every sheet is written as it is made, so the trace lists each step.
TEST_F(replaced_sheet_test, WithTheTraceOnEverySheetIsWritten) {
  auto& st = state();
  st.debug.debug_flag = 1;
  start_trace();
  {
    replaced_sheet_scope scope;
    make_za2c_zsm_CQWW();
    EXPECT_TRUE(file_exists(st.paths.zsm_use));
    Make_zlo2_za2c_zsm2();
  }
  std::vector<std::string> steps;
  for (const auto& line : lines_of(trace_path())) {
    if (line.starts_with("Public Sub ")) steps.push_back(line);
  }
  const std::vector<std::string> want = {
      "Public Sub make_za2c_zsm_CQWW()", "Public Sub make_za2c_zsm_etc()",
      "Public Sub zsm_disp_chk()",       "Public Sub Make_zlo2_za2c_zsm2()",
      "Public Sub get_call_from_cfg()",  "Public Sub make_za2c_zsm_etc()",
      "Public Sub zsm_disp_chk()",
  };
  EXPECT_EQ(steps, want);
  close_trace();
  st.debug = {};
}

}  // namespace
}  // namespace kv
