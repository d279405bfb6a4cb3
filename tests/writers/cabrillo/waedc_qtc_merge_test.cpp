#include "writers/cabrillo/waedc_qtc_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"
#include "writers/cabrillo/conv_j2u.h"
#include "writers/cabrillo/qtc_log.h"
#include "writers/cabrillo/zlog_all_cabrillo.h"

namespace kv {
namespace {

// Filled by position in the tests, so the order of the members is part of every all_line call; a
// new field belongs at the end or all the calls change. The pointers are to string literals and
// need no owner.
struct all_fields {
  const char* date;
  const char* time;
  const char* call;
  const char* rst;  // sent and received
  const char* sent;
  const char* rcvd;
  const char* band;
  const char* mode;
  const char* memo;
};

std::string all_line(const all_fields& f) {
  all_qso q;
  q.date = f.date;
  q.time = f.time;
  q.call = f.call;
  q.rst_sent = q.rst_rcvd = f.rst;
  q.sent_exch = f.sent;
  q.rcvd_exch = f.rcvd;
  q.band = f.band;
  q.mode = f.mode;
  q.points = "1";
  q.tx_no = "0";
  q.memo = f.memo;
  return zlog_all_line(q);
}

// A WAEDC log: group 1 (two QTCs to DL1ABC, sent at 12:03, when DL1ABC was also worked),
// group 2 (to DL5QQQ on 80 m, worked first on 20 m and then on 80 m), group 3 (to a station
// never worked; note in lower case after other memo text) and a line out of time order.
std::vector<std::string> waedc_all() {
  // Nine QSOs and four QTC notes. YU1EEE at 12:00 stands after 12:25 here and belongs between
  // 11:55 and 12:03 once sorted, and the QTCs of group 1 share the minute 12:03 with the QSO with
  // DL1ABC, so the order of equal times matters too.
  return {
      zlog_all_header(),
      all_line({"2016/08/13", "11:50", "OH2AAA", "599", "001", "123", "14", "CW",
                "[QTC1/2 DL1ABC 2016-08-13 1203 20m]"}),
      all_line({"2016/08/13", "11:55", "OH2BBB", "599", "002", "045", "14", "CW",
                "[QTC1/2 DL1ABC 2016-08-13 1203 20m]"}),
      all_line({"2016/08/13", "12:03", "DL1ABC", "599", "003", "078", "14", "CW", ""}),
      all_line({"2016/08/13", "12:05", "DL5QQQ", "599", "004", "010", "14", "CW", ""}),
      all_line({"2016/08/13", "12:10", "DL5QQQ", "599", "005", "011", "3.5", "CW", ""}),
      all_line({"2016/08/13", "12:20", "OK1CCC", "59", "006", "200", "3.5", "SSB",
                "[QTC2/1 DL5QQQ 2016-08-13 1230 80m]"}),
      all_line({"2016/08/13", "12:25", "S51DDD", "599", "007", "033", "7", "CW",
                "tnx [qtc3/1 G4XXX 2016-08-13 1240 40m]"}),
      all_line({"2016/08/13", "12:00", "YU1EEE", "599", "008", "1234", "28", "CW", ""}),
      all_line({"2016/08/13", "12:30", "F5FFF", "599", "009", "050", "1.9", "RTY", ""}),
  };
}

// The Cabrillo file as the writer left it; the soapbox line mentions "QSO:" and stays.
std::vector<std::string> writer_cbr() {
  // Holds just two QSOs, with the exchange set to the left, where the merge sets it to the right.
  // A result with these lines still in it was therefore not rebuilt. Around them stand five header
  // lines and the end line, which the merge has to carry over.
  return {
      "START-OF-LOG: 3.0",
      "CREATED-BY: Korvanel.exe ver 3.09",
      "CONTEST: DARC-WAEDC-CW",
      "CALLSIGN: JA1ZZZ",
      "SOAPBOX: 9 QSO: and 4 QTC: this time",
      "QSO: 14000 CW 2016-08-13 1150 JA1ZZZ        599 001    OH2AAA        599 123",
      "QSO: 14000 CW 2016-08-13 1155 JA1ZZZ        599 002    OH2BBB        599 045",
      "END-OF-LOG:",
  };
}

std::string golden(const std::string& name) {
  auto bytes = read_file_bytes(std::string(KORVANEL_SOURCE_DIR) +
                               "/tests/golden/writers/cabrillo/qtc/" + name);
  // An ASSERT cannot be used in a function that returns a value, so a missing golden file is
  // reported by name and the comparison goes on with empty text.
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

class waedc_qtc_merge_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // The main window's load reads the settings; the run's values come after it.
    auto& f = main_form();
    // Starting point for the frequency and mode rules: Check2 would write every QSO as RTTY,
    // Check5 would write 1.9 MHz as 1800, and get_freq_flag "1" would take the frequency from the
    // memo.
    f.ctl("Check2").value = 0;
    f.ctl("Check5").value = 0;
    f.ctl("Text1").text.clear();
    auto& st = state();
    st.settings.CALLSIGN = "JA1ZZZ";
    st.settings.my_call14 = pad_right("JA1ZZZ", 14);
    st.settings.get_freq_flag = "0";
    dir = folder("log");
    drive = folder("drive");
    st.paths.in_dir = dir;
    st.paths.in_file = dir + "ja1zzz.all";
    st.paths.app_drive = drive;
    st.paths.cbr_file = dir + "JA1ZZZ.cbr";
    st.input.in_ext_u = "all";
    st.input.in_type = "zlog_all";
    st.input.cont_name = "DARC-WAEDC-CW";
  }

  // Both files are written each time because a successful merge replaces the Cabrillo file; a test
  // that runs the merge again needs the writer's form back first.
  void write_logs(const std::vector<std::string>& all) {
    write_cp932(state().paths.in_file, all);
    write_cp932(state().paths.cbr_file, writer_cbr());
  }

  // The one message box the merge showed; the test fails unless there was exactly one.
  std::string merge_message() {
    auto boxes = take_message_boxes();
    EXPECT_EQ(boxes.size(), 1u);
    // With no box the result is empty text, so the searches in it fail as ordinary checks and
    // front() is not called on an empty vector.
    return boxes.empty() ? "" : boxes.front();
  }

  // The names are those of the merge's own work files. They have to be gone after success and
  // after failure alike, so tests of both kinds call this.
  void expect_no_work_files() {
    for (const char* name : {"qso_qtc.csv0", "qso_qtc.csv1", "qso_qtc.csv2", "qso_201.csv",
                             "qtc_201.csv", "qtc_202.csv"}) {
      EXPECT_FALSE(file_exists(drive + name)) << name;
    }
  }

  std::string dir, drive;
};

TEST_F(waedc_qtc_merge_test, QsoAndQtcLinesInTimeOrderByteForByte) {
  write_logs(waedc_all());
  WAEDC_put();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), golden("waedc_merged.cbr"));
  EXPECT_EQ(state().paths.qtc_file, dir + "JA1ZZZ.qlg");
  // The merged text has to end up under the old name: the path in the state is unchanged, and no
  // file with a "2" added to that name is left beside it.
  EXPECT_EQ(state().paths.cbr_file, dir + "JA1ZZZ.cbr");
  expect_no_work_files();
  EXPECT_FALSE(file_exists(state().paths.cbr_file + "2"));
}

// Kana in a line's memo leave its QSO and QTC lines as those of its ASCII twin: the windows of
// a line that is not ASCII are read by characters, the same columns.
TEST_F(waedc_qtc_merge_test, LinesWithKanaInTheMemoMergeAsTheirAsciiTwins) {
  auto log = waedc_all();
  for (std::size_t i = 1; i < log.size(); ++i) log[i] += " ｱﾘｶﾞﾄｳ ありがとう";
  write_logs(log);
  WAEDC_put();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), golden("waedc_merged.cbr"));
}

TEST_F(waedc_qtc_merge_test, LogWithoutQtcsIsRebuiltInTimeOrder) {
  // The later QSO comes first. Sorting by time alone would leave 00:10 before 23:59, so the date
  // has to take part in the order. The memo's 21025 is not used because get_freq_flag is "0", and
  // the line says 21000.
  write_logs(
      {zlog_all_header(),
       all_line({"2016/08/14", "00:10", "DL1ABC", "59", "12", "7", "7", "SSB", ""}),
       all_line({"2016/08/13", "23:59", "ON4XYZ", "599", "1", "25", "21", "CW", "(21025)"})});
  WAEDC_put();
  EXPECT_EQ(lines_of(state().paths.cbr_file),
            (std::vector<std::string>{
                "START-OF-LOG: 3.0", "CREATED-BY: Korvanel.exe ver 3.09", "CONTEST: DARC-WAEDC-CW",
                "CALLSIGN: JA1ZZZ", "SOAPBOX: 9 QSO: and 4 QTC: this time",
                "QSO: 21000 CW 2016-08-13 2359 JA1ZZZ        599      1 ON4XYZ        599     25",
                "QSO:  7000 PH 2016-08-14 0010 JA1ZZZ        59      12 DL1ABC        59       7",
                "END-OF-LOG:"}));
  expect_no_work_files();
}

TEST_F(waedc_qtc_merge_test, FrequencyAndModeRules) {
  struct row {
    const char* what;
    const char* band;
    const char* mode;
    const char* memo;
    const char* freq_flag;
    int check2, check5;
    const char* want;  // columns 6 to 13
  } rows[] = {
      {"band 1.9", "1.9", "CW", "", "0", 0, 0, " 1900 CW"},
      {"1.9 written as 1.8", "1.9", "CW", "", "0", 0, 1, " 1800 CW"},
      {"band 29 is 28 MHz", "29", "FM", "", "0", 0, 0, "28000 FM"},
      {"memo frequency when asked for", "14", "CW", "(14025.5)", "1", 0, 0, "14025 CW"},
      {"memo ignored when not asked for", "14", "CW", "(14025)", "0", 0, 0, "14000 CW"},
      {"a memo in megahertz is no frequency", "7", "CW", "(7.025)", "1", 0, 0, " 7000 CW"},
      {"a memo of another band is no frequency", "7", "CW", "(14025)", "1", 0, 0, " 7000 CW"},
      {"a memo of words is no frequency", "7", "CW", "(op Taro)", "1", 0, 0, " 7000 CW"},
      {"every QSO as RTTY", "14", "SSB", "", "0", 1, 0, "14000 RY"},
      {"RTT is RTTY", "14", "RTT", "", "0", 0, 0, "14000 RY"},
      {"AM is phone", "21", "AM", "", "0", 0, 0, "21000 PH"},
      {"a band above 28 MHz", "144", "FM", "", "0", 0, 0, "  144 FM"},
      {"no memo frequency above 28 MHz", "50", "CW", "(50355)", "1", 0, 0, "   50 CW"},
      {"a band of no word", "999", "CW", "", "0", 0, 0, "      CW"},
      {"a mode of no word", "14", "XYZ", "", "0", 0, 0, "14000   "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    state().settings.get_freq_flag = r.freq_flag;
    main_form().ctl("Check2").value = r.check2;
    main_form().ctl("Check5").value = r.check5;
    write_logs({zlog_all_header(), all_line({"2016/08/13", "12:00", "DL1ABC", "599", "1", "2",
                                             r.band, r.mode, r.memo})});
    WAEDC_put();
    auto lines = lines_of(state().paths.cbr_file);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(mid(lines[5], 6, 8), r.want);
  }
}

// A line takes its own band and mode as the writer reads them, never the line before's, also
// when it sorts before that line: 50 MHz is "   50", AM is phone, a band or mode of no word
// leaves its field empty.
TEST_F(waedc_qtc_merge_test, EachLineTakesItsOwnFrequencyAndMode) {
  write_logs({zlog_all_header(),
              all_line({"2016/08/13", "12:00", "DL1ABC", "599", "1", "2", "7", "SSB", ""}),
              all_line({"2016/08/13", "12:10", "OH2AAA", "599", "2", "3", "14", "CW", ""}),
              all_line({"2016/08/13", "11:55", "G4XXX", "599", "3", "4", "50", "AM",
                        "[QTC1/1 DL1ABC 2016-08-13 1230 40m]"}),
              all_line({"2016/08/13", "12:20", "OK1CCC", "599", "4", "5", "999", "XYZ", ""})});
  WAEDC_put();
  auto lines = lines_of(state().paths.cbr_file);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[5].substr(0, 30), "QSO:    50 PH 2016-08-13 1155 ");
  EXPECT_EQ(lines[6].substr(0, 30), "QSO:  7000 PH 2016-08-13 1200 ");
  EXPECT_EQ(lines[7].substr(0, 30), "QSO: 14000 CW 2016-08-13 1210 ");
  EXPECT_EQ(lines[8].substr(0, 30), "QSO:          2016-08-13 1220 ");
  // The QTC takes DL1ABC's 40 m QSO; its reported QSO is G4XXX's.
  EXPECT_EQ(lines[9], "QTC:  7000 PH 2016-08-13 1230 DL1ABC          1/1      JA1ZZZ        "
                      "1155 G4XXX            4");
}

// A QTC to a station worked only on another band takes its own band's frequency, so that no
// field of the written line is missing; Text1 names it. A band that gives no frequency leaves
// the QTC out, named, rather than written one field short.
TEST_F(waedc_qtc_merge_test, QtcWithoutAQsoOnItsBandTakesTheBandsFrequency) {
  struct row {
    const char* what;
    const char* qso_band;  // the one QSO with the QTC's station
    const char* note;
    int check5;
    const char* want;  // the written QTC line, or empty when it is left out
    const char* told;
  } rows[] = {
      {"20 m worked, QTC on 40 m", "14", "[QTC3/1 G4XXX 2016-08-13 1240 40m]", 0,
       "QTC:  7000 CW 2016-08-13 1240 G4XXX           3/1      JA1ZZZ        1225 S51DDD         "
       "033",
       "2 行目: QTC の記入 [QTC3/1 G4XXX 2016-08-13 1240 40m] の相手局 G4XXX とは同じバンドの "
       "QSO がないため、周波数はバンドの 7000 としました。"},
      {"40 m worked, QTC on 20 m", "7", "[QTC3/1 G4XXX 2016-08-13 1240 20m]", 0,
       "QTC: 14000 CW 2016-08-13 1240 G4XXX           3/1      JA1ZZZ        1225 S51DDD         "
       "033",
       "周波数はバンドの 14000 としました。"},
      {"160 m, 1.9 written as 1.8", "14", "[QTC3/1 G4XXX 2016-08-13 1240 160m]", 1,
       "QTC:  1800 CW 2016-08-13 1240 G4XXX           3/1      JA1ZZZ        1225 S51DDD         "
       "033",
       "周波数はバンドの 1800 としました。"},
      {"the band's M in upper case", "7", "[QTC3/1 G4XXX 2016-08-13 1240 20M]", 0,
       "QTC: 14000 CW 2016-08-13 1240 G4XXX           3/1      JA1ZZZ        1225 S51DDD         "
       "033",
       "周波数はバンドの 14000 としました。"},
      {"an unknown band word on the first line", "14", "[QTC3/1 G4XXX 2016-08-13 1240 2m]", 0, "",
       "2 行目: QTC の記入 [QTC3/1 G4XXX 2016-08-13 1240 2m] の 5 語目がバンド (160m、80m、40m、"
       "20m、15m、10m) ではありません。"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    main_form().ctl("Text1").text.clear();
    main_form().ctl("Check5").value = r.check5;
    write_logs(
        {zlog_all_header(),
         all_line({"2016/08/13", "12:25", "S51DDD", "599", "007", "033", "14", "CW", r.note}),
         all_line({"2016/08/13", "12:40", "G4XXX", "599", "008", "050", r.qso_band, "CW", ""})});
    WAEDC_put();
    auto lines = lines_of(state().paths.cbr_file);
    std::vector<std::string> qtcs;
    for (const auto& l : lines) {
      if (starts_with(l, "QTC:")) qtcs.push_back(l);
    }
    const auto& text1 = main_form().ctl("Text1");
    EXPECT_EQ(text1.color, COLOR_ERROR);
    EXPECT_TRUE(contains(text1.text, r.told)) << text1.text;
    expect_no_work_files();
    if (*r.want == '\0') {
      EXPECT_TRUE(qtcs.empty());
      EXPECT_TRUE(starts_with(text1.text, MERGE_SKIPPED)) << text1.text;
      EXPECT_EQ(lines.size(), 8u);  // the header, both QSO lines and the end of the log
      continue;
    }
    ASSERT_EQ(qtcs.size(), 1u);
    EXPECT_EQ(qtcs[0], r.want);
    EXPECT_TRUE(starts_with(text1.text, MERGE_FREQ_OF_BAND)) << text1.text;
    // The time shift reads the line by its fields: send time and reported QSO time move back.
    auto utc = jst_to_utc_line(qtcs[0]);
    ASSERT_TRUE(utc);
    EXPECT_EQ(*utc, std::string(r.want).replace(25, 4, "0340").replace(69, 4, "0325"));
    // The QTC log reads the same note from the ALL text.
    get_qtc();
    EXPECT_TRUE(contains(bytes_of(state().paths.qtc_file), "  3/1    1240 G4XXX\r\n"));
  }
}

// A bad note costs only itself: its QSO and the good QTCs are merged, Text1 names it.
TEST_F(waedc_qtc_merge_test, AMalformedNoteCostsOnlyItself) {
  struct row {
    const char* memo;
    const char* problem;
  } rows[] = {
      {"[QTC1/2 DL1ABC 2016-08-13 1203 20m", "閉じ括弧"},
      {"[QTC1/2 DL1ABC 2016-08-13 1203]", "5 語"},
      {"[QTC1/2  DL1ABC 2016-08-13 1203 20m]", "空白が続いて"},
      {"[QTC1-2 DL1ABC 2016-08-13 1203 20m]", "1 語目"},
      {"[QTCx/2 DL1ABC 2016-08-13 1203 20m]", "1 語目"},
      {"[QTC1/2 DL1ABC 13/08/2016 1203 20m]", "3 語目"},
      {"[QTC1/2 DL1ABC 2016-08-13 12:03 20m]", "4 語目"},
      {"[QTC1/2 \"DL1ABC\" 2016-08-13 1203 20m]", "\" があります"},
      // After a line on 20 m: not matched on the band of the line before.
      {"[QTC1/2 DL1ABC 2016-08-13 1203 17m]", "5 語目がバンド"},
      {"[QTC1/2 DL1ABC 2016-08-13 1203 20]", "5 語目がバンド"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.memo);
    main_form().ctl("Text1").text.clear();
    write_logs({zlog_all_header(),
                all_line({"2016/08/13", "11:50", "OH2AAA", "599", "1", "2", "14", "CW",
                          "[QTC2/1 OH2BBB 2016-08-13 1203 20m]"}),
                all_line({"2016/08/13", "11:55", "OH2BBB", "599", "2", "3", "14", "CW", r.memo})});
    WAEDC_put();
    auto lines = lines_of(state().paths.cbr_file);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()),
              (std::vector<std::string>{
                  "QSO: 14000 CW 2016-08-13 1150 JA1ZZZ        599      1 OH2AAA        599      2",
                  "QSO: 14000 CW 2016-08-13 1155 JA1ZZZ        599      2 OH2BBB        599      3",
                  "QTC: 14000 CW 2016-08-13 1203 OH2BBB          2/1      JA1ZZZ        1150 "
                  "OH2AAA           2",
                  "END-OF-LOG:"}));
    const auto& text1 = main_form().ctl("Text1");
    EXPECT_EQ(text1.color, COLOR_ERROR);
    EXPECT_TRUE(
        starts_with(text1.text, "WAEDC の QTC の追加: 次の行の記入は使えないため飛ばしました"))
        << text1.text;
    EXPECT_TRUE(contains(text1.text, "ja1zzz.all\r\n3 行目: QTC の記入 " + std::string(r.memo)))
        << text1.text;
    EXPECT_TRUE(contains(text1.text, r.problem)) << text1.text;
    expect_no_work_files();
  }
}

TEST_F(waedc_qtc_merge_test, ShortLinesAreNamedAndEmptyLinesPassedOver) {
  std::vector<std::string> all = {zlog_all_header(), ""};
  for (int i = 0; i < 12; ++i) all.push_back("2016/08/13 12:00 DL1ABC");
  all.push_back(all_line({"2016/08/13", "12:10", "DL1ABC", "599", "1", "2", "14", "CW", ""}));
  write_logs(all);
  WAEDC_put();
  auto lines = lines_of(state().paths.cbr_file);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()),
            (std::vector<std::string>{
                "QSO: 14000 CW 2016-08-13 1210 JA1ZZZ        599      1 DL1ABC        599      2",
                "END-OF-LOG:"}));
  const std::string& told = main_form().ctl("Text1").text;
  EXPECT_EQ(told.find("\r\n2 行目"), std::string::npos) << told;
  EXPECT_NE(told.find("3 行目: 行が短すぎます (23 文字。QSO の行は 74 桁目まで必要です)。"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("\r\n12 行目"), std::string::npos) << told;
  EXPECT_EQ(told.find("\r\n13 行目"), std::string::npos) << told;
  EXPECT_NE(told.find("ほか 2 行。"), std::string::npos) << told;
}

TEST_F(waedc_qtc_merge_test, TextThatIsNoZlogAllIsNotMerged) {
  auto all = waedc_all();
  // Only the case of the letters differs from the real title, so the comparison has to be
  // case-sensitive.
  all[0] = "ZLOG FOR WINDOWS";
  write_logs(all);
  std::string before = bytes_of(state().paths.cbr_file);
  WAEDC_put();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), before);
  EXPECT_NE(merge_message().find("1 行目が \\\"zLog for Windows\\\" で始まっていない"),
            std::string::npos);

  // An input that cannot be opened gets a message of its own, different from the one for a wrong
  // title.
  remove_file(state().paths.in_file);
  WAEDC_put();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), before);
  EXPECT_NE(merge_message().find("ALL ファイルを読めません"), std::string::npos);
}

// The header is read from the head of the file alone: a long one, its line ends of every
// kind and one CR LF cut between two reads, comes out whole, each line ended with CR LF.
TEST_F(waedc_qtc_merge_test, LongHeaderOfMixedLineEndsIsKeptWhole) {
  const std::string golden_text = golden("waedc_merged.cbr");
  // The merged lines after the golden file's five header lines.
  std::size_t body = 0;
  for (int i = 0; i < 5; ++i) body = golden_text.find("\r\n", body) + 2;
  // Header sizes either side of a power of two, so that some read ends between CR and LF.
  for (std::size_t size : {std::size_t{65536}, std::size_t{65537}, std::size_t{65538},
                           std::size_t{131073}, std::size_t{200000}}) {
    SCOPED_TRACE(size);
    std::string head = "START-OF-LOG: 3.0\r\nSOAPBOX: \x93\x8c\x8b\x9e\rSOAPBOX: lf\n";
    std::string want = "START-OF-LOG: 3.0\r\nSOAPBOX: \x93\x8c\x8b\x9e\r\nSOAPBOX: lf\r\n";
    for (std::size_t n = 0; head.size() + 80 < size; ++n) {
      const std::string line = "SOAPBOX: " + std::string(n % 70, 'x');
      head += line + "\r\n";
      want += line + "\r\n";
    }
    // The last line fills the header to its size exactly: its CR LF ends at `size`.
    const std::string last = "SOAPBOX: " + std::string(size - head.size() - 11, 'y');
    head += last + "\r\n";
    want += last + "\r\n";
    write_cp932(state().paths.in_file, waedc_all());
    write_bytes(state().paths.cbr_file,
                head +
                    "QSO: 14000 CW 2016-08-13 1150 JA1ZZZ 599 001 OH2AAA 599 123\r\n"
                    "END-OF-LOG:\r\n");
    WAEDC_put();
    const std::string merged = bytes_of(state().paths.cbr_file);
    EXPECT_EQ(merged.substr(merged.size() - (golden_text.size() - body)), golden_text.substr(body));
    EXPECT_EQ(merged.substr(0, merged.size() - (golden_text.size() - body)), want);
  }
}

// The first QSO of each call and band is looked for in this log only: a QTC whose station was
// worked on its band in the log before matches nothing now.
TEST_F(waedc_qtc_merge_test, TwoLogsInARowMatchEachItsOwnQsos) {
  const char* note = "[QTC1/1 G4XXX 2016-08-13 1240 20m]";
  write_logs({zlog_all_header(),
              all_line({"2016/08/13", "12:25", "S51DDD", "599", "007", "033", "14", "CW", ""}),
              all_line({"2016/08/13", "12:40", "G4XXX", "599", "008", "050", "21", "CW", ""}),
              all_line({"2016/08/13", "12:45", "G4XXX", "599", "009", "051", "14", "SSB", ""}),
              all_line({"2016/08/13", "12:50", "OK1CCC", "599", "010", "200", "7", "CW", note})});
  WAEDC_put();
  auto qtc_of = [&] {
    for (const auto& l : lines_of(state().paths.cbr_file)) {
      if (starts_with(l, "QTC:")) return l;
    }
    return std::string();
  };
  // The 20 m QSO with G4XXX gives the frequency and mode, though the 15 m one came first.
  EXPECT_EQ(qtc_of().substr(0, 14), "QTC: 14000 PH ");
  main_form().ctl("Text1").text.clear();
  write_logs({zlog_all_header(),
              all_line({"2016/08/13", "12:40", "G4XXX", "599", "008", "050", "21", "CW", ""}),
              all_line({"2016/08/13", "12:50", "OK1CCC", "599", "010", "200", "7", "CW", note})});
  WAEDC_put();
  EXPECT_EQ(qtc_of().substr(0, 14), "QTC: 14000 CW ");
  EXPECT_TRUE(contains(main_form().ctl("Text1").text, "周波数はバンドの 14000 としました。"));
}

TEST_F(waedc_qtc_merge_test, ZloInputIsReadThroughItsAllText) {
  auto& st = state();
  st.paths.in_file = dir + "ja1zzz.ZLO";
  st.paths.z2a_file = dir + "ja1zzz_z2a.all";
  // in_type stays "zlog_all" from SetUp, so the extension and the file name are what can lead the
  // merge to z2a_file. in_file itself is not written, and reading it would fail.
  st.input.in_ext_u = "ZLO";
  write_cp932(st.paths.z2a_file, waedc_all());
  write_cp932(st.paths.cbr_file, writer_cbr());
  WAEDC_put();
  EXPECT_EQ(bytes_of(st.paths.cbr_file), golden("waedc_merged.cbr"));
}

TEST_F(waedc_qtc_merge_test, TwoRunsInARowLeaveNoWorkFile) {
  // Text left under a work file's name must be overwritten and not added to, or it would turn up
  // in the merged lines.
  write_bytes(drive + "qtc_201.csv", "left by an older run");
  write_logs(waedc_all());
  WAEDC_put();
  // The second run starts from the writer's file again, as a new conversion would, and has to give
  // the same bytes as a single run.
  write_cp932(state().paths.cbr_file, writer_cbr());
  WAEDC_put();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), golden("waedc_merged.cbr"));
  expect_no_work_files();
}

TEST_F(waedc_qtc_merge_test, NoWorkFolderNoOwnCallNoCabrilloFile) {
  // The merge sorts in memory: a work folder that is gone does not stop it.
  write_logs(waedc_all());
  state().paths.app_drive = drive + "gone/";
  WAEDC_put();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), golden("waedc_merged.cbr"));
  EXPECT_TRUE(take_message_boxes().empty());
  state().paths.app_drive = drive;

  write_logs(waedc_all());
  std::string before = bytes_of(state().paths.cbr_file);

  state().settings.my_call14 = space(14);
  state().paths.qtc_file.clear();
  WAEDC_put();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), before);
  EXPECT_EQ(state().paths.qtc_file, "");
  const auto& text1 = main_form().ctl("Text1");
  EXPECT_EQ(text1.color, 12);
  EXPECT_NE(text1.text.find("コールサインが設定されていません"), std::string::npos);

  state().settings.my_call14 = pad_right("JA1ZZZ", 14);
  remove_file(state().paths.cbr_file);
  WAEDC_put();
  EXPECT_FALSE(file_exists(state().paths.cbr_file));
  EXPECT_NE(merge_message().find("Cabrillo ファイルがありません"), std::string::npos);
  expect_no_work_files();
}

TEST_F(waedc_qtc_merge_test, DebugTraceHasOneLabelPerStage) {
  write_logs(waedc_all());
  state().debug.debug_flag = 1;
  start_trace();
  WAEDC_put();
  // Closed before it is read back, so that the labels of the last stages are in the file.
  close_trace();
  auto trace = lines_of(trace_path());
  std::vector<std::string> labels;
  for (const auto& l : trace) {
    // Other procedures may write to the trace as well; just the merge's own labels are compared,
    // in the order they were written.
    if (starts_with(l, "Public Sub WAEDC_put()")) labels.push_back(l);
  }
  EXPECT_EQ(labels,
            (std::vector<std::string>{"Public Sub WAEDC_put()_1", "Public Sub WAEDC_put()_2",
                                      "Public Sub WAEDC_put()_3", "Public Sub WAEDC_put()_4",
                                      "Public Sub WAEDC_put()_5_sort", "Public Sub WAEDC_put()_6",
                                      "Public Sub WAEDC_put()_7", "Public Sub WAEDC_put()_8"}));
}

// A damaged date or time window (a quote in it, as a hand edit may leave) is no QSO line: the
// line is named with its text and its note, and the rest of the log is merged. The quote once
// moved where the line started: "-08-13:1152_000_0002\",\"QSO: 14000 CW x\",\"-08-13 1152 ...".
TEST_F(waedc_qtc_merge_test, ALineWithADamagedDateIsNamedNotMerged) {
  struct row {
    const char* date;
    const char* time;
    const char* fault;
  } rows[] = {
      {"x\",\"/08/13", "11:52", "日付が yyyy/mm/dd ではありません。"},
      {"2016/08/1\"", "11:52", "日付が yyyy/mm/dd ではありません。"},
      {"\"016/08/13", "11:52", "日付が yyyy/mm/dd ではありません。"},
      {"2016/08/13", "1\",52", "時刻が hh:mm ではありません。"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.date) + " " + r.time);
    main_form().ctl("Text1").text.clear();
    const std::string damaged = all_line({r.date, r.time, "OK1AAA", "599", "2", "7", "14", "CW",
                                          "[QTC2/2 OH2BBB 2016-08-13 1203 20m]"});
    write_logs({zlog_all_header(),
                all_line({"2016/08/13", "11:50", "OH2AAA", "599", "1", "2", "14", "CW",
                          "[QTC2/2 OH2BBB 2016-08-13 1203 20m]"}),
                damaged,
                all_line({"2016/08/13", "11:55", "OH2BBB", "599", "3", "3", "14", "CW", ""})});
    WAEDC_put();
    auto lines = lines_of(state().paths.cbr_file);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()),
              (std::vector<std::string>{
                  "QSO: 14000 CW 2016-08-13 1150 JA1ZZZ        599      1 OH2AAA        599      2",
                  "QSO: 14000 CW 2016-08-13 1155 JA1ZZZ        599      3 OH2BBB        599      3",
                  "QTC: 14000 CW 2016-08-13 1203 OH2BBB          2/2      JA1ZZZ        1150 "
                  "OH2AAA           2",
                  "END-OF-LOG:"}));
    const auto& text1 = main_form().ctl("Text1");
    EXPECT_EQ(text1.color, COLOR_ERROR);
    EXPECT_TRUE(starts_with(text1.text, MERGE_SKIPPED)) << text1.text;
    EXPECT_TRUE(contains(text1.text, "ja1zzz.all\r\n3 行目: " + trim(damaged) + " ： " + r.fault))
        << text1.text;
    expect_no_work_files();
  }
}

// Among many stations, each QTC finds its partner's QSO on its band however many keys are
// asked for: 1,800 QTCs to stations worked on 20 m phone take PH, and 200 to stations never
// worked take the last QSO's CW and are named.
TEST_F(waedc_qtc_merge_test, ManyQtcsEachFindTheirPartnersQso) {
  constexpr int PARTNERS = 2000, MATCHED = 1800;
  auto two = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
  auto time_of = [&](int minute) { return two(minute / 60 % 24) + ":" + two(minute % 60); };
  std::vector<std::string> log = {zlog_all_header()};
  std::vector<std::string> lines;
  for (int i = 0; i < PARTNERS; ++i) {
    const std::string call = "P" + std::to_string(1000 + i);
    lines.push_back(all_line(
        {"2016/08/13", time_of(i / 4).c_str(), call.c_str(), "59", "1", "2", "14", "SSB", ""}));
  }
  for (int i = 0; i < PARTNERS; ++i) {
    const int partner = i < MATCHED ? 1000 + i : 9000 + i;
    const std::string note = "[QTC" + std::to_string(i / 10 + 1) + "/10 P" +
                             std::to_string(partner) + " 2016-08-14 " + two(i / 60 % 24) +
                             two(i % 60) + " 20m]";
    const std::string call = "K" + std::to_string(1000 + i);
    lines.push_back(all_line({"2016/08/14", time_of(i / 4).c_str(), call.c_str(), "599", "3", "4",
                              "14", "CW", note.c_str()}));
  }
  log.insert(log.end(), lines.begin(), lines.end());
  write_logs(log);
  WAEDC_put();
  int phone = 0, cw = 0;
  for (const auto& l : lines_of(state().paths.cbr_file)) {
    if (!starts_with(l, "QTC: ")) continue;
    phone += l.substr(11, 2) == "PH" ? 1 : 0;
    cw += l.substr(11, 2) == "CW" ? 1 : 0;
  }
  EXPECT_EQ(phone, MATCHED);
  EXPECT_EQ(cw, PARTNERS - MATCHED);
  const std::string& text1 = main_form().ctl("Text1").text;
  EXPECT_TRUE(contains(text1, MERGE_FREQ_OF_BAND)) << text1;
  EXPECT_TRUE(contains(text1, "ほか " + num_text(PARTNERS - MATCHED - 10) + " 行。")) << text1;
}

// What the writer's check passed holds for the text it read and no other: a reader of the
// unchanged file shares that text; the file made again, or the writer's text let go, is a text
// of its own, whose lines the merge checks again.
TEST_F(waedc_qtc_merge_test, WriterPassesLinesOfTheTextItReadOnly) {
  const std::vector<std::string> log = {
      zlog_all_header(),
      all_line({"2016/08/13", "11:50", "OH2AAA", "599", "1", "2", "14", "CW", ""}),
      all_line({"2016/13/13", "11:52", "OK1AAA", "599", "2", "7", "14", "CW", ""}), ""};
  write_cp932(state().paths.in_file, log);
  write_zlog_all_cabrillo(state().paths.in_file, state().paths.cbr_file, {false, "JA1ZZZ"});
  const all_lines_checked& checked = zlog_all_lines_checked();
  line_reader same;
  ASSERT_TRUE(same.open(state().paths.in_file));
  EXPECT_TRUE(checked.passed_line(same.text(), 2));
  EXPECT_FALSE(checked.passed_line(same.text(), 3));  // the month 13
  EXPECT_FALSE(checked.passed_line(same.text(), 4));  // a blank line, never checked
  EXPECT_FALSE(checked.passed_line(same.text(), 1));
  EXPECT_FALSE(checked.passed_line(same.text(), 99));
  EXPECT_FALSE(checked.passed_line(std::make_shared<const std::string>(*same.text()), 2));
  EXPECT_FALSE(checked.passed_line(nullptr, 2));

  auto again = log;
  again[1] = all_line({"2016/08/1x", "11:50", "OH2AAA", "599", "1", "2", "14", "CW", ""});
  write_cp932(state().paths.in_file, again);
  line_reader changed;
  ASSERT_TRUE(changed.open(state().paths.in_file));
  EXPECT_FALSE(checked.passed_line(changed.text(), 2));
  same = line_reader();
  changed = line_reader();
  forget_read_files();
  line_reader later;
  ASSERT_TRUE(later.open(state().paths.in_file));
  EXPECT_FALSE(checked.passed_line(later.text(), 2));
}

TEST(QtcNote, SplitsTheGroupWord) {
  // The group has one to three digits and stays text, so "012" keeps its zero. Upper and lower
  // case are both accepted, while a missing count, a missing group, four digits or another prefix
  // give no value.
  EXPECT_EQ(split_group_word("QTC3/10"), (std::pair<std::string, std::string>{"3", "10"}));
  EXPECT_EQ(split_group_word("qtc012/1"), (std::pair<std::string, std::string>{"012", "1"}));
  EXPECT_FALSE(split_group_word("QTC3"));
  EXPECT_FALSE(split_group_word("QTC/10"));
  EXPECT_FALSE(split_group_word("QTC1234/10"));
  EXPECT_FALSE(split_group_word("XYZ3/10"));
  // Square brackets without a QTC word are ordinary memo text: no note is found, and so there is
  // nothing to report as malformed.
  auto none = scan_qtc_note("2016/08/13 12:00 DL1ABC [tnx] (7012)");
  EXPECT_FALSE(none.found);
  // Five words are the minimum, not the exact number: the sixth is passed over. The group word
  // keeps the case it was typed in.
  auto scan = scan_qtc_note("x [Qtc12/10 DL1ABC 2016-08-13 1203 160m extra] y");
  ASSERT_TRUE(scan.note);
  EXPECT_EQ(scan.note->group_word, "Qtc12/10");
  EXPECT_EQ(scan.note->group, "12");
  EXPECT_EQ(scan.note->count, "10");
  EXPECT_EQ(scan.note->partner, "DL1ABC");
  EXPECT_EQ(scan.note->date, "2016-08-13");
  EXPECT_EQ(scan.note->time, "1203");
  EXPECT_EQ(scan.note->band, "160m");
}

}  // namespace
}  // namespace kv
