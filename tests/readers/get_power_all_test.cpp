/*
 * Checks how the highest sent power is picked from a zLog ALL text and how a power text becomes a
 * number. log_sending() writes one QSO per power and sets in_file; get_power_all() then leaves the
 * winner, as it was typed, in power_str and in the window's label.
 */
#include "readers/get_power_all.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

class get_power_all_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // The window as a dispatch leaves it: no settings warning, start not refused.
    main_form().ctl("Text1").text.clear();
    state().window.start_ng = 0;
  }

  // An ALL text of ARRL DX QSOs sending these powers.
  void log_sending(const std::vector<std::string>& powers) {
    std::vector<std::string> lines = {zlog_all_header()};
    for (const auto& p : powers) {
      all_qso q;
      q.date = "2016/02/20";
      q.time = "00:01";
      q.call = "W1AW";
      q.rst_sent = q.rst_rcvd = "599";
      q.sent_exch = p;
      q.rcvd_exch = "CT";
      q.band = "14";
      q.mode = "CW";
      q.points = "3";
      lines.push_back(zlog_all_line(q));
    }
    state().paths.in_file = write_cp932(folder("log") + "arrl.ALL", lines);
  }
};

TEST_F(get_power_all_test, HighestPowerWins) {
  // A later power must be strictly larger to win. Texts worth 0, such as "abc", therefore do not
  // replace the starting "0", which is also the answer for a log without QSOs.
  struct row {
    std::vector<std::string> powers;
    const char* want;
  } rows[] = {
      {{"100", "KW", "1500"}, "1500"},
      {{"100", "K"}, "K"},
      {{"1K", "1500"}, "1500"},
      {{"100W", "100"}, "100W"},  // a tie keeps the earlier line
      {{"", "abc"}, "0"},
      {{}, "0"},
  };
  for (const auto& r : rows) {
    log_sending(r.powers);
    EXPECT_TRUE(get_power_all());
    EXPECT_EQ(state().input.power_str, r.want);
    EXPECT_EQ(main_form().ctl("lblPower").caption, std::string("PWR: ") + r.want);
  }
}

TEST_F(get_power_all_test, WorkTextHoldsTheLastLinesPower) {
  // The last line's power is kept trimmed in work_text, even though 1500 is the one that wins.
  log_sending({"1500", "  5 "});
  get_power_all();
  EXPECT_EQ(state().work.work_text, "5");
}

// A K multiplies the number before it by 1000, or stands for 1000 alone, and digits after it are
// ignored: 1K5 is 1000. Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A
// minus sign is kept.
TEST_F(get_power_all_test, PowerValues) {
  struct row {
    const char* text;
    double want;
  } rows[] = {
      {"100", 100}, {"kw", 1000}, {"1K5", 1000}, {"100W", 100}, {"2.5", 2},
      {"3.5", 4},   {"", 0},      {"abc", 0},    {"-5", -5},
  };
  for (const auto& r : rows) EXPECT_EQ(power_value(r.text), r.want) << r.text;
}

TEST_F(get_power_all_test, UnreadableLogIsReported) {
  // An earlier power must survive a failed read.
  state().input.power_str = "100";
  state().paths.in_file = folder("log") + "missing.ALL";
  EXPECT_FALSE(get_power_all());
  EXPECT_EQ(state().input.power_str, "100");
  EXPECT_EQ(main_form().ctl("Text1").color, 12);
}

}  // namespace
}  // namespace kv
