/*
 * Drives a whole IOTA conversion as a user would: it writes a two-QSO ALL text, runs a script of
 * clicks against the forms, then checks the captions shown and the files left beside the log. The
 * reference files and settings have to be in place before the script runs. Confirming the
 * selection dialog already counts the log, so the score caption is read before the start button is
 * clicked. The later caption and the files show the result of the conversion itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/text.h"
#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// An IOTA log without the logger's summary sheet, chosen, completed in the selection dialog and
// converted through the main window.
class iota_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings({"op_iota_island=Sado Island"});
    logs = folder("logs");
  }

  // The multiplier is the last five characters of the received word, so "002EU005" gives "EU005".
  // Each QSO sends the same "001AS206" and is worth 15 points.
  static all_qso qso(const char* time, const char* call, const char* rcvd, bool new_multi) {
    all_qso q;
    q.date = "2016/07/30";
    q.time = time;
    q.call = call;
    q.rst_sent = q.rst_rcvd = "599";
    q.sent_exch = "001AS206";
    q.rcvd_exch = rcvd;
    q.multi1 = right(rcvd, 5);
    q.new_multi1 = new_multi;
    q.band = "14";
    q.mode = "CW";
    q.points = "15";
    q.tx_no = "0";
    return q;
  }

  std::string logs;
};

TEST_F(iota_drive, IotaLogThroughTheDialogAndTheStartButton) {
  std::string all = write_cp932(
      logs + "ja1abc_iota.all",
      {zlog_all_header(), zlog_all_line(qso("12:00", "G3ABC", "002EU005", true), all_variant::iota),
       zlog_all_line(qso("12:05", "GM3XYZ", "005EU008", true), all_variant::iota)});
  std::ostringstream out, err;
  // The order of the commands matters: the dialog's choices come before cmdOK. Two QSOs of 15
  // points with two new multipliers give 30 x 2 = 60.
  int status = testing::run_drive_script(app_dir(),
                                         "answer open " + quote_text(all) +
                                             "\nclick main_form mnuOpen_all\n"
                                             "click select_cont List1 7\n"
                                             "click select_cont Option5 1\n"
                                             "click select_cont cmdOK\n"
                                             "show main_form lblGet_zsm2\n"
                                             "click main_form kaishi\n"
                                             "show main_form lblShori\n",
                                         out, err);
  ASSERT_EQ(status, 0) << err.str() << out.str();
  const std::string o = out.str();
  EXPECT_NE(o.find("main_form.lblGet_zsm2 caption=\"total_score ： 60\""), std::string::npos) << o;
  EXPECT_NE(o.find("main_form.lblShori caption=\"処理終了\""), std::string::npos) << o;

  std::vector<std::string> cbr = lines_of(logs + "JA1ABC.cbr");
  // Each entry must match a whole line, blanks included, but may stand anywhere in the file.
  for (const char* line : {"CONTEST: RSGB-IOTA", "CATEGORY-TIME: 12-HOURS", "CLAIMED-SCORE: 60",
                           "IOTA-ISLAND-NAME: Sado Island",
                           "QSO: 14000 CW 2016-07-30 1200 JA1ABC        599 0001 AS-206 G3ABC"
                           "         599 0002 EU-005"}) {
    EXPECT_NE(std::find(cbr.begin(), cbr.end(), line), cbr.end()) << line;
  }
  EXPECT_EQ(bytes_of(logs + "JA1ABC.log"), bytes_of(logs + "JA1ABC.cbr"));
  // The line files are the run's work files: gone at its end.
  EXPECT_FALSE(file_exists(logs + "JA1ABC.cbr_2"));
  EXPECT_FALSE(file_exists(logs + "JA1ABC.cbr_3"));
  // With no logger's sheet beside the log, the program writes its own and leaves it there.
  EXPECT_TRUE(file_exists(logs + "ja1abc_iota_za2c.zsm"));
}

}  // namespace
}  // namespace kv
