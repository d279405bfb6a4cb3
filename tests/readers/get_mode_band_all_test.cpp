/*
 * Checks how get_mode_band_all sorts the QSO lines of a log into a mode class, a band class and a
 * low or high band flag. The scan takes no arguments, so a test first writes a CP932 log, puts its
 * path in state().paths.in_file, and after the call reads the results from state().category and
 * state().qso. The Check2 box acts as a second input. A log that cannot be read shows up as a
 * false return and a message in Text1.
 */
#include "readers/get_mode_band_all.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

class get_mode_band_all_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // The window as a dispatch leaves it: no settings warning, start not refused.
    main_form().ctl("Text1").text.clear();
    state().window.start_ng = 0;
  }

  // An ALL text with the header and one QSO line per (band word, mode word).
  std::string write_all(const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& qsos) {
    // The header takes line one, which the scan passes over, so the first QSO has to start on line
    // two to be counted.
    std::vector<std::string> lines = {zlog_all_header()};
    for (const auto& [band, mode] : qsos) {
      all_qso q;
      q.date = "2016/05/18";
      q.time = "12:34";
      q.call = "JA1ABC";
      q.rst_sent = q.rst_rcvd = "599";
      q.sent_exch = q.rcvd_exch = "25";
      q.band = band;
      q.mode = mode;
      q.points = "1";
      lines.push_back(zlog_all_line(q));
    }
    return write_cp932(folder("log") + name, lines);
  }
};

TEST_F(get_mode_band_all_test, ModeAndBandClasses) {
  using qsos = std::vector<std::pair<std::string, std::string>>;
  struct row {
    const char* what;
    qsos log;
    // mode_idx is 2 for CW, 1 for phone and 3 for RTTY alone, and 0 for a mixture, for FM or for
    // no QSO. band_idx is 0 unless one of the six bands stands alone. jidx_lf_hf turns 1 once a
    // QSO on 1.8, 3.5 or 7 is present: 1.8 with 29 gives band 0 but flag 1.
    int mode_idx, band_idx, jidx_lf_hf;
  } rows[] = {
      {"CW on 7 only", {{"7", "CW"}, {"7", "CW"}}, 2, 3, 1},
      {"CW and RTTY on 14 and 21", {{"14", "CW"}, {"21", "RTY"}}, 0, 0, 2},
      {"phone on 28", {{"28", "SSB"}, {"28", "SSB"}}, 1, 6, 2},
      {"the logger's RTTY words", {{"3.5", "RY"}, {"3.5", "RTTY"}}, 3, 2, 1},
      {"FM only", {{"21", "FM"}}, 0, 5, 2},
      {"1.8 and 29 count as 1.9 and 28", {{"1.8", "CW"}, {"29", "CW"}}, 2, 0, 1},
      {"10 MHz is none of the six", {{"10", "CW"}}, 2, 0, 2},
      {"AM and Other count nothing", {{"14", "AM"}, {"14", "Other"}, {"14", "CW"}}, 2, 4, 2},
      {"no QSO line", {}, 0, 0, 2},
  };
  for (const auto& r : rows) {
    auto& c = state().category;
    c.mode_idx = c.band_idx = 7;  // whatever an earlier log left
    state().paths.in_file = write_all("a.all", r.log);
    EXPECT_TRUE(get_mode_band_all()) << r.what;
    EXPECT_EQ(c.mode_idx, r.mode_idx) << r.what;
    EXPECT_EQ(c.band_idx, r.band_idx) << r.what;
    EXPECT_EQ(c.jidx_lf_hf, r.jidx_lf_hf) << r.what;
    EXPECT_EQ(c.jidx_band_mode, r.mode_idx) << r.what;
  }
}

TEST_F(get_mode_band_all_test, LineOneIsNeverAQso) {
  // A file without the header: its first QSO is passed over all the same.
  std::string path = write_all("a.all", {{"7", "CW"}, {"14", "SSB"}, {"14", "SSB"}});
  auto lines = lines_of(path);
  // With the header gone, the 7 MHz CW QSO becomes line one. Were it counted, the log would be
  // mixed in mode and band and give 0 and 0 instead of 1 and 4.
  lines.erase(lines.begin());
  state().paths.in_file = write_cp932(path, lines);
  get_mode_band_all();
  EXPECT_EQ(state().category.mode_idx, 1);
  EXPECT_EQ(state().category.band_idx, 4);
}

TEST_F(get_mode_band_all_test, WindowsAreCountedInCharacters) {
  // A call in full-width letters takes more bytes than columns: the band and mode are found in
  // their columns all the same.
  std::string path = write_all("a.all", {{"21", "SSB"}});
  auto lines = lines_of(path);
  ASSERT_EQ(lines.size(), 2u);
  const std::size_t at = lines[1].find("JA1ABC");
  ASSERT_NE(at, std::string::npos);
  // Six characters replace six, so columns counted in characters stay put, while in CP932 the call
  // grows from 6 to 12 bytes.
  lines[1].replace(at, 6, "ＪＡ１ＡＢＣ");
  state().paths.in_file = write_cp932(path, lines);
  ASSERT_TRUE(get_mode_band_all());
  EXPECT_EQ(state().category.mode_idx, 1);
  EXPECT_EQ(state().category.band_idx, 5);
}

TEST_F(get_mode_band_all_test, RttyBoxCountsNoMode) {
  main_form().set_value("Check2", 1);
  state().paths.in_file = write_all("a.all", {{"7", "CW"}, {"7", "CW"}});
  get_mode_band_all();
  EXPECT_EQ(state().category.mode_idx, 0);
  EXPECT_EQ(state().category.band_idx, 3);
  EXPECT_EQ(state().qso.qso_mode, "RY");
}

// The dialog scans an unchanged log again: the second scan must give what the first gave.
TEST_F(get_mode_band_all_test, AScanOfTheSameLogAgainGivesTheSameMode) {
  state().paths.in_file = write_all("a.all", {{"7", "CW"}, {"7", "CW"}});
  for (int box : {0, 1}) {
    main_form().set_value("Check2", box);
    for (int scan = 0; scan < 2; ++scan) {
      // Put back before each scan, so that "RY" on the second pass comes from that scan and is not
      // left over from the first.
      state().qso.qso_mode = "CW";
      ASSERT_TRUE(get_mode_band_all());
      EXPECT_EQ(state().qso.qso_mode, box ? "RY" : "CW") << "box " << box << ", scan " << scan;
      EXPECT_EQ(state().category.mode_idx, box ? 0 : 2) << "box " << box << ", scan " << scan;
    }
  }
}

TEST_F(get_mode_band_all_test, CccBinaryLogIsScannedThroughItsText) {
  write_all("log_cb2t.txt", {{"21", "CW"}});
  // No log.BIN is written here; the scan has to switch in_file to the text beside it, named by the
  // stem plus "_cb2t.txt".
  state().paths.in_file = folder("log") + "log.BIN";
  EXPECT_TRUE(get_mode_band_all());
  EXPECT_EQ(state().paths.in_file, folder("log") + "log_cb2t.txt");
  EXPECT_EQ(state().category.band_idx, 5);
}

TEST_F(get_mode_band_all_test, UnreadableLogIsReportedAndChangesNothing) {
  // Both seeds differ from the 0 that a log without QSOs gives, so a scan that cleared its results
  // before opening the file would be noticed.
  state().category.mode_idx = 2;
  state().category.band_idx = 3;
  state().paths.in_file = folder("log") + "missing.all";
  EXPECT_FALSE(get_mode_band_all());
  EXPECT_EQ(state().category.mode_idx, 2);
  EXPECT_EQ(state().category.band_idx, 3);
  const auto& text1 = main_form().ctl("Text1");
  EXPECT_EQ(text1.text, "ﾌｧｲﾙを読み込めません ： " + folder("log") + "missing.all");
  EXPECT_EQ(text1.color, 12);
}

}  // namespace
}  // namespace kv
