/*
 * Checks that the highest power sent in a binary log picks the power button. The scan reads the
 * log at state().paths.in_file and leaves its answer in several places that must agree: the stored
 * text, the label, the selected button and, through that button's click handler, the power word
 * and the setting. The last tests cut the file short to see which records still count.
 */
#include "readers/zlo/get_power_zlo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using testing::qso_with;
using testing::zlo_bytes;
using testing::zlo_qso_fields;

// Indexed by the Option1 button number, so the order must follow the buttons: 0 HIGH, 1 LOW, 2
// QRP.
constexpr const char* POWER_WORDS[] = {"HIGH", "LOW", "QRP"};

class get_power_zlo_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    main_form().ctl("Text1").text.clear();
    state().window.start_ng = 0;
  }

  // An ARRL DX binary log whose QSOs send these powers.
  std::string log_sending(const std::vector<std::string>& powers) {
    std::vector<zlo_qso_fields> records;
    for (const auto& p : powers) records.push_back(qso_with([&](auto& q) { q.sent = p; }));
    std::string bytes = zlo_bytes(testing::head_named("ARRL International DX Contest"), records);
    return state().paths.in_file = write_bytes(folder("log") + "arrl.ZLO", bytes);
  }

  // Gives the first button whose value is 1, or -1 when none is; no row expects -1, so that fails
  // the comparison.
  static int selected_power() {
    for (int i = 0; i < POWER_BUTTONS; ++i) {
      if (main_form().ctl("Option1", i).value == 1) return i;
    }
    return -1;
  }
};

TEST_F(get_power_zlo_test, HighestPowerChoosesThePowerButton) {
  // The winner is kept as text, not as a number: K beats 100 and stays "K", while KW loses to
  // 1500. Since a tie keeps the earlier record, KW must rank strictly below 1500. Texts with no
  // number count as 0, which falls to button 2.
  struct row {
    std::vector<std::string> powers;
    const char* power_str;
    int button;
  } rows[] = {
      {{"100", "KW", "1500"}, "1500", 0},
      {{"100", "K"}, "K", 0},
      {{"1K"}, "1K", 0},
      {{"5"}, "5", 2},
      {{"100"}, "100", 1},
      {{"150"}, "150", 1},  // 150, not 100, is the top of LOW
      {{"200"}, "200", 0},
      {{" 100 ", "100W"}, "100", 1},  // blanks removed; a tie keeps the earlier record
      {{"", "abc"}, "0", 2},
  };
  for (const auto& r : rows) {
    // Another button selected first, so that the click handler has something to change.
    main_form().set_value("Option1", r.button == 0 ? 1 : 0, 1);
    log_sending(r.powers);
    get_power_zlo();
    const std::string what = r.power_str;
    EXPECT_EQ(state().input.power_str, r.power_str) << what;
    EXPECT_EQ(main_form().ctl("lblPower").caption, "PWR: " + what);
    EXPECT_EQ(selected_power(), r.button) << what;
    EXPECT_EQ(main_form().ctl("Option1", r.button).color, COLOR_SELECTED) << what;
    // The click handler ran: the power word and the setting follow the button.
    EXPECT_EQ(state().category.cat_power, POWER_WORDS[r.button]) << what;
    EXPECT_EQ(state().settings.power_sel, std::to_string(r.button)) << what;
  }
}

TEST_F(get_power_zlo_test, WorkTextHoldsTheLastRecordsPower) {
  log_sending({"1500", " 5 "});
  get_power_zlo();
  EXPECT_EQ(state().work.work_text, "5");
  EXPECT_EQ(state().input.power_str, "1500");
}

TEST_F(get_power_zlo_test, AnAlreadySelectedButtonStaysSelectedAndColoured) {
  main_form().set_value("Option1", 1, 1);
  // The button already has the value 1, so selecting it again is no change of value; the colour
  // has to be set all the same.
  main_form().ctl("Option1", 1).color = COLOR_NEUTRAL;
  log_sending({"100"});
  get_power_zlo();
  EXPECT_EQ(selected_power(), 1);
  EXPECT_EQ(main_form().ctl("Option1", 1).color, COLOR_SELECTED);
}

TEST_F(get_power_zlo_test, ACutLastRecordIsLeftOutOfTheScan) {
  std::string bytes = zlo_bytes(
      {}, {qso_with([](auto& q) { q.sent = "100"; }), qso_with([](auto& q) { q.sent = "1500"; })});
  // Taking 10 bytes off leaves 246 of the last record's 256. That record sends 1500, so the result
  // 100 shows it was not read.
  bytes.resize(bytes.size() - 10);
  state().paths.in_file = write_bytes(folder("log") + "cut.ZLO", bytes);
  get_power_zlo();
  EXPECT_EQ(state().input.power_str, "100");
  EXPECT_EQ(main_form().ctl("lblPower").caption, "PWR: 100");
}

TEST_F(get_power_zlo_test, LogWithoutAWholeHeaderIsToldAndChangesNothing) {
  std::string bytes = zlo_bytes({}, {qso_with([](auto& q) { q.sent = "1500"; })});
  bytes.resize(200);
  state().paths.in_file = write_bytes(folder("log") + "short.ZLO", bytes);
  // The log's QSO sends 1500, so the 100 planted here stays only if nothing is taken from the 200
  // bytes.
  state().input.power_str = "100";
  main_form().ctl("lblPower").caption = "PWR: 100";
  get_power_zlo();
  EXPECT_EQ(state().input.power_str, "100");
  EXPECT_EQ(main_form().ctl("lblPower").caption, "PWR: 100");
  EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
  EXPECT_NE(main_form().ctl("Text1").text.find("short.ZLO"), std::string::npos);
  EXPECT_EQ(state().window.start_ng, 1);
}

}  // namespace
}  // namespace kv
