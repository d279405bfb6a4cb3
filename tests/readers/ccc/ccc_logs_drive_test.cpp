/*
 * Plays a short script through the driver, picking a CQWW text log in the open menu, and checks
 * both the state the driver prints and the QSO list left on disk. The fixture lays out reference
 * files and settings first, the test writes its log into the same tree, and drive() returns the
 * printed output for searching.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// A CCC text log chosen through the open menu, run end to end through the driver.
class ccc_logs_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
  }

  // A nonzero result fails the test and prints both streams, but EXPECT_EQ does not stop it, so
  // the output is returned either way.
  std::string drive(const std::string& script) {
    std::ostringstream out, err;
    EXPECT_EQ(testing::run_drive_script(app_dir(), script, out, err), 0) << err.str() << out.str();
    return out.str();
  }

  std::string logs;
};

TEST_F(ccc_logs_drive, ChoosingACqwwTextLogCountsItAndTellsTheShortLine) {
  //                         month day time  band call           RST  zone mult country pts
  const std::string qso1 = " 2 20  0012  20   W1AW            599  05  05  K       3";
  const std::string qso2 = " 2 20  0015  40   DL1ABC           59  14  14  DL      3";
  std::string log = write_cp932(logs + "ja1abc.txt", {"CCC TXT file for CQWW contest from bin",
                                                      qso1, qso2, " 2 20  0016  40   JA1"});
  std::string out = drive("answer open " + quote_text(log) +
                          "\nclick main_form mnuOpen_txt\n"
                          "state tot_qso\nstate total_score\nstate cont_sel2\n"
                          "show main_form Text1\n");
  EXPECT_NE(out.find("tot_qso=\"2\""), std::string::npos) << out;
  // Zones 05 and 14 plus countries K and DL make four multipliers: (3 + 3) * 4 = 24.
  EXPECT_NE(out.find("total_score=\"24\""), std::string::npos) << out;
  EXPECT_NE(out.find("cont_sel2=\"CQWW DX Contest \""), std::string::npos) << out;
  EXPECT_NE(out.find(quote_text("[ " + log +
                                " ] の 4 行目（計 1 行）は欄が足りないため読み飛ばしました。")),
            std::string::npos)
      << out;
  EXPECT_EQ(lines_of(logs + "in_name.000"),
            (std::vector<std::string>{
                R"("02","20","0012","W1AW         ","14000","599","25","599","05","CW")",
                R"("02","20","0015","DL1ABC       "," 7000","59","25","59","14","PH")"}));
}

}  // namespace
}  // namespace kv
