#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/state.h"
#include "app/text.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"
#include "writers/cabrillo/qtc_log.h"

namespace kv {
namespace {

std::string all_line(const char* time, const char* call, const char* rcvd, const char* memo,
                     const char* date = "2016/08/13", const char* band = "14",
                     const char* mode = "CW") {
  all_qso q;
  q.date = date;
  q.time = time;
  q.call = call;
  q.rst_sent = q.rst_rcvd = "599";
  q.sent_exch = "001";
  q.rcvd_exch = rcvd;
  q.band = band;
  q.mode = mode;
  q.points = "1";
  q.tx_no = "0";
  q.memo = memo;
  return zlog_all_line(q);
}

// A WAEDC log with its summary sheet, converted and quit through the driver as an operator
// does it: the Cabrillo file gets its QTC line, the QTC log is made and shown in the menu.
// The lines of a Cabrillo file from its first QSO line on.
std::vector<std::string> from_first_qso(const std::vector<std::string>& cbr) {
  return {std::find_if(cbr.begin(), cbr.end(),
                       [](const std::string& l) { return starts_with(l, "QSO:"); }),
          cbr.end()};
}

// 07:30 UTC on 14 August 2016.
std::chrono::sys_time<std::chrono::minutes> sunday_morning_utc() {
  using namespace std::chrono;
  return sys_days{2016y / August / 14} + hours{7} + minutes{30};
}

class waedc_qtc_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    set_qtc_clock(sunday_morning_utc);
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
    write_cp932(logs + "ja1abc.zsm", {"WAEDC Contest", "Call sign: JA1ABC",
                                      "Category: Single-op 14 MHz CW", "Total score : 10"});
    all = write_cp932(logs + "ja1abc.all",
                      {zlog_all_header(), all_line("12:10", "DL1ABC", "005", ""),
                       all_line("12:00", "OH2AAA", "123", "[QTC1/1 DL1ABC 2016-08-13 1215 20m]")});
  }

  void TearDown() override {
    set_qtc_clock(nullptr);
    app_fixture::TearDown();
  }

  // Opens the ALL log, ticks the boxes and starts; the driver's output.
  std::string run(const std::string& ticks) {
    std::ostringstream out, err;
    int status = testing::run_drive_script(app_dir(),
                                           "answer open " + quote_text(all) +
                                               "\nclick main_form mnuOpen_all\n" + ticks +
                                               "click main_form kaishi\n"
                                               "show main_form Text1\n",
                                           out, err);
    EXPECT_EQ(status, 0) << err.str() << out.str();
    return out.str();
  }

  std::string logs, all;
};

TEST_F(waedc_qtc_drive, RunMergesTheQtcAndWritesTheQtcLog) {
  std::ostringstream out, err;
  int status = testing::run_drive_script(app_dir(),
                                         "answer open " + quote_text(all) +
                                             "\nclick main_form mnuOpen_all\n"
                                             "click main_form kaishi\n"
                                             "state qtc_file\n"
                                             "show main_form mnuDisp2_Qtc\n",
                                         out, err);
  ASSERT_EQ(status, 0) << err.str() << out.str();
  const std::string shown = out.str();
  // The closing notice is the one message box: neither pass had anything to report.
  std::size_t boxes = 0;
  for (std::size_t at = shown.find("msgbox "); at != std::string::npos;
       at = shown.find("msgbox ", at + 1)) {
    ++boxes;
  }
  EXPECT_EQ(boxes, 1u) << shown;
  EXPECT_NE(shown.find("qtc_file=" + quote_text(logs + "JA1ABC.qlg")), std::string::npos) << shown;
  EXPECT_NE(shown.find("main_form.mnuDisp2_Qtc caption=\"QTC Log\" text=\"\" value=0 enabled=1"),
            std::string::npos)
      << shown;

  auto cbr = lines_of(logs + "JA1ABC.cbr");
  ASSERT_FALSE(cbr.empty());
  EXPECT_EQ(cbr.front(), "START-OF-LOG: 3.0");
  const std::vector<std::string> body = from_first_qso(cbr);
  EXPECT_EQ(body,
            (std::vector<std::string>{
                "QSO: 14000 CW 2016-08-13 1200 JA1ABC        599    001 OH2AAA        599    123",
                "QSO: 14000 CW 2016-08-13 1210 JA1ABC        599    001 DL1ABC        599    005",
                "QTC: 14000 CW 2016-08-13 1215 DL1ABC          1/1      JA1ABC        1200 "
                "OH2AAA         123",
                "END-OF-LOG:"}));
  // The twin is made after the merge, so it carries the QTC line too.
  EXPECT_EQ(bytes_of(logs + "JA1ABC.log"), bytes_of(logs + "JA1ABC.cbr"));
  auto qlg = lines_of(logs + "JA1ABC.qlg");
  ASSERT_EQ(qlg.size(), 6u);
  // The own call on the ALL-with-summary road, and the stamp of the UTC clock.
  EXPECT_EQ(
      qlg[2],
      "  JA1ABC   DARC WORKED ALL EUROPE CONTEST   Single-op 14 MHz CW     14 Aug 2016  0730z");
  EXPECT_EQ(qlg[4], "GRP/NUM  TIME CALL");
  EXPECT_EQ(qlg[5], "  1/1    1215 DL1ABC");
  // Only the QTC list files stay in the work folder, for the quit button to remove.
  std::vector<std::string> work;
  for (const auto& e : std::filesystem::directory_iterator(state().paths.app_drive)) {
    work.push_back(e.path().filename().string());
  }
  std::sort(work.begin(), work.end());
  EXPECT_EQ(work, (std::vector<std::string>{"qtc_001.csv", "qtc_002.csv"}));
}

// With JST to UTC ticked the whole Cabrillo file is in UTC, the QTC lines and the times they
// carry too: a QSO before and after midnight UTC, on the last day of a month.
TEST_F(waedc_qtc_drive, JstOptionGivesOneUtcFileAcrossMidnightAndMonthEnd) {
  all = write_cp932(
      logs + "ja1abc.all",
      {zlog_all_header(),
       all_line("08:50", "OH2AAA", "123", "[QTC1/2 DL1ABC 2016-09-01 0930 20m]", "2016/09/01"),
       all_line("09:05", "OK1CCC", "045", "[QTC1/2 DL1ABC 2016-09-01 0931 20m]", "2016/09/01"),
       all_line("09:10", "DL1ABC", "005", "", "2016/09/01")});
  const std::string shown = run("set main_form Check6 1\nset main_form Check3 1\n");
  EXPECT_EQ(testing::output_lines_with(shown, "msgbox "),
            std::vector<std::string>{
                "msgbox exclamation \"　　提 出 前 の 注 意 事 項\" \"作成された Cabrillo "
                "ファイルは必ずしも正確とは限りません！\\r\\n\\r\\nＣａｂｒｉｌｌｏファイルを送付"
                "する前には必ず\\r\\n\\r\\n作成されたファイル内容を良く確認して下さい。\\r\\n"
                "\\r\\n各コンテストのホームページでのルールの再確認も重要です。\\r\\n\\r\\n\""})
      << shown;
  auto cbr = lines_of(logs + "JA1ABC.cbr");
  const std::vector<std::string> body = from_first_qso(cbr);
  EXPECT_EQ(body,
            (std::vector<std::string>{
                "QSO: 14000 CW 2016-08-31 2350 JA1ABC        599    001 OH2AAA        599    123",
                "QSO: 14000 CW 2016-09-01 0005 JA1ABC        599    001 OK1CCC        599    045",
                "QSO: 14000 CW 2016-09-01 0010 JA1ABC        599    001 DL1ABC        599    005",
                "QTC: 14000 CW 2016-09-01 0030 DL1ABC          1/2      JA1ABC        2350 "
                "OH2AAA         123",
                "QTC: 14000 CW 2016-09-01 0031 DL1ABC          1/2      JA1ABC        0005 "
                "OK1CCC         045",
                "END-OF-LOG:"}));
  // Byte for byte: the header as the writer wrote it, then the lines above, in CP932 CR LF.
  std::vector<std::string> whole = {"START-OF-LOG: 3.0",
                                    "CREATED-BY: Korvanel.exe ver 3.09",
                                    "CONTEST: WAEDC-CW",
                                    "CALLSIGN: JA1ABC",
                                    "CATEGORY-OPERATOR: SINGLE-OP",
                                    "CATEGORY-TRANSMITTER: ONE",
                                    "CATEGORY-POWER: LOW",
                                    "CATEGORY-MODE: CW",
                                    "CATEGORY-BAND: 20M",
                                    "CATEGORY-STATION: FIXED",
                                    "CATEGORY-ASSISTED: NON-ASSISTED",
                                    "CLAIMED-SCORE: 10",
                                    "OPERATORS: JA1ABC",
                                    "NAME: Taro Yamada",
                                    "ADDRESS: 1-2-3 Chiyoda",
                                    "ADDRESS: Tokyo",
                                    "ADDRESS: Japan"};
  whole.insert(whole.end(), body.begin(), body.end());
  EXPECT_EQ(bytes_of(logs + "JA1ABC.cbr"), testing::cp932_lines(whole));
  EXPECT_EQ(bytes_of(logs + "JA1ABC.log"), bytes_of(logs + "JA1ABC.cbr"));
  // The ADIF file is made from the merged, shifted file.
  std::vector<std::string> stamps;
  for (const auto& l : lines_of(logs + "JA1ABC.adi")) {
    auto at = l.find("<QSO_DATE:8:d>");
    if (at != std::string::npos)
      stamps.push_back(l.substr(at + 14, 8) + " " + l.substr(at + 33, 4));
  }
  EXPECT_EQ(stamps, (std::vector<std::string>{"20160831 2350", "20160901 0005", "20160901 0010"}));
  // The QTC log keeps the time base of the Cabrillo file.
  auto qlg = lines_of(logs + "JA1ABC.qlg");
  ASSERT_EQ(qlg.size(), 6u);
  EXPECT_EQ(qlg[5], "  1/2    0030 DL1ABC");
}

// A malformed note among good ones: the good QTCs go into the merged file and the QTC log,
// and Text1 names the bad one for each.
TEST_F(waedc_qtc_drive, AMalformedNoteAmongGoodOnes) {
  all = write_cp932(
      logs + "ja1abc.all",
      {zlog_all_header(), all_line("12:00", "OH2AAA", "123", "[QTC1/2 DL1ABC 2016-08-13 1215 20m]"),
       all_line("12:01", "OH2BBB", "045", "[QTC1/2 DL1ABC 2016-08-13 12:16 20m]"),
       all_line("12:10", "DL1ABC", "005", ""),
       all_line("12:20", "OK1CCC", "067", "[QTC2/1 DL5QQQ 2016-08-13 1230 20m]")});
  const std::string shown = run("");
  auto cbr = lines_of(logs + "JA1ABC.cbr");
  const std::vector<std::string> body = from_first_qso(cbr);
  EXPECT_EQ(body,
            (std::vector<std::string>{
                "QSO: 14000 CW 2016-08-13 1200 JA1ABC        599    001 OH2AAA        599    123",
                "QSO: 14000 CW 2016-08-13 1201 JA1ABC        599    001 OH2BBB        599    045",
                "QSO: 14000 CW 2016-08-13 1210 JA1ABC        599    001 DL1ABC        599    005",
                "QTC: 14000 CW 2016-08-13 1215 DL1ABC          1/2      JA1ABC        1200 "
                "OH2AAA         123",
                "QSO: 14000 CW 2016-08-13 1220 JA1ABC        599    001 OK1CCC        599    067",
                "QTC: 14000 CW 2016-08-13 1230 DL5QQQ          2/1      JA1ABC        1220 "
                "OK1CCC         067",
                "END-OF-LOG:"}));
  auto qlg = lines_of(logs + "JA1ABC.qlg");
  ASSERT_EQ(qlg.size(), 7u);
  EXPECT_EQ(qlg[5], "  1/2    1215 DL1ABC");
  EXPECT_EQ(qlg[6], "  2/1    1230 DL5QQQ");
  const std::string bad = "3 行目: QTC の記入 [QTC1/2 DL1ABC 2016-08-13 12:16 20m] の 4 語目が時刻";
  auto text1 = testing::output_lines_with(shown, "main_form.Text1 ");
  ASSERT_EQ(text1.size(), 1u) << shown;
  EXPECT_NE(text1[0].find("WAEDC の QTC の追加: 次の行の記入は使えないため飛ばしました"),
            std::string::npos)
      << text1[0];
  EXPECT_NE(text1[0].find("QTC ログ: 次の行の QTC の記入は使えないため飛ばしました"),
            std::string::npos)
      << text1[0];
  // DL5QQQ was never worked: its QTC has its band's frequency, and Text1 says so.
  EXPECT_NE(text1[0].find("5 行目: QTC の記入 [QTC2/1 DL5QQQ 2016-08-13 1230 20m] の相手局 "
                          "DL5QQQ とは同じバンドの QSO がないため、周波数はバンドの 14000"),
            std::string::npos)
      << text1[0];
  std::size_t first = text1[0].find(bad);
  ASSERT_NE(first, std::string::npos) << text1[0];
  EXPECT_NE(text1[0].find(bad, first + 1), std::string::npos) << text1[0];
}

// A hand-edited line whose date holds a quote: the Cabrillo file and the QTC lines hold the
// rest of the log, Text1 and the check report name the line, and no line of the file is broken.
TEST_F(waedc_qtc_drive, ALineWithAQuoteInItsDateIsNamedAndTheRestMerged) {
  const std::string damaged =
      all_line("12:05", "OK1CCC", "045", "[QTC1/2 DL1ABC 2016-08-13 1215 20m]", "x\",\"/08/13");
  all = write_cp932(
      logs + "ja1abc.all",
      {zlog_all_header(), all_line("12:00", "OH2AAA", "123", "[QTC1/2 DL1ABC 2016-08-13 1215 20m]"),
       damaged, all_line("12:10", "DL1ABC", "005", "")});
  const std::string shown = run("");
  EXPECT_EQ(from_first_qso(lines_of(logs + "JA1ABC.cbr")),
            (std::vector<std::string>{
                "QSO: 14000 CW 2016-08-13 1200 JA1ABC        599    001 OH2AAA        599    123",
                "QSO: 14000 CW 2016-08-13 1210 JA1ABC        599    001 DL1ABC        599    005",
                "QTC: 14000 CW 2016-08-13 1215 DL1ABC          1/2      JA1ABC        1200 "
                "OH2AAA         123",
                "END-OF-LOG:"}));
  auto text1 = testing::output_lines_with(shown, "main_form.Text1 ");
  ASSERT_EQ(text1.size(), 1u) << shown;
  EXPECT_NE(text1[0].find("WAEDC の QTC の追加: 次の行の記入は使えないため飛ばしました"),
            std::string::npos)
      << text1[0];
  EXPECT_NE(text1[0].find("3 行目 ： x\\\",\\\"/08/13 12:05 OK1CCC"), std::string::npos)
      << text1[0];
  const std::string report = cp932_to_utf8(bytes_of(app_dir() + "check_Cabrillo.txt"));
  EXPECT_TRUE(contains(report, "3 行目 ： x\",\"/08/13 12:05 OK1CCC")) << report;
}

// The merge checks again only the lines the writer passed in the very text it read: the same
// log made again with a damaged month on line 2 (as long as before) is converted in the same
// process, and the merge names that line, as it does on a first run.
TEST_F(waedc_qtc_drive, ALogMadeAgainIsCheckedAgainWhole) {
  run("");
  EXPECT_EQ(from_first_qso(lines_of(logs + "JA1ABC.cbr")).size(), 4u);
  all = write_cp932(logs + "ja1abc.all",
                    {zlog_all_header(), all_line("12:10", "DL1ABC", "005", "", "2016/13/13"),
                     all_line("12:00", "OH2AAA", "123", "[QTC1/1 DL1ABC 2016-08-13 1215 20m]")});
  const std::string shown = run("");
  EXPECT_EQ(from_first_qso(lines_of(logs + "JA1ABC.cbr")),
            (std::vector<std::string>{
                "QSO: 14000 CW 2016-08-13 1200 JA1ABC        599    001 OH2AAA        599    123",
                "QTC: 14000 CW 2016-08-13 1215 DL1ABC          1/1      JA1ABC        1200 "
                "OH2AAA         123",
                "END-OF-LOG:"}));
  auto text1 = testing::output_lines_with(shown, "main_form.Text1 ");
  ASSERT_EQ(text1.size(), 1u) << shown;
  EXPECT_NE(text1[0].find("2 行目: 2016/13/13 12:10 DL1ABC"), std::string::npos) << text1[0];
}

// The merged file keeps each QSO's own band and mode as the writer wrote them: a 50 MHz AM QSO
// after a 40 m SSB one is "   50 PH", not the 40 m line's frequency; then the next log, all CW on
// 20 m, takes nothing of it.
TEST_F(waedc_qtc_drive, EachQsoKeepsItsOwnBandAndModeAcrossLogs) {
  all = write_cp932(logs + "ja1abc.all",
                    {zlog_all_header(),
                     all_line("12:00", "OH2AAA", "123", "", "2016/08/13", "7", "SSB"),
                     all_line("12:10", "DL1ABC", "005", "[QTC1/1 OH2AAA 2016-08-13 1215 40m]",
                              "2016/08/13", "50", "AM")});
  run("");
  const auto first = from_first_qso(lines_of(logs + "JA1ABC.cbr"));
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0].substr(0, 30), "QSO:  7000 PH 2016-08-13 1200 ");
  EXPECT_EQ(first[1].substr(0, 30), "QSO:    50 PH 2016-08-13 1210 ");
  EXPECT_EQ(first[2].substr(0, 30), "QTC:  7000 PH 2016-08-13 1215 ");

  all = write_cp932(logs + "ja1abc.all",
                    {zlog_all_header(), all_line("12:10", "DL1ABC", "005", ""),
                     all_line("12:00", "OH2AAA", "123", "[QTC1/1 DL1ABC 2016-08-13 1215 20m]")});
  run("");
  const auto second = from_first_qso(lines_of(logs + "JA1ABC.cbr"));
  ASSERT_EQ(second.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(second[i].substr(4, 10), " 14000 CW ") << i;
}

// A WAEDC log converted after a CQ WW log on 50 and 21 MHz phone comes out byte for byte as it
// does in a program that converted nothing before it.
TEST_F(waedc_qtc_drive, AfterALogOfAnotherContestTheFilesAreTheSame) {
  const auto waedc_sheet = bytes_of(logs + "ja1abc.zsm");
  const auto waedc_all = bytes_of(all);
  run("");
  const std::string cbr = bytes_of(logs + "JA1ABC.cbr"), qlg = bytes_of(logs + "JA1ABC.qlg");
  ASSERT_FALSE(cbr.empty());

  write_cp932(logs + "ja1abc.zsm", {"CQWW DX Contest", "Call sign: JA1ABC",
                                    "Category: Single-op All Band SSB", "Total score : 10"});
  write_cp932(all, {zlog_all_header(),
                    all_line("12:00", "K1AAA", "05", "", "2016/10/29", "50", "SSB"),
                    all_line("12:10", "W1BBB", "05", "", "2016/10/29", "21", "AM")});
  run("");
  const auto cq = lines_of(logs + "JA1ABC.cbr");
  EXPECT_NE(std::find(cq.begin(), cq.end(), "CONTEST: CQ-WW-SSB"), cq.end());
  const auto cq_qsos = from_first_qso(cq);
  ASSERT_EQ(cq_qsos.size(), 3u);
  EXPECT_EQ(cq_qsos[0].substr(0, 14), "QSO:    50 PH ");
  EXPECT_EQ(cq_qsos[1].substr(0, 14), "QSO: 21000 PH ");

  write_file_atomic(logs + "ja1abc.zsm", waedc_sheet);
  write_file_atomic(all, waedc_all);
  run("");
  EXPECT_EQ(bytes_of(logs + "JA1ABC.cbr"), cbr);
  EXPECT_EQ(bytes_of(logs + "JA1ABC.qlg"), qlg);
}

}  // namespace
}  // namespace kv
