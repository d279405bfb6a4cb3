/*
 * Runs one scripted session, from choosing a CCC text log with a single QSO to the state left
 * after OK. The script answers the open dialog, edits the summary dialog and prints controls and
 * state values; the test then picks those lines out of the captured output. Each show prints a
 * control as it stands at that step, so the order of the script lines is part of what is tested.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted_services.h"
#include "tests/dialogs/ccc_dialog_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// The road of a CCC text log as the operator walks it: choose the log, complete the summary
// dialog, confirm.
using ccc_dialogs_drive = testing::app_fixture;

TEST_F(ccc_dialogs_drive, CccTextLogThroughTheSummaryDialog) {
  // The settings and the log are written first, because the script runner gets only the program
  // folder and the commands; this test does not call Main itself.
  copy_reference_files();
  write_complete_settings();
  std::string logs = folder("logs");
  std::string qso = testing::cqww_text_qso();
  std::string txt = write_cp932(logs + "ja1abc.txt", {"CCC TXT file for CQWW contest", qso});
  std::ostringstream out, err;
  // txtKotei is shown before it is set, so its printed line holds the 25 the dialog came up with,
  // while the state after OK holds the 26 typed in.
  int status = testing::run_drive_script(app_dir(),
                                         "answer open " + quote_text(txt) +
                                             "\n"
                                             "click main_form mnuOpen_txt\n"
                                             "show make_ccc_zsm Option2 3\n"
                                             "show make_ccc_zsm txtKotei\n"
                                             "set make_ccc_zsm txtCall ja1xyz\n"
                                             "click make_ccc_zsm Check9\n"
                                             "set make_ccc_zsm txtKotei 26\n"
                                             "show make_ccc_zsm lblShori\n"
                                             "click make_ccc_zsm cmdOK\n"
                                             "state cont_name\n"
                                             "state CALLSIGN\n"
                                             "state my_call\n"
                                             "state kotei\n"
                                             "state total_score\n"
                                             "show main_form lblGet_zsm2\n",
                                         out, err);
  ASSERT_EQ(status, 0) << err.str();
  const std::string o = out.str();
  // Comparing the whole list also fixes the count: the dialog is shown once, and OK unloads it
  // without opening it again.
  EXPECT_EQ(testing::output_lines_with(o, "form make_ccc_zsm"),
            (std::vector<std::string>{"form make_ccc_zsm shown", "form make_ccc_zsm unloaded"}));
  EXPECT_EQ(testing::output_lines_with(o, "make_ccc_zsm.Option2[3]"),
            (std::vector<std::string>{"make_ccc_zsm.Option2[3] caption=\"CQWW DX\" text=\"\" "
                                      "value=1 enabled=1 visible=1 color=9"}));
  EXPECT_EQ(testing::output_lines_with(o, "make_ccc_zsm.txtKotei"),
            (std::vector<std::string>{"make_ccc_zsm.txtKotei caption=\"\" text=\"25\" value=0 "
                                      "enabled=1 visible=1 color=0"}));
  EXPECT_EQ(testing::output_lines_with(o, "make_ccc_zsm.lblShori"),
            (std::vector<std::string>{"make_ccc_zsm.lblShori caption=\"作成可能\" text=\"\" "
                                      "value=0 enabled=1 visible=1 color=9"}));
  EXPECT_EQ(testing::output_lines_with(o, "cont_name="),
            (std::vector<std::string>{"cont_name=\"CQ-WW\""}));
  // The call was typed as ja1xyz; both state values hold it in capitals.
  EXPECT_EQ(testing::output_lines_with(o, "CALLSIGN="),
            (std::vector<std::string>{"CALLSIGN=\"JA1XYZ\""}));
  EXPECT_EQ(testing::output_lines_with(o, "my_call="),
            (std::vector<std::string>{"my_call=\"JA1XYZ\""}));
  EXPECT_EQ(testing::output_lines_with(o, "kotei="), (std::vector<std::string>{"kotei=\"26\""}));
  auto score = testing::output_lines_with(o, "total_score=");
  ASSERT_EQ(score.size(), 1u);
  // Cuts the value out of its quotes: total_score=" is 13 characters and the closing quote one
  // more. A line of 15 characters thus gives a value of 1.
  std::string n = score[0].substr(13, score[0].size() - 14);
  // The reader run again by OK gives the score the main window shows.
  auto label = testing::output_lines_with(o, "main_form.lblGet_zsm2");
  ASSERT_EQ(label.size(), 1u);
  // rfind from position 0 can match only at the start of the line, so this is a prefix test; the
  // text, value and colour that follow the caption are left open.
  EXPECT_EQ(label[0].rfind("main_form.lblGet_zsm2 caption=\"total_score ： " + n + "\"", 0), 0u)
      << label[0];
  // Still a single line at the end, although the reader has run twice.
  EXPECT_EQ(lines_of(logs + "in_name.000").size(), 1u);
}

}  // namespace
}  // namespace kv
