/*
 * Checks the writer of the WAEDC QTC log. A test writes an ALL text made of the header and lines
 * whose memos hold QTC notes, calls get_qtc(), and reads the outcome from the .qlg file, the menu
 * entry mnuDisp2_Qtc, Text1 and the message boxes. Input and outcome both pass through the global
 * state() and main_form(), so the fixture sets the paths, own call, category and a fixed clock
 * before a test changes what it needs. The last test calls J2U_qtc() alone, which takes its date
 * and time from state().qso.
 */
#include "writers/cabrillo/qtc_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "app/vb_error.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// A QSO line whose memo is `memo`; the QTC log reads nothing else of it.
std::string all_line(const std::string& call, const std::string& memo) {
  // The QSO's own time is 12:00 and no note here uses that time, so a row that took the QSO's time
  // instead of the note's would show.
  all_qso q;
  q.date = "2016/08/13";
  q.time = "12:00";
  q.call = call;
  q.rst_sent = q.rst_rcvd = "599";
  q.sent_exch = "001";
  q.rcvd_exch = "100";
  q.band = "14";
  q.mode = "CW";
  q.points = "1";
  q.memo = memo;
  return zlog_all_line(q);
}

// Run at 23:30 UTC on 31 December 2016 (08:30 in Japan, 00:30 in Berlin).
std::chrono::sys_time<std::chrono::minutes> new_years_eve_utc() {
  using namespace std::chrono;
  // In Berlin this moment is already 1 January 2017, so a stamp made from local time would differ
  // in day, month and year as well as in the hour.
  return sys_days{2016y / December / 31} + hours{23} + minutes{30};
}

class qtc_log_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // The clock is a plain function pointer that outlives the test object; TearDown takes it away
    // again.
    set_qtc_clock(new_years_eve_utc);
    // The main window's load reads the settings; the run's values come after it.
    main_form().ctl("mnuDisp2_Qtc").enabled = false;
    // Emptied so that a text found here later comes from get_qtc().
    main_form().ctl("Text1").text.clear();
    auto& st = state();
    st.settings.CALLSIGN = "JA1ZZZ";
    st.settings.my_call14 = pad_right("JA1ZZZ", 14);
    // An ALL log with its summary sheet leaves the input's own call empty.
    st.input.my_call.clear();
    st.category.zsm_cat_text = "Single-op 20m High";
    dir = folder("log");
    drive = folder("drive");
    st.paths.in_dir = dir;
    st.paths.in_file = dir + "ja1zzz.all";
    st.paths.app_drive = drive;
    st.input.in_type = "zlog_all";
  }
  void TearDown() override {
    set_qtc_clock(nullptr);
    app_fixture::TearDown();
  }
  // File names are appended straight to these two: the log and its .qlg lie in dir, the numbered
  // qtc_ lists in drive.
  std::string dir, drive;
};

TEST_F(qtc_log_test, OneRowPerGroupInGroupOrderByteForByte) {
  // Groups 12, 1 and 2 out of order; group 1 has two notes, the log takes the first.
  write_cp932(
      state().paths.in_file,
      {zlog_all_header(), all_line("OH2AAA", "[QTC12/10 DL1ABC 2016-08-13 2210 20m]"),
       all_line("OH2BBB", "[QTC1/2 DL5QQQ 2016-08-13 1203 80m]"), all_line("OH2CCC", "no note"),
       all_line("OH2DDD", "[qtc1/2 DL5QQQ 2016-08-13 1204 80m]"),
       all_line("OH2EEE", "tnx [QTC2/1 G4XXX 2016-08-13 1230 40m]")});
  get_qtc();
  // The log is named after the own call in capitals, not after the input file ja1zzz.all, and
  // stands in the input's folder.
  EXPECT_EQ(state().paths.qtc_file, dir + "JA1ZZZ.qlg");
  auto golden = read_file_bytes(std::string(KORVANEL_SOURCE_DIR) +
                                "/tests/golden/writers/cabrillo/qtc/qtc_log.qlg");
  ASSERT_TRUE(golden);
  EXPECT_EQ(bytes_of(state().paths.qtc_file), *golden);
  EXPECT_TRUE(main_form().ctl("mnuDisp2_Qtc").enabled);
  // The list and its sorted copy stay for the quit button to remove.
  EXPECT_TRUE(file_exists(drive + "qtc_001.csv"));
  EXPECT_TRUE(file_exists(drive + "qtc_002.csv"));
}

// The stamp is the UTC clock's time, whatever the local time zone.
TEST_F(qtc_log_test, StampedFromTheUtcClockUnderAnyTimeZone) {
  const char* tz = std::getenv("TZ");
  // The value is copied before setenv, which may make the pointer from getenv stale; after that tz
  // only tells whether the variable was set at all.
  const std::string saved = tz ? tz : "";
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
  write_cp932(state().paths.in_file, {zlog_all_header()});
  get_qtc();
  if (tz) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  // The time zone is already put back here, because a failing ASSERT leaves the function at once
  // and would carry Berlin into later tests.
  auto lines = lines_of(state().paths.qtc_file);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2],
            "  JA1ZZZ   DARC WORKED ALL EUROPE CONTEST   Single-op 20m High     "
            "31 Dec 2016  2330z");
}

TEST_F(qtc_log_test, LogWithoutQtcsHasTheHeaderOnly) {
  state().input.in_type = "zlog_zlo";
  // For a log of type zlog_zlo the text is read from z2a_file; in_file is not written in this
  // test.
  state().paths.z2a_file = dir + "ja1zzz_z2a.all";
  write_cp932(state().paths.z2a_file, {zlog_all_header(), all_line("OH2AAA", "")});
  get_qtc();
  EXPECT_EQ(lines_of(state().paths.qtc_file),
            (std::vector<std::string>{
                std::string(27, ' ') + "WORKED ALL EUROPE QTC LOG", "",
                "  JA1ZZZ   DARC WORKED ALL EUROPE CONTEST   Single-op 20m High     "
                "31 Dec 2016  2330z",
                "", "GRP/NUM  TIME CALL"}));
  // A log of five header lines and no row still counts as made, so the menu entry is enabled.
  EXPECT_TRUE(main_form().ctl("mnuDisp2_Qtc").enabled);
}

TEST_F(qtc_log_test, NoLogIsMadeFromWhatCannotBeRead) {
  struct row {
    const char* what;
    const char* in_type;
    std::vector<std::string> all;
    const char* told;
  } rows[] = {
      {"a CCC log", "ccc_txt", {zlog_all_header()}, "zLog のログ (ALL 形式または ZLO) からだけ"},
      {"no zLog header", "zlog_all", {"zlog for windows"}, "で始まっていない"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    write_cp932(state().paths.in_file, r.all);
    state().input.in_type = r.in_type;
    get_qtc();
    EXPECT_FALSE(file_exists(dir + "JA1ZZZ.qlg"));
    EXPECT_FALSE(main_form().ctl("mnuDisp2_Qtc").enabled);
    // Taking the boxes also empties the list, so the second row finds one box again and not two.
    auto boxes = take_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("QTC ログ (.qlg) を作成できませんでした。"), std::string::npos);
    EXPECT_NE(boxes[0].find(r.told), std::string::npos) << boxes[0];
  }
}

TEST_F(qtc_log_test, ABadNoteCostsOnlyItself) {
  write_cp932(state().paths.in_file,
              {zlog_all_header(), all_line("OH2AAA", "[QTC1/2 DL1ABC 2016-08-13 1203 20m]"),
               all_line("OH2BBB", "[QTC2/1 DL5QQQ 2016-08-13 1230 20m"),
               all_line("OH2CCC", "[QTC3/1 G4XXX 2016-08-13 1240]"),
               all_line("OH2DDD", "[QTC4/1 G4YYY 2016-08-13 1250 40m]")});
  get_qtc();
  auto lines = lines_of(dir + "JA1ZZZ.qlg");
  // Five header lines and two rows: groups 2 and 3 are dropped, the first for its missing bracket,
  // the second because it has four words instead of five.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()),
            (std::vector<std::string>{"  1/2    1203 DL1ABC", "  4/1    1250 G4YYY"}));
  EXPECT_TRUE(main_form().ctl("mnuDisp2_Qtc").enabled);
  const auto& text1 = main_form().ctl("Text1");
  EXPECT_EQ(text1.color, COLOR_ERROR);
  EXPECT_EQ(text1.text,
            "QTC ログ: 次の行の QTC の記入は使えないため飛ばしました (ほかの QTC はログに"
            "入れました)。\r\n" +
                state().paths.in_file +
                "\r\n3 行目: QTC の記入 [QTC2/1 DL5QQQ 2016-08-13 1230 20m に閉じ括弧 \"]\" "
                "がありません。\r\n4 行目: QTC の記入 [QTC3/1 G4XXX 2016-08-13 1240] は 5 語 "
                "(QTC番号/数、相手局、日付、時刻、バンド) に足りません。");
}

TEST_F(qtc_log_test, RowsAreInUtcWithTheJstOption) {
  main_form().ctl("Check6").value = 1;
  write_cp932(state().paths.in_file,
              {zlog_all_header(), all_line("OH2AAA", "[QTC1/2 DL1ABC 2016-08-14 0805 20m]")});
  get_qtc();
  auto lines = lines_of(dir + "JA1ZZZ.qlg");
  ASSERT_EQ(lines.size(), 6u);
  // 0805 JST less nine hours is 2305 UTC of the day before; the row shows the time alone.
  EXPECT_EQ(lines[5], "  1/2    2305 DL1ABC");

  // A binary log the logger kept in UTC is not shifted.
  state().input.in_type = "zlog_zlo";
  // Check6 is still set from above, so it is zlo_utc that keeps 0805 as it is.
  state().input.zlo_utc = 1;
  state().paths.z2a_file = state().paths.in_file;
  get_qtc();
  EXPECT_EQ(lines_of(dir + "JA1ZZZ.qlg").back(), "  1/2    0805 DL1ABC");
}

TEST_F(qtc_log_test, AnEarlierLogIsKeptWhenTheOwnCallIsMissing) {
  write_cp932(state().paths.in_file, {zlog_all_header()});
  write_bytes(dir + "JA1ZZZ.qlg", "earlier");
  state().paths.qtc_file = dir + "JA1ZZZ.qlg";
  // CALLSIGN still holds JA1ZZZ; blanking my_call14 alone is enough to stop the log.
  state().settings.my_call14 = space(14);
  get_qtc();
  EXPECT_EQ(bytes_of(dir + "JA1ZZZ.qlg"), "earlier");
  EXPECT_EQ(main_form().ctl("Text1").color, 12);
  EXPECT_NE(main_form().ctl("Text1").text.find("QTC ログ (.qlg) を作成できませんでした。"),
            std::string::npos);
}

TEST(J2uQtc, TheUtcTimeWithTheMonthInWords) {
  struct row {
    const char* date;
    const char* hhmm;
    const char* want;
  } rows[] = {
      {"2016/05/18", "03:12", "18 May 2016  0312z"},
      {"2016/12/31", "23:30", "31 Dec 2016  2330z"},
      {"2016/02/29", "20:00", "29 Feb 2016  2000z"},
      {"2016/10/01", "00:00", "01 Oct 2016  0000z"},
  };
  for (const auto& r : rows) {
    state().qso.qso_date = r.date;
    state().qso.qso_hhmm = r.hhmm;
    // The result replaces qso_date, so both inputs are set anew for each row. No hours are
    // shifted: 23:30 gives 2330z.
    J2U_qtc();
    EXPECT_EQ(state().qso.qso_date, r.want) << r.date << " " << r.hhmm;
  }
  // A day the month does not have, a date in another form and an empty one: each throws instead of
  // giving a stamp.
  for (const char* bad : {"2016/02/30", "2016-5-18", ""}) {
    state().qso.qso_date = bad;
    state().qso.qso_hhmm = "12:00";
    EXPECT_THROW(J2U_qtc(), vb_error) << bad;
  }
  state().qso.qso_date = "2016/05/18";
  state().qso.qso_hhmm = "24:00";
  EXPECT_THROW(J2U_qtc(), vb_error);
}

}  // namespace
}  // namespace kv
