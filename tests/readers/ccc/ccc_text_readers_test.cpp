/*
 * Writes CCC text logs with fields at chosen columns, runs the five contest readers on them and
 * checks what a pass leaves behind. A reader takes the log from paths.cb2t_file, writes a quoted
 * line of ten fields for each QSO it accepts to in_name.000 in the current folder, adds up
 * state().counts and ends in a summary sheet at paths.zsm_use. Short lines, replaced quotes and
 * bands outside the six are told in Text1. All of this is shared state, so a test that runs
 * several passes clears what an earlier one could have left where that would hide a failure.
 */
#include "readers/ccc/ccc_text_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/step_log.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// One QSO of a CCC text log by its fields; "" leaves the columns blank.
struct log_qso {
  // Month and day are two columns with a leading blank, as in " 2"; the QSO list writes them with
  // a zero, "02".
  std::string month = " 2", day = "20", time = "0012", band = "20", call = "W1AW";
  // In CQ WW and JIDX logs the received RST is the only one, and it decides the mode: 599 makes
  // the QSO CW, 59 makes it phone.
  std::string rst_sent = "599", sent, rst_rcvd = "599", rcvd = "MA";
  std::string mult1, mult2, points = "3";
};

// Where each contest's log holds its fields (0: not in the log).
struct log_columns {
  // Columns count from 1, which leaves 0 free to mean a missing field. The others have to rise in
  // the order in which log_line puts them.
  int rst_sent, sent, rst_rcvd, rcvd, mult1, mult2, points;
};
constexpr log_columns ARDX_COLS = {35, 40, 47, 52, 60, 0, 68};
constexpr log_columns CQWPX_COLS = {35, 40, 47, 52, 60, 0, 67};
// These logs hold neither RST nor exchange sent: the reader lists the received RST as the sent one
// and gets the exchange from outside the log.
constexpr log_columns CQWW_COLS = {0, 0, 35, 40, 44, 48, 56};
constexpr log_columns IARU_COLS = {35, 40, 47, 52, 60, 0, 68};
constexpr log_columns JIDX_COLS = {0, 0, 35, 40, 44, 48, 56};

// The text at a 1-based column, the line filled with blanks up to it.
void put(std::string& line, int column, const std::string& text) {
  // Nothing is written for an empty field, not even blanks, so a line ends with its last filled
  // field.
  if (column == 0 || text.empty()) return;
  // Fields can be added from left to right only. With " 2" in the line, a day at column 4 first
  // widens it to 3 characters. A text that reaches into the next field's column fails here instead
  // of shifting all that follows. The ASSERT leaves put() alone; log_line goes on and the test is
  // marked as failed.
  ASSERT_LE(line.size(), static_cast<std::size_t>(column - 1)) << "fields overlap: " << line;
  line.resize(column - 1, ' ');
  line += text;
}

std::string log_line(const log_columns& c, const log_qso& q) {
  std::string l;
  // The calls go in rising column order, as put() demands.
  put(l, 1, q.month);
  put(l, 4, q.day);
  put(l, 8, q.time);
  put(l, 14, q.band);
  put(l, 19, q.call);
  put(l, c.rst_sent, q.rst_sent);
  put(l, c.sent, q.sent);
  put(l, c.rst_rcvd, q.rst_rcvd);
  put(l, c.rcvd, q.rcvd);
  put(l, c.mult1, q.mult1);
  put(l, c.mult2, q.mult2);
  put(l, c.points, q.points);
  return l;
}

class ccc_text_readers_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    write_complete_settings();
    main_form().ctl("Text1").text.clear();
    auto& st = state();
    st.window.start_ng = 0;
    logs = folder("logs");
    st.paths.current_dir = logs;
    // The reader's input. It is set directly here; after a binary log the converter fills it.
    st.paths.cb2t_file = logs + "ja1abc.txt";
    st.paths.zsm_use = logs + "ja1abc_ct2c.zsm";
    st.settings.ini_file = app_dir() + "Korvanel.ini";
    st.settings.CALLSIGN = "JA1ABC";
    st.input.in_type = "ccc_txt";
  }

  void write_log(const log_columns& c, const std::vector<log_qso>& qsos) {
    std::vector<std::string> lines = {"CCC TXT file for some contest"};
    for (const auto& q : qsos) lines.push_back(log_line(c, q));
    write_cp932(state().paths.cb2t_file, lines);
  }
  void write_lines(const std::vector<std::string>& lines) {
    write_cp932(state().paths.cb2t_file, lines);
  }

  std::vector<std::string> list() { return lines_of(logs + "in_name.000"); }
  const control& text1() { return main_form().ctl("Text1"); }

  // The summary sheet writer a pass ended in: noted by its outline while it is not built, or
  // known by the table header of the sheet it wrote.
  void expect_writer(const std::string& name, const std::string& table_header) {
    const auto& steps = step_log();
    // The names are compared whole, because make_za2c_zsm is also the start of the other two.
    if (std::find(steps.begin(), steps.end(), name) != steps.end()) return;
    auto sheet = lines_of(state().paths.zsm_use);
    EXPECT_NE(std::find(sheet.begin(), sheet.end(), table_header), sheet.end())
        << name << " did not run";
  }
  void expect_no_writer() {
    // Here the common start of the names is enough to catch each of the three writers.
    for (const auto& s : step_log()) EXPECT_EQ(s.rfind("make_za2c_zsm", 0), std::string::npos);
    EXPECT_FALSE(file_exists(state().paths.zsm_use));
  }

  std::string logs;
};

// The table header tells in which writer a pass ended: IARU and ARRL DX share the general one, and
// JIDX shares that of CQ WW.
const char* const GENERAL_TABLE = "MHz           QSOs    Points    Multis";
const char* const CQWW_TABLE = "MHz           QSOs    Points    Zones  Countries";
const char* const CQWPX_TABLE = "MHz           QSOs    Points";

// Band tables list 1.9 to 28 MHz at indexes 1 to 6.
struct count_case {
  void (*reader)();
  const char* name;
  log_columns columns;
  std::vector<log_qso> qsos;
  band_table qso, pts, mult1, mult2;
  std::int16_t cw, ph;
  std::int32_t score;
  const char* cont_sel2;
  const char* writer;
  const char* table;
};

TEST_F(ccc_text_readers_test, EachContestCountsBandsModesAndScore) {
  // The score is the multipliers of all bands times the points of all bands. In the CQ WW case
  // 160, 40 and 20 m bring one zone and one country each and the points are 3 + 0 + 6, so (3 + 3)
  // * 9 = 54; the QSO of 0 points still brings its multipliers. In CQ WW, JIDX and IARU a "-" is
  // no multiplier. In ARRL DX, MA counts on 20 m and again on 40 m.
  const count_case cases[] = {
      {.reader = ccc_cqww,
       .name = "ccc_cqww",
       .columns = CQWW_COLS,
       .qsos = {{.rcvd = "05", .mult1 = "05", .mult2 = "K"},
                {.rst_rcvd = "59", .rcvd = "05", .mult2 = "-"},
                {.band = "40", .rcvd = "25", .mult1 = "25", .mult2 = "JA", .points = "0"},
                {.band = "160", .rcvd = "14", .mult1 = "14", .mult2 = "DL"}},
       .qso = {0, 1, 0, 1, 2, 0, 0},
       .pts = {0, 3, 0, 0, 6, 0, 0},
       .mult1 = {0, 1, 0, 1, 1, 0, 0},
       .mult2 = {0, 1, 0, 1, 1, 0, 0},
       .cw = 3,
       .ph = 1,
       .score = (3 + 3) * 9,
       .cont_sel2 = "CQWW DX Contest ",
       .writer = "make_za2c_zsm_CQWW",
       .table = CQWW_TABLE},
      {.reader = ccc_jidx,
       .name = "ccc_jidx",
       .columns = JIDX_COLS,
       .qsos = {{.band = "15", .rcvd = "05", .mult1 = "05", .mult2 = "K", .points = "1"},
                {.band = "15",
                 .rst_rcvd = "59",
                 .rcvd = "05",
                 .mult1 = "-",
                 .mult2 = "-",
                 .points = "1"},
                {.band = "80", .rcvd = "14", .mult1 = "14", .mult2 = "DL", .points = "4"}},
       .qso = {0, 0, 1, 0, 0, 2, 0},
       .pts = {0, 0, 4, 0, 0, 2, 0},
       .mult1 = {0, 0, 1, 0, 0, 1, 0},
       .mult2 = {0, 0, 1, 0, 0, 1, 0},
       .cw = 2,
       .ph = 1,
       .score = (2 + 2) * 6,
       .cont_sel2 = "JIDX Contest (JA) ",
       .writer = "make_za2c_zsm_CQWW",
       .table = CQWW_TABLE},
      // A prefix "-" is a multiplier; an empty prefix is not.
      {.reader = ccc_cqwpx,
       .name = "ccc_cqwpx",
       .columns = CQWPX_COLS,
       .qsos = {{.sent = "001", .rcvd = "015", .mult1 = "W1", .points = "3"},
                {.sent = "002", .rcvd = "016", .mult1 = "-", .points = "3"},
                {.band = "10",
                 .rst_sent = "59",
                 .sent = "003",
                 .rst_rcvd = "59",
                 .rcvd = "1",
                 .points = "6"}},
       .qso = {0, 0, 0, 0, 2, 0, 1},
       .pts = {0, 0, 0, 0, 6, 0, 6},
       .mult1 = {0, 0, 0, 0, 2, 0, 0},
       .cw = 2,
       .ph = 1,
       .score = 2 * 12,
       .cont_sel2 = "CQ WPX Contest ",
       .writer = "make_za2c_zsm_CQWPX",
       .table = CQWPX_TABLE},
      {.reader = ccc_iaru,
       .name = "ccc_iaru",
       .columns = IARU_COLS,
       .qsos = {{.sent = "45", .rcvd = "ARRL", .mult1 = "ARRL", .points = "5"},
                {.band = "80",
                 .rst_sent = "59",
                 .sent = "45",
                 .rst_rcvd = "59",
                 .rcvd = "08",
                 .mult1 = "-",
                 .points = "3"}},
       .qso = {0, 0, 1, 0, 1, 0, 0},
       .pts = {0, 0, 3, 0, 5, 0, 0},
       .mult1 = {0, 0, 0, 0, 1, 0, 0},
       .cw = 1,
       .ph = 1,
       .score = 1 * 8,
       .cont_sel2 = "IARU HF World Championship ",
       .writer = "make_za2c_zsm",
       .table = GENERAL_TABLE},
      {.reader = ccc_ardx,
       .name = "ccc_ardx",
       .columns = ARDX_COLS,
       .qsos = {{.sent = "100", .rcvd = "MA", .mult1 = "MA"},
                {.sent = "100", .rcvd = "CT", .mult1 = "CT"},
                {.band = "40", .sent = "100", .rcvd = "MA", .mult1 = "MA"}},
       .qso = {0, 0, 0, 1, 2, 0, 0},
       .pts = {0, 0, 0, 3, 6, 0, 0},
       .mult1 = {0, 0, 0, 1, 2, 0, 0},
       .cw = 3,
       .ph = 0,
       .score = 3 * 9,
       .cont_sel2 = "ARRL International DX Contest (DX) ",
       .writer = "make_za2c_zsm",
       .table = GENERAL_TABLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The step log and the sheet outlive a pass. CQ WW and JIDX end in the same writer, so without
    // this the JIDX case could pass on what the CQ WW case left.
    step_log().clear();
    remove_file(state().paths.zsm_use);
    write_log(c.columns, c.qsos);
    c.reader();
    const auto& n = state().counts;
    EXPECT_EQ(n.cnt_qso, c.qso);
    EXPECT_EQ(n.cnt_pts, c.pts);
    EXPECT_EQ(n.cnt_mult1, c.mult1);
    EXPECT_EQ(n.cnt_mult2, c.mult2);
    EXPECT_EQ(n.cnt_mode_cw, c.cw);
    EXPECT_EQ(n.cnt_mode_ph, c.ph);
    EXPECT_EQ(n.cnt_mode_ry, 0);
    EXPECT_EQ(n.tot_qso, static_cast<std::int32_t>(c.qsos.size()));
    EXPECT_EQ(n.total_score, c.score);
    EXPECT_EQ(state().input.cont_sel2, c.cont_sel2);
    EXPECT_EQ(list().size(), c.qsos.size());
    expect_writer(c.writer, c.table);
    EXPECT_TRUE(text1().text.empty()) << text1().text;
  }
}

TEST_F(ccc_text_readers_test, QsoListLinesPerContest) {
  // Shows what the list changes: the blank in month and day becomes a zero, the call is filled to
  // 13 columns and the band becomes kHz, right-aligned in five. The received "5" stays as logged.
  write_log(CQWW_COLS, {{.month = " 5", .day = " 1", .call = "DL1ABC", .rcvd = "14"},
                        {.band = "160", .rst_rcvd = "59", .rcvd = "5"}});
  ccc_cqww();
  EXPECT_EQ(list(), (std::vector<std::string>{
                        R"("05","01","0012","DL1ABC       ","14000","599","25","599","14","CW")",
                        R"("02","20","0012","W1AW         "," 1900","59","25","59","5","PH")"}));

  // The same log serves again, as CQ WW and JIDX have the same columns; the exchange sent now
  // comes from input.kotei.
  state().input.kotei = "13";
  ccc_jidx();
  EXPECT_EQ(list()[1], R"("02","20","0012","W1AW         "," 1900","59","13","59","5","PH")");

  // IARU logs carry the exchange sent, so the list shows the 45 of the log and not the 13 set
  // above.
  write_log(IARU_COLS, {{.band = "80", .sent = "45", .rcvd = "ARRL"}});
  ccc_iaru();
  EXPECT_EQ(list(),
            (std::vector<std::string>{
                R"("02","20","0012","W1AW         "," 3500","599","45","599","ARRL","CW")"}));

  // A serial of five digits fills columns 40 to 44 and has to be taken whole.
  write_log(CQWPX_COLS, {{.band = "10", .sent = "12345", .rcvd = "015", .mult1 = "W1"}});
  ccc_cqwpx();
  EXPECT_EQ(list(),
            (std::vector<std::string>{
                R"("02","20","0012","W1AW         ","28000","599","12345","599","015","CW")"}));
}

TEST_F(ccc_text_readers_test, TheBoxesChangeFrequencyAndMode) {
  // Check5: 160 m written as 1.8 MHz; Check2: "RY" for ARRL DX, IARU and CQ WW only, the CQ WW
  // RST sent still by the RST received.
  main_form().set_value("Check5", 1);
  main_form().set_value("Check2", 1);
  write_log(CQWW_COLS, {{.band = "160", .rcvd = "14"}, {.rst_rcvd = "59", .rcvd = "14"}});
  ccc_cqww();
  EXPECT_EQ(list(), (std::vector<std::string>{
                        R"("02","20","0012","W1AW         "," 1800","599","25","599","14","RY")",
                        R"("02","20","0012","W1AW         ","14000","59","25","59","14","RY")"}));
  EXPECT_EQ(state().counts.cnt_mode_ry, 2);
  EXPECT_EQ(state().counts.cnt_qso[1], 1);

  // Check2 is still set, yet CQ WPX and JIDX go on taking the mode from the RST. It can be read
  // from state().qso, which keeps the fields of the last QSO line.
  write_log(CQWPX_COLS, {{.sent = "001", .rcvd = "001"}});
  ccc_cqwpx();
  EXPECT_EQ(state().qso.qso_mode, "CW");
  write_log(JIDX_COLS, {{.rst_rcvd = "59", .rcvd = "3"}});
  ccc_jidx();
  EXPECT_EQ(state().qso.qso_mode, "PH");
  write_log(IARU_COLS, {{.sent = "45", .rcvd = "08"}});
  ccc_iaru();
  EXPECT_EQ(state().qso.qso_mode, "RY");
}

TEST_F(ccc_text_readers_test, ArrlDxSendsTheLargestPowerOrTheTypedOne) {
  // The largest power in the log is sent in every QSO. K counts as 1000 when powers are compared,
  // so KW and 1K are equal and 1500 beats KW, but the winner is sent as it was logged. A log with
  // no power at all gives "0".
  struct row {
    std::vector<std::string> powers;
    const char* want;
  } rows[] = {
      {{"100", "KW", "50"}, "KW"},
      {{"1K", "KW"}, "1K"},  // equal values: the first wins
      {{"KW", "1500"}, "1500"},
      {{"", ""}, "0"},
  };
  for (const auto& r : rows) {
    std::vector<log_qso> qsos;
    for (const auto& p : r.powers) qsos.push_back({.sent = p, .rcvd = "MA"});
    write_log(ARDX_COLS, qsos);
    // Called on its own first, it works from the log file; the pass that follows has to arrive at
    // the same value.
    EXPECT_EQ(get_power_ccc_ardx(), r.want);
    ccc_ardx();
    EXPECT_EQ(state().input.kotei, r.want);
    EXPECT_EQ(main_form().ctl("lblPower").caption, std::string("PWR: ") + r.want);
    // The last QSO of the first row was logged with 50, so KW here shows that a line's own power
    // is not what is sent.
    EXPECT_EQ(state().qso.qso_sent_exch, r.want);
  }

  // With kotei_yusen at 1 the typed power goes into every line, and the 100 and KW of the log are
  // not used.
  state().input.kotei_yusen = 1;
  state().input.kotei_in = "1500";
  write_log(ARDX_COLS, {{.sent = "100", .rcvd = "MA"}, {.sent = "KW", .rcvd = "CT"}});
  ccc_ardx();
  EXPECT_EQ(main_form().ctl("lblPower").caption, "PWR: 1500");
  for (const auto& line : list()) EXPECT_NE(line.find(R"("599","1500","599")"), std::string::npos);
}

TEST_F(ccc_text_readers_test, ColumnsAreCharactersOnALineOfJapaneseText) {
  // The same QSO with a call of full-width letters and a country in half-width kana: each is
  // one character a column, three bytes of text.
  auto line = [](const std::string& call, const std::string& country) {
    std::string l = " 5  1  0012  20   " + call;
    // The call has columns 19 to 34, so the blanks are 16 less its length: 10 for DL1ABC in either
    // width. The length must be in characters, because the full-width call is 18 bytes and 16 - 18
    // would make the count negative.
    l += std::string(34 - 18 - len(call), ' ') + "599  05  05  " + country;
    return l + std::string(55 - 47 - len(country), ' ') + "3";
  };
  write_lines({"CCC TXT file for CQWW contest", line("DL1ABC", "DL"), line("ＤＬ１ＡＢＣ", "ﾄﾞｲﾂ"),
               line("DL1ABC", "")});
  ccc_cqww();
  EXPECT_EQ(list(), (std::vector<std::string>{
                        R"("05","01","0012","DL1ABC       ","14000","599","25","599","05","CW")",
                        R"("05","01","0012","ＤＬ１ＡＢＣ       ","14000","599","25","599","05","CW")",
                        R"("05","01","0012","DL1ABC       ","14000","599","25","599","05","CW")"}));
  // DL and the kana country count, the empty one does not. The 9 points below are three times 3,
  // so the points column was found on the wide line too.
  EXPECT_EQ(state().counts.cnt_mult2[4], 2);
  EXPECT_EQ(state().counts.cnt_pts[4], 9);
  EXPECT_TRUE(text1().text.empty()) << text1().text;
}

// What the readers after the pass find: the fields of the last QSO line read, even when short
// or blank lines follow it; a log without QSO lines leaves them as they were.
TEST_F(ccc_text_readers_test, TheLastQsoLineLeavesItsFields) {
  log_qso first{.band = "40", .call = "K1ABC", .rcvd = "05", .mult1 = "05"};
  log_qso last{.month = " 3", .day = " 9", .time = "2359", .band = "160", .call = "DL\"ABC",
               .rst_rcvd = "59", .rcvd = "14", .mult1 = "14", .mult2 = "DL", .points = "2"};
  // 38 characters keep the RST and drop the zone at column 40, which the reader requires.
  std::string cut = log_line(CQWW_COLS, first).substr(0, 38);
  write_lines({"CCC TXT file for CQWW contest", log_line(CQWW_COLS, first),
               log_line(CQWW_COLS, last), cut, "   "});
  ccc_cqww();
  // A reference, so the checks after the second pass see the state as it is then.
  const auto& q = state().qso;
  const std::vector<std::string> got = {
      q.qso_month,    q.qso_day,       q.qso_time,   q.qso_call,   q.qso_freq,
      q.qso_rst_sent, q.qso_sent_exch, q.qso_rst_rcvd, q.qso_rcvd_exch, q.qso_mode,
      q.qso_multi1,   q.qso_multi2,    q.qso_points, state().category.band_text};
  // Everything is from the last whole line: band 160 with its frequency, the received 59 also as
  // the RST sent, and the quote in the call turned into an apostrophe.
  EXPECT_EQ(got, (std::vector<std::string>{"03", "09", "2359", "DL'ABC       ", " 1900", "59", "25",
                                            "59", "14", "PH", "14", "DL", "2", "160"}));

  // Nothing is taken from a log with just a short line, so the fields of the pass before stay.
  write_lines({"CCC TXT file for CQWW contest", cut});
  ccc_cqww();
  EXPECT_EQ(q.qso_call, "DL'ABC       ");
  EXPECT_EQ(q.qso_mode, "PH");
}

TEST_F(ccc_text_readers_test, ShortLinesAreSkippedAndQuotesReplacedAndTold) {
  log_qso good{.rcvd = "05", .mult1 = "05", .mult2 = "K"};
  std::string cut = log_line(CQWW_COLS, good).substr(0, 38);  // ends before the zone
  log_qso quoted = good;
  quoted.call = "W1\"AW";
  quoted.rcvd = "0\"5";
  write_lines({"CCC TXT file for CQWW contest", log_line(CQWW_COLS, good), cut, "",
               log_line(CQWW_COLS, quoted), log_line(CQWW_COLS, good)});
  ccc_cqww();
  const std::string log = state().paths.cb2t_file;
  EXPECT_EQ(text1().text,
            "[ " + log + " ] の 3 行目（計 1 行）は欄が足りないため読み飛ばしました。\r\n" + "[ " +
                log + " ] の 5 行目（計 1 行）の「\"」は「'」に置き換えました。");
  EXPECT_EQ(text1().color, COLOR_ERROR);
  // The quoted QSO is converted, not dropped, and its line keeps its ten fields.
  ASSERT_EQ(list().size(), 3u);
  // A double quote left inside a field would end it early when the list line is split, hence the
  // apostrophe.
  EXPECT_EQ(list()[1], R"("02","20","0012","W1'AW        ","14000","599","25","599","0'5","CW")");
  for (const auto& line : list()) EXPECT_EQ(split_fields(line).size(), 10u) << line;
  EXPECT_EQ(state().counts.tot_qso, 3);
  // Skipped lines and replaced quotes are shown as an error but do not stop the run.
  EXPECT_EQ(state().window.start_ng, 0);
}

TEST_F(ccc_text_readers_test, TheOwnExchangeKeepsTheListWhole) {
  // JIDX sends the exchange the summary dialog leaves in kotei; before the dialog gave one,
  // the prefecture of the settings, never what an earlier log left.
  struct row {
    const char* kotei;
    const char* sent;
  };
  state().settings.JIDX_No = "13";
  // A kotei of blanks counts as none, so both of the last rows fall back on JIDX_No. A quote typed
  // there gets the same replacement as one in the log.
  const row rows[] = {{"10", "10"}, {"1\"0", "1'0"}, {"", "13"}, {"  ", "13"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kotei);
    state().input.kotei = r.kotei;
    write_log(JIDX_COLS, {{.rcvd = "100", .mult1 = "10", .mult2 = "JA"}});
    ccc_jidx();
    ASSERT_EQ(list().size(), 1u);
    auto fields = split_fields(list()[0]);
    ASSERT_EQ(fields.size(), 10u) << list()[0];
    EXPECT_EQ(fields[6], r.sent);
  }
}

TEST_F(ccc_text_readers_test, ABandOutsideTheSixIsKeptWithoutFrequency) {
  // The 6 m QSO does not take the 14 MHz of the QSO before it.
  write_log(IARU_COLS, {{.sent = "45", .rcvd = "08"},
                        {.band = "6", .sent = "45", .rcvd = "08", .mult1 = "08"}});
  // band_henkan leaves the frequency as it was for a band outside the six, so the pass has to see
  // to it that this QSO gets an empty one.
  ccc_iaru();
  EXPECT_EQ(list()[1], R"("02","20","0012","W1AW         ","","599","45","599","08","CW")");
  // The 6 m QSO stays in the list and in the mode count, which is 2, but is left out of the band
  // tables and the totals: 1 QSO, and no multiplier despite its 08.
  EXPECT_EQ(state().counts.tot_qso, 1);
  EXPECT_EQ(state().counts.tot_mult1, 0);
  EXPECT_EQ(state().counts.cnt_mode_cw, 2);
  EXPECT_EQ(text1().text,
            "[ " + state().paths.cb2t_file +
                " ] の 3 行目（計 1 行）はバンドが 160 / 80 / 40 / 20 / 15 / 10 の"
                "いずれでもないため、周波数を空欄にしてバンド別の集計から外しました。");
}

TEST_F(ccc_text_readers_test, ALogWithoutQsosGivesAnEmptyListAndZeroSheet) {
  write_lines({"CCC TXT file for CQWW contest"});
  ccc_cqww();
  // The list file is made even when there is nothing to put in it, and the sheet is still written,
  // so later steps find both.
  EXPECT_TRUE(file_exists(logs + "in_name.000"));
  EXPECT_EQ(bytes_of(logs + "in_name.000"), "");
  EXPECT_EQ(state().counts.total_score, 0);
  expect_writer("make_za2c_zsm_CQWW", CQWW_TABLE);
  EXPECT_EQ(text1().text, "[ " + state().paths.cb2t_file + " ] には QSO の行がありません。");
}

// The numbers of the sheet's row that starts with `label`: "14       70000 ..." gives {70000, ...}.
std::vector<std::int64_t> sheet_row(const std::vector<std::string>& sheet, const std::string& label) {
  for (const auto& line : sheet) {
    // The first line that starts with the label is taken. The blank in "14 " keeps a longer number
    // from matching.
    if (line.rfind(label, 0) != 0) continue;
    std::vector<std::int64_t> numbers;
    std::istringstream in(line.substr(label.size()));
    // Reading stops at the first word that is not a number.
    for (std::int64_t n; in >> n;) numbers.push_back(n);
    return numbers;
  }
  // A missing row gives an empty vector, which fails the comparison in the caller.
  return {};
}

TEST_F(ccc_text_readers_test, ACountBeyondTheTablesIsToldAndTheSheetPrintsIt) {
  // 70,000 QSOs on 14 MHz, half CW and half phone: beyond the 16-bit tables (and 65,535) on
  // the band, and in both modes. Every tenth QSO is a new zone.
  std::vector<log_qso> qsos;
  // i % 2 puts 35,000 QSOs in each mode and i % 10 fills 7,000 multiplier columns. All of them say
  // 05: the reader counts filled columns and does not look for repeats. The score 7000 * 70000 is
  // 490,000,000 and still fits 32 bits.
  for (int i = 0; i < 70000; ++i) {
    qsos.push_back({.rst_rcvd = i % 2 ? "59" : "599",
                    .rcvd = "05",
                    .mult1 = i % 10 == 0 ? "05" : "",
                    .points = "1"});
  }
  write_log(CQWW_COLS, qsos);
  ccc_cqww();
  const auto& c = state().counts;
  EXPECT_EQ(list().size(), 70000u);
  EXPECT_EQ(c.tot_qso, 70000);
  EXPECT_EQ(c.tot_pts, 70000);
  EXPECT_EQ(c.tot_mult1, 7000);
  EXPECT_EQ(c.total_score, 7000 * 70000);
  // The tables stop at 32767 instead of wrapping round, while the totals go on. The 7,000
  // multipliers fit, so they are neither capped nor named in the message.
  EXPECT_EQ(c.cnt_qso[4], 32767);
  EXPECT_EQ(c.cnt_pts[4], 32767);
  EXPECT_EQ(c.cnt_mult1[4], 7000);
  EXPECT_EQ(c.cnt_mode_cw, 32767);
  EXPECT_EQ(c.cnt_mode_ph, 32767);
  EXPECT_EQ(state().window.start_ng, 0);
  auto sheet = lines_of(state().paths.zsm_use);
  // The sheet must print the true numbers and not the capped ones. This row equals the total row
  // because the log has no other band.
  EXPECT_EQ(sheet_row(sheet, "14 "), (std::vector<std::int64_t>{70000, 70000, 7000, 0}));
  EXPECT_EQ(sheet_row(sheet, "Total : "), (std::vector<std::int64_t>{70000, 70000, 7000, 0}));
  EXPECT_EQ(text1().text,
            "集計値が集計表の上限 32767 を超えました。表には 32767 を記録し、ｻﾏﾘｰ ﾌｧｲﾙには"
            "正しい値を書きます ：\r\n    14 MHz の QSO 数 70000\r\n    14 MHz の得点 70000\r\n"
            "    CW の QSO 数 35000\r\n    PH の QSO 数 35000");
  EXPECT_EQ(text1().color, COLOR_ERROR);

  // The next log of a few QSOs is counted as itself.
  write_log(CQWW_COLS, {{.rcvd = "05", .mult1 = "05"}});
  ccc_cqww();
  EXPECT_EQ(c.tot_qso, 1);
  EXPECT_EQ(c.cnt_qso[4], 1);
  EXPECT_EQ(c.cnt_mode_cw, 1);
  EXPECT_EQ(c.cnt_mode_ph, 0);
  EXPECT_EQ(sheet_row(lines_of(state().paths.zsm_use), "14 "),
            (std::vector<std::int64_t>{1, 3, 1, 0}));
}

TEST_F(ccc_text_readers_test, AnUnreadableLogRefusesThePass) {
  // A good pass comes first, so that there is a list the refused pass has to remove; left in
  // place, it would show the QSOs of another log.
  write_log(CQWW_COLS, {{.rcvd = "05", .mult1 = "05"}});
  ccc_cqww();
  ASSERT_TRUE(file_exists(logs + "in_name.000"));
  // Both traces of the good pass are cleared, so that expect_no_writer judges the refused pass
  // alone.
  step_log().clear();
  remove_file(state().paths.zsm_use);

  state().paths.cb2t_file = logs + "missing.txt";
  ccc_jidx();
  EXPECT_EQ(text1().text, "ﾌｧｲﾙを読み込めません ： " + logs + "missing.txt");
  EXPECT_EQ(text1().color, COLOR_ERROR);
  EXPECT_FALSE(file_exists(logs + "in_name.000"));
  EXPECT_EQ(state().counts.tot_qso, 0);
  EXPECT_EQ(state().counts.total_score, 0);
  // Unlike skipped lines, a log that cannot be read does stop the run.
  EXPECT_EQ(state().window.start_ng, 1);
  EXPECT_FALSE(main_form().ctl("kaishi").enabled);
  expect_no_writer();
}

TEST_F(ccc_text_readers_test, BandToFrequency) {
  // Check5 works on the frequency and not on the band: with an empty band, a 1900 left from before
  // still becomes 1800. It does not touch 80 m, and band 6 keeps the 21000 it found.
  struct row {
    const char* band;
    const char* before;
    int check5;
    const char* want;
  } rows[] = {
      {"160", "", 0, " 1900"}, {"160", "", 1, " 1800"},    {"80", "", 1, " 3500"},
      {"40", "", 0, " 7000"},  {"20", "", 0, "14000"},     {"15", "", 0, "21000"},
      {"10", "", 0, "28000"},  {"6", "21000", 0, "21000"}, {"", " 1900", 1, " 1800"},
  };
  for (const auto& r : rows) {
    main_form().set_value("Check5", r.check5);
    // Input and result go through state: band_text is read, and qso_freq is both the earlier value
    // and the result.
    state().category.band_text = r.band;
    state().qso.qso_freq = r.before;
    band_henkan();
    EXPECT_EQ(state().qso.qso_freq, r.want) << r.band << " " << r.check5;
  }
}

}  // namespace
}  // namespace kv
