/*
 * Checks what the option groups of the selection dialog write into the shared category and
 * settings fields. Clicks go through the form model without a view, and the results are read from
 * the state, from the button colours, from the main window and from the settings file. Several
 * tests depend on the difference between a click, which sets the words of its own group, and the
 * later check methods, which apply the groups again from their indexes and can override an earlier
 * click.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "dialogs/select_cont.h"
#include "tests/dialogs/select_cont_fixture.h"
#include "tests/support/state_fields.h"

namespace kv {
namespace {

class select_cont_options : public testing::select_cont_fixture {
 protected:
  // The log's name matches no contest rule, so loading leaves the list without a choice. Its
  // single QSO still preselects CW and 20M, which the tests below start from.
  select_cont& open() {
    std::string log = write_log("ja1abc.all", {{"14", "CW"}});
    return open_dialog(log);
  }

  // Every field of `words` holds its value ("tx_no_flag" "1").
  static void expect_words(const std::vector<std::pair<const char*, const char*>>& words,
                           const std::string& what) {
    for (const auto& [field, value] : words) {
      EXPECT_EQ(testing::state_value(field), std::optional<std::string>(value))
          << what << ": " << field;
    }
  }
};

// The rows run one after another on the same dialog, so each starts from what the earlier ones
// left. Option3[3], for example, comes after Option3[4] and has to bring tx_no_flag back from "1"
// to "0". A row names the words its button must set and says nothing about the others.
TEST_F(select_cont_options, EachButtonSetsItsCategoryWords) {
  struct row {
    const char* option;
    int index;
    int color;  // of the chosen button; the others get 0
    std::vector<std::pair<const char*, const char*>> words;
  } rows[] = {
      {"Option1",
       0,
       9,
       {{"cat_power", "HIGH"},
        {"CAT_POWER", "HIGH"},
        {"cat_part_power", "HIGH"},
        {"power_idx", "0"},
        {"power_sel", "0"}}},
      {"Option1", 2, 9, {{"cat_power", "QRP"}, {"CAT_POWER", "QRP"}, {"cat_part_power", "QRP"}}},
      {"Option2",
       1,
       9,
       {{"qso_mode", "PH"}, {"sel_mode", "SSB"}, {"CAT_MODE", "SSB"}, {"cat_part_mode", "SSB"}}},
      {"Option2",
       3,
       9,
       {{"qso_mode", "RTY"}, {"sel_mode", "RTY"}, {"CAT_MODE", "RTY"}, {"mode_idx", "3"}}},
      {"Option2", 0, 9, {{"qso_mode", "Mixed"}, {"CAT_MODE", "MIXED"}}},
      {"Option3",
       4,
       9,
       {{"cat_operator", "MULTI-TWO"},
        {"cat_sum", "Multi-Two"},
        {"CAT_OPERATOR", "MULTI-OP"},
        {"CAT_TRANSMITTER", "TWO"},
        {"tx_no_flag", "1"},
        {"cat_part_op", "MULTI-TWO"}}},
      {"Option3", 3, 9, {{"CAT_TRANSMITTER", "ONE"}, {"tx_no_flag", "0"}}},
      {"Option3",
       2,
       9,
       {{"cat_operator", "SCHOOL-CLUB"},
        {"cat_sum", "School-Club"},
        {"CAT_OPERATOR", "MULTI-OP"},
        {"CAT_STATION", "SCHOOL"},
        {"CAT_TRANSMITTER", "UNLIMITED"}}},
      {"Option3",
       1,
       9,
       {{"cat_operator", "SINGLE-OP-ASSISTED"},
        {"cat_sum", "Single-op-Assisted"},
        {"CAT_OPERATOR", "SINGLE-OP"}}},
      {"Option3",
       6,
       9,
       {{"cat_sum", "CheckLog"},
        {"CAT_OPERATOR", "CHECKLOG"},
        {"CAT_STATION", "FIXED"},
        {"CAT_TRANSMITTER", "UNLIMITED"},
        {"operator_idx", "6"}}},
      {"Option4",
       1,
       9,
       {{"cat_band", "1.9"},
        {"sel_band", "160M"},
        {"CAT_BAND", "160M"},
        {"cat_part_band", "160M"}}},
      {"Option4", 6, 9, {{"cat_band", "28"}, {"CAT_BAND", "10M"}, {"band_idx", "6"}}},
      {"Option5", 1, 9, {{"IOTA_class", "12-HOURS"}, {"time_idx", "1"}}},
      {"Option5", 0, 9, {{"IOTA_class", "24-HOURS"}}},
      {"Option6", 1, 1, {{"CAT_TRANSMITTER", "TWO"}, {"cat_part_tx", "TWO"}}},
      {"Option6", 4, 1, {{"CAT_TRANSMITTER", "SWL"}, {"cat_part_tx", "SWL"}}},
      {"Option6", 0, 9, {{"CAT_TRANSMITTER", "ONE"}, {"transmitter_idx", "0"}}},
      {"Option7", 2, 9, {{"CAT_STATION", "DRIVER-MOBILE"}, {"station_idx", "2"}}},
      {"Option7", 6, 9, {{"CAT_STATION", "SCHOOL"}}},
  };
  auto& d = open();
  for (const auto& r : rows) {
    std::string what = std::string(r.option) + "[" + std::to_string(r.index) + "]";
    d.click(r.option, r.index);
    expect_words(r.words, what);
    // The loop ends at the first index without a control, so the group's size is not repeated
    // here. For Option6[1] it expects colour 1 on button 1 and 0 on the rest of the group.
    for (int i = 0; d.find(r.option, i); ++i) {
      EXPECT_EQ(d.ctl(r.option, i).color, i == r.index ? r.color : 0) << what << " button " << i;
    }
  }
}

// The same power choice is held by two windows with different marks: the dialog colours its button
// 9, the main window colours its own button 2.
TEST_F(select_cont_options, PowerMovesTheMainWindowsPowerGroup) {
  auto& d = open();
  auto& m = main_form();
  // Set after opening, because opening selects LOW itself. The click then has to replace just the
  // power word: LOW becomes QRP and the words around it stay.
  state().category.cbr_category = "SINGLE-OP ALL LOW CW";
  d.click("Option1", 2);
  EXPECT_EQ(m.ctl("Option1", 2).value, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.ctl("Option1", i).color, i == 2 ? 2 : 0);
  // The main window's own handler ran: the category line and the settings file follow.
  EXPECT_EQ(state().category.cbr_category, "SINGLE-OP ALL QRP CW");
  EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini").find("power_sel=2\r\n"), std::string::npos);
}

// Option3 sets transmitter and station words on the way, but does not press the buttons of Option6
// and Option7. All_Option_Check applies those two groups as well, so their buttons have the last
// word.
TEST_F(select_cont_options, AllOptionCheckLetsTransmitterAndStationOverrideTheOperator) {
  auto& d = open();
  auto& c = state().category;
  d.click("Option3", 4);
  ASSERT_EQ(c.CAT_TRANSMITTER, "TWO");
  d.All_Option_Check();
  // Button 0 of Option6 is still the pressed one, so TWO goes back to ONE. The operator's own
  // tx_no_flag keeps its 1.
  EXPECT_EQ(c.CAT_TRANSMITTER, "ONE");
  EXPECT_EQ(c.tx_no_flag, 1);
  EXPECT_EQ(c.CAT_OPERATOR, "MULTI-OP");

  d.click("Option3", 2);
  ASSERT_EQ(c.CAT_STATION, "SCHOOL");
  d.All_Option_Check();
  EXPECT_EQ(c.CAT_STATION, "FIXED");
  EXPECT_EQ(c.cat_operator, "SCHOOL-CLUB");
  // Once the station and transmitter are chosen in their own groups, the full check confirms them:
  // SCHOOL from button 6 and UNLIMITED from button 3 both remain.
  d.click("Option7", 6);
  d.click("Option6", 3);
  d.All_Option_Check();
  EXPECT_EQ(c.CAT_STATION, "SCHOOL");
  EXPECT_EQ(c.CAT_TRANSMITTER, "UNLIMITED");
}

TEST_F(select_cont_options, ChecksOutsideTheirGroupChangeNothingButTheLinePiece) {
  auto& d = open();
  auto& c = state().category;
  // Button 3 is 40M. It gives the test a valid choice that the index 9 below must not disturb.
  d.click("Option4", 3);
  // A scanner's band class that is none of the six.
  c.band_idx = 9;
  c.sel_band = "40M";
  c.cat_part_band = "";
  // With an index outside the group, the check just fills the emptied line piece from sel_band.
  // CAT_BAND and the pressed button stay as the click left them.
  d.Option4_Check();
  EXPECT_EQ(c.cat_part_band, "40M");
  EXPECT_EQ(c.CAT_BAND, "40M");
  EXPECT_EQ(d.ctl("Option4", 3).value, 1);
  d.All_Option_Check();
  // The full check brings the index back from 9 to 3, the button that is still pressed.
  EXPECT_EQ(c.band_idx, 3);

  // "6-HOURS" sets no class: it stays closed, and its index would change nothing.
  d.set_list_index("List1", -1, 7);
  EXPECT_FALSE(d.ctl("Option5", 2).enabled);
  state().settings.IOTA_class = "12-HOURS";
  c.time_idx = 2;
  // Index 2 belongs to the closed button, so the check keeps "12-HOURS" and leaves that button
  // uncoloured.
  d.Option5_Check();
  EXPECT_EQ(state().settings.IOTA_class, "12-HOURS");
  EXPECT_EQ(d.ctl("Option5", 2).color, 0);
}

// The IOTA class chosen in one window is still selected in the next, while the operator group
// starts again from its first button.
TEST_F(select_cont_options, GroupIndexesOutliveTheWindow) {
  auto& d = open();
  d.set_list_index("List1", -1, 7);
  d.click("Option5", 1);
  d.click("cmdOK");
  // Proves that the first window is gone; otherwise open() could hand back the same one and the
  // test would show nothing. From here on d must not be used.
  ASSERT_EQ(forms().find(SELECT_CONT_FORM), nullptr);
  auto& again = open();
  EXPECT_EQ(again.ctl("Option5", 1).value, 1);
  EXPECT_EQ(state().settings.IOTA_class, "12-HOURS");
  // A new window starts from its design: "SINGLE-OP", whatever was chosen before.
  EXPECT_EQ(again.ctl("Option3", 0).value, 1);
}

TEST_F(select_cont_options, OpeningSelectsLowInTheMainWindow) {
  auto& m = main_form();
  // HIGH is chosen and found in the settings file first, so that the LOW seen after opening can
  // come from nothing but the opening itself.
  m.click("Option1", 0);
  ASSERT_NE(bytes_of(app_dir() + "Korvanel.ini").find("power_sel=0\r\n"), std::string::npos);
  open();
  EXPECT_EQ(m.ctl("Option1", 1).value, 1);
  EXPECT_EQ(state().category.CAT_POWER, "LOW");
  EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini").find("power_sel=1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kv
