/*
 * Follows a log through the main window as the operator would: a file is chosen in the open menu,
 * its type and companion names are worked out, and the start button converts it. Each step leaves
 * its result in state(), where the next one finds it, so the tests check both that state and the
 * window's captions, colours and enabled buttons. File dialogs are answered from a queue and
 * message boxes are recorded, so no test waits for input. The last test covers the quit button.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/step_log.h"
#include "app/text.h"
#include "app/vb_error.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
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
    // Main needs the reference files and the settings on disk, so both are written before it. The
    // complete settings give the call sign JA1ABC that the output names are built from.
    Main(app_dir());
    logs = folder("contest logs");
  }

  void open(const char* menu, const std::string& path) {
    // The click asks for the file at once, so the answer must already be in the queue.
    services.open_answers.push_back(path);
    main_form().click(menu);
  }

  // A zLog ALL log of three QSOs on 14 MHz with its summary sheet.
  std::string cq_ww_log(const std::string& contest, const std::string& category) {
    // The sheet shares the log's folder and stem, which is how the open step finds it. Its first
    // line names the contest.
    write_cp932(logs + "ja1abc.zsm",
                {contest, "Call sign: JA1ABC", "Category: " + category, "Total score : 1200"});
    auto qso = [](const char* time, const char* call, const char* rcvd) {
      all_qso q;
      q.date = "2016/11/26";
      q.time = time;
      q.call = call;
      q.rst_sent = "599";
      q.sent_exch = "25";
      q.rst_rcvd = "599";
      q.rcvd_exch = rcvd;
      q.multi1 = rcvd;
      q.new_multi1 = true;
      // new_multi2 stays false, so the writer puts its own mark in this column whatever is set
      // here.
      q.multi2 = "-";
      q.band = "14";
      q.mode = "CW";
      q.points = "3";
      return zlog_all_line(q);
    };
    return write_cp932(logs + "ja1abc.all",
                       {zlog_all_header(), qso("00:01", "K1AR", "05"), qso("00:03", "DL1ABC", "14"),
                        qso("23:59", "VK2ABC", "30")});
  }

  std::string zlog_summary() {
    return write_cp932(logs + "ja1abc.zsm",
                       {"CQ World Wide DX Contest", "Call sign: JA1ABC",
                        "Category: Single-op 28 MHz Ph", "Total score : 12345"});
  }

  std::string logs;
};

TEST_F(input_road, ZlogAllWithItsSummarySheet) {
  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  // Written before the log is opened, because the open step looks for the sheet and sets
  // in_type_zsm from what it finds.
  zlog_summary();
  open("mnuOpen_all", all);
  auto& st = state();
  EXPECT_EQ(st.input.in_type, "zlog_all");
  EXPECT_EQ(st.input.in_type_zsm, "zlog_all_zsm1");
  EXPECT_EQ(st.input.zsm_kind, "zlog_zsm");
  EXPECT_EQ(st.paths.zsm_use, logs + "ja1abc.zsm");
  EXPECT_EQ(st.paths.in_dir, logs);
  st.paths.disp_path_src = all;
  // A long path is shortened to 44 bytes for the label, and the file name at its end must survive;
  // "ja1abc.all" is the 10 characters compared below.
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
  // Without a sheet the run uses a name of its own, the log's stem with "_za2c.zsm".
  EXPECT_EQ(st.input.zsm_kind, "za2c_zsm");
  EXPECT_EQ(st.paths.zsm_use, logs + "ja1abc_za2c.zsm");
  EXPECT_EQ(st.paths.z2a_disp_all, logs + "ja1abc_z2a.all");
  EXPECT_TRUE(main_form().ctl("cmdReSelect").enabled);
  // The Cabrillo and log names come from the call sign in the settings, hence the capitals, and
  // not from the name of the opened file.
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
    // The capitals show that the extension is accepted in either case, so a refusal here comes
    // from the first line.
    std::string txt = logs + "ja1abc.TXT";
    if (r.first_line.empty()) {
      // A file of no bytes has no first line at all and must be refused like a foreign text, not
      // fail.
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
  // A contest no reader knows: the header's text is all there is.
  std::string other = write_cp932(logs + "other.txt", {"CCC TXT file for FOO contest"});
  open("mnuOpen_txt", other);
  EXPECT_EQ(state().input.in_type, "ccc_txt");
  // The name is the text between "for " and "contest", and the blank after it is kept.
  EXPECT_EQ(state().input.cont_name_ccc, "FOO ");
  EXPECT_EQ(state().input.ccc_key, "FOO ");
  EXPECT_EQ(main_form().ctl("lblGet_zsm3").caption, "Contest  ： FOO ");

  std::string txt = write_cp932(logs + "ja1abc.txt", {"CCC TXT file for JIDX contest"});
  open("mnuOpen_txt", txt);
  EXPECT_EQ(state().input.ccc_key, "JIDX ");
  // The summary name for this type of log ends in "_ct2c.zsm", so it differs from the one made for
  // an ALL log.
  EXPECT_EQ(state().paths.zsm_use, logs + "ja1abc_ct2c.zsm");
  // The JIDX reader ran: it wrote the QSO list in the log's folder.
  EXPECT_TRUE(file_exists(logs + "in_name.000"));
}

TEST_F(input_road, OtherExtensionsAndCancelLeaveTheStartButtonOff) {
  // The ending does not belong to the chosen menu, so the file is refused by its name and the
  // message tells which ending is wanted.
  std::string odd = write_cp932(logs + "ja1abc.adi", {"x"});
  open("mnuOpen_all", odd);
  auto& f = main_form();
  EXPECT_FALSE(f.ctl("kaishi").enabled);
  EXPECT_EQ(f.ctl("Text1").color, 12);
  EXPECT_NE(f.ctl("Text1").text.find("＊．all"), std::string::npos);

  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  // A good log first switches the button on; only then can the cancelled dialog show that it
  // switches it off.
  open("mnuOpen_all", all);
  EXPECT_TRUE(f.ctl("kaishi").enabled);
  // An empty answer stands for a cancelled dialog. It also clears the input file, so the log
  // opened before cannot be run by mistake.
  services.open_answers.push_back(std::nullopt);
  f.click("mnuOpen_all");
  EXPECT_FALSE(f.ctl("kaishi").enabled);
  EXPECT_EQ(state().paths.in_file, "");
}

TEST_F(input_road, CabrilloEntryArmsTheReverseConversion) {
  // The dot in the folder name must not be taken for the one that ends the file's stem.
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
  // Opening an ALL log must clear the "cbr" mode, or the start button would run the reverse
  // conversion again.
  open("mnuOpen_all", all);
  EXPECT_EQ(state().input.in_mode, "");
}

TEST_F(input_road, RunWritesTheCabrilloFileAndItsCompanions) {
  std::string all = cq_ww_log("CQWW DX Contest", "Single-op 14 MHz CW");
  open("mnuOpen_all", all);
  auto& f = main_form();
  f.set_value("Check6", 1);
  f.set_value("Check3", 1);
  f.click("kaishi");
  EXPECT_EQ(f.ctl("lblShori").caption, "処理終了");
  EXPECT_EQ(f.ctl("lblShori").color, 9);
  EXPECT_TRUE(f.ctl("kaishi").enabled);
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.cbr");
  // The .log file is a copy of the finished Cabrillo file, so it holds the shifted times too.
  EXPECT_EQ(bytes_of(logs + "JA1ABC.log"), bytes_of(logs + "JA1ABC.cbr"));
  EXPECT_EQ(state().work.work_text, "all");
  // 00:01 JST on the 26th is 15:01 UTC on the 25th, shifted once.
  std::string cbr = bytes_of(logs + "JA1ABC.cbr");
  EXPECT_NE(cbr.find("2016-11-25 1501"), std::string::npos) << cbr;
  // The local time must be gone: the shift replaces the time in the line and adds no second line.
  EXPECT_EQ(cbr.find("2016-11-26 0001"), std::string::npos);
  EXPECT_TRUE(file_exists(logs + "JA1ABC.adi"));
  EXPECT_EQ(take_message_boxes(),
            (std::vector<std::string>{
                "msgbox exclamation \"　　提 出 前 の 注 意 事 項\" " +
                quote_text("作成された Cabrillo ファイルは必ずしも正確とは限りません！\r\n\r\n"
                           "Ｃａｂｒｉｌｌｏファイルを送付する前には必ず\r\n\r\n"
                           "作成されたファイル内容を良く確認して下さい。\r\n\r\n"
                           "各コンテストのホームページでのルールの再確認も重要です。\r\n\r\n")}));
}

// The run has to know whether it wrote a file itself. That cbr_file names an existing file is not
// enough, since an earlier run may have left both the path and the file.
TEST_F(input_road, RunWithoutAWrittenFileLeavesAnOlderOneAlone) {
  std::string all = cq_ww_log("CQWW DX Contest", "Single-op 14 MHz CW");
  open("mnuOpen_all", all);
  std::string older = write_cp932(logs + "JA1ABC.cbr",
                                  {"START-OF-LOG: 3.0", "QSO: 14000 CW 2016-11-26 0001 JA1ABC"});
  std::string before = bytes_of(older);
  state().paths.cbr_file = older;    // what an earlier run left
  state().input.zsm_kind = "other";  // an input no writer takes
  auto& f = main_form();
  // With the box ticked, the older file's 0001 would be shifted if the run took that file for its
  // own.
  f.set_value("Check6", 1);
  f.click("kaishi");
  EXPECT_EQ(bytes_of(older), before);  // never shifted a second time
  EXPECT_NE(f.ctl("lblShori").caption, "処理終了");
  EXPECT_EQ(f.ctl("Text1").color, 12);
  EXPECT_NE(f.ctl("Text1").text.find("Cabrillo ファイルは作成されませんでした。"),
            std::string::npos);
  EXPECT_FALSE(file_exists(logs + "JA1ABC.log"));
  // The advice about sending the log belongs to a finished run and must not appear here.
  EXPECT_TRUE(take_message_boxes().empty());
}

TEST_F(input_road, WritersReasonStaysWhenNothingIsWritten) {
  std::string all = cq_ww_log("CQWW DX Contest", "Single-op 14 MHz CW");
  open("mnuOpen_all", all);
  state().settings.my_call14 = std::string(14, ' ');  // no call sign to name the file after
  main_form().click("kaishi");
  const std::string& text = main_form().ctl("Text1").text;
  // The writer's reason has to open the text, and the general message follows it. An rfind from
  // position 0 that gives 0 means "starts with".
  EXPECT_EQ(text.rfind("コールサイン (CALLSIGN) が設定されていません。", 0), 0u) << text;
  EXPECT_NE(text.find("Cabrillo ファイルは作成されませんでした。"), std::string::npos);
  // A blank call sign would leave a file named only ".cbr" in the log's folder.
  EXPECT_FALSE(file_exists(logs + ".cbr"));
}

TEST_F(input_road, JidxRunShowsTheNoticeUnlessSwitchedOff) {
  std::string all = cq_ww_log("JIDX Contest", "Single-op 7 MHz CW");
  open("mnuOpen_all", all);
  forms().unload("select_cont");
  main_form().click("kaishi");
  auto boxes = take_message_boxes();
  // The contest's own notice comes first and the general one for each finished run second. With
  // JIDX_no_Disp_flag at 1 only the general one is left.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rfind("msgbox exclamation \"　　Ｊ Ｉ ＤＸ　時 の 注 意 事 項。\" "
                           "\"Ｊ Ｉ ＤＸコンテストの時には下記を良く確認して下さい。\\r\\n\\r\\n",
                           0),
            0u)
      << boxes[0];
  state().settings.JIDX_no_Disp_flag = 1;
  main_form().click("kaishi");
  EXPECT_EQ(take_message_boxes().size(), 1u);
}

TEST_F(input_road, QuitCountsTheUse) {
  state().settings.exe_rec = "9";
  // Quitting leaves through the program_ended exception, so the new count must be on disk before
  // it is thrown.
  EXPECT_THROW(main_form().click("owari"), program_ended);
  EXPECT_EQ(take_message_boxes(),
            (std::vector<std::string>{
                "msgbox plain \"Korvanel\" \"たまには使用した感想などのレポート下さいね！\""}));
  // The count is held as text but raised as a number: "9" becomes 10.
  EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini").find("exe_rec=10\r\n"), std::string::npos);
  EXPECT_TRUE(services.ended);
}

}  // namespace
}  // namespace kv
