/*
 * Checks the Cabrillo file for the IOTA contest, which zlog_all_za2c_print_iota makes from a zLog
 * ALL log. A test stores settings, sets category words, writes a log and runs the writer, then
 * reads JA1ABC.cbr back. The writer reads the settings file again, so settings for the header must
 * be stored there and not just held in the state, while category words are set in the state. A
 * pass that fails partway leaves cbr_file empty and no work files. settle_iota_category is also
 * tested alone.
 */
#include "writers/cabrillo/iota_cabrillo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ini.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/writers/cabrillo/iota_fixture.h"

namespace kv {
namespace {

class iota_cabrillo_test : public testing::iota_fixture {
 protected:
  void SetUp() override {
    iota_fixture::SetUp();
    // The settings go first, so that their load cannot overwrite the category words set after it.
    settings({});
    chosen("ALL", "MIXED");
    state().category.CAT_POWER = "LOW";
    state().category.sel_mode = "MIXED";
  }

  // The writer reads the settings file again: what the header prints must be stored there.
  void settings(std::vector<std::string> extra) {
    // Island name and class are put in on each call, so a test that passes other settings still
    // has these two stored.
    extra.insert(extra.begin(), {"op_iota_island=Honshu Island", "IOTA_class=12-HOURS"});
    write_complete_settings(extra);
    read_ini();
  }

  // Returns all matching lines, so that comparing with a list of one also catches a line printed
  // twice, and an empty list means there is none.
  std::vector<std::string> header_lines_with(const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& l : lines_of(logs + "JA1ABC.cbr")) {
      if (l.rfind(tag, 0) == 0) out.push_back(l);
    }
    return out;
  }
};

TEST_F(iota_cabrillo_test, CabrilloFileByteForByte) {
  // A soapbox line in Japanese: the file is CP932.
  settings({"Comments_1=佐渡から参加しました"});
  write_iota_log(five_qsos());
  zlog_all_za2c_print_iota();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.cbr");
  expect_golden(state().paths.cbr_file, "iota/iota_mixed.cbr");
  EXPECT_EQ(state().counts.total_score, 126);

  auto& f = main_form();
  EXPECT_EQ(f.ctl("mnu_mc").caption, "JA1ABC.cbr");
  EXPECT_TRUE(f.ctl("cmdMail_Send").enabled);
  EXPECT_TRUE(f.ctl("cmdMail_Send_test").enabled);
  EXPECT_TRUE(f.ctl("mnuDisp2_out1").enabled);
  EXPECT_FALSE(f.ctl("mnuDisp2_out3").enabled);
  // The line files stay for the driver, which deletes them after the run.
  EXPECT_TRUE(file_exists(copy_file()));
}

TEST_F(iota_cabrillo_test, IslandNameLineEitherWayOfTheIslandOption) {
  // The option decides nothing in the file yet: both ways print the island name alone.
  for (const char* only : {"1", "0"}) {
    settings({std::string("iota_name_only=") + only});
    write_iota_log(five_qsos());
    zlog_all_za2c_print_iota();
    // Confirms that the option reached the state; otherwise equal headers could just mean that it
    // was never read.
    EXPECT_EQ(state().settings.iota_name_only, only);
    EXPECT_EQ(header_lines_with("IOTA-ISLAND-NAME:"),
              std::vector<std::string>{"IOTA-ISLAND-NAME: Honshu Island"})
        << only;
  }
}

TEST_F(iota_cabrillo_test, HeaderTakesTheSettingsFileNotWhatWasHeld) {
  // These held values differ from the stored Honshu Island and 12-HOURS, and must lose when the
  // writer reads the settings file again.
  state().settings.op_iota_island = "Sado Island";
  state().settings.IOTA_class = "24-HOURS";
  write_iota_log(five_qsos());
  zlog_all_za2c_print_iota();
  EXPECT_EQ(header_lines_with("IOTA-ISLAND-NAME:"),
            std::vector<std::string>{"IOTA-ISLAND-NAME: Honshu Island"});
  EXPECT_EQ(header_lines_with("CATEGORY-TIME:"),
            std::vector<std::string>{"CATEGORY-TIME: 12-HOURS"});

  // Without a settings file there is nothing to read again: the settings held stay.
  remove_file(app_dir() + "Korvanel.ini");
  // Set again because the run before replaced the held name with the stored one.
  state().settings.op_iota_island = "Sado Island";
  zlog_all_za2c_print_iota();
  EXPECT_EQ(header_lines_with("IOTA-ISLAND-NAME:"),
            std::vector<std::string>{"IOTA-ISLAND-NAME: Sado Island"});
  EXPECT_EQ(header_lines_with("CALLSIGN:"), std::vector<std::string>{"CALLSIGN: JA1ABC"});
}

TEST_F(iota_cabrillo_test, AssistedOverlayAndLocationLines) {
  struct row {
    const char* cat_operator;
    const char* cat_line;  // with the selection's priority
    std::vector<std::string> assisted;
  } rows[] = {
      {"SINGLE-OP-ASSISTED", "", {"CATEGORY-ASSISTED: ASSISTED"}},
      {"SINGLE-OP", "", {"CATEGORY-ASSISTED: NON-ASSISTED"}},
      {"SINGLE-OP", "SINGLE-OP-ASSISTED ALL LOW CW", {}},
  };
  for (const auto& r : rows) {
    // A non-empty cat_line turns the selection's priority on. The switch goes through the settings
    // file, because a value set only in the state could be replaced when the writer reads that
    // file again.
    settings({std::string("select_cont_yusen=") + (*r.cat_line ? "1" : "0")});
    state().category.cat_operator = r.cat_operator;
    state().category.cat_line = r.cat_line;
    state().category.CAT_OVERLAY = "ROOKIE";
    write_iota_log(five_qsos());
    zlog_all_za2c_print_iota();
    // In the last row the priority text itself says ASSISTED, so no line is expected although
    // cat_operator is plain SINGLE-OP.
    EXPECT_EQ(header_lines_with("CATEGORY-ASSISTED:"), r.assisted) << r.cat_operator;
    EXPECT_TRUE(header_lines_with("CATEGORY-OVERLAY:").empty());
    EXPECT_TRUE(header_lines_with("LOCATION:").empty());
    EXPECT_EQ(header_lines_with("CONTEST:"), std::vector<std::string>{"CONTEST: RSGB-IOTA"});
  }
}

TEST_F(iota_cabrillo_test, CategoryLine) {
  // Band numbers become wavelengths, 14 to 20M and 7 to 40M, and PH becomes SSB. The mode is added
  // at the end, but not a second time where the category has it already, as in the row for 7 MHz.
  // In the contest name a double hyphen shrinks to one, while a trailing blank stays.
  struct row {
    const char* category;  // as set_category_cbr left it
    const char* sel_mode;
    const char* cat_band;
    const char* contest;
    const char* cat_line;  // non-empty: the selection has priority
    const char* want;
    const char* want_contest;
  } rows[] = {
      {"SINGLE-OP ALL LOW", "MIXED", "ALL", "RSGB-IOTA-Mixed", "", "SINGLE-OP ALL LOW MIXED",
       "RSGB-IOTA-Mixed"},
      {"SINGLE-OP  14 LOW", "PH", "14", "RSGB-IOTA-SSB ", "", "SINGLE-OP 20M LOW SSB",
       "RSGB-IOTA-SSB "},
      {"SINGLE-OP 7 HIGH CW", "CW", "7", "RSGB-IOTA--CW", "", "SINGLE-OP 40M HIGH CW",
       "RSGB-IOTA-CW"},
      {"SINGLE-OP ALL CWLOW", "", "All Band", "RSGB-IOTA", "", "SINGLE-OP ALL ALL LOW CW ",
       "RSGB-IOTA"},
      {"SINGLE-OP ALL LOW", "CW", "ALL", "RSGB-IOTA", "MULTI-ONE 21 HIGH SSB",
       "MULTI-ONE 15M HIGH SSB", "RSGB-IOTA"},
  };
  for (const auto& r : rows) {
    auto& c = state().category;
    c.cbr_category = r.category;
    c.sel_mode = r.sel_mode;
    c.cat_band = r.cat_band;
    // Cleared in each round so that no band text left in the state can take part in the result.
    c.band_text.clear();
    c.cbr_contest = r.contest;
    c.cat_line = r.cat_line;
    // With priority on, cat_line replaces the category: the last row gives MULTI-ONE 15M HIGH SSB
    // although sel_mode is CW. The state is enough here, as the writer is not run.
    state().settings.select_cont_yusen = *r.cat_line ? "1" : "0";
    settle_iota_category();
    EXPECT_EQ(c.cbr_category, r.want) << r.category;
    EXPECT_EQ(c.cbr_contest, r.want_contest) << r.category;
  }
}

TEST_F(iota_cabrillo_test, AStoppedPassLeavesNoFile) {
  // The fields after the first report run together without blanks, and the pass must stop at this
  // line.
  write_raw_log({"2016/07/30 12:05 G4ABC 599 002AS007599"});
  zlog_all_za2c_print_iota();
  EXPECT_TRUE(state().paths.cbr_file.empty());
  EXPECT_FALSE(file_exists(logs + "JA1ABC.cbr"));
  EXPECT_FALSE(file_exists(line_file()));
  EXPECT_FALSE(file_exists(copy_file()));
  EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
}

TEST_F(iota_cabrillo_test, AFailedWriteLeavesNoFileAndNoWorkFiles) {
  write_iota_log(five_qsos());
  // A folder in the Cabrillo file's place: the rename into place fails after the pass.
  std::filesystem::create_directory(logs + "JA1ABC.cbr");
  zlog_all_za2c_print_iota();
  EXPECT_TRUE(state().paths.cbr_file.empty());
  // Both work files must go after a failure, the copy as well, whereas a good run leaves the copy
  // in place.
  EXPECT_FALSE(file_exists(line_file()));
  EXPECT_FALSE(file_exists(copy_file()));
  EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
}

TEST_F(iota_cabrillo_test, EmptyCallSignIsRefusedBeforeAnything) {
  write_iota_log(five_qsos());
  // The field is 14 wide, and all blanks count as no call sign.
  state().settings.my_call14 = std::string(14, ' ');
  zlog_all_za2c_print_iota();
  EXPECT_TRUE(state().paths.cbr_file.empty());
  EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
  // This is the name that an empty call would have led to.
  EXPECT_FALSE(file_exists(logs + ".cbr"));
}

}  // namespace
}  // namespace kv
