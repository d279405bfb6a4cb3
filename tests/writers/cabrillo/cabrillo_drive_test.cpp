/*
 * Runs the program as an operator would, through a script of clicks and answers, and checks both
 * the text the main window shows and the files left beside the log. Each test writes its logs to
 * disk, hands one script to run_drive_script and then works only from the captured output and the
 * written bytes. The first test takes a log with a summary sheet and compares the Cabrillo file
 * with a golden file. The second puts two logs through one run, so that a setting or message
 * carried over from the first would show up in the second.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// A zLog ALL log with its logger's summary sheet, chosen and converted through the main window.
class cabrillo_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
  }

  // The received exchange doubles as a new first multiplier, and "-" stands for no second one.
  // Callers that need another multiplier pattern overwrite these fields afterwards.
  static all_qso qso(const char* time, const char* call, const char* rcvd, const char* band) {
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
    q.multi2 = "-";
    q.band = band;
    q.mode = "CW";
    q.points = "3";
    return q;
  }

  std::string logs;
};

TEST_F(cabrillo_drive, AllLogWithItsSummarySheet) {
  // The sheet shares the log's folder and base name. With it there the script goes straight from
  // opening the log to the start button, with no select_cont steps as in the test below.
  write_cp932(logs + "ja1abc.zsm", {"CQWW DX Contest", "Call sign: JA1ABC",
                                    "Category: Single-op 14 MHz CW", "Total score : 1200"});
  std::string all = write_cp932(logs + "ja1abc.all",
                                {zlog_all_header(), zlog_all_line(qso("00:01", "K1AR", "05", "14")),
                                 zlog_all_line(qso("00:03", "DL1ABC", "14", "14")),
                                 zlog_all_line(qso("23:59", "VK2ABC", "30", "14"))});
  std::ostringstream out, err;
  // The answer for the open dialog has to stand before the click that asks for it. The two show
  // commands come after kaishi, so they report the captions of the finished run.
  int status = testing::run_drive_script(app_dir(),
                                         "answer open " + quote_text(all) +
                                             "\nclick main_form mnuOpen_all\n"
                                             "click main_form kaishi\n"
                                             "show main_form lblShori\n"
                                             "show main_form mnu_mc\n",
                                         out, err);
  ASSERT_EQ(status, 0) << err.str() << out.str();
  EXPECT_NE(out.str().find("main_form.lblShori caption=\"処理終了\""), std::string::npos)
      << out.str();
  // The output is named in upper case, JA1ABC, although the log is ja1abc.all; the file reads
  // below depend on that spelling where file names are case sensitive.
  EXPECT_NE(out.str().find("main_form.mnu_mc caption=\"JA1ABC.cbr\""), std::string::npos)
      << out.str();

  const std::string golden =
      std::string(KORVANEL_SOURCE_DIR) + "/tests/golden/writers/cabrillo/drive_cq_ww_summary.cbr";
  const std::string written = bytes_of(logs + "JA1ABC.cbr");
  // Any value of the variable, even an empty one, rewrites the golden file before it is read back,
  // so such a run compares the output with itself. Read the new file through before keeping it.
  if (std::getenv("KORVANEL_WRITE_GOLDEN")) write_file_atomic(golden, written);
  auto want = read_file_bytes(golden);
  ASSERT_TRUE(want);
  EXPECT_EQ(written, *want);
  // The driver's twin has the same lines.
  EXPECT_EQ(bytes_of(logs + "JA1ABC.log"), written);
}

// An operator's sitting with the memo frequency box ticked: a CQ WW log without a summary
// sheet whose 7 MHz memos are "(7.025)", "(ﾒﾓ)", "(7025)" and "(14025)". Only "(7025)" is a
// frequency; the others keep 7000 kHz in the Cabrillo file, the count and the ADIF, and each
// is named. Then a second log with the box unticked: no memo is read, nothing is told.
TEST_F(cabrillo_drive, MemoFrequenciesOfOneLogThenAnotherWithoutThem) {
  // A multiplier argument starting with '-' also clears its "new" flag: "5" and "K" give two new
  // multipliers, "-" and "-" give none. The received exchange stays "05" whatever the multipliers
  // are.
  auto line = [](const char* time, const char* call, const char* m1, const char* m2,
                 const char* band, const char* memo) {
    all_qso q = qso(time, call, "05", band);
    q.date = "2026/11/28";
    q.multi1 = m1;
    q.new_multi1 = m1[0] != '-';
    q.multi2 = m2;
    q.new_multi2 = m2[0] != '-';
    q.memo = memo;
    return zlog_all_line(q);
  };
  // Both logs yield a file named JA1ABC.cbr, so each needs a folder of its own for the two results
  // to be compared at the end.
  const std::string a = folder("a"), b = folder("b");
  const std::string first = write_cp932(
      a + "ja1abc.all", {zlog_all_header(), line("10:00", "K1ABC", "5", "K", "7", "(7.025)"),
                         line("10:01", "K2ABC", "-", "-", "7", "(ﾒﾓ)"),
                         line("10:02", "K3ABC", "-", "-", "7", "(7025)"),
                         line("10:03", "K4ABC", "-", "-", "7", "(14025)")});
  const std::string second = write_cp932(
      b + "ja1abc.all", {zlog_all_header(), line("11:00", "K5ABC", "5", "K", "7", "(7025)"),
                         line("11:01", "K6ABC", "-", "-", "7", "(14025)"),
                         line("11:02", "K7ABC", "5", "K", "14", "(ﾒﾓ)")});
  // Row 3 of List1 is the CQ WW contest. Text1 is shown twice for each log, once after the dialog
  // closes and once after the run, so told[0] and told[1] belong to the first log, told[2] and
  // told[3] to the second.
  const std::string choose =
      "click main_form mnuOpen_all\nclick select_cont List1 3\n"
      "click select_cont cmdOK\nshow main_form Text1\n"
      "click main_form kaishi\nshow main_form Text1\n";
  std::ostringstream out, err;
  // Check4 is the memo box: 1 for the first log, 0 before the second is opened. Check3 is set once
  // and stays on for both.
  int status = testing::run_drive_script(
      app_dir(),
      "set main_form Check3 1\nset main_form Check4 1\nanswer open " + quote_text(first) + "\n" +
          choose + "state total_score\nset main_form Check4 0\nanswer open " + quote_text(second) +
          "\n" + choose + "state total_score\n",
      out, err);
  ASSERT_EQ(status, 0) << err.str() << out.str();
  const auto told = testing::output_lines_with(out.str(), "main_form.Text1 ");
  ASSERT_EQ(told.size(), 4u) << out.str();
  const auto scores = testing::output_lines_with(out.str(), "total_score=");
  // Points times multipliers: the first log has 4 QSOs of 3 points and the multipliers 5 and K, 12
  // x 2 = 24. The second has 3 QSOs, and 5 and K count again on 14 MHz, so 9 x 4 = 36.
  EXPECT_EQ(scores, (std::vector<std::string>{"total_score=\"24\"", "total_score=\"36\""}));

  // Twenty characters reach just past the frequency and mode into the date, as in "QSO:  7025 CW
  // 2026-1", while a short CLAIMED-SCORE line fits whole. The time and call are cut off, so the
  // order of the lines tells which QSO is which.
  auto qso_freqs = [&](const std::string& cbr) {
    std::vector<std::string> got;
    for (const auto& l : lines_of(cbr)) {
      if (l.starts_with("QSO:") || l.starts_with("CLAIMED-SCORE:")) got.push_back(left(l, 20));
    }
    return got;
  };
  EXPECT_EQ(
      qso_freqs(a + "JA1ABC.cbr"),
      (std::vector<std::string>{"CLAIMED-SCORE: 24", "QSO:  7000 CW 2026-1", "QSO:  7000 CW 2026-1",
                                "QSO:  7025 CW 2026-1", "QSO:  7000 CW 2026-1"}));
  // The counting pass names the lines when the log is prepared; the writer each line at start.
  EXPECT_NE(told[0].find("の 2 行目ほか 2 行は memo の (...) が Band 欄のﾊﾞﾝﾄﾞの周波数 (kHz) "
                         "ではないため、Band 欄の周波数で集計しました。"),
            std::string::npos)
      << told[0];
  EXPECT_TRUE(told[0].ends_with("color=12")) << told[0];
  for (
      const char* named :
      {R"(\r\n2 行目 ： 2026/11/28 10:00 K1ABC )",
       R"(\r\n    memo の \"(7.025)\" は 7 MHz ﾊﾞﾝﾄﾞの周波数 (kHz) ではありません。Band 欄の周波数 7000 を書きました。\r\n3 行目 ： 2026/11/28 10:01 K2ABC )",
       R"(\r\n    memo の \"(ﾒﾓ)\" は 7 MHz)", R"(\r\n5 行目 ： 2026/11/28 10:03 K4ABC )",
       R"(\r\n    memo の \"(14025)\" は 7 MHz)"}) {
    EXPECT_NE(told[1].find(named), std::string::npos) << named << "\n" << told[1];
  }
  EXPECT_EQ(told[1].find("4 行目"), std::string::npos) << told[1];
  EXPECT_TRUE(told[1].ends_with("color=12")) << told[1];
  for (const auto& record : lines_of(a + "JA1ABC.adi")) {
    if (!record.starts_with("<call:")) continue;
    // The prefix "7.0" fits both 7.000 and 7.025; what matters here is that the rejected "(14025)"
    // does not move its record off 40 metres.
    EXPECT_NE(record.find("<BAND:3>40M<FREQ:5>7.0"), std::string::npos) << record;
  }

  // The second log: the band column alone, and no word of memos.
  EXPECT_EQ(qso_freqs(b + "JA1ABC.cbr"),
            (std::vector<std::string>{"CLAIMED-SCORE: 36", "QSO:  7000 CW 2026-1",
                                      "QSO:  7000 CW 2026-1", "QSO: 14000 CW 2026-1"}));
  EXPECT_EQ(told[2].find("memo"), std::string::npos) << told[2];
  EXPECT_EQ(told[3].find("memo"), std::string::npos) << told[3];
  // Colour 12 went with the memo complaints of the first log; a run with nothing to complain of
  // ends in colour 2.
  EXPECT_TRUE(told[3].ends_with("color=2")) << told[3];
  EXPECT_FALSE(file_exists(app_dir() + "check_Cabrillo.txt"));
}

}  // namespace
}  // namespace kv
