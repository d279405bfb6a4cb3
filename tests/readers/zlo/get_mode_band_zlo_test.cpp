/*
 * Checks how the scan of a binary log sorts its QSOs into one mode class and one band class. Each
 * test writes a log, points state().paths.in_file at it, calls get_mode_band_zlo() and reads the
 * results back from the shared state or the main form. As the step returns nothing, several tests
 * first plant values that the scan must overwrite or leave alone.
 */
#include "readers/zlo/get_mode_band_zlo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// Band codes of the binary log and mode codes, by their words.
enum band : std::uint8_t {
  // The codes skip 7: B21 is 6 and B28 is 8, so the values are written out rather than left to
  // count up.
  B1_9 = 0,
  B3_5 = 1,
  B7 = 2,
  B10 = 3,
  B14 = 4,
  B18 = 5,
  B21 = 6,
  B28 = 8,
  B50 = 9
};
enum mode : std::uint8_t { CW = 0, SSB = 1, FM = 2, AM = 3, RTY = 4, OTHER = 5 };

class get_mode_band_zlo_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    main_form().ctl("Text1").text.clear();
  }

  void choose(const std::vector<std::pair<band, mode>>& qsos) {
    std::vector<zlo_qso_fields> records;
    for (auto [b, m] : qsos)
      records.push_back(qso_with([&](auto& q) {
        q.mode = m;
        q.band = b;
      }));
    state().paths.in_file = write_bytes(folder("log") + "t.ZLO", zlo_bytes({}, records));
  }
};

TEST_F(get_mode_band_zlo_test, ModeAndBandClasses) {
  using qsos = std::vector<std::pair<band, mode>>;
  // A class of 0 stands for more than one kind or none that counts, so 14 with 21 gives band 0 and
  // so does an empty log. The low/high value is 1 in the rows with a QSO on 7 MHz or below and 2
  // in the others, the empty log included.
  struct row {
    const char* what;
    qsos log;
    int mode_idx, band_idx, jidx_lf_hf;
  } rows[] = {
      {"CW on 7 only", {{B7, CW}, {B7, CW}}, 2, 3, 1},
      {"CW and RTTY on 14 and 21", {{B14, CW}, {B21, RTY}}, 0, 0, 2},
      {"phone on 28", {{B28, SSB}}, 1, 6, 2},
      {"RTTY on 3.5", {{B3_5, RTY}}, 3, 2, 1},
      {"FM only", {{B21, FM}}, 0, 5, 2},
      {"AM and Other count nothing", {{B1_9, AM}, {B1_9, OTHER}, {B1_9, CW}}, 2, 1, 1},
      {"all on 10 MHz", {{B10, CW}, {B10, CW}}, 2, 0, 2},
      // A QSO on a band outside the scan counts nothing, not the band before it.
      {"14, then 18 and 50", {{B14, CW}, {B18, CW}, {B50, CW}}, 2, 4, 2},
      {"no QSO", {}, 0, 0, 2},
  };
  for (const auto& r : rows) {
    auto& c = state().category;
    // 7 is in no row's expected result, so a class the scan failed to assign shows up at once.
    c.mode_idx = c.band_idx = 7;  // whatever an earlier log left
    choose(r.log);
    get_mode_band_zlo();
    EXPECT_EQ(c.mode_idx, r.mode_idx) << r.what;
    EXPECT_EQ(c.band_idx, r.band_idx) << r.what;
    EXPECT_EQ(c.jidx_lf_hf, r.jidx_lf_hf) << r.what;
    EXPECT_EQ(c.jidx_band_mode, r.mode_idx) << r.what;
    EXPECT_EQ(state().input.zlo_mode, r.mode_idx) << r.what;
    EXPECT_EQ(state().input.zlo_band, r.band_idx) << r.what;
  }
}

TEST_F(get_mode_band_zlo_test, CountsAndLastWords) {
  auto& st = state();
  // The one FM QSO is on 18 MHz, outside the scanned bands, so this count has to fall from 9 to 0,
  // while its mode word is still the last one stored.
  st.counts.cnt_mode_fm = 9;
  choose({{B7, CW}, {B14, SSB}, {B21, RTY}, {B21, CW}, {B18, FM}});
  get_mode_band_zlo();
  EXPECT_EQ(st.counts.cnt_mode_cw, 2);
  EXPECT_EQ(st.counts.cnt_mode_ph, 1);
  EXPECT_EQ(st.counts.cnt_mode_ry, 1);
  EXPECT_EQ(st.counts.cnt_mode_fm, 0);
  EXPECT_EQ(st.qso.qso_mode, "FM");
  EXPECT_EQ(st.category.cat_band, "21");  // 18 MHz leaves the band word before it
}

TEST_F(get_mode_band_zlo_test, RttyBoxCountsNoMode) {
  // With this box checked the two CW records are taken as RTY and raise no mode count, so the mode
  // class is 0; the band class still comes out as 3 for 7 MHz.
  main_form().set_value("Check2", 1);
  choose({{B7, CW}, {B7, CW}});
  get_mode_band_zlo();
  EXPECT_EQ(state().category.mode_idx, 0);
  EXPECT_EQ(state().category.band_idx, 3);
  EXPECT_EQ(state().counts.cnt_mode_cw, 0);
  EXPECT_EQ(state().qso.qso_mode, "RTY");
}

TEST_F(get_mode_band_zlo_test, AnUnreadableRecordIsLeftOutOfTheScan) {
  auto& c = state().category;
  c.mode_idx = 1;
  c.band_idx = 3;
  // A 14 MHz CW QSO and a record with a mode code 9: CW only, 14 MHz only.
  state().paths.in_file = write_bytes(folder("log") + "t.ZLO",
                                      zlo_bytes({}, {{}, qso_with([](auto& q) { q.mode = 9; })}));
  get_mode_band_zlo();
  EXPECT_EQ(c.mode_idx, 2);
  EXPECT_EQ(c.band_idx, 4);
}

TEST_F(get_mode_band_zlo_test, LogWithoutAWholeHeaderChangesNothing) {
  auto& c = state().category;
  c.mode_idx = 2;
  c.band_idx = 3;
  // A record is 256 bytes, the header included, so 100 bytes hold no whole header.
  std::string path = write_bytes(folder("log") + "t.ZLO", zlo_bytes({}, {}).substr(0, 100));
  state().paths.in_file = path;
  get_mode_band_zlo();
  EXPECT_EQ(c.mode_idx, 2);
  EXPECT_EQ(c.band_idx, 3);
  const auto& t = main_form().ctl("Text1");
  EXPECT_EQ(t.color, 12);
  EXPECT_EQ(t.text.rfind("zLog の ZLO ﾌｧｲﾙが途中で切れています ： " + path, 0), 0u);
}

}  // namespace
}  // namespace kv
