#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"
#include "writers/cabrillo/waedc_qtc_merge.h"

namespace kv {
namespace {

// A 20 m CW QSO at `minute` minutes after 2016-08-13 00:00.
std::string qso_at(int minute, const std::string& call, const std::string& memo) {
  const int day = 13 + minute / 1440;
  const int hour = minute % 1440 / 60;
  auto two = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
  all_qso q;
  q.date = "2016/08/" + two(day);
  q.time = two(hour) + ":" + two(minute % 60);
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

class waedc_qtc_long_log : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    main_form().ctl("Check2").value = 0;
    main_form().ctl("Check5").value = 0;
    main_form().ctl("Text1").text.clear();
    auto& st = state();
    st.settings.CALLSIGN = "JA1ZZZ";
    st.settings.my_call14 = pad_right("JA1ZZZ", 14);
    st.settings.get_freq_flag = "0";
    const std::string dir = folder("log");
    st.paths.in_dir = dir;
    st.paths.in_file = dir + "ja1zzz.all";
    st.paths.app_drive = folder("drive");
    st.paths.cbr_file = dir + "JA1ZZZ.cbr";
    st.input.in_ext_u = "all";
    st.input.in_type = "zlog_all";
    st.input.cont_name = "DARC-WAEDC-CW";
    st.category.zsm_cat_text = "Single-op 20m High";
  }
};

// Past line 9999 of the log the QSOs and QTCs of one minute keep the log's order: the line
// number in their sort key once kept four digits only, and line 10000 came before line 9999.
TEST_F(waedc_qtc_long_log, QsosAndQtcsOfOneMinuteKeepTheLogsOrderPastLine9999) {
  // QSO n stands on line n + 1, after the header; each filler QSO has a minute of its own.
  std::vector<std::string> all = {zlog_all_header()};
  constexpr int QSOS = 10050;
  constexpr int SAME_MINUTE = 10000;  // 2016-08-19 22:40
  for (int n = 1; n <= QSOS; ++n) {
    std::string call = "DL1ABC", memo;
    int minute = n;
    if (n >= 9998 && n <= 10002) minute = SAME_MINUTE;
    if (n == 9998) call = "OH2AAA", memo = "[QTC9/2 DL1ABC 2016-08-20 0100 20m]";
    if (n == 9999) call = "OH2BBB", memo = "[QTC7/1 DL1ABC 2016-08-20 0000 20m]";
    if (n == 10000) call = "OH2CCC";
    if (n == 10001) call = "OH2DDD", memo = "[QTC8/1 DL1ABC 2016-08-20 0000 20m]";
    if (n == 10002) call = "OH2EEE", memo = "[QTC9/2 DL1ABC 2016-08-20 0101 20m]";
    all.push_back(qso_at(minute, call, memo));
  }
  write_cp932(state().paths.in_file, all);
  write_cp932(state().paths.cbr_file,
              {"START-OF-LOG: 3.0", "CALLSIGN: JA1ZZZ",
               "QSO: 14000 CW 2016-08-13 0001 JA1ZZZ        599 001    DL1ABC        599 100",
               "END-OF-LOG:"});
  WAEDC_put();
  std::vector<std::string> same_minute, qtcs;
  std::size_t qsos = 0;
  for (const auto& l : lines_of(state().paths.cbr_file)) {
    if (starts_with(l, "QSO:")) ++qsos;
    if (starts_with(l, "QSO:") && mid(l, 15, 15) == "2016-08-19 2240") {
      same_minute.push_back(trim(mid(l, 56, 14)));
    }
    // The reported QSO's call.
    if (starts_with(l, "QTC:")) qtcs.push_back(trim(mid(l, 75, 14)));
  }
  EXPECT_EQ(qsos, static_cast<std::size_t>(QSOS));
  EXPECT_EQ(same_minute,
            (std::vector<std::string>{"OH2AAA", "OH2BBB", "OH2CCC", "OH2DDD", "OH2EEE"}));
  // Groups 7 and 8 were sent at one time, each as its first QTC; group 9 an hour later.
  EXPECT_EQ(qtcs, (std::vector<std::string>{"OH2BBB", "OH2DDD", "OH2AAA", "OH2EEE"}));
  EXPECT_TRUE(main_form().ctl("Text1").text.empty()) << main_form().ctl("Text1").text;

  // The QTC log sorts by group alone and takes a group's first QTC in the log.
  get_qtc();
  auto qlg = lines_of(state().paths.qtc_file);
  ASSERT_EQ(qlg.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(qlg.begin() + 5, qlg.end()),
            (std::vector<std::string>{"  7/1    0000 DL1ABC", "  8/1    0000 DL1ABC",
                                      "  9/2    0100 DL1ABC"}));
}

}  // namespace
}  // namespace kv
