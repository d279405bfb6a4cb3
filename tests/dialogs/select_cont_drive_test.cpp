/*
 * Runs a whole session from a text script: a ZLOG ALL log is opened from the menu, a contest and
 * an operator class are chosen in the selection dialog, and OK is clicked. The script's printed
 * output is then filtered by line prefix and compared, so the checks see the program as the script
 * runner reports it. The real passes run here, in place of the noting ones the fixture installs.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted_services.h"
#include "tests/dialogs/select_cont_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

class select_cont_drive : public testing::select_cont_fixture {
 protected:
  void SetUp() override {
    select_cont_fixture::SetUp();
    // This has to follow the fixture's SetUp, which fills ok_passes() with functions that just
    // note their names.
    ok_passes() = select_cont_passes{};  // the whole road runs the real passes
  }
};

TEST_F(select_cont_drive, ZlogAllLogWithoutSummaryGoesThroughTheDialog) {
  std::string log = write_log("ja1abc.all", {{"14", "CW"}, {"14", "CW"}});
  std::ostringstream out, err;
  // The script runs in order, so the answer for the file question is queued before the menu click
  // that asks it. Option4 is printed before a contest is chosen and therefore shows what loading
  // proposed, while the main_form and state lines come after OK and show the result.
  int status = testing::run_drive_script(app_dir(),
                                         "answer open " + quote_text(log) +
                                             "\nclick main_form mnuOpen_all\n"
                                             "show select_cont Option4 4\n"
                                             "click select_cont List1 3\n"
                                             "click select_cont Option3 3\n"
                                             "click select_cont cmdOK\n"
                                             "show main_form Label3\n"
                                             "show main_form cmdRe_write_zlog_zsm\n"
                                             "state cont_sel\n"
                                             "state CAT_OPERATOR\n"
                                             "state CAT_BAND\n",
                                         out, err);
  // A failed script would leave the output short, so the test ends here with the runner's error
  // text.
  ASSERT_EQ(status, 0) << err.str();
  const std::string o = out.str();
  // The dialog opens while the log is prepared, and OK closes it.
  EXPECT_EQ(testing::output_lines_with(o, "form "),
            (std::vector<std::string>{"form main_form shown", "form select_cont shown",
                                      "form select_cont unloaded"}));
  // One band only in the log: the band is proposed.
  EXPECT_EQ(testing::output_lines_with(o, "select_cont.Option4[4]"),
            (std::vector<std::string>{"select_cont.Option4[4] caption=\"14MHz \" text=\"\" "
                                      "value=1 enabled=1 visible=1 color=9"}));
  // No summary sheet of the logger's: the dialog's category has no priority to show.
  EXPECT_EQ(testing::output_lines_with(o, "main_form.Label3"),
            (std::vector<std::string>{"main_form.Label3 caption=\"\" text=\"\" value=0 enabled=1 "
                                      "visible=1 color=0"}));
  // Just the enabled mark matters in this line. at(0) throws when the control was not printed,
  // which fails the test too.
  EXPECT_NE(testing::output_lines_with(o, "main_form.cmdRe_write_zlog_zsm").at(0).find("enabled=1"),
            std::string::npos);
  // List rows count from 0, so the script's row 3 is the fourth record of the fixture's contest
  // list.
  EXPECT_EQ(testing::output_lines_with(o, "cont_sel="),
            (std::vector<std::string>{"cont_sel=\"CQWW DX Contest\""}));
  EXPECT_EQ(testing::output_lines_with(o, "CAT_OPERATOR="),
            (std::vector<std::string>{"CAT_OPERATOR=\"MULTI-OP\""}));
  EXPECT_EQ(testing::output_lines_with(o, "CAT_BAND="),
            (std::vector<std::string>{"CAT_BAND=\"20M\""}));
  // The choice is also kept on disk beside the log, as one line ended by CR LF.
  EXPECT_EQ(bytes_of(logs + "cont_name.txt"), "CQWW DX Contest\r\n");
}

}  // namespace
}  // namespace kv
