/*
 * Most tests here write an ALL text with write_all, run Make_zlo2_za2c_zsm1 on it, and check what
 * the run leaves in state(): the band tables, totals, score, contest id and category. They also
 * check the sheet file at zsm_use and the note in Text1. Two tests give lines straight to
 * count_all_lines, to see one pass without the file or the sheet, and one calls contest_score_of
 * on bare contest texts. The contest choice, the settings flags and the file paths have to be in
 * state() before the run, since the run takes no arguments.
 */
#include "writers/summary/count_passes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/ini.h"
#include "app/state.h"
#include "app/steps.h"
#include "tests/writers/summary/summary_fixture.h"

namespace kv {
namespace {

using counts7 = std::array<int, 7>;

// Band tables are indexed 1 to 6 for 1.9, 3.5, 7, 14, 21 and 28 MHz, so cnt_qso[4] in the tests
// below is 14 MHz.
class count_passes_test : public testing::summary_fixture {
 protected:
  // Slot 0 is not compared: the leading 0 of each expected table only pads it, so that the index
  // is the band number. {0, 0, 1, 2, 2, 1, 0} reads as 1 QSO on 3.5 MHz, 2 on 7, 2 on 14 and 1 on
  // 21. More bands would need a longer counts7 and longer rows, or want[b] would be read past its
  // end.
  void expect_band_table(const band_table& got, const counts7& want, const char* what,
                         const std::string& family) {
    for (int b = 1; b <= BANDS; ++b) {
      EXPECT_EQ(got[b], want[b]) << family << " " << what << " band " << b;
    }
  }

  // 33000 QSOs on 14 MHz, each `points` points, the first (or every) one a new multiplier.
  std::vector<std::string> big_log(const std::string& points, bool every_one_new) {
    // 33000 is just above 32767, so one band alone passes the limit of its table. The first line
    // always brings a multiplier; the others bring one only with every_one_new, which gives either
    // 1 or 33000 multipliers.
    std::string first = qso("14", "CW", "K1ABC", "5", "", points);
    std::string rest = qso("14", "CW", "K1ABC", every_one_new ? "5" : "", "", points);
    std::vector<std::string> lines(33000, rest);
    lines[0] = first;
    return lines;
  }
};

// The rows are filled by position, so a field added or moved here has to be added or moved in
// every row too. The five tables hold figures for each band; the tot_ fields are their sums over
// the six bands.
struct family {
  const char* name;
  const char* cont_sel2;
  const char* in_type;
  const char* zlo_contest;
  std::vector<std::string> qsos;
  counts7 qso, pts, mult1, mult2, qtc;
  int tot_qso, tot_pts, tot_mult1, tot_mult2, tot_qtc;
  // Points times multipliers, with the multipliers each contest uses: CQ WW 15 x (4 + 4) = 120,
  // WPX 4 x 3 = 12, ARRL DX 12 x 4 = 48, JIDX 6 x (1 + 1) = 12. WAEDC adds the QTCs to the points
  // first and takes weighted multipliers: (5 + 3) x 13 = 104.
  int score;
  const char* cont_name;
  // Made from cat_sum and the counts: more than one band gives "All Band", a single one its own
  // name, as in "14 MHz", and CW together with phone gives "Mixed".
  const char* zsm_category;
  const char* golden;  // "" when only the sheet's table is checked
};

using q = testing::summary_fixture;

// All rows run on the same state, one after the other, so counts left over from one contest would
// show up in the tables of the next.
TEST_F(count_passes_test, EachContestFamilyCountsAndWritesItsSheet) {
  const family families[] = {
      {"CQ WW",
       "CQWW DX Contest",
       "zlog_all",
       "",
       {q::qso("14", "CW", "K1ABC", "5", "K", "3"), q::qso("14", "CW", "W2XYZ", "", "", "3"),
        q::qso("7", "CW", "DL1AA", "14", "DL", "3"), q::qso("7", "CW", "JA2BBB", "", "JA", "0"),
        q::qso("21", "CW", "VK2CC", "30", "VK", "3"), q::qso("3.5", "SSB", "W6AAA", "3", "", "3"),
        // 50 MHz is in none of the six bands: counted as a phone QSO, in no band.
        q::qso("50", "SSB", "JA3CCC", "", "", "1")},
       {0, 0, 1, 2, 2, 1, 0},
       {0, 0, 3, 3, 6, 3, 0},
       {0, 0, 1, 1, 1, 1, 0},
       {0, 0, 0, 2, 1, 1, 0},
       {0, 0, 0, 0, 0, 0, 0},
       6,
       15,
       4,
       4,
       0,
       120,
       "CQ-WW",
       "Single-op All Band Mixed",
       "cqww.zsm"},
      {"CQ WPX from a binary log",
       "an earlier choice",
       "zlog_zlo",
       "CQ WPX Contest",
       {q::qso("14", "CW", "K1ABC", "K1", "", "1"), q::qso("14", "CW", "W2XYZ", "W2", "", "1"),
        q::qso("14", "CW", "K1ZZ", "", "", "1"), q::qso("28", "CW", "JA1XX", "JA1", "", "1")},
       {0, 0, 0, 0, 3, 0, 1},
       {0, 0, 0, 0, 3, 0, 1},
       {0, 0, 0, 0, 2, 0, 1},
       {0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0},
       4,
       4,
       3,
       0,
       0,
       12,
       "CQ-WPX",
       "Single-op All Band CW",
       "cqwpx.zsm"},
      {"WAEDC",
       "WAEDC Contest",
       "zlog_all",
       "",
       {q::qso("1.9", "CW", "DL1AA", "DL", "", "1"),
        q::qso("3.5", "CW", "DL2BB", "DL", "", "1", "[QTC 1/5]"),
        q::qso("7", "CW", "OE1XX", "OE", "", "1", "[QTC 2/5]"),
        q::qso("14", "CW", "I1AAA", "I", "", "1"),
        q::qso("14", "CW", "DL3CC", "", "", "1", "[QTC 3/5]")},
       {0, 1, 1, 1, 2, 0, 0},
       {0, 1, 1, 1, 2, 0, 0},
       // Multipliers weigh 4 on 1.9 and 3.5 MHz, 3 on 7 MHz, 2 above.
       {0, 4, 4, 3, 2, 0, 0},
       {0, 0, 0, 0, 0, 0, 0},
       {0, 0, 1, 1, 1, 0, 0},
       5,
       5,
       13,
       0,
       3,
       104,
       "WAEDC",
       "Single-op All Band CW",
       "waedc.zsm"},
      {"ARRL DX (the general sheet)",
       "ARRL International DX Contest",
       "zlog_all",
       "",
       {q::qso("14", "CW", "W1AW", "CT", "", "3"), q::qso("14", "CW", "K2ABC", "NY", "", "3"),
        q::qso("21", "CW", "W6XX", "CA", "", "3"), q::qso("21", "CW", "W1BB", "CT", "", "3")},
       {0, 0, 0, 0, 2, 2, 0},
       {0, 0, 0, 0, 6, 6, 0},
       {0, 0, 0, 0, 2, 2, 0},
       {0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0},
       4,
       12,
       4,
       0,
       0,
       48,
       "ARRL-DX",
       "Single-op All Band CW",
       "general.zsm"},
      {"JIDX (the CQ WW sheet)",
       "JIDX Contest (JA)",
       "zlog_all",
       "",
       {q::qso("14", "CW", "K1ABC", "5", "K", "3"), q::qso("14", "CW", "W2XYZ", "", "", "3")},
       {0, 0, 0, 0, 2, 0, 0},
       {0, 0, 0, 0, 6, 0, 0},
       {0, 0, 0, 0, 1, 0, 0},
       {0, 0, 0, 0, 1, 0, 0},
       {0, 0, 0, 0, 0, 0, 0},
       2,
       6,
       1,
       1,
       0,
       12,
       "JIDX",
       "Single-op 14 MHz CW",
       ""},
  };
  for (const auto& f : families) {
    auto& st = state();
    // The sheet takes its closing lines from the settings file, so the file is written again for
    // each row; otherwise the name used for the ARRL row could carry over into later rows.
    write_complete_settings(std::string(f.name).starts_with("ARRL")
                                ? std::vector<std::string>{"NAME=山田 太郎"}
                                : std::vector<std::string>{});
    read_ini();
    st.input.in_type = f.in_type;
    // For a zlog_zlo log the contest comes from this text and not from cont_sel2: the WPX row has
    // "an earlier choice" in cont_sel2 and still has to end as CQ-WPX.
    st.input.zlo_contest = f.zlo_contest;
    st.input.cont_sel2 = f.cont_sel2;
    // cont_sel2 decides the scoring, while cont_sel is the text a zlog_all sheet prints as its
    // first line, so both are set.
    st.input.cont_sel = f.cont_sel2;
    // An earlier log's contest id: the pass must not take it for this log's.
    st.input.cont_name = "CQ-WW";
    st.category.cat_sum = "Single-op";
    // Each row gets a sheet file of its own, so a sheet left by an earlier row cannot pass for
    // this one's.
    st.paths.zsm_use = logs + (*f.golden ? f.golden : "other.zsm");
    write_all(f.qsos);

    Make_zlo2_za2c_zsm1();

    const auto& c = st.counts;
    expect_band_table(c.cnt_qso, f.qso, "QSOs", f.name);
    expect_band_table(c.cnt_pts, f.pts, "points", f.name);
    expect_band_table(c.cnt_mult1, f.mult1, "mult1", f.name);
    expect_band_table(c.cnt_mult2, f.mult2, "mult2", f.name);
    expect_band_table(c.cnt_qtc, f.qtc, "QTCs", f.name);
    EXPECT_EQ(c.tot_qso, f.tot_qso) << f.name;
    EXPECT_EQ(c.tot_pts, f.tot_pts) << f.name;
    EXPECT_EQ(c.tot_mult1, f.tot_mult1) << f.name;
    EXPECT_EQ(c.tot_mult2, f.tot_mult2) << f.name;
    EXPECT_EQ(c.tot_qtc, f.tot_qtc) << f.name;
    EXPECT_EQ(c.total_score, f.score) << f.name;
    EXPECT_EQ(st.input.cont_name, f.cont_name) << f.name;
    EXPECT_EQ(st.category.zsm_category, f.zsm_category) << f.name;
    EXPECT_EQ(st.window.get_zsm2, "total_score ： " + std::to_string(f.score)) << f.name;
    EXPECT_EQ(ctl("lblGet_zsm2").caption, st.window.get_zsm2) << f.name;
    // An empty message box also shows that the 50 MHz line of the CQ WW row is not reported: its
    // frequency can be read, it just belongs to no band of the table.
    EXPECT_EQ(text1(), "") << f.name;
    if (*f.golden) {
      EXPECT_EQ(bytes_of(st.paths.zsm_use), golden(f.golden)) << f.name;
    } else {
      std::vector<std::string> sheet = lines_of(st.paths.zsm_use);
      // Guards the index 6 below. As an ASSERT it ends the whole test, not just this row.
      ASSERT_GT(sheet.size(), 7u) << f.name;
      EXPECT_EQ(sheet[0], f.cont_sel2) << f.name;
      EXPECT_EQ(sheet[6], "MHz           QSOs    Points    Zones  Countries") << f.name;
    }
  }
  // Score, then QSOs, points and both multiplier totals added up: 2 QSOs, 6 points, 1 + 1
  // multipliers. The CQ WW sheet writer sets this text for any contest it prints, so the JIDX row
  // has to stay the last one that uses that sheet.
  EXPECT_EQ(state().counts.jidx_score_text, "12 2-6-2");
}

// The counts stay in state() between runs. A pass that added to what it found there would end with
// 4 QSOs here instead of 2.
TEST_F(count_passes_test, CountsAreTheSameOnASecondRun) {
  state().input.cont_sel2 = state().input.cont_sel = "CQWW DX Contest";
  write_all({qso("14", "CW", "K1ABC", "5", "K", "3"), qso("7", "SSB", "DL1AA", "14", "DL", "3")});
  Make_zlo2_za2c_zsm1();
  std::string first = bytes_of(state().paths.zsm_use);
  // Without this, two empty reads would compare as equal and the test would pass with no sheet
  // made.
  ASSERT_FALSE(first.empty());
  Make_zlo2_za2c_zsm1();
  EXPECT_EQ(bytes_of(state().paths.zsm_use), first);
  EXPECT_EQ(state().counts.tot_qso, 2);
  EXPECT_EQ(state().counts.cnt_mode_cw, 1);
  EXPECT_EQ(state().counts.cnt_mode_ph, 1);
}

// The pass turns the log's mode word into one of CW, PH, RY or FM and leaves it in
// state().qso.qso_mode. A word it does not know, such as "AM", raises no mode count and leaves
// qso_mode as it was, which the marker "was" makes visible.
TEST_F(count_passes_test, ModeColumnsAndTheAllRttyBox) {
  struct row {
    const char* mode_word;
    const char* qso_mode;
    int cw, ph, ry, fm;
  } rows[] = {
      {"CW", "CW", 1, 0, 0, 0},  {"SSB", "PH", 0, 1, 0, 0},    {"RTY", "RY", 0, 0, 1, 0},
      {"RY", "RY", 0, 0, 1, 0},  {"RTTY", "RY", 0, 0, 1, 0},   {"FM", "FM", 0, 0, 0, 1},
      {"AM", "was", 0, 0, 0, 0}, {"Other", "was", 0, 0, 0, 0},
  };
  for (const auto& r : rows) {
    state().qso.qso_mode = "was";
    // On 50 MHz too: the mode is counted on every line.
    all_count a =
        count_all_lines({qso("50", r.mode_word, "K1ABC", "", "", "1")}, count_pass::general);
    EXPECT_EQ(state().qso.qso_mode, r.qso_mode) << r.mode_word;
    EXPECT_EQ(a.mode_cw, r.cw) << r.mode_word;
    EXPECT_EQ(a.mode_ph, r.ph) << r.mode_word;
    EXPECT_EQ(a.mode_ry, r.ry) << r.mode_word;
    EXPECT_EQ(a.mode_fm, r.fm) << r.mode_word;
  }
  // Set only after the rows, because the box overrides the mode word: a CW line becomes RY, none
  // of the four mode counts goes up, and the QSO still counts on its band.
  main_form().set_value("Check2", 1);
  all_count a = count_all_lines({qso("14", "CW", "K1ABC", "", "", "1")}, count_pass::general);
  EXPECT_EQ(state().qso.qso_mode, "RY");
  EXPECT_EQ(a.mode_cw + a.mode_ph + a.mode_ry + a.mode_fm, 0);
  EXPECT_EQ(a.counts.qso[4], 1);
}

// The WAEDC pass has narrower limits than the general one: 1.8 and 3700 kHz count in the general
// pass only, while 1.9 and 3600 kHz count in both. A 0 in either column means that the line is in
// no band at all.
TEST_F(count_passes_test, BandLimitsOfTheTwoPasses) {
  struct row {
    const char* band;
    const char* memo;
    int general;
    int waedc;
  } rows[] = {
      {"1.9", "", 1, 1},
      {"1.8", "", 1, 0},
      {"3.5", "", 2, 2},
      {"7", "", 3, 3},
      {"14", "", 4, 4},
      {"21", "", 5, 5},
      {"28", "", 6, 6},
      {"50", "", 0, 0},
      {"10", "", 0, 0},
      {"1.9", "(1810)", 1, 0},
      {"3.5", "(3700)", 2, 0},
      {"3.5", "(3600)", 2, 2},
      {"28", "(29700)", 6, 6},
      // A memo that is no kHz of the line's own band: the band column counts.
      {"7", "(14025)", 3, 3},
      {"28", "(30001)", 6, 6},
      {"14", "(QRP)", 4, 4},
      {"14", "(99999999999999)", 4, 4},
  };
  // With this flag at "1" a kHz figure in the memo's parentheses can decide the band in place of
  // the Band column. That is why "3.5" with "(3700)" drops out of the WAEDC count although "3.5"
  // alone is in it.
  state().settings.get_freq_flag = "1";
  for (const auto& r : rows) {
    std::vector<std::string> line = {qso(r.band, "CW", "DL1AA", "DL", "", "1", r.memo)};
    all_count g = count_all_lines(line, count_pass::general);
    all_count w = count_all_lines(line, count_pass::waedc);
    // Every band is compared, not just the expected one, so a line counted on two bands fails as
    // well.
    for (int b = 1; b <= BANDS; ++b) {
      EXPECT_EQ(g.counts.qso[b], b == r.general ? 1 : 0) << r.band << r.memo << " band " << b;
      EXPECT_EQ(w.counts.qso[b], b == r.waedc ? 1 : 0) << r.band << r.memo << " band " << b;
    }
    // Being outside the table is not the same as having no frequency: 50 and 10 MHz lines count on
    // no band, yet they are not bandless lines.
    EXPECT_EQ(g.bandless_lines, 0) << r.band << r.memo;
  }
}

TEST_F(count_passes_test, LinesWithoutAFrequencyAreTold) {
  state().input.cont_sel2 = state().input.cont_sel = "CQWW DX Contest";
  write_all({qso("14", "CW", "K1ABC", "5", "K", "3"), "2023/10/28 00:02 W2XYZ", "",
             qso("", "CW", "W3ABC", "", "", "3"), qso("7", "CW", "DL1AA", "14", "DL", "3")});
  Make_zlo2_za2c_zsm1();
  EXPECT_EQ(state().counts.tot_qso, 2);
  EXPECT_EQ(text1_color(), 12);
  EXPECT_EQ(text1(), "[ " + state().paths.z2a_file +
                         " ] の 3 行目ほか 1 行は周波数 (Band 欄) が読み取れず、"
                         "集計に入れていません。");
  // Unreadable lines are left out of the count but do not stop the sheet.
  EXPECT_FALSE(bytes_of(state().paths.zsm_use).empty());
}

// "(7.025)" is no kHz of 7 MHz: the line counts on 7 MHz with its multipliers, and is told.
TEST_F(count_passes_test, AMemoThatIsNoFrequencyOfItsBandCountsOnTheBandAndIsTold) {
  state().input.cont_sel2 = state().input.cont_sel = "CQWW DX Contest";
  state().settings.get_freq_flag = "1";
  write_all({qso("7", "CW", "K1ABC", "5", "K", "3", "(7.025)"),
             qso("7", "CW", "K2ABC", "", "", "3", "(ﾒﾓ)"),
             qso("7", "CW", "K3ABC", "", "", "3", "(7025)"),
             qso("7", "CW", "K4ABC", "", "", "3", "(14025)")});
  Make_zlo2_za2c_zsm1();
  const auto& c = state().counts;
  EXPECT_EQ(c.cnt_qso[3], 4);
  EXPECT_EQ(c.tot_qso, 4);
  // 4 QSOs of 3 points make 12, times 1 zone and 1 country: 12 x 2 = 24.
  EXPECT_EQ(c.total_score, 24);
  EXPECT_EQ(text1_color(), 12);
  EXPECT_EQ(text1(), "[ " + state().paths.z2a_file +
                         " ] の 2 行目ほか 2 行は memo の (...) が Band 欄のﾊﾞﾝﾄﾞの周波数 (kHz) "
                         "ではないため、Band 欄の周波数で集計しました。");
}

// A WAEDC log is counted by the general pass and then by its own: the line is told once.
TEST_F(count_passes_test, AWaedcLogTellsARefusedMemoOnce) {
  state().input.cont_sel2 = state().input.cont_sel = "WAEDC Contest";
  state().settings.get_freq_flag = "1";
  write_all({qso("14", "CW", "DL1ABC", "DL", "", "1", "(14.025)"),
             qso("14", "CW", "DL2ABC", "", "", "1", "(14025)")});
  Make_zlo2_za2c_zsm1();
  // Two passes over two lines still leave 2, not 4.
  EXPECT_EQ(state().counts.cnt_qso[4], 2);
  EXPECT_EQ(text1(), "[ " + state().paths.z2a_file +
                         " ] の 2 行目は memo の (...) が Band 欄のﾊﾞﾝﾄﾞの周波数 (kHz) "
                         "ではないため、Band 欄の周波数で集計しました。");
}

TEST_F(count_passes_test, AnUnreadableAllTextCountsNothingAndWritesNoSheet) {
  auto& st = state();
  // Figures of an earlier log are put in first, to show that a run that cannot read its file
  // clears them instead of leaving them to be taken for this log's.
  st.counts.cnt_qso[4] = 12;
  st.counts.total_score = 999;
  st.paths.z2a_file = logs + "missing.ALL";
  Make_zlo2_za2c_zsm1();
  EXPECT_EQ(st.counts.cnt_qso[4], 0);
  EXPECT_EQ(st.counts.total_score, 0);
  EXPECT_FALSE(file_exists(st.paths.zsm_use));
  EXPECT_EQ(text1(), "集計する ALL ﾌｧｲﾙを読み込めません ： " + logs +
                         "missing.ALL\r\nｻﾏﾘｰ ﾌｧｲﾙは作成しません。");
}

TEST_F(count_passes_test, ABandBeyondTheSixteenBitTableIsToldAndPrintedWhole) {
  auto& st = state();
  st.input.cont_sel2 = st.input.cont_sel = "ARRL International DX Contest";
  write_all(big_log("1", false));
  Make_zlo2_za2c_zsm1();
  const auto& c = st.counts;
  // The band tables stop at 32767, while the totals are full ints and keep the true 33000. The
  // score is worked out from the true figures: 33000 points x 1 multiplier.
  EXPECT_EQ(c.cnt_qso[4], 32767);
  EXPECT_EQ(c.cnt_pts[4], 32767);
  EXPECT_EQ(c.tot_qso, 33000);
  EXPECT_EQ(c.tot_pts, 33000);
  EXPECT_EQ(c.total_score, 33000);
  EXPECT_EQ(text1(),
            "集計値が集計表の上限 32767 を超えました。表には 32767 を記録し、ｻﾏﾘｰ ﾌｧｲﾙには"
            "正しい値を書きます ：\r\n    14 MHz QSOs 33000\r\n    14 MHz Points 33000\r\n"
            "    CW QSOs 33000");
  std::vector<std::string> sheet = lines_of(st.paths.zsm_use);
  ASSERT_GT(sheet.size(), 14u);
  // The sheet prints the true count, not the capped table entry. The six band lines are at index 7
  // to 12, so 14 MHz is at 10 and the total follows at 13.
  EXPECT_EQ(sheet[10], "14           33000     33000         1");
  EXPECT_EQ(sheet[13], "Total :      33000     33000         1");
  EXPECT_EQ(sheet[14], "Total score :      33000");
}

// 33000 QSOs of 99 points make 3267000 points, and times 33000 multipliers that is 107811000000,
// far above 2147483647. The totals still fit and are kept; the score is set to 0 rather than to a
// wrapped number.
TEST_F(count_passes_test, AScoreBeyondThirtyTwoBitsIsToldAndWritesNoSheet) {
  auto& st = state();
  st.input.cont_sel2 = st.input.cont_sel = "ARRL International DX Contest";
  write_all(big_log("99", true));
  Make_zlo2_za2c_zsm1();
  EXPECT_EQ(st.counts.tot_pts, 3267000);
  EXPECT_EQ(st.counts.tot_mult1, 33000);
  EXPECT_EQ(st.counts.total_score, 0);
  EXPECT_FALSE(file_exists(st.paths.zsm_use));
  // Searched for and not compared whole, because this log also passes the 32767 limit of the band
  // tables.
  EXPECT_NE(text1().find("Total score 107811000000 は記録できる上限 2147483647 を超えています。"
                         "ｻﾏﾘｰ ﾌｧｲﾙは作成しません。"),
            std::string::npos)
      << text1();
}

// The match is exact and depends on case: "JIDX Contest" is twelve characters, so whatever follows
// it is ignored, while "JIDX-CW" matches nothing. An empty cont_name means that the text has no
// entry here. both_mults says whether the second multiplier is added to the first in the score.
TEST(ContestScore, ByTheFirstTwelveCharacters) {
  struct row {
    const char* cont_sel2;
    const char* cont_name;
    bool both_mults;
    bool jidx;
  } rows[] = {
      {"ARRL 10m Contest", "ARRL-10", false, false},
      {"ARRL International DX Contest", "ARRL-DX", false, false},
      {"CQ WPX Contest", "CQ-WPX", false, false},
      {"CQWW DX Contest", "CQ-WW", true, false},
      {"IARU HF World Championship", "IARU-HF", false, false},
      {"ARRL 160m Contest", "ARRL-160", false, false},
      {"CQWW160     ", "CQ-160", true, false},
      // Without the five blanks the text is looked up in contest_name.cfg instead.
      {"CQWW160 Contest", "", false, false},
      {"JIDX Contest (JA)", "JIDX", true, true},
      {"JIDX", "JIDX", true, true},
      {"JIDX-CW", "", false, false},
      {"All Asian DX Contest", "AA-DX", false, false},
      {"Asia Pacific Sprint", "AA-SP", false, false},
      {"cqww dx contest", "", false, false},
      {"WAEDC Contest", "", false, false},
      {"", "", false, false},
  };
  for (const auto& r : rows) {
    contest_score s = contest_score_of(r.cont_sel2);
    EXPECT_EQ(s.cont_name, r.cont_name) << r.cont_sel2;
    EXPECT_EQ(s.both_mults, r.both_mults) << r.cont_sel2;
    EXPECT_EQ(s.jidx, r.jidx) << r.cont_sel2;
  }
}

TEST_F(count_passes_test, OtherContestsGetTheirIdFromTheContestList) {
  struct row {
    const char* cont_sel2;
    const char* cont_name;
  } rows[] = {
      {"CQWW160 Contest", "CQ-160"},
      {"IOTA Contest", "RSGB-IOTA"},
      // An earlier log's id does not stay when the choice is not in the list.
      {"Some Sprint", "Some Sprint"},
  };
  write_all({qso("14", "CW", "K1ABC", "5", "", "3"), qso("14", "CW", "K2ABC", "", "", "3")});
  for (const auto& r : rows) {
    // Set again for each row, so that an id found for the row before cannot hide a failed lookup.
    state().input.cont_name = "CQ-WW";
    state().input.cont_sel2 = r.cont_sel2;
    Make_zlo2_za2c_zsm1();
    EXPECT_EQ(state().input.cont_name, r.cont_name) << r.cont_sel2;
    // 2 QSOs of 3 points with a single multiplier: 6 x 1.
    EXPECT_EQ(state().counts.total_score, 6) << r.cont_sel2;
    EXPECT_EQ(lines_of(state().paths.zsm_use).at(6), "MHz           QSOs    Points    Multis");
  }
}

// What to score All Asian DX with is not settled elsewhere; it is scored as every contest
// without a rule of its own, so that no earlier log's score is left standing.
TEST_F(count_passes_test, AllAsianIsScoredAsOtherContests) {
  // A stale score that has to be replaced: 2 QSOs of 3 points and 2 multipliers give 6 x 2 = 12.
  state().counts.total_score = 777;
  state().input.cont_sel2 = "All Asian DX Contest";
  write_all({qso("14", "CW", "K1ABC", "K", "", "3"), qso("7", "CW", "DL1AA", "DL", "", "3")});
  Make_zlo2_za2c_zsm1();
  EXPECT_EQ(state().input.cont_name, "AA-DX");
  EXPECT_EQ(state().counts.total_score, 12);
}

}  // namespace
}  // namespace kv
