/*
 * Pins which frequency a log line gets: the figure in the memo's parentheses or the one its band
 * column stands for. A table of bands and memos goes through both all_line_freq and the counting
 * pass, so that the two cannot drift apart; the other tests cover the setting switched off and the
 * wording of a refusal. The frequency is read back from the shared state, while the refusal is in
 * the returned value.
 */
#include "writers/cabrillo/all_qso_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state.h"
#include "readers/zlog_all_layout.h"
#include "tests/writers/summary/summary_fixture.h"
#include "writers/summary/count_passes.h"

namespace kv {
namespace {

using all_qso_record_test = testing::summary_fixture;

// One rule for the memo frequency: the Cabrillo line's frequency and the band the line counts
// on come from it alike, and a memo that is no kHz of the line's band leaves the band's.
TEST_F(all_qso_record_test, AMemoIsTheFrequencyOnlyAsAKilohertzFigureOfTheLinesBand) {
  // `refused` is needed beside `freq` because the text alone is ambiguous: on band 7 an empty
  // memo, "(7000)" and the refused "(7.025)" all give " 7000". The pair "(7300)" and "(7301)"
  // marks the upper edge of that band.
  struct row {
    const char* band;
    const char* memo;
    bool check5;
    const char* freq;
    bool refused;
    int counted;  // band index of the counting pass, 0 none
  } rows[] = {
      {"7", "(7025)", false, " 7025", false, 3},
      {"7", "(7025.5)", false, " 7025", false, 3},
      {"7", "( 7025 ) QSB", false, " 7025", false, 3},
      {"7", "(7.025)", false, " 7000", true, 3},
      {"7", "(ﾒﾓ)", false, " 7000", true, 3},
      {"7", "(op Taro)", false, " 7000", true, 3},
      {"7", "(14025)", false, " 7000", true, 3},
      {"14", "(7025)", false, "14000", true, 4},
      {"14", "(14.025 MHz)", false, "14000", true, 4},
      {"14", "(14025", false, "14000", true, 4},
      {"14", "(0)", false, "14000", true, 4},
      {"14", "(99999999999999)", false, "14000", true, 4},
      {"28", "()", false, "28000", true, 6},
      {"7", "(14025) (7025)", false, " 7000", true, 3},
      {"7", "", false, " 7000", false, 3},
      {"7", "（7025）", false, " 7000", false, 3},
      {"7", "(7000)", false, " 7000", false, 3},
      {"7", "(7300)", false, " 7300", false, 3},
      {"7", "(7301)", false, " 7000", true, 3},
      {"1.9", "(1830)", false, " 1830", false, 1},
      {"1.9", "(1900)", true, " 1800", false, 1},
      {"1.9", "(1908)", true, " 1908", false, 1},
      {"1.8", "(1830)", false, " 1830", false, 1},
      {"3.5", "(3525)", false, " 3525", false, 2},
      {"10", "(10120)", false, "10120", false, 0},
      {"21", "(21025.5)", false, "21025", false, 5},
      {"29", "(29600)", false, "29600", false, 6},
      {"28", "(30000)", false, "28000", true, 6},
      // From 50 MHz up the line writes its band word: a memo cannot stand for it.
      {"50", "(50100)", false, "   50", false, 0},
      {"1200", "(1294000)", false, " 1.2G", false, 0},
      {"1200", "(op Taro)", false, " 1.2G", false, 0},
  };
  // Switches the memo frequencies on; the next test sets "0" for a memo that is accepted here.
  state().settings.get_freq_flag = "1";
  for (const auto& r : rows) {
    const std::string what = std::string(r.band) + " " + r.memo;
    const std::string line = qso(r.band, "CW", "K1ABC", "", "", "3", r.memo);
    state().work.line_in = line;
    memo_freq got = all_line_freq(line, r.band, contains(line, "("), r.check5);
    EXPECT_EQ(state().qso.qso_freq, r.freq) << what;
    EXPECT_EQ(got.refused, r.refused) << what;

    // The log holds this single line, so a count is 0 or 1 and can be compared with the row
    // directly.
    all_count counted = count_all_lines({line}, count_pass::general);
    // Looks at every band, so a line counted on a wrong band or on two fails as well. With
    // `counted` 0 all of them must stay empty.
    for (int b = 1; b <= BANDS; ++b) {
      EXPECT_EQ(counted.counts.qso[b], b == r.counted ? 1 : 0) << what << " band " << b;
    }
    EXPECT_EQ(counted.memo_refused_lines, r.refused ? 1 : 0) << what;
  }
}

// The memo is one the table above accepts, so " 7000" shows that it was ignored, not refused. The
// line still counts on band index 3.
TEST_F(all_qso_record_test, WithoutMemoFrequenciesTheBandColumnStands) {
  state().settings.get_freq_flag = "0";
  const std::string line = qso("7", "CW", "K1ABC", "", "", "3", "(7025)");
  state().work.line_in = line;
  EXPECT_FALSE(all_line_freq(line, "7", false, false).refused);
  EXPECT_EQ(state().qso.qso_freq, " 7000");
  all_count counted = count_all_lines({line}, count_pass::general);
  EXPECT_EQ(counted.counts.qso[3], 1);
  EXPECT_EQ(counted.memo_refused_lines, 0);
}

// The message quotes the parentheses with their content but not the text around them.
TEST_F(all_qso_record_test, ARefusedMemoIsNamedAsWritten) {
  memo_freq m = memo_freq_of(qso("7", "CW", "K1ABC", "", "", "3", "QSB (7.025) x"), "7");
  EXPECT_TRUE(m.refused);
  EXPECT_EQ(memo_refused_why(m, "7"),
            "memo の \"(7.025)\" は 7 MHz ﾊﾞﾝﾄﾞの周波数 (kHz) ではありません");
}

}  // namespace
}  // namespace kv
