#include <gtest/gtest.h>

#include <algorithm>

#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/step_log.h"
#include "app/text.h"
#include "app/vb_error.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// The road from the open menu to the start and quit buttons, on the main window's model.
class input_road : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    Main(app_dir());
    logs = folder("contest logs");
  }

  void open(const char* menu, const std::string& path) {
    services.open_answers.push_back(path);
    main_form().click(menu);
  }

  std::string zlog_summary() {
    return write_cp932(logs + "ja1abc.zsm", {"CQ World Wide DX Contest", "Call sign: JA1ABC",
                                             "Category: Single-op 28 MHz Ph",
                                             "Total score : 12345"});
  }

  std::string logs;
};

TEST_F(input_road, ZlogAllWithItsSummarySheet) {
  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  zlog_summary();
  open("mnuOpen_all", all);
  auto& st = state();
  EXPECT_EQ(st.input.in_type, "zlog_all");
  EXPECT_EQ(st.input.in_type_zsm, "zlog_all_zsm1");
  EXPECT_EQ(st.input.zsm_kind, "zlog_zsm");
  EXPECT_EQ(st.paths.zsm_use, logs + "ja1abc.zsm");
  EXPECT_EQ(st.paths.in_dir, logs);
  st.paths.disp_path_src = all;
  EXPECT_LE(ansi_len(main_form().ctl("lblIn").caption), 44);
  EXPECT_EQ(main_form().ctl("lblIn").color, 9);
  const std::string& shown = main_form().ctl("lblIn").caption;
  EXPECT_EQ(shown.substr(shown.size() - 10), "ja1abc.all");
  EXPECT_TRUE(main_form().ctl("kaishi").enabled);
  EXPECT_EQ(services.open_requests.back().title,
            "　" + st.settings.Set_in_dir + "　の ﾃｷｽﾄﾌｧｲﾙ ( ＊．ａｌｌ ) ファイルを  開く ....");
  EXPECT_EQ(services.open_requests.back().initial_dir, st.settings.Set_in_dir);
}

TEST_F(input_road, ZlogAllWithoutSummarySheet) {
  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  open("mnuOpen_all", all);
  auto& st = state();
  EXPECT_EQ(st.input.in_type_zsm, "zlog_all_zsm0");
  EXPECT_EQ(st.input.zsm_kind, "za2c_zsm");
  EXPECT_EQ(st.paths.zsm_use, logs + "ja1abc_za2c.zsm");
  EXPECT_EQ(st.paths.z2a_disp_all, logs + "ja1abc_z2a.all");
  EXPECT_TRUE(main_form().ctl("cmdReSelect").enabled);
  EXPECT_EQ(st.paths.cbr_by_call2, logs + "JA1ABC.cbr");
  EXPECT_EQ(st.paths.log_file, logs + "JA1ABC.log");
}

TEST_F(input_road, TextFilesThatAreNotCccLogsAreRefused) {
  struct row {
    std::string first_line;
    std::string message;
  } rows[] = {
      {"mon  day time  callsign",
       "Zlogw の txt 形式には未対応です\r\nZlogw の all 形式のﾌｧｲﾙにて実行して下さい。"},
      {"Some other text",
       "CCC の txt 形式ではありません。\r\n正しい CCC の txt 形式のﾌｧｲﾙにて実行して下さい。"},
      {"", "CCC の txt 形式ではありません。\r\n正しい CCC の txt 形式のﾌｧｲﾙにて実行して下さい。"},
  };
  for (const auto& r : rows) {
    std::string txt = logs + "ja1abc.TXT";
    if (r.first_line.empty()) {
      write_bytes(txt, "");
    } else {
      write_cp932(txt, {r.first_line, "..."});
    }
    open("mnuOpen_txt", txt);
    auto& f = main_form();
    EXPECT_EQ(f.ctl("Text1").text, r.message);
    EXPECT_EQ(f.ctl("Text1").color, 12);
    EXPECT_FALSE(f.ctl("kaishi").enabled);
    EXPECT_EQ(state().window.start_ng, 1);
  }
}

TEST_F(input_road, CccTextLogNamesItsContest) {
  std::string txt = write_cp932(logs + "ja1abc.txt", {"CCC TXT file for JIDX contest", "x"});
  open("mnuOpen_txt", txt);
  EXPECT_EQ(state().input.in_type, "ccc_txt");
  EXPECT_EQ(state().input.cont_name_ccc, "JIDX ");
  EXPECT_EQ(state().input.ccc_key, "JIDX ");
  EXPECT_EQ(state().paths.zsm_use, logs + "ja1abc_ct2c.zsm");
  EXPECT_EQ(main_form().ctl("lblGet_zsm3").caption, "Contest  ： JIDX ");
  auto& log = step_log();
  EXPECT_NE(std::find(log.begin(), log.end(), "ccc_jidx"), log.end());
}

TEST_F(input_road, OtherExtensionsAndCancelLeaveTheStartButtonOff) {
  std::string odd = write_cp932(logs + "ja1abc.adi", {"x"});
  open("mnuOpen_all", odd);
  auto& f = main_form();
  EXPECT_FALSE(f.ctl("kaishi").enabled);
  EXPECT_EQ(f.ctl("Text1").color, 12);
  EXPECT_NE(f.ctl("Text1").text.find("＊．all"), std::string::npos);

  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  open("mnuOpen_all", all);
  EXPECT_TRUE(f.ctl("kaishi").enabled);
  services.open_answers.push_back(std::nullopt);
  f.click("mnuOpen_all");
  EXPECT_FALSE(f.ctl("kaishi").enabled);
  EXPECT_EQ(state().paths.in_file, "");
}

TEST_F(input_road, CabrilloEntryArmsTheReverseConversion) {
  std::string dotted = folder("my.logs");
  std::string cbr = write_cp932(dotted + "x.cbr", {"START-OF-LOG: 3.0"});
  open("mnuOpen_cbr", cbr);
  auto& f = main_form();
  EXPECT_EQ(state().paths.cbr_file, dotted + "x_c2z.txt");
  EXPECT_EQ(state().input.in_mode, "cbr");
  EXPECT_EQ(f.ctl("lblIn").caption, cbr);
  EXPECT_TRUE(f.ctl("kaishi").enabled);
  EXPECT_EQ(f.ctl("Text1").color, 2);
  EXPECT_EQ(f.ctl("Text1").text, " ｚＬｏｇのｔｘｔ \r\n " + dotted + "x_c2z.txt\r\n を作成します");
  f.click("kaishi");
  EXPECT_TRUE(file_exists(dotted + "x_c2z.txt"));  // the start button ran the reverse conversion

  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  open("mnuOpen_all", all);
  EXPECT_EQ(state().input.in_mode, "");
}

TEST_F(input_road, RunCallsTheStepsInOrderAndMakesTheTwin) {
  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  zlog_summary();
  open("mnuOpen_all", all);
  auto& f = main_form();
  f.set_value("Check6", 1);
  f.set_value("Check3", 1);
  // The writer stands in for the real one: it writes the Cabrillo file and names it.
  step_hook() = [this](const std::string& step) {
    if (step == "zlog_all_zsm_print") {
      state().paths.cbr_file = write_cp932(logs + "JA1ABC.cbr", {"START-OF-LOG: 3.0", "END-OF-LOG:"});
    }
  };
  step_log().clear();
  f.click("kaishi");
  EXPECT_EQ(step_log(), (std::vector<std::string>{"zlog_all_zsm_print", "conv_J2U", "conv_eqsl",
                                                  "send_add", "check_Cabrillo_sub"}));
  EXPECT_EQ(f.ctl("lblShori").caption, "処理終了");
  EXPECT_EQ(f.ctl("lblShori").color, 9);
  EXPECT_TRUE(f.ctl("kaishi").enabled);
  EXPECT_EQ(bytes_of(logs + "JA1ABC.log"), bytes_of(logs + "JA1ABC.cbr"));
  EXPECT_EQ(state().work.work_text, "all");
  EXPECT_EQ(take_message_boxes(),
            (std::vector<std::string>{
                "msgbox exclamation \"　　提 出 前 の 注 意 事 項\" " +
                quote_text("作成された Cabrillo ファイルは必ずしも正確とは限りません！\r\n\r\n"
                           "Ｃａｂｒｉｌｌｏファイルを送付する前には必ず\r\n\r\n"
                           "作成されたファイル内容を良く確認して下さい。\r\n\r\n"
                           "各コンテストのホームページでのルールの再確認も重要です。\r\n\r\n")}));
}

TEST_F(input_road, RunWithoutAWrittenFileLeavesAnOlderOneAlone) {
  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  open("mnuOpen_all", all);
  std::string older = write_cp932(logs + "JA1ABC.cbr", {"START-OF-LOG: 3.0", "old run"});
  std::string before = bytes_of(older);
  state().paths.cbr_file = older;  // what an earlier run left
  auto& f = main_form();
  f.set_value("Check6", 1);
  step_log().clear();
  f.click("kaishi");
  EXPECT_EQ(bytes_of(older), before);
  auto& log = step_log();
  EXPECT_EQ(std::find(log.begin(), log.end(), "conv_J2U"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "check_Cabrillo_sub"), log.end());
  EXPECT_NE(f.ctl("lblShori").caption, "処理終了");
  EXPECT_EQ(f.ctl("Text1").color, 12);
  EXPECT_FALSE(file_exists(logs + "JA1ABC.log"));
}

TEST_F(input_road, JidxRunShowsTheNoticeUnlessSwitchedOff) {
  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  open("mnuOpen_all", all);
  state().input.cont_name = "JIDX-CW";
  step_hook() = [this](const std::string& step) {
    if (step == "zlog_all_za2c_print") {
      state().paths.cbr_file = write_cp932(logs + "JA1ABC.log", {"START-OF-LOG: 3.0"});
    }
  };
  main_form().click("kaishi");
  auto boxes = take_message_boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rfind("msgbox exclamation \"　　Ｊ Ｉ ＤＸ　時 の 注 意 事 項。\" "
                           "\"Ｊ Ｉ ＤＸコンテストの時には下記を良く確認して下さい。\\r\\n\\r\\n",
                           0),
            0u);
  EXPECT_TRUE(file_exists(logs + "JA1ABC.cbr"));  // a ".log" gets a ".cbr" twin
  state().settings.JIDX_no_Disp_flag = 1;
  main_form().click("kaishi");
  EXPECT_EQ(take_message_boxes().size(), 1u);
}

TEST_F(input_road, QuitCountsTheUse) {
  state().settings.exe_rec = "9";
  EXPECT_THROW(main_form().click("owari"), program_ended);
  EXPECT_EQ(take_message_boxes(),
            (std::vector<std::string>{
                "msgbox plain \"Korvanel\" \"たまには使用した感想などのレポート下さいね！\""}));
  EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini").find("exe_rec=10\r\n"), std::string::npos);
  EXPECT_TRUE(services.ended);
}

}  // namespace
}  // namespace kv
