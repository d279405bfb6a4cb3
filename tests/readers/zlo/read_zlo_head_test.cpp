/*
 * Checks how the header of a binary log is turned into the call, the contest id and the report in
 * Text1. Names are first compared with fixed ones by zlo_contest_id(); an empty id passes the name
 * on to the contest list. read_zlo_head() works on shared state that choose() prepares, where the
 * kind of summary decides whether the log is also converted and counted at this point or left for
 * the start. Warnings about cut logs, cut exchanges or memo frequencies have to stand above the
 * report, not be replaced by it.
 */
#include "readers/zlo/read_zlo_head.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/step_log.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using testing::head_named;
using testing::qso_with;
using testing::zlo_bytes;
using testing::zlo_head_fields;
using testing::zlo_qso_fields;

class read_zlo_head_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    main_form().ctl("Text1").text.clear();
    logs = folder("logs");
  }

  // A binary log chosen as the preparation leaves it: with the logger's summary or without.
  std::string choose(const zlo_head_fields& head, bool with_summary = true) {
    auto& st = state();
    std::string zlo = write_bytes(logs + "ja1zlo.ZLO", zlo_bytes(head, {{}}));
    st.paths.in_file = zlo;
    st.paths.jarl_file = logs + "ja1zlo_jarl.txt";
    st.input.in_type = "zlog_zlo";
    st.input.zsm_kind = with_summary ? "zlog_zsm" : "zz2c_zsm";
    st.paths.zsm_use = with_summary ? logs + "ja1zlo.zsm" : logs + "ja1zlo_zz2c.zsm";
    step_log().clear();
    return zlo;
  }

  std::string logs;
};

TEST_F(read_zlo_head_test, ContestIds) {
  // The split into LF and HF needs the exact name "JIDX Contest" with CW only (2) and a band
  // class: 2 and 1 give JIDX-LF, 1 and 1 plain JIDX. The bare name "JIDX" with the same 2 and 1 is
  // not split.
  struct row {
    const char* name;
    std::int16_t jidx_band_mode, jidx_lf_hf;
    const char* id;
  } rows[] = {
      {"ARRL 10m Contest", 0, 0, "ARRL-10"},
      {"ARRL International DX Contest (DX)", 0, 0, "ARRL-DX"},
      {"CQ WPX Contest", 0, 0, "CQ-WPX"},
      {"CQWW DX Contest", 0, 0, "CQ-WW"},
      {"IARU HF World Championship", 0, 0, "IARU-HF"},
      {"ARRL 160m Contest", 0, 0, "ARRL-160"},
      {"WAEDC Contest", 0, 0, "WAEDC"},
      {"JIDX Contest", 2, 1, "JIDX-LF"},
      {"JIDX Contest", 2, 2, "JIDX-HF"},
      {"JIDX Contest", 2, 0, "JIDX Contest"},  // CW, but no band class: kept
      {"JIDX Contest", 1, 1, "JIDX"},
      {"JIDX Contest", 0, 2, "JIDX"},
      {"All Asian DX Contest", 0, 0, "AA-DX"},
      {"Asia Pacific Sprint", 0, 0, "AA-SP"},
      {"JIDX", 2, 1, "JIDX"},
      {"cqww dx contest", 0, 0, ""},  // compared exactly: the contest list decides
      {"CQWW160 Contest", 0, 0, ""},
      {"", 0, 0, ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(zlo_contest_id(r.name, r.jidx_band_mode, r.jidx_lf_hf).id, r.id) << r.name;
  }
  EXPECT_TRUE(zlo_contest_id("ARRL International DX Contest", 0, 0).power_scan);
  EXPECT_FALSE(zlo_contest_id("CQWW DX Contest", 0, 0).power_scan);
}

TEST_F(read_zlo_head_test, HeaderGivesTheCallAndContest) {
  choose(head_named("CQWW DX Contest   ", " JA1ZLO  "));
  // The blank at the end has to survive: names are trimmed, but the score text goes into the
  // report as it stands.
  state().counts.total_score_text = "1200 ";
  read_zlo_head();
  auto& in = state().input;
  EXPECT_EQ(in.my_call, "JA1ZLO");
  EXPECT_EQ(in.zlo_contest, "CQWW DX Contest");
  EXPECT_EQ(in.cont_name, "CQ-WW");
  const auto& t = main_form().ctl("Text1");
  EXPECT_EQ(t.color, 2);
  EXPECT_EQ(t.text, "取得 ｺﾝﾃｽﾄ 名 ： CQWW DX Contest\r\nTotal score   :  1200 ");
  // With the logger's summary nothing is converted or counted here.
  EXPECT_TRUE(step_log().empty());
  EXPECT_FALSE(file_exists(logs + "ja1zlo_z2a.all"));
}

TEST_F(read_zlo_head_test, DoubleByteContestNameIsKeptAsStored) {
  choose(head_named("  全市全郡コンテスト "));
  read_zlo_head();
  EXPECT_EQ(state().input.zlo_contest, "全市全郡コンテスト");
  EXPECT_EQ(state().input.cont_name, "全市全郡コンテスト");  // not in the contest list
}

TEST_F(read_zlo_head_test, OtherNamesGoToTheContestList) {
  // The list also settles the stored name: "Worked" and "2016" drop out of zlo_contest, and the id
  // becomes CQ-160, which the fixed names do not give for this contest.
  choose(head_named("Worked CQWW160 Contest 2016"));
  read_zlo_head();
  EXPECT_EQ(state().input.zlo_contest, "CQWW160 Contest");
  EXPECT_EQ(state().input.cont_name, "CQ-160");

  choose(head_named("IOTA Contest"));
  read_zlo_head();
  EXPECT_EQ(state().input.cont_name, "RSGB-IOTA");
}

TEST_F(read_zlo_head_test, JidxSectionComesFromThisLog) {
  struct row {
    std::vector<std::pair<std::uint8_t, std::uint8_t>> qsos;  // band code, mode code
    const char* id;
  } rows[] = {
      {{{2, 0}, {4, 0}}, "JIDX-LF"},  // CW only, some on 7 MHz
      {{{4, 0}, {8, 0}}, "JIDX-HF"},  // CW only, 14 MHz and above
      {{{2, 0}, {4, 1}}, "JIDX"},     // CW and phone
  };
  for (const auto& r : rows) {
    std::vector<zlo_qso_fields> qsos;
    for (auto [band, mode] : r.qsos) {
      qsos.push_back(qso_with([&](auto& q) {
        q.band = band;
        q.mode = mode;
      }));
    }
    choose(head_named("JIDX Contest"));
    // choose() has to come first because it sets in_file; its one-QSO log is then replaced by the
    // row's QSOs under the same contest name.
    write_bytes(state().paths.in_file, zlo_bytes(head_named("JIDX Contest"), qsos));
    // What the scan of the log chosen before left.
    state().category.jidx_band_mode = 2;
    // Together these leftovers mean JIDX-LF. The second and third rows therefore pass only if the
    // log is scanned again before the id is chosen: the HF row must turn the 1 into 2, and the
    // mixed row must lose the CW class.
    state().category.jidx_lf_hf = 1;
    read_zlo_head();
    EXPECT_EQ(state().input.cont_name, r.id);
  }
}

TEST_F(read_zlo_head_test, ArrlDxScansThePower) {
  choose(head_named("ARRL International DX Contest (DX)"));
  read_zlo_head();
  EXPECT_EQ(state().input.cont_name, "ARRL-DX");
  // The power scan ran: its outline noted it, or the scan showed the power it found.
  auto& log = step_log();
  bool noted = std::find(log.begin(), log.end(), "get_power_zlo") != log.end();
  EXPECT_TRUE(noted || main_form().ctl("lblPower").caption.rfind("PWR: ", 0) == 0);
}

TEST_F(read_zlo_head_test, WithoutSummaryConvertsTheLogAndReportsTheCountedScore) {
  choose(head_named("CQWW DX Contest"), false);
  read_zlo_head();
  EXPECT_EQ(state().paths.z2a_file, logs + "ja1zlo_z2a.all");
  EXPECT_EQ(lines_of(logs + "ja1zlo_z2a.all").size(), 2u);
  EXPECT_EQ(lines_of(logs + "ja1zlo_jarl.txt").size(), 3u);
  auto& f = main_form();
  EXPECT_TRUE(f.ctl("all_Disp_z2a").enabled);
  EXPECT_EQ(f.ctl("Text1").color, 2);
  // The score as the counting pass after the conversion left it.
  EXPECT_EQ(f.ctl("Text1").text, "取得 ｺﾝﾃｽﾄ 名 ： CQWW DX Contest\r\nTotal score   :  " +
                                     state().counts.total_score_text);
}

// What the count tells of the log's lines is not covered by the score report.
TEST_F(read_zlo_head_test, TheCountsNoteStaysAboveTheReport) {
  std::string zlo = choose(head_named("CQWW DX Contest"), false);
  write_bytes(zlo, zlo_bytes(head_named("CQWW DX Contest"),
                             {qso_with([](auto& q) { q.memo = "(14.025)"; })}));
  state().settings.get_freq_flag = "1";
  read_zlo_head();
  const auto& t = main_form().ctl("Text1");
  EXPECT_EQ(t.color, 12);
  EXPECT_EQ(t.text, "[ " + logs +
                        "ja1zlo_z2a.all ] の 2 行目は memo の (...) が Band 欄のﾊﾞﾝﾄﾞの周波数 "
                        "(kHz) ではないため、Band 欄の周波数で集計しました。\r\n取得 ｺﾝﾃｽﾄ 名 ： "
                        "CQWW DX Contest\r\nTotal score   :  " +
                        state().counts.total_score_text);
  EXPECT_EQ(state().counts.cnt_qso[4], 1);
}

// With the logger's summary the log is converted only at the start; what that conversion will
// cut is told on choosing it all the same, but not for IOTA, whose conversion cuts nothing.
TEST_F(read_zlo_head_test, WhatTheConversionWillCutIsToldBeforeItRuns) {
  const std::string cut_note =
      "2016/05/18 12:34 JA1ABC の受信ｴｸｽﾁｪﾝｼﾞ \"123456789\" は ALL ﾃｷｽﾄと Cabrillo ﾌｧｲﾙに "
      "\"12345678\" と書きました。\r\nALL ﾃｷｽﾄのｴｸｽﾁｪﾝｼﾞ欄は 8 文字です。必要なら Cabrillo "
      "ﾌｧｲﾙを直して下さい。";
  for (const char* contest : {"CQWW DX Contest", "RSGB IOTA Contest"}) {
    SCOPED_TRACE(contest);
    const bool iota = contains(contest, "IOTA");
    std::string zlo = choose(head_named(contest));
    // Nine characters are one more than the exchange field of the ALL text holds, so the note
    // shows the ninth cut off.
    write_bytes(zlo,
                zlo_bytes(head_named(contest), {qso_with([](auto& q) { q.rcvd = "123456789"; })}));
    state().counts.total_score_text = "1200";
    // Emptied each time round, or the note from the first contest could still be there when the
    // IOTA log is checked.
    state().input.in_damage.clear();
    read_zlo_head();
    const std::string report =
        "取得 ｺﾝﾃｽﾄ 名 ： " + std::string(contest) + "\r\nTotal score   :  1200";
    EXPECT_EQ(state().input.in_damage, iota ? "" : cut_note);
    const auto& t = main_form().ctl("Text1");
    EXPECT_EQ(t.text, iota ? report : cut_note + "\r\n" + report);
    EXPECT_EQ(t.color, iota ? 2 : 12);
    // No converted file yet: the note was made from the log alone, ahead of the conversion.
    EXPECT_FALSE(file_exists(logs + "ja1zlo_jarl.txt"));
  }
}

TEST_F(read_zlo_head_test, NamelessContestFallsBackOnTheChosenOne) {
  choose(head_named(""));
  // With no name in the header the chosen contest steps in, and its name takes the place of the
  // whole report in Text1.
  state().input.cont_sel = "ALL JA";
  read_zlo_head();
  EXPECT_EQ(state().category.cbr_contest, "ALL JA");
  EXPECT_EQ(main_form().ctl("Text1").text, "ALL JA");

  choose(head_named("   "));  // blanks only: no name either
  state().input.cont_sel.clear();
  // The first case left "ALL JA" here. Unless it is emptied, the log counts as already named and
  // the message that no name can be had does not appear.
  state().category.cbr_contest.clear();
  read_zlo_head();
  EXPECT_EQ(main_form().ctl("Text1").text, "ｺﾝﾃｽﾄ名　取得不可能");

  // A contest already named stays, and so does the report.
  choose(head_named(""));
  state().category.cbr_contest = "CQ-WW-CW";
  state().counts.total_score_text = "5";
  read_zlo_head();
  EXPECT_EQ(state().category.cbr_contest, "CQ-WW-CW");
  EXPECT_EQ(main_form().ctl("Text1").text, "取得 ｺﾝﾃｽﾄ 名 ： \r\nTotal score   :  5");
}

TEST_F(read_zlo_head_test, LogWithoutAWholeHeaderChangesNothingAndSaysWhy) {
  std::string zlo = choose(head_named("CQWW DX Contest"), false);
  // 200 bytes are less than the 256 of the header. The message calls it record 1, so numbering
  // starts with the header and the first QSO is record 2.
  write_bytes(zlo, zlo_bytes({}, {{}}).substr(0, 200));
  state().input.cont_name = "before";
  read_zlo_head();
  EXPECT_EQ(state().input.cont_name, "before");
  EXPECT_EQ(state().input.zlo_contest, "");
  EXPECT_TRUE(step_log().empty());
  const auto& t = main_form().ctl("Text1");
  EXPECT_EQ(t.color, 12);
  EXPECT_EQ(
      t.text.rfind("zLog の ZLO ﾌｧｲﾙが途中で切れています ： " + zlo + "\r\nﾚｺｰﾄﾞ 1 は 200", 0), 0u);
  // Besides the message, the start is barred in two places: the flag is raised and the start
  // button is disabled.
  EXPECT_EQ(state().window.start_ng, 1);
  EXPECT_FALSE(main_form().ctl("kaishi").enabled);
}

TEST_F(read_zlo_head_test, ACutLogIsReadAndSaysSoAboveTheReport) {
  std::string zlo = choose(head_named("CQWW DX Contest"));
  // Two whole records and 44 bytes: the header and one QSO are read, and the second QSO is what
  // the message calls record 3. Unlike a cut header, this does not stop the contest and score from
  // being reported.
  write_bytes(zlo, zlo_bytes(head_named("CQWW DX Contest"), {{}, {}}).substr(0, 2 * 256 + 44));
  state().counts.total_score_text = "1200";
  read_zlo_head();
  EXPECT_EQ(state().input.cont_name, "CQ-WW");
  const auto& t = main_form().ctl("Text1");
  EXPECT_EQ(t.color, 12);
  EXPECT_EQ(t.text, "zLog の ZLO ﾌｧｲﾙが途中で切れています ： " + zlo +
                        "\r\nﾚｺｰﾄﾞ 3 は 44 ﾊﾞｲﾄ しかありません（1 ﾚｺｰﾄﾞ は 256 ﾊﾞｲﾄ）。\r\n"
                        "これらのﾚｺｰﾄﾞは変換していません。ﾛｸﾞは完全ではありません。zLog で保存し"
                        "直したﾌｧｲﾙを確かめて下さい。\r\n取得 ｺﾝﾃｽﾄ 名 ： CQWW DX Contest\r\n"
                        "Total score   :  1200");
}

// Two logs without a summary sheet in a row: each gets the sheet of its own chosen-contest
// file, the count pass's texts of its own contest, and the menu of the sheet it wrote.
TEST_F(read_zlo_head_test, EachLogGetsTheSheetOfItsOwnCounts) {
  auto& st = state();
  struct row {
    const char* contest;
    std::uint8_t points;
    const char* jidx_score_text;  // left by the JIDX pass's sheet only
  } rows[] = {
      {"JIDX Contest", 3, "3 1-3-1"},
      {"WAEDC Contest", 2, ""},
      {"CQWW DX Contest", 1, "1 1-1-1"},
  };
  for (const auto& r : rows) {
    zlo_qso_fields q;
    q.points = r.points;
    std::string zlo = choose(head_named(r.contest), false);
    write_bytes(zlo, zlo_bytes(head_named(r.contest), {q}));
    // Both paths now name the logger's own sheet, in place of the _zz2c name choose() left in
    // zsm_use. The counted sheet still has to be written under the _zz2c name.
    st.paths.zsm_file = logs + "ja1zlo.zsm";
    st.paths.zsm_use = st.paths.zsm_file;
    // The JIDX row leaves a text here and the WAEDC row expects none, so without this the first
    // row's result could pass into the second.
    st.counts.jidx_score_text.clear();
    read_zlo_head();
    auto sheet = lines_of(logs + "ja1zlo_zz2c.zsm");
    ASSERT_FALSE(sheet.empty()) << r.contest;
    EXPECT_EQ(sheet[0], r.contest);
    EXPECT_EQ(sheet[6], "MHz           QSOs    Points    Multis") << r.contest;
    EXPECT_EQ(st.counts.jidx_score_text, r.jidx_score_text) << r.contest;
    EXPECT_EQ(main_form().ctl("lblGet_zsm2").caption,
              "total_score ： " + num_text(st.counts.total_score))
        << r.contest;
    EXPECT_TRUE(main_form().ctl("zsm_Disp_zz2c").enabled) << r.contest;
    // Removed so that the next contest cannot be checked against this one's sheet.
    remove_file(logs + "ja1zlo_zz2c.zsm");
  }
}

}  // namespace
}  // namespace kv
