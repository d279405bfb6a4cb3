/*
 * Tests the check that reports blank header values and blank QSO fields of a Cabrillo file. Most
 * tests hand lines to check_cabrillo_lines and compare its error count and report; the others run
 * check_Cabrillo_sub, which takes its file from the paths in the shared state and leaves a report
 * file, a viewer or a message box. Test lines start from a complete set of fields in which single
 * ones are emptied. The last test compares the two ways of finding empty slots with each other.
 */
#include "writers/cabrillo/cabrillo_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/step_log.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// The members stand in the order of the line's columns. complete() fills them by position and they
// are all strings, so a changed order would compile and put values in wrong columns.
struct qso_fields {
  std::string freq, mode, date, time, my_call, rst_sent, sent, call, rst_rcvd, rcvd;
};

// A QSO line as the CQ WW formatter writes it: exchanges 7 wide, the worked call from 56.
std::string qso_line(const qso_fields& q) {
  // The widths add up to 80: the sent exchange ends at column 55, and the worked call takes the
  // next 14. An empty value becomes blanks of the same width, so the fields after it stay in
  // place.
  return "QSO: " + align_right(q.freq, 5) + " " + pad_right(q.mode, 2) + " " +
         pad_right(q.date, 10) + " " + pad_right(q.time, 4) + " " + pad_right(q.my_call, 14) +
         pad_right(q.rst_sent, 4) + pad_right(q.sent, 7) + pad_right(q.call, 14) +
         pad_right(q.rst_rcvd, 4) + pad_right(q.rcvd, 7);
}

// A sound line with no blank field; tests empty or change single members of the copy they get.
qso_fields complete() {
  return {"14000", "CW", "2016-11-26", "0012", "JA1ZZZ", "599", "25", "W1AW", "599", "05"};
}

// Sets the paths check_Cabrillo_sub works with. The Cabrillo file itself is not created here: a
// test writes it, or leaves it out to get the unreadable case.
class cabrillo_check_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    // Has to run first: it resets the shared state and makes the program folder, and the paths
    // below depend on both.
    app_fixture::SetUp();
    main_form().ctl("Text1").text.clear();
    dir = folder("log");
    state().paths.in_file = dir + "ja1zzz.all";
    state().paths.cbr_file = dir + "JA1ZZZ.cbr";
    report = app_dir() + "check_Cabrillo.txt";
  }
  std::string dir, report;
};

// The file mixes blank header values, a sound QSO line, lines with one and two blank fields and a
// bare "QSO:".
TEST_F(cabrillo_check_test, BlankHeaderValuesAndBlankQsoFieldsAreReportedAndShown) {
  qso_fields no_call = complete();
  // The times differ so that the lines can be told apart in the report.
  no_call.time = "0013";
  no_call.call = "";
  qso_fields two_blank = complete();
  two_blank.time = "0014";
  two_blank.freq = "";
  two_blank.call = "K1ABC";
  two_blank.rst_rcvd = "";
  write_cp932(state().paths.cbr_file,
              {"START-OF-LOG: 3.0", "CREATED-BY: Korvanel.exe ver 3.09", "CONTEST: CQ-WW-CW",
               "CALLSIGN: JA1ZZZ", "CATEGORY-OPERATOR: SINGLE-OP",
               "CATEGORY-STATION:", "CLAIMED-SCORE:   ", "NAME: 山田 太郎", qso_line(complete()),
               qso_line(no_call), qso_line(two_blank), "QSO:", "END-OF-LOG:"});
  check_Cabrillo_sub();

  // The golden file leaves out the head of the report, because that names files in a temporary
  // folder which changes from run to run. The head is built below and put in front.
  auto golden = read_file_bytes(std::string(KORVANEL_SOURCE_DIR) +
                                "/tests/golden/writers/cabrillo/post/check_Cabrillo_blanks.txt");
  ASSERT_TRUE(golden);
  const std::string head =
      testing::cp932_lines({"入力ファイル名 ： " + state().paths.in_file,
                            "出力ファイル名 ： " + state().paths.cbr_file, ""});
  // Compares bytes, so the CP932 encoding and the CR LF line ends are pinned along with the text.
  EXPECT_EQ(bytes_of(report), head + *golden);
  EXPECT_EQ(state().window.disp_file, report);
  form* viewer = forms().find("frmDisp2");
  ASSERT_NE(viewer, nullptr);  // the report is shown in the viewer
  EXPECT_TRUE(viewer->shown);
}

TEST_F(cabrillo_check_test, TagValueRules) {
  struct row {
    const char* line;
    int errors;
    const char* what;
  } rows[] = {
      {"CATEGORY-BAND: 20M", 0, "a value"},
      {"CATEGORY-BAND:", 1, "nothing after the tag"},
      {"CATEGORY-BAND:    ", 1, "blanks only"},
      // The value ends where the tag comes again.
      {"NAME:  NAME: Taro", 1, "blank up to the second tag"},
      {"IOTA-ISLAND-NAME:", 1, "checked under NAME:"},
      {"CATEGORY-OVERLAY:", 0, "not a checked tag"},
      {"ADDRESS:", 0, "not a checked tag"},
      {"SOAPBOX:", 0, "not a checked tag"},
  };
  for (const auto& r : rows) {
    // "in" and "out" are only the names printed in the first two report lines. A single line is
    // checked at a time, so the count is 0 or 1.
    auto result = check_cabrillo_lines({r.line}, "in", "out");
    EXPECT_EQ(result.errors, r.errors) << r.what << ": " << r.line;
  }
}

// The blank field is in the fourth line of the file but in the second QSO line, and the report
// says 2.
TEST_F(cabrillo_check_test, QsoLinesAreNumberedAmongQsoLinesOnly) {
  qso_fields blank_rcvd = complete();
  blank_rcvd.rcvd = "";
  auto result = check_cabrillo_lines(
      {"START-OF-LOG: 3.0", "CALLSIGN: JA1ZZZ", qso_line(complete()), qso_line(blank_rcvd)}, "in",
      "out");
  EXPECT_EQ(result.errors, 1);
  // Guards the index below: with fewer than two entries size() - 2 would wrap round.
  ASSERT_GE(result.report.size(), 2u);
  // The report ends with a blank line, so the message is the last entry but one.
  EXPECT_EQ(result.report[result.report.size() - 2], "2 行目の            his exch が空白です。");
}

TEST_F(cabrillo_check_test, EveryLineLeavesOneBlankLineAfterWhatItsCheckFound) {
  qso_fields blank_rcvd = complete();
  blank_rcvd.rcvd = "";
  const std::string bad = qso_line(blank_rcvd);
  // Even a clean input gives six entries: two names, the blank after them and one blank for each
  // of the three lines. The error count, not the length of the report, tells whether something was
  // found.
  auto clean =
      check_cabrillo_lines({"START-OF-LOG: 3.0", "CALLSIGN: JA1ZZZ", "END-OF-LOG:"}, "in", "out");
  EXPECT_EQ(clean.errors, 0);
  EXPECT_EQ(clean.report, (std::vector<std::string>{"入力ファイル名 ： in", "出力ファイル名 ： out",
                                                    "", "", "", ""}));
  auto found = check_cabrillo_lines(
      {"START-OF-LOG: 3.0", "NAME:", qso_line(complete()), bad, "END-OF-LOG:"}, "in", "out");
  EXPECT_EQ(found.errors, 2);
  // Of the four blanks after the NAME: message two belong to that line, one to the sound QSO line
  // and one goes ahead of the rulers for the bad line. At the end one blank closes the finding and
  // one stands for END-OF-LOG.
  const std::vector<std::string> want = {
      "入力ファイル名 ： in",
      "出力ファイル名 ： out",
      "",
      "",
      "NAME: 項目が空白です。",
      "",
      "",
      "",
      "",
      "                              --------info sent------- -------info rcvd--------",
      "QSO: freq  mo date       time call          rst exch   call          rst exch   t",
      "QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ****** ************* nnn ****** n",
      bad,
      "2 行目の            his exch が空白です。",
      "",
      "",
  };
  EXPECT_EQ(found.report, want);
}

// In the first line "010103P" fills its 7 columns, so its separating blank moves the worked call
// from column 56 to 57. Read strictly by column, the fields after it would be cut in the wrong
// places.
TEST_F(cabrillo_check_test, FieldsAreReadAsWrittenWhereAWideValuePushedThemRight) {
  // A 7-character exchange and a 14-character call: each followed by its blank, the line grown.
  const std::string grown[] = {
      "QSO: 14000 CW 2016-11-26 0012 JA1ZZZ        599 010103P JR8VSE        599 120101M",
      "QSO: 14000 CW 2016-11-26 0012 JA1ZZZ/JD1XYZ9 599 25     JD1ABC/JA1XYZ9 599 05     ",
      "QSO: 14000 CW 2016-11-26 0012 JA1ZZZ        599 0010001 W1AW          599 1234567 1",
  };
  for (const auto& line : grown) {
    EXPECT_EQ(check_cabrillo_lines({line}, "in", "out").errors, 0) << line;
  }
  // A blank field after a grown one is still found.
  auto r = check_cabrillo_lines(
      {"QSO: 14000 CW 2016-11-26 0012 JA1ZZZ        599 010103P JR8VSE            120101M"}, "in",
      "out");
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.report[r.report.size() - 2], "1 行目の            his rst が空白です。");
}

// The CONTEST line selects the column layout, which is why the second call passes lines[0] again.
// "------" in place of a reference counts as filled.
TEST_F(cabrillo_check_test, IotaLinesAreReadInTheirOwnColumns) {
  const std::vector<std::string> lines = {
      "CONTEST: RSGB-IOTA",
      "QSO: 14000 CW 2016-07-30 1200 JA1ZZZ        599 0007 AS-007 G3ABC         599 0123 "
      "EU-005",
      "QSO: 14000 CW 2016-07-30 1201 JA1ZZZ        599 0008 AS-007 G4ABC         599 0124 "
      "------",
  };
  auto r = check_cabrillo_lines(lines, "in", "out");
  EXPECT_EQ(r.errors, 0);
  // Its own columns: a blank received report is found there.
  auto blank = check_cabrillo_lines(
      {lines[0],
       "QSO: 14000 CW 2016-07-30 1200 JA1ZZZ        599 0007 AS-007 G3ABC             0123 EU-005"},
      "in", "out");
  EXPECT_EQ(blank.errors, 1);
  EXPECT_EQ(blank.report[blank.report.size() - 2], "1 行目の            his rst が空白です。");
}

// The notes arrive as one text with CR LF line ends and are split into report lines behind the
// file names. The QSO line is sound, so the one error comes from the note, whose two lines count
// once.
TEST_F(cabrillo_check_test, InputLinesTheWriterCouldNotWriteAreListed) {
  const std::string notes =
      "5 行目 ： 2016/11/26 00:05 K1AR\r\n    "
      "行が途中で切れています（ﾊﾞﾝﾄﾞ・ﾓｰﾄﾞがありません）。\r\n";
  auto r = check_cabrillo_lines({qso_line(complete())}, "in", "out", notes);
  EXPECT_EQ(r.errors, 1);
  const std::vector<std::string> head(r.report.begin(), r.report.begin() + 7);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "入力ファイル名 ： in", "出力ファイル名 ： out", "",
                      "入力ファイルの次の行は、交信として書けなかったか、欄が空白か、"
                      "memo の周波数を使えませんでした。",
                      "5 行目 ： 2016/11/26 00:05 K1AR",
                      "    行が途中で切れています（ﾊﾞﾝﾄﾞ・ﾓｰﾄﾞがありません）。", ""}));
}

TEST_F(cabrillo_check_test, CleanFileLeavesNoReportAndNoViewer) {
  std::vector<std::string> lines = {"START-OF-LOG: 3.0", "CALLSIGN: JA1ZZZ"};
  for (int i = 0; i < 117; ++i) lines.push_back(qso_line(complete()));
  lines.push_back("END-OF-LOG:");
  write_cp932(state().paths.cbr_file, lines);
  // An old report and an old viewer file are planted first; without them the checks below would
  // pass even if the run removed or changed nothing.
  write_bytes(report, "the report of an earlier run");
  state().window.disp_file = "earlier";
  check_Cabrillo_sub();
  EXPECT_FALSE(file_exists(report));
  EXPECT_EQ(state().window.disp_file, "earlier");
  EXPECT_TRUE(step_log().empty());
}

// No Cabrillo file was written, so reading it fails. The old report must go in this case too, or
// it could be taken for the result of this run.
TEST_F(cabrillo_check_test, UnreadableCabrilloFileIsToldWithoutAReport) {
  write_bytes(report, "the report of an earlier run");
  check_Cabrillo_sub();
  EXPECT_FALSE(file_exists(report));
  EXPECT_TRUE(step_log().empty());
  // The backslashes are doubled because a recorded message box shows its line break as the escapes
  // \r\n.
  const std::string told =
      "Cabrillo ファイルを読めないため、チェックできませんでした。\\r\\n" + state().paths.cbr_file;
  EXPECT_EQ(take_message_boxes(),
            std::vector<std::string>{"msgbox exclamation \"Korvanel\" \"" + told + "\""});
  EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
}

// The report for lines with blank fields, pinned whole: each checked field blank alone, every
// field blank, a line cut short, a blank after a pushed value and a line with kana, in the wide,
// ARRL 10 m and IOTA layouts. A sound line between them adds nothing.
TEST_F(cabrillo_check_test, ReportOfBlankFieldsIsPinnedForEveryLayout) {
  const std::string rulers[] = {
      "                              --------info sent------- -------info rcvd--------",
      "QSO: freq  mo date       time call          rst exch   call          rst exch   t",
      "QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ****** ************* nnn ****** n",
  };
  // The indent of the messages. Only the first message for a line has the line number in front of
  // it.
  const std::string b = "            ";
  const std::string freq = b + "freq が空白です。", mode = b + "mode が空白です。",
                    date = b + "date が空白です。", time = b + "time が空白です。",
                    my_call = b + "my call が空白です。", rst = b + "his rst が空白です。",
                    exch = b + "his exch が空白です。", call = b + "his call が空白です。";
  struct row {
    std::string line;
    std::vector<std::string> messages;  // none for a sound line
  };
  std::vector<row> rows;
  // Runs parallel to `messages`: entry f there is what emptying field f must give. The report and
  // exchange texts occur twice, since the sent and the received field are reported in the same
  // words.
  std::string qso_fields::*const fields[] = {
      &qso_fields::freq,    &qso_fields::mode,     &qso_fields::date, &qso_fields::time,
      &qso_fields::my_call, &qso_fields::rst_sent, &qso_fields::sent, &qso_fields::call,
      &qso_fields::rst_rcvd, &qso_fields::rcvd};
  const std::string messages[] = {freq, mode, date, time, my_call, rst, exch, call, rst, exch};
  for (std::size_t f = 0; f < std::size(fields); ++f) {
    qso_fields q = complete();
    q.*fields[f] = "";
    rows.push_back({qso_line(q), {messages[f]}});
  }
  rows.push_back({qso_line(complete()), {}});
  rows.push_back({"QSO:", {freq, mode, date, time, my_call, rst, exch, call, rst, exch}});
  // Cut right after the worked call: fields beyond the end of a line count as blank, here the
  // received report and exchange.
  rows.push_back({"QSO: 14000 CW 2016-11-26 0012 JA1ZZZ        599 25     W1AW", {rst, exch}});
  rows.push_back({"QSO: 14000 CW 2016-11-26 0012 JA1ZZZ", {rst, exch, call, rst, exch}});
  rows.push_back(
      {"QSO: 14000 CW 2016-11-26 0012 JA1ZZZ        599 010103P JR8VSE            120101M", {rst}});
  // Half-width kana take one column but three bytes in UTF-8, so counting bytes would shift the
  // rest of this line by four. Only the missing call may be reported.
  rows.push_back({"QSO: 14000 CW 2016-11-26 0012 ｶﾅ            599 25                   599 05",
                  {call}});
  // "7" is aligned right behind four blanks; leading blanks alone do not make a field empty, so
  // only the mode is reported.
  qso_fields short_freq = complete();
  short_freq.freq = "7";
  short_freq.mode = "";
  rows.push_back({qso_line(short_freq), {mode}});
  // Builds the input and the expected report side by side. Header lines are kept apart from the
  // rows because they take no QSO number, and they must be sound, as only a blank is expected for
  // each.
  const auto report_of = [&](const std::vector<std::string>& head, const std::vector<row>& rs) {
    std::vector<std::string> lines = head, want = {"入力ファイル名 ： in", "出力ファイル名 ： out", ""};
    for (std::size_t i = 0; i < head.size(); ++i) want.push_back("");
    for (std::size_t i = 0; i < rs.size(); ++i) {
      lines.push_back(rs[i].line);
      want.push_back("");  // each line's blank comes before what was found in it
      if (!rs[i].messages.empty()) {
        want.insert(want.end(), std::begin(rulers), std::end(rulers));
        want.push_back(rs[i].line);
        // i counts rows only, so i + 1 is the number among the QSO lines. Further messages for the
        // same line follow without a number.
        want.push_back(std::to_string(i + 1) + " 行目の" + rs[i].messages[0]);
        want.insert(want.end(), rs[i].messages.begin() + 1, rs[i].messages.end());
        want.push_back("");
      }
    }
    auto result = check_cabrillo_lines(lines, "in", "out");
    std::int32_t errors = 0;
    // A line counts as one error however many of its fields are blank: the bare "QSO:" has ten
    // messages and adds 1.
    for (const auto& r : rs) errors += r.messages.empty() ? 0 : 1;
    EXPECT_EQ(result.errors, errors);
    EXPECT_EQ(result.report, want);
  };
  // Without a CONTEST line the wide layout applies.
  report_of({}, rows);

  // ARRL 10 m: the received exchange is 6 wide, so a transmitter number after it is no part.
  report_of({"CONTEST: ARRL-10"},
            {{"QSO: 28000 CW 2016-12-10 0012 JA1ZZZ        599      1 W1AW          599 MA     ",
              {}},
             {"QSO: 28000 CW 2016-12-10 0012 JA1ZZZ        599      1 W1AW          599        1",
              {exch}},
             {"QSO: 28000 CW 2016-12-10 0012 JA1ZZZ        599        W1AW          599 MA", {exch}}});
  // IOTA: serials and references in their own columns.
  report_of(
      {"CONTEST: RSGB-IOTA"},
      {{"QSO: 14000 CW 2016-07-30 1200 JA1ZZZ        599 0007 AS-007 G3ABC         599 0123 EU-005",
        {}},
       {"QSO: 14000 CW 2016-07-30 1200 JA1ZZZ        599      AS-007 G3ABC         599 0123 EU-005",
        {exch}},
       {"QSO: 14000 CW 2016-07-30 1200 JA1ZZZ        599 0007 AS-007               599      EU-005",
        {call, exch}},
       {"QSO: 14000    2016-07-30 1200 JA1ZZZ        599 0007 AS-007 G3ABC         599", {mode, exch}}});
}

// The layouts are constexpr because empty_ascii_slots takes them as template arguments.
constexpr auto WIDE = qso_slots(qso_layout::wide);
constexpr auto ARRL_10 = qso_slots(qso_layout::arrl_10);
constexpr auto IOTA = iota_slots();

// The one walk that finds the empty slots of an ASCII line agrees with the values read slot by
// slot, in every layout, for lines with fields filled, blank, pushed right and cut anywhere.
TEST_F(cabrillo_check_test, EmptySlotsOfTheWalkAreTheSlotsReadEmpty) {
  // Runs parallel to `parts` below: a filled value, an empty one and an odd one that is short, too
  // wide or has a blank inside.
  const char* const choices[][3] = {
      {"14000", "", "   7 "},   {"CW", "", "C"},         {"2016-11-26", "", "2016-11-2x"},
      {"0012", "", "00123"},    {"JA1ZZZ", "", "JA1ZZZ/JD1XYZ9"}, {"599", "", "5999"},
      {"25", "", "010103P"},    {"W1AW", "", "JD1ABC/JA1XYZ9"},   {"599", "", "59 9"},
      {"05", "", "1234567 1"},
  };
  // The slow but plain reading used as the yardstick: bit i is set when slot i is empty. The array
  // size comes from the type of the slots, so layouts with different numbers of slots can share
  // it.
  const auto read_empty = [](std::string_view line, const auto& slots) {
    std::array<std::string_view, std::tuple_size_v<std::decay_t<decltype(slots)>>> values;
    read_qso_slots(line, slots, values);
    std::uint32_t empty = 0;
    for (std::size_t i = 0; i < values.size(); ++i) empty |= values[i].empty() ? 1u << i : 0;
    return empty;
  };
  // A fixed seed makes the same 4000 lines in every run, so a failure can be repeated. The
  // arithmetic is unsigned and wraps without undefined behaviour.
  std::uint32_t seed = 12345;
  for (int n = 0; n < 4000; ++n) {
    qso_fields q;
    std::string* const parts[] = {&q.freq,    &q.mode, &q.date, &q.time,     &q.my_call,
                                  &q.rst_sent, &q.sent, &q.call, &q.rst_rcvd, &q.rcvd};
    for (std::size_t f = 0; f < std::size(parts); ++f) {
      // The upper bits are used because the low bits of such a generator repeat after a short
      // period.
      seed = seed * 1103515245u + 12345u;
      *parts[f] = choices[f][(seed >> 16) % 3];
    }
    std::string line = qso_line(q);
    seed = seed * 1103515245u + 12345u;
    // Cuts about half of the lines. The + 1 lets the length run from 0 up to the whole line.
    if ((seed >> 16) % 2 == 0) line.resize((seed >> 8) % (line.size() + 1));
    // The line is built in the wide layout but read in all three. Its fields need not make sense
    // in the other two, as only the agreement of the two readings is tested.
    EXPECT_EQ(empty_ascii_slots<WIDE>(line), read_empty(line, WIDE)) << line;
    EXPECT_EQ(empty_ascii_slots<ARRL_10>(line), read_empty(line, ARRL_10)) << line;
    EXPECT_EQ(empty_ascii_slots<IOTA>(line), read_empty(line, IOTA)) << line;
  }
}

}  // namespace
}  // namespace kv
