#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

std::string all_line(const char* time, const char* call, const char* rcvd, const char* memo) {
  all_qso q;
  q.date = "2016/08/13";
  q.time = time;
  q.call = call;
  q.rst_sent = q.rst_rcvd = "599";
  q.sent_exch = "001";
  q.rcvd_exch = rcvd;
  q.band = "14";
  q.mode = "CW";
  q.points = "1";
  q.tx_no = "0";
  q.memo = memo;
  return zlog_all_line(q);
}

// A WAEDC log with its summary sheet, converted and quit through the driver as an operator
// does it: the Cabrillo file gets its QTC line, the QTC log is made and shown in the menu.
class waedc_qtc_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
    write_cp932(logs + "ja1abc.zsm", {"WAEDC Contest", "Call sign: JA1ABC",
                                      "Category: Single-op 14 MHz CW", "Total score : 10"});
    all = write_cp932(logs + "ja1abc.all",
                      {zlog_all_header(), all_line("12:10", "DL1ABC", "005", ""),
                       all_line("12:00", "OH2AAA", "123", "[QTC1/1 DL1ABC 2016-08-13 1215 20m]")});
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
  std::vector<std::string> body(
      std::find_if(cbr.begin(), cbr.end(),
                   [](const std::string& l) { return starts_with(l, "QSO:"); }),
      cbr.end());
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

}  // namespace
}  // namespace kv
