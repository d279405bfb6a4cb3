/*
 * Converts a small zLog log to Cabrillo through the main window, from choosing the file to the
 * finished output. The fixture lays out the reference files and settings, the test writes a log
 * with its summary sheet, and a drive script then answers the file dialog and clicks the controls.
 * The captions are checked first, then the written file is compared byte for byte with a golden
 * file.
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

  // Only the time, call, received exchange and band vary. The received exchange also serves as the
  // first multiplier, and every QSO is marked as a new one.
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
  // The sheet lies beside the log under the same stem, ja1abc. The script names only the .all
  // file, so the sheet is never chosen explicitly.
  write_cp932(logs + "ja1abc.zsm", {"CQWW DX Contest", "Call sign: JA1ABC",
                                    "Category: Single-op 14 MHz CW", "Total score : 1200"});
  std::string all = write_cp932(logs + "ja1abc.all",
                                {zlog_all_header(), zlog_all_line(qso("00:01", "K1AR", "05", "14")),
                                 zlog_all_line(qso("00:03", "DL1ABC", "14", "14")),
                                 zlog_all_line(qso("23:59", "VK2ABC", "30", "14"))});
  std::ostringstream out, err;
  // The answer to the open dialog is scripted ahead of the click that asks for it. The path is
  // quoted because it becomes part of a script line.
  int status = testing::run_drive_script(app_dir(),
                                         "answer open " + quote_text(all) +
                                             "\nclick main_form mnuOpen_all\n"
                                             "click main_form kaishi\n"
                                             "show main_form lblShori\n"
                                             "show main_form mnu_mc\n",
                                         out, err);
  // A failed script ends the test here with both output streams shown, as the later checks would
  // say little without a finished conversion.
  ASSERT_EQ(status, 0) << err.str() << out.str();
  EXPECT_NE(out.str().find("main_form.lblShori caption=\"処理終了\""), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("main_form.mnu_mc caption=\"JA1ABC.cbr\""), std::string::npos)
      << out.str();

  const std::string golden =
      std::string(KORVANEL_SOURCE_DIR) + "/tests/golden/writers/cabrillo/drive_cq_ww_summary.cbr";
  const std::string written = bytes_of(logs + "JA1ABC.cbr");
  // Setting the variable to any value, even an empty one, replaces the golden file with the
  // current output before it is read back. The comparison below then proves nothing in that run,
  // so look at the changed golden file itself.
  if (std::getenv("KORVANEL_WRITE_GOLDEN")) write_file_atomic(golden, written);
  auto want = read_file_bytes(golden);
  // Stops the test when the golden file cannot be read, since *want below needs a value.
  ASSERT_TRUE(want);
  EXPECT_EQ(written, *want);
  // The driver's twin has the same lines.
  EXPECT_EQ(bytes_of(logs + "JA1ABC.log"), written);
}

}  // namespace
}  // namespace kv
