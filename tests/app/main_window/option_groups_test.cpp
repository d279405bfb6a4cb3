/*
 * Checks the option buttons and check boxes of the main window at the level of the form model,
 * without any widgets. The fixture starts the program on a complete settings file; the tests then
 * click controls and read the category words, the settings and the ini file. Clicks and
 * get_option_controls() carry control values into the settings, while set_option_controls()
 * carries the settings back to the controls.
 */
#include "app/main_window/option_groups.h"

#include <gtest/gtest.h>

#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

class option_groups : public testing::app_fixture {
 protected:
  // The settings file has to exist before Main runs, or Main would treat this as a first start.
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    Main(app_dir());
  }
};

// The rows are out of index order and end with index 1, which is why the file must hold
// operator_sel=1 after the loop.
TEST_F(option_groups, OperatorButtonsSetTheCategoryWords) {
  struct row {
    int index;
    const char* cat_operator;
    const char* op;
    const char* station;
    const char* tx;
    int tx_no_flag;
  } rows[] = {
      {4, "MULTI-TWO", "MULTI-OP", "FIXED", "TWO", 1},
      {3, "MULTI-ONE", "MULTI-OP", "FIXED", "ONE", 0},
      {2, "SCHOOL-CLUB", "MULTI-OP", "SCHOOL", "UNLIMITED", 0},
      {6, "CHECKLOG", "CHECKLOG", "FIXED", "UNLIMITED", 0},
      {5, "MULTI-MULTI", "MULTI-OP", "FIXED", "UNLIMITED", 1},
      {1, "SINGLE-OP-ASSISTED", "SINGLE-OP", "FIXED", "ONE", 0},
  };
  auto& f = main_form();
  auto& c = state().category;
  for (const auto& r : rows) {
    f.click("Option3", r.index);
    EXPECT_EQ(c.cat_operator, r.cat_operator);
    EXPECT_EQ(c.CAT_OPERATOR, r.op);
    EXPECT_EQ(c.CAT_STATION, r.station);
    EXPECT_EQ(c.CAT_TRANSMITTER, r.tx);
    EXPECT_EQ(c.tx_no_flag, r.tx_no_flag) << r.index;
    EXPECT_EQ(c.new_op_word, r.cat_operator);
    EXPECT_EQ(state().settings.operator_sel, std::to_string(r.index));
    // Looks at the whole group, so the colour of the button chosen before must have been taken
    // back to 0.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f.ctl("Option3", i).color, i == r.index ? 9 : 0);
  }
  // The choice was saved: the settings file is current.
  EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini").find("operator_sel=1\r\n"), std::string::npos);
}

TEST_F(option_groups, PowerButtonsRewriteTheCategoryLine) {
  auto& f = main_form();
  auto& c = state().category;
  // The line holds a power word, LOW, which the click swaps for QRP while the other words stay.
  c.cbr_category = "SINGLE-OP ALL LOW CW";
  f.click("Option1", 2);
  EXPECT_EQ(c.cbr_category, "SINGLE-OP ALL QRP CW");
  EXPECT_EQ(c.cat_power, "QRP");
  EXPECT_EQ(state().settings.power_sel, "2");
  // The click sets cat_power only; CAT_POWER stays empty until reset_power() fills it from the
  // choice.
  EXPECT_EQ(c.CAT_POWER, "");
  // Without a power word there is nothing to swap, so the line must come back unchanged.
  c.cbr_category = "SINGLE-OP ALL CW";
  f.click("Option1", 0);
  EXPECT_EQ(c.cbr_category, "SINGLE-OP ALL CW");
  reset_power();
  EXPECT_EQ(c.CAT_POWER, "HIGH");
}

TEST_F(option_groups, NothingIsSavedIntoAFileOfAnotherVersion) {
  write_complete_settings({"version=3.08"});
  std::string before = bytes_of(app_dir() + "Korvanel.ini");
  // Main has already run in SetUp, so the loaded version is set by hand to agree with the file
  // just written.
  state().settings.ini_version = "3.08";
  main_form().click("Option3", 5);
  main_form().click("Option1", 0);
  EXPECT_EQ(bytes_of(app_dir() + "Korvanel.ini"), before);
}

TEST_F(option_groups, ControlsAndFlagsRoundTrip) {
  auto& f = main_form();
  auto& s = state().settings;
  f.click("Check6");
  EXPECT_EQ(s.jst_to_utc_flag, "1");
  get_option_controls();
  EXPECT_EQ(s.jst_to_utc_flag, "1");
  // The expected flag is taken from the box itself, so the check holds whatever state Check8
  // starts in.
  EXPECT_EQ(s.add_qtc_flag, f.ctl("Check8").value == 1 ? "1" : "0");
  s.mode_2_rtty_flag = " 1";  // a flag with a blank unticks its box
  s.tenki_flag = "1";
  // The buttons run from 0 to 6, so 7 lies just past the end.
  s.operator_sel = "7";
  f.set_value("Option3", 2, 1);
  set_option_controls();
  EXPECT_EQ(f.ctl("Check2").value, 0);
  EXPECT_EQ(f.ctl("Check7").value, 1);
  EXPECT_EQ(f.ctl("Check6").value, 1);
  EXPECT_EQ(f.ctl("Option3", 2).value, 1);  // "7" selects nothing: the previous choice stays
}

}  // namespace
}  // namespace kv
