/*
 * Tests the contest selection dialog: what its load preselects from a log's path, records or
 * header, and what OK then does to the main window and the later passes. Two table tests call the
 * path and power rules directly; the others open the dialog through the fixture, drive its
 * controls by name and read the results back from controls, files, the step log and the shared
 * program state. That state outlives a dialog, so the order of steps matters: a value meant for OK
 * is set after the load, and a dialog is unloaded or given another log before a fresh load is
 * expected.
 */
#include "dialogs/select_cont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/step_log.h"
#include "app/steps.h"
#include "platform/text_file.h"
#include "tests/dialogs/select_cont_fixture.h"

namespace kv {
namespace {

class select_cont_test : public testing::select_cont_fixture {};

// The rules are tried in order on a path already in upper case, and -1 means that none holds.
// ARIA.ALL holds "AR" but also "IA", so the first rule passes it by and it lands on row 4 with
// IARU. AR_10M.ALL would fit the 10m rule too, yet gives 0 because the "AR" rule comes first.
TEST(SelectContRules, PreselectionByTheUpperCasedPath) {
  struct row {
    const char* path;
    int position;
  } rows[] = {
      {"/LOGS/JA1ABC_ARRLDX.ALL", 0},
      // "AR" without "IA" wins over every later rule.
      {"/LOGS/AR_10M.ALL", 0},
      {"/LOGS/AR10.ALL", 0},
      {"/LOGS/ARRL10.ALL", 0},
      {"/LOGS/10M.ALL", 1},
      {"/LOGS/WPX.ALL", 2},
      {"/LOGS/CQWW.ALL", 3},
      {"/LOGS/IARU.ALL", 4},
      {"/LOGS/ARIA.ALL", 4},
      {"/LOGS/JIDX.ALL", 5},
      {"/LOGS/WAE.ALL", 6},
      {"/LOGS/IOTA.ALL", 7},
      // A folder counts as much as the file name.
      {"/CQWW/JA1ABC.ALL", 3},
      {"/LOGS/JA1ABC.ALL", -1},
  };
  for (const auto& r : rows) EXPECT_EQ(preselect_position(r.path), r.position) << r.path;
}

// The limits are inclusive: 5 is still QRP and 150 still LOW, while 5.5 and 151 fall into the next
// class. An empty power counts as QRP. A trailing W changes nothing, but a k must be honoured:
// "1k" read as plain 1 would give QRP instead of HIGH.
TEST(SelectContRules, ArrlDxPowerClass) {
  struct row {
    const char* power;
    int button;  // 0 HIGH, 1 LOW, 2 QRP
  } rows[] = {{"", 2}, {"5", 2}, {"5.5", 1}, {"150", 1}, {"151", 0}, {"1k", 0}, {"100W", 1}};
  for (const auto& r : rows) EXPECT_EQ(arrl_power_button(r.power), r.button) << r.power;
}

TEST_F(select_cont_test, LoadPreselectsFromTheLog) {
  struct row {
    const char* name;
    std::vector<testing::test_qso> qsos;
    int list_row;
    // Indexes into the Option2 and Option4 arrays. The rows show mode 1 for SSB, 2 for CW and 3
    // for RTY, and band 0 for ALL, 4 for 20M and 6 for 10M. The wpx log has contacts on 7 and 21,
    // two different bands, so it must give ALL.
    int mode_button, band_button;
    const char* CAT_MODE;
    const char* CAT_BAND;
  } rows[] = {
      {"ja1abc_cqww.all", {{"14", "CW"}, {"14", "CW"}}, 3, 2, 4, "CW", "20M"},
      {"wpx.all", {{"7", "SSB"}, {"21", "SSB"}}, 2, 1, 0, "SSB", "ALL"},
      {"ja1abc.all", {{"28", "RTY"}}, -1, 3, 6, "RTY", "10M"},
  };
  auto& in = state().input;
  for (const auto& r : rows) {
    // A marker no contest is called by: if no path rule holds, it must still be there after the
    // load, which shows that the load leaves an older choice alone.
    in.cont_sel = "earlier choice";
    std::string log = write_log(r.name, r.qsos);
    auto& d = open_dialog(log);
    EXPECT_EQ(d.caption, log);
    EXPECT_EQ(
        d.ctl("List1").items,
        (std::vector<std::string>{"ARRL International DX Contest", "ARRL 10m Contest",
                                  "CQ WPX Contest", "CQWW DX Contest", "IARU HF World Championship",
                                  "JIDX Contest", "WAEDC Contest", "IOTA Contest"}));
    EXPECT_EQ(in.contest_cfg_count, 8);
    EXPECT_EQ(d.ctl("List1").list_index, r.list_row) << r.name;
    // Row -1 cannot index the items, so the unmatched log is checked for what the load must not
    // touch.
    if (r.list_row >= 0) {
      EXPECT_EQ(in.cont_sel, d.ctl("List1").items[r.list_row]);
      EXPECT_EQ(in.cont_sel2, in.cont_sel);
      EXPECT_EQ(bytes_of(logs + "cont_name.txt"), in.cont_sel + "\r\n");
    } else {
      EXPECT_EQ(in.cont_sel, "earlier choice");
      EXPECT_FALSE(file_exists(logs + "cont_name.txt"));
    }
    EXPECT_EQ(d.ctl("Option2", r.mode_button).value, 1) << r.name;
    EXPECT_EQ(d.ctl("Option2", r.mode_button).color, 9);
    EXPECT_EQ(d.ctl("Option4", r.band_button).value, 1) << r.name;
    EXPECT_EQ(state().category.CAT_MODE, r.CAT_MODE);
    EXPECT_EQ(state().category.CAT_BAND, r.CAT_BAND);
    forms().unload(SELECT_CONT_FORM);
    // The last row expects no cont_name.txt, so the file written for the row before it has to go
    // first.
    remove_file(logs + "cont_name.txt");
  }
}

TEST_F(select_cont_test, LoadSetsTheNewWindowsChoices) {
  state().settings.IOTA_class = "12-HOURS";  // as a settings file may hold it
  auto& d = open_dialog(write_log("ja1abc.all", {{"14", "CW"}}));
  // A reference into the shared state, so it shows what the load stored. No control is clicked in
  // this test: the categories below are the load's own starting values.
  auto& c = state().category;
  EXPECT_EQ(d.ctl("lblMsg").caption,
            "ファイル名より推定出来る、Band , Mode \r\nｺﾝﾃｽﾄ名等を仮に選択・指定してあります。\r\n"
            "違えば変更・指定して下さい。");
  EXPECT_EQ(d.ctl("cmdDisp_in").tool_tip, state().paths.in_file + " の表示");
  // The first showing in a run starts the IOTA class from the dialog's own index.
  EXPECT_EQ(state().settings.IOTA_class, "24-HOURS");
  EXPECT_EQ(d.ctl("Option6", 0).value, 1);
  EXPECT_EQ(c.CAT_TRANSMITTER, "ONE");
  EXPECT_EQ(c.cat_part_tx, "ONE");
  EXPECT_EQ(c.CAT_STATION, "FIXED");
  EXPECT_EQ(c.CAT_OPERATOR, "SINGLE-OP");
  EXPECT_EQ(c.cat_sum, "Single-op");
  EXPECT_EQ(c.CAT_POWER, "LOW");
  EXPECT_EQ(c.tx_no_flag, 0);
  EXPECT_EQ(main_form().ctl("Option1", 1).value, 1);
  EXPECT_EQ(main_form().ctl("Option1", 1).color, 2);
  // No summary sheet of the logger's beside the log: nothing to take priority over.
  EXPECT_FALSE(d.ctl("Check1").enabled);
  EXPECT_EQ(d.ctl("Check1").value, 0);
  EXPECT_EQ(state().settings.select_cont_yusen, "0");
}

TEST_F(select_cont_test, LoadIsTracedUnderTheDialogsName) {
  std::string log = write_log("cqww.all", {{"14", "CW"}});
  state().debug.debug_flag = 1;
  start_trace();
  open_dialog(log);
  close_trace();
  auto lines = lines_of(trace_path());
  // Gives the position of the first equal line, or lines.end() when the trace has none.
  auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
  ASSERT_NE(at("Public Sub Form_Load()_select_cont"), lines.end());
  // Iterators into one vector compare by position, so this checks order. The test clicks nothing
  // itself: choosing row 3 for the cqww path runs the list's click handler inside the load, after
  // the load has traced its own name.
  EXPECT_LT(at("Public Sub Form_Load()_select_cont"), at("Private Sub List1_Click()"));
  EXPECT_NE(at("Public Sub All_Option_Check()"), lines.end());
}

TEST_F(select_cont_test, ShortOrLongContestList) {
  write_contest_list({"ARRL International DX Contest,ARRL-DX,x", "ARRL 10m Contest,ARRL-10,x"});
  auto& d = open_dialog(write_log("iota.all", {{"14", "CW"}}));
  // The IOTA rule points past the end of a two-record list: nothing is chosen.
  EXPECT_EQ(d.ctl("List1").list_index, -1);
  EXPECT_EQ(d.ctl("List1").items.size(), 2u);
  forms().unload(SELECT_CONT_FORM);

  std::vector<std::string> many;
  // Makes 52 records, two more than the list takes, so the message must name record 51 as the
  // first one left out and 2 as their number.
  for (int i = 1; i <= 52; ++i) many.push_back("Contest " + std::to_string(i) + ",C" + "," + "x");
  write_contest_list(many);
  auto& again = open_dialog(state().paths.in_file);
  EXPECT_EQ(again.ctl("List1").items.size(), 50u);
  EXPECT_NE(
      again.ctl("lblMsg").caption.find("contest_name.cfg の 51 件目以降 2 件は一覧にありません。"),
      std::string::npos);
  forms().unload(SELECT_CONT_FORM);

  // The list as the file is now, at every load.
  many.resize(50);
  // Exactly 50 records is the edge case: the list is full, but nothing is left out and the message
  // must not appear.
  write_contest_list(many);
  auto& third = open_dialog(state().paths.in_file);
  EXPECT_EQ(third.ctl("List1").items.size(), 50u);
  EXPECT_EQ(third.ctl("lblMsg").caption.find("件目以降"), std::string::npos);
}

TEST_F(select_cont_test, BinaryLogPreselectsFromItsHeader) {
  auto& in = state().input;
  // The contest, mode and band are put into the state by hand, as if the header had been read. The
  // path ja1abc.zlo fits no contest rule, so row 5 can come only from this name.
  in.zlo_contest = "JIDX Contest";
  in.zlo_mode = 3;
  state().category.mode_idx = 3;  // what the binary log's scanner found
  in.zlo_band = 4;
  std::string zlo = logs + "ja1abc.zlo";
  write_cp932(logs + "ja1abc.zsm", {"summary"});
  // An empty setting stands for no earlier choice, which lets the default tick show.
  state().settings.select_cont_yusen.clear();
  auto& d = open_dialog(zlo, "zlog_zlo");
  EXPECT_EQ(d.ctl("List1").list_index, 5);
  EXPECT_EQ(in.cont_sel, "JIDX Contest");
  // RTTY is no class of the header's mode buttons; the mode check selects it from mode_idx.
  EXPECT_EQ(d.ctl("Option2", 3).value, 1);
  EXPECT_EQ(d.ctl("Option4", 4).value, 1);
  EXPECT_EQ(state().category.sel_band, "20M");
  // With the logger's summary sheet the priority box is open, ticked by default.
  EXPECT_TRUE(d.ctl("Check1").enabled);
  EXPECT_EQ(d.ctl("Check1").value, 1);
  EXPECT_EQ(d.ctl("Check1").color, 4);
  EXPECT_EQ(state().settings.select_cont_yusen, "1");
  // Clicking a ticked box unticks it, and the colour and the stored setting must follow at once.
  d.click("Check1");
  EXPECT_EQ(d.ctl("Check1").color, 0);
  EXPECT_EQ(state().settings.select_cont_yusen, "0");
  d.click("cmdDisp_in");  // only a text log can be shown
  EXPECT_TRUE(testing::select_cont_fixture::noted({"show_frmDisp2"}).empty());
  forms().unload(SELECT_CONT_FORM);

  in.zlo_contest = "Unknown Contest";
  EXPECT_EQ(open_dialog(zlo, "zlog_zlo").ctl("List1").list_index, -1);
}

TEST_F(select_cont_test, ArrlDxTakesThePowerClassFromTheLog) {
  // The third value of a contact is its power. 1K is both the later and the higher of the two, and
  // it takes the class to HIGH, where 100 alone would give LOW.
  auto& d = open_dialog(write_log("arrldx.all", {{"14", "CW", "100"}, {"21", "CW", "1K"}}));
  // The power checks below mean something only if the path chose this contest, so the test stops
  // here otherwise.
  ASSERT_EQ(state().input.cont_sel, "ARRL International DX Contest");
  auto& m = main_form();
  EXPECT_EQ(state().input.power_str, "1K");
  EXPECT_EQ(d.ctl("Option1", 0).value, 1);
  EXPECT_EQ(m.ctl("Option1", 0).value, 1);
  EXPECT_EQ(d.ctl("lblPower").caption, "1K");
  EXPECT_EQ(m.ctl("lblPower").caption, "PWR: 1K");
  EXPECT_EQ(state().category.CAT_POWER, "HIGH");
  // The main window's handler stored the choice in the settings file.
  EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini").find("power_sel=0\r\n"), std::string::npos);
}

TEST_F(select_cont_test, ListClickNotesJidxAndOpensTheIotaClasses) {
  auto& d = open_dialog(write_log("ja1abc.all", {{"14", "CW"}}));
  auto& m = main_form();
  d.set_list_index("List1", -1, 5);
  EXPECT_EQ(d.ctl("Label2").caption,
            "JIDX : High Power(出力100wを超える局),Low Power(出力100w以下の局)");
  EXPECT_EQ(m.ctl("Text1").color, 2);
  EXPECT_EQ(m.ctl("Text1").text,
            "ｺﾝﾃｽﾄ 名 ： JIDX Contest\r\n"
            "               High Power(出力100wを超える局),\r\n"
            "               Low Power(出力100w以下の局)");
  EXPECT_FALSE(d.ctl("Frame4").enabled);

  // Differs on purpose from the row clicked next: the main window's label must show this kept
  // name, while cont_name.txt gets the clicked one.
  state().window.cont_sel_keep = "CQ WPX Contest";
  d.set_list_index("List1", -1, 7);
  EXPECT_EQ(d.ctl("Label2").caption, "");
  EXPECT_EQ(m.ctl("lblGet_zsm3").caption, "Contest  ： CQ WPX Contest");
  EXPECT_EQ(bytes_of(logs + "cont_name.txt"), "IOTA Contest\r\n");
  EXPECT_TRUE(d.ctl("Frame4").enabled);
  EXPECT_TRUE(d.ctl("Option5", 0).enabled);
  EXPECT_TRUE(d.ctl("Option5", 1).enabled);
  EXPECT_FALSE(d.ctl("Option5", 2).enabled);

  // Leaving the IOTA row must close the class buttons again, not just open them on entry.
  d.set_list_index("List1", -1, 3);
  EXPECT_FALSE(d.ctl("Frame4").enabled);
  EXPECT_FALSE(d.ctl("Option5", 1).enabled);
}

TEST_F(select_cont_test, ContNameThatCannotBeWrittenIsReported) {
  auto& d = open_dialog(write_log("ja1abc.all", {{"14", "CW"}}));
  // This folder is not created, so the write done by the next list click fails. The click must
  // still return and report it in the main window.
  state().paths.current_dir = logs + "gone/";
  d.set_list_index("List1", -1, 3);
  auto& t = main_form().ctl("Text1");
  EXPECT_EQ(t.color, 12);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check:
  // the text may go on after the first line.
  EXPECT_EQ(t.text.rfind("ﾌｧｲﾙに書き込めません ： " + logs + "gone/cont_name.txt\r\n", 0), 0u);
  EXPECT_FALSE(file_exists(logs + "gone/cont_name.txt"));
}

TEST_F(select_cont_test, ViewerButtonShowsTheTextLog) {
  std::string log = write_log("ja1abc.all", {{"14", "CW"}});
  open_dialog(log).click("cmdDisp_in");
  EXPECT_EQ(state().window.disp_file, log);
  form* viewer = forms().find("frmDisp2");
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->shown);
}

TEST_F(select_cont_test, AnOpenDialogIsLoadedAgainForAnotherLog) {
  std::string first = write_log("ja1abc.all", {{"14", "CW"}});
  open_dialog(first).set_list_index("List1", -1, 2);
  // A new load would give -1, since ja1abc fits no rule. The row 2 set by hand is still there,
  // which proves that the window was kept.
  show_select_cont();  // the re-select button with the same log: the same window
  EXPECT_EQ(dialog().ctl("List1").list_index, 2);
  std::string second = write_log("cqww.all", {{"7", "SSB"}});
  auto& d = open_dialog(second);
  EXPECT_EQ(d.caption, second);
  EXPECT_EQ(d.ctl("List1").list_index, 3);
}

// The passes of the chosen contest, as OK runs them.
const std::vector<std::string> PASSES = {
    "zlog_all_za2c_print_iota_Make_zsm_2", "zlog_all_za2c_print_iota_Make_zsm_1",
    "set_category_za2c_zsm", "Make_zlo2_za2c_zsm1_WAEDC", "Make_zlo2_za2c_zsm1"};

TEST_F(select_cont_test, OkRunsThePassesOfTheContest) {
  struct row {
    const char* in_type;
    int list_row;
    const char* cont_name;  // as the preparation or an earlier log left it
    // The expected steps in order, repeats included: set_category_za2c_zsm runs twice for most
    // zlog_all rows but once for IOTA, row 7.
    std::vector<std::string> passes;
  } rows[] = {
      {"zlog_all",
       3,
       "",
       {"zlog_all_za2c_print_iota_Make_zsm_2", "set_category_za2c_zsm", "set_category_za2c_zsm",
        "Make_zlo2_za2c_zsm1"}},
      {"zlog_all",
       6,
       "",
       {"zlog_all_za2c_print_iota_Make_zsm_2", "set_category_za2c_zsm", "set_category_za2c_zsm",
        "Make_zlo2_za2c_zsm1_WAEDC", "Make_zlo2_za2c_zsm1"}},
      {"zlog_all",
       7,
       "",
       {"zlog_all_za2c_print_iota_Make_zsm_2", "set_category_za2c_zsm",
        "zlog_all_za2c_print_iota_Make_zsm_1"}},
      {"zlog_all",
       1,
       "",
       {"zlog_all_za2c_print_iota_Make_zsm_2", "set_category_za2c_zsm", "set_category_za2c_zsm",
        "Make_zlo2_za2c_zsm1"}},
      // A contest id an earlier log or OK left never decides: the contest chosen now counts.
      {"zlog_all",
       1,
       "JIDX-CW",
       {"zlog_all_za2c_print_iota_Make_zsm_2", "set_category_za2c_zsm", "set_category_za2c_zsm",
        "Make_zlo2_za2c_zsm1"}},
      {"zlog_all",
       0,
       "WAEDC",
       {"zlog_all_za2c_print_iota_Make_zsm_2", "set_category_za2c_zsm", "set_category_za2c_zsm",
        "Make_zlo2_za2c_zsm1"}},
      {"zlog_zlo", 3, "CQWW DX Contest", {"set_category_za2c_zsm", "Make_zlo2_za2c_zsm1"}},
      {"zlog_zlo",
       6,
       "",
       {"set_category_za2c_zsm", "Make_zlo2_za2c_zsm1_WAEDC", "Make_zlo2_za2c_zsm1"}},
      {"zlog_zlo", 2, "CQ-WPX", {}},
  };
  std::string log = write_log("ja1abc.all", {{"14", "CW"}});
  for (const auto& r : rows) {
    auto& d = open_dialog(log, r.in_type);
    d.set_list_index("List1", -1, r.list_row);
    // Set after the list click, so that this is the value OK finds.
    state().input.cont_name = r.cont_name;
    // A marker value: OK must replace it for zlog_all and leave it as it is for zlog_zlo.
    state().input.zsm_kind = "zz2c_zsm";
    // Drops the steps noted by the load and the list click, so that the comparison sees just those
    // of OK.
    step_log().clear();
    d.click("cmdOK");
    EXPECT_EQ(noted(PASSES), r.passes) << r.in_type << " " << r.list_row << " " << r.cont_name;
    EXPECT_EQ(state().input.zsm_kind,
              std::string(r.in_type) == "zlog_all" ? "za2c_zsm" : "zz2c_zsm");
    EXPECT_EQ(forms().find(SELECT_CONT_FORM), nullptr);
  }
  EXPECT_EQ(state().paths.z2a_file, log);
}

TEST_F(select_cont_test, OkSetsTheMainWindow) {
  std::string log = write_log("ja1abc.all", {{"14", "CW"}});
  // The priority box depends on a summary sheet beside the log, so this file is needed for the
  // category line to be made.
  write_cp932(logs + "ja1abc.zsm", {"summary"});
  state().settings.select_cont_yusen = "1";
  // The label built from this shows "25": the trailing letter is dropped.
  state().settings.JIDX_No = "25T";
  auto& d = open_dialog(log);
  d.set_list_index("List1", -1, 5);
  d.click("Option3", 4);
  d.click("Option4", 4);
  // The counting pass stands in: it leaves the score and the contest id.
  step_hook() = [](const std::string& step) {
    if (step == "Make_zlo2_za2c_zsm1") {
      state().counts.total_score = 123456;
      state().input.cont_name = "JIDX-CW";
    }
  };
  auto& m = main_form();
  // Both buttons are disabled first, so finding them enabled later proves that OK did it.
  m.ctl("cmdReSelect").enabled = false;
  m.ctl("cmdRe_write_zlog_zsm").enabled = false;
  d.click("cmdOK");
  // Each part has its own source: MULTI-TWO from Option3 button 4, 20M from Option4 button 4, LOW
  // from the load's default and CW from the log's contact.
  EXPECT_EQ(state().category.cat_line, "MULTI-TWO 20M LOW CW");
  EXPECT_EQ(m.ctl("Label3").caption, "CATEGORY: MULTI-TWO 20M LOW CW");
  EXPECT_EQ(m.ctl("Label4").caption, "設定優先");
  EXPECT_EQ(m.ctl("lblGet_zsm2").caption, "total_score ： 123456");
  EXPECT_EQ(m.ctl("lblPower").caption, "県No 25");
  EXPECT_TRUE(m.ctl("cmdReSelect").enabled);
  EXPECT_TRUE(m.ctl("cmdRe_write_zlog_zsm").enabled);
  EXPECT_EQ(forms().find(SELECT_CONT_FORM), nullptr);

  // Without priority the category line goes, and so do its labels.
  auto& again = open_dialog(log);
  again.click("Check1");
  // With this prompt for an input file in lblIn, OK must end with cmdReSelect disabled, although
  // the first OK left it enabled.
  m.ctl("lblIn").caption = "ﾒﾆｭｰより入力ﾌｧｲﾙを指定して下さい";
  again.click("cmdOK");
  EXPECT_EQ(state().category.cat_line, "");
  EXPECT_EQ(m.ctl("Label3").caption, "");
  EXPECT_EQ(m.ctl("Label4").caption, "");
  EXPECT_FALSE(m.ctl("cmdReSelect").enabled);
}

TEST_F(select_cont_test, OkOpensTheOverlayDialogForAWpxContestText) {
  std::string zlo = logs + "ja1abc.zlo";
  auto& d = open_dialog(zlo, "zlog_zlo");
  state().input.cont_name = "CQ WPX Contest";
  d.click("cmdOK");
  EXPECT_EQ(state().window.overlay_caller, "select_cont");
  // Either sign is enough: the step noted in the log or the form itself loaded.
  EXPECT_TRUE(!noted({"show_frmOVERLAY"}).empty() || forms().find("frmOVERLAY"));

  // The counting pass's contest id "CQ-WPX" is no "CQ WPX": no overlay dialog.
  state().window.overlay_caller.clear();
  // Without clearing the log, the step noted by the first half would make the check for no overlay
  // fail.
  step_log().clear();
  auto& again = open_dialog(zlo, "zlog_zlo");
  state().input.cont_name = "CQ-WPX";
  again.click("cmdOK");
  EXPECT_EQ(state().window.overlay_caller, "");
  EXPECT_TRUE(noted({"show_frmOVERLAY"}).empty());
}

}  // namespace
}  // namespace kv
