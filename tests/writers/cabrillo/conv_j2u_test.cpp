/*
 * Checks the nine-hour step from JST to UTC at each level it passes through: jst_to_utc_line on
 * one line, J2U on the line held in the shared state, conv_J2U on a whole Cabrillo file, and a
 * scripted run of the program. The functions that work on state take no arguments, so a test fills
 * work.line_in or the file named by paths.cbr_file before the call and reads the result from the
 * same place. Failures show as message boxes, and in one test also as the text and colour of
 * Text1.
 */
#include "writers/cabrillo/conv_j2u.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// A QSO line as the CQ WW formatter writes it, with everything after the time fixed.
std::string qso_at(const std::string& date, const std::string& time) {
  // Date and time go in unchecked, so tests can pass impossible or blank ones. Ten characters for
  // the date and four for the time keep the later columns in place; the date then starts at column
  // 15.
  return "QSO: 14000 CW " + date + " " + time + " JA1ZZZ        599 25     W1AW          599 05";
}

class conv_j2u_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // The in-place rewrite test expects this text to be empty after a good run, so nothing from
    // the set-up may remain in it.
    main_form().ctl("Text1").text.clear();
    dir = folder("log");
    // Only the path is set. Each test writes the file itself, and the missing-file test depends on
    // its not being there.
    state().paths.cbr_file = dir + "JA1ZZZ.cbr";
  }
  std::string dir;
};

// The day changes at 09:00 JST: 0859 becomes 2359 of the day before, while 0900 becomes 0000 of
// the same day. The other rows carry that step back over month and year ends.
TEST_F(conv_j2u_test, NineHoursBackAcrossDayMonthAndYearEnds) {
  struct row {
    const char* jst_date;
    const char* jst_time;
    const char* utc_date;
    const char* utc_time;
  } rows[] = {
      {"2016-01-01", "0530", "2015-12-31", "2030"},  // year end
      {"2016-01-01", "0500", "2015-12-31", "2000"},
      {"2016-03-01", "0800", "2016-02-29", "2300"},  // leap year
      {"2015-03-01", "0800", "2015-02-28", "2300"},
      {"2000-03-01", "0100", "2000-02-29", "1600"},  // divisible by 400: leap
      {"1900-03-01", "0100", "1900-02-28", "1600"},  // divisible by 100: not leap
      {"2016-05-01", "0000", "2016-04-30", "1500"},  // 30-day month
      {"2016-08-01", "0859", "2016-07-31", "2359"},  // 31-day month
      {"2016-05-18", "0900", "2016-05-18", "0000"},  // same day from 09:00
      {"2016-05-18", "1200", "2016-05-18", "0300"},
      {"2016-12-31", "2359", "2016-12-31", "1459"},
  };
  for (const auto& r : rows) {
    auto out = jst_to_utc_line(qso_at(r.jst_date, r.jst_time));
    // The result can be empty, so it is checked before it is dereferenced; a failure here ends the
    // test at that row.
    ASSERT_TRUE(out) << r.jst_date << " " << r.jst_time;
    EXPECT_EQ(*out, qso_at(r.utc_date, r.utc_time)) << r.jst_date << " " << r.jst_time;
  }
}

// The fields are found as written: a wide value moves the rest of the line, an empty
// frequency moves the date; a QTC line's reported QSO time moves too; nothing else changes.
TEST_F(conv_j2u_test, QsoAndQtcLinesReadAsWritten) {
  // In the first QTC row the two times wrap independently: the line's 0930 becomes 0030 on the
  // same date, while the reported 0850 becomes 2350 and leaves the date alone. With an empty
  // frequency the date keeps its column but is the third word instead of the fourth.
  struct row {
    const char* what;
    const char* jst;
    const char* utc;
  } rows[] = {
      {"a 7-character exchange",
       "QSO: 14000 CW 2016-11-26 0812 JA1ZZZ        599 010103P JR8VSE        599 10H",
       "QSO: 14000 CW 2016-11-25 2312 JA1ZZZ        599 010103P JR8VSE        599 10H"},
      {"a 14-character call",
       "QSO: 14000 CW 2016-11-26 0812 JA1ZZZ        599 25     VP2E/W1ABCDEFG 599 05",
       "QSO: 14000 CW 2016-11-25 2312 JA1ZZZ        599 25     VP2E/W1ABCDEFG 599 05"},
      {"an empty frequency",
       "QSO:       CW 2016-11-26 0812 JA1ZZZ        599 25     W1AW          599 05",
       "QSO:       CW 2016-11-25 2312 JA1ZZZ        599 25     W1AW          599 05"},
      {"a QTC line",
       "QTC: 14000 CW 2016-09-01 0930 DL1ABC          1/2      JA1ZZZ        0850 OH2AAA  123",
       "QTC: 14000 CW 2016-09-01 0030 DL1ABC          1/2      JA1ZZZ        2350 OH2AAA  123"},
      {"a QTC line without a frequency",
       "QTC:       CW 2016-09-01 1030 DL1ABC          1/2      JA1ZZZ        1000 OH2AAA  123",
       "QTC:       CW 2016-09-01 0130 DL1ABC          1/2      JA1ZZZ        0100 OH2AAA  123"},
  };
  for (const auto& r : rows) {
    auto out = jst_to_utc_line(r.jst);
    ASSERT_TRUE(out) << r.what;
    EXPECT_EQ(*out, r.utc) << r.what;
  }
}

// An empty result means there is no shifted line to use. The last row has a good date and time of
// its own, yet its unreadable reported time holds back the whole line, so no line comes out half
// converted.
TEST_F(conv_j2u_test, LinesWithoutARealDateOrTimeAreNotShifted) {
  const std::string rows[] = {
      qso_at("2016-02-30", "1200"),  // no such day
      qso_at("2016-13-01", "1200"),
      qso_at("2016-01-01", "2400"),
      qso_at("2016-01-01", "1260"),
      qso_at("          ", "1200"),
      qso_at("2016/01/01", "1200"),
      qso_at("2016-01-01", "    "),
      "QSO: 14000 CW 2016-01-01 05",  // ends inside the time
      "SOAPBOX: 300 QSO: in 24 hours",
      // Only a line that begins with "QSO:" or "QTC:" is a QSO or QTC line.
      "SOAPBOX: QSO: 14000 CW 2016-01-01 0530 JA1ZZZ        599 25     W1AW          599 05",
      " QSO: 14000 CW 2016-01-01 0530 JA1ZZZ        599 25     W1AW          599 05",
      // A QTC line whose reported QSO time is no time.
      "QTC: 14000 CW 2016-09-01 0930 DL1ABC          1/2      JA1ZZZ        08:5 OH2AAA  123",
  };
  for (const auto& line : rows) EXPECT_FALSE(jst_to_utc_line(line)) << line;
}

// J2U takes its line from work.line_in and puts the shifted one back there, with the new date and
// time also in the qso state. A line it cannot read stays in line_in unchanged.
TEST_F(conv_j2u_test, J2UShiftsLineInAndLeavesTheNewDateAndTime) {
  state().work.line_in = qso_at("2016-01-01", "0530");
  J2U();
  EXPECT_EQ(state().work.line_in, qso_at("2015-12-31", "2030"));
  EXPECT_EQ(state().qso.qso_date, "2015-12-31");
  EXPECT_EQ(state().qso.qso_time_col, "2030");

  state().work.line_in = qso_at("2016-02-30", "1200");
  J2U();
  EXPECT_EQ(state().work.line_in, qso_at("2016-02-30", "1200"));
}

TEST_F(conv_j2u_test, FileIsRewrittenInPlaceOnlyQsoLinesChange) {
  const auto& cbr = state().paths.cbr_file;
  // A complete QSO line with a valid date, but behind another tag: it must come through unshifted.
  const std::string soapbox = "SOAPBOX: " + qso_at("2016-01-01", "0530");
  write_cp932(cbr,
              {"START-OF-LOG: 3.0", "CALLSIGN: JA1ZZZ", "SOAPBOX: 1000 QSO: ありがとう", soapbox,
               qso_at("2016-01-01", "0530"), qso_at("2016-01-01", "1000"), "END-OF-LOG:"});
  conv_J2U();
  // Comparing bytes instead of lines also covers the line ends and the CP932 encoding of the
  // Japanese text.
  EXPECT_EQ(bytes_of(cbr),
            testing::cp932_lines(
                {"START-OF-LOG: 3.0", "CALLSIGN: JA1ZZZ", "SOAPBOX: 1000 QSO: ありがとう", soapbox,
                 qso_at("2015-12-31", "2030"), qso_at("2016-01-01", "0100"), "END-OF-LOG:"}));
  // No side copy or temporary file is left beside it.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"JA1ZZZ.cbr"});
  EXPECT_EQ(main_form().ctl("Text1").text, "");
}

TEST_F(conv_j2u_test, FileWithoutQsoLinesIsLeftByteForByte) {
  // LF line ends and no end after the last line: a rewrite would show.
  const std::string bytes = "START-OF-LOG: 3.0\nCALLSIGN: JA1ZZZ\nEND-OF-LOG:";
  write_bytes(state().paths.cbr_file, bytes);
  conv_J2U();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), bytes);
}

// An unreadable line does not stop the run: the good line before it is still shifted. The message
// counts both bad lines and gives the first by its place in the whole file, counted from 1 with
// the header included, hence 3.
TEST_F(conv_j2u_test, UnreadableQsoLinesKeepTheirTimeAndAreTold) {
  const auto& cbr = state().paths.cbr_file;
  write_cp932(cbr, {"START-OF-LOG: 3.0", qso_at("2016-01-01", "0530"), qso_at("2016-02-30", "1200"),
                    qso_at("          ", "    "), "END-OF-LOG:"});
  conv_J2U();
  EXPECT_EQ(lines_of(cbr),
            (std::vector<std::string>{"START-OF-LOG: 3.0", qso_at("2015-12-31", "2030"),
                                      qso_at("2016-02-30", "1200"), qso_at("          ", "    "),
                                      "END-OF-LOG:"}));
  const std::string told = "Cabrillo ファイル " + cbr +
                           " の QSO: と QTC: の行のうち 2 行は日付か時刻が読めないため、JST のままです"
                           "（最初は 3 行目）。";
  EXPECT_EQ(take_message_boxes(),
            std::vector<std::string>{"msgbox exclamation \"Korvanel\" \"" + told + "\""});
  EXPECT_EQ(main_form().ctl("Text1").text, told);
  EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
}

TEST_F(conv_j2u_test, MissingFileIsToldAndNothingIsWritten) {
  conv_J2U();
  EXPECT_FALSE(file_exists(state().paths.cbr_file));
  auto boxes = take_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(contains(boxes[0],
                       "Cabrillo ファイルを読めないため、JST から UTC への変換をしませんでした。"))
      << boxes[0];
}

// The folder is locked, not the file, because putting a new file in place of the old one needs
// write access to the folder. The log must be written and its bytes taken before that.
TEST_F(conv_j2u_test, FileThatCannotBeReplacedStaysAsItWas) {
  const auto& cbr = state().paths.cbr_file;
  write_cp932(cbr, {"START-OF-LOG: 3.0", qso_at("2016-01-01", "0530"), "END-OF-LOG:"});
  const std::string before = bytes_of(cbr);
  if (!make_read_only(dir)) GTEST_SKIP() << "this file system cannot make a folder read-only";
  conv_J2U();
  EXPECT_EQ(bytes_of(cbr), before);
  auto boxes = take_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(contains(boxes[0], "ファイルは変換前のままです。")) << boxes[0];
}

TEST_F(conv_j2u_test, DebugTraceShowsBothStages) {
  write_cp932(state().paths.cbr_file, {qso_at("2016-01-01", "0530")});
  state().debug.debug_flag = 1;
  start_trace();
  conv_J2U();
  auto trace = lines_of(trace_path());
  ASSERT_GE(trace.size(), 3u);
  // Only the tail is compared, so earlier trace output does not matter; the size check above keeps
  // end() - 3 inside the vector.
  EXPECT_EQ(std::vector<std::string>(trace.end() - 3, trace.end()),
            (std::vector<std::string>{"-----------------------", "Public Sub conv_J2U()_1",
                                      "Public Sub conv_J2U()_2"}));
}

// The whole road: a zLog log with its summary sheet, JST to UTC and eQSL ticked, started twice.
TEST_F(conv_j2u_test, StartedTwiceTheLogIsShiftedOnce) {
  copy_reference_files();
  write_complete_settings();
  const std::string logs = folder("logs");
  write_cp932(logs + "ja1abc.zsm", {"CQ World Wide DX Contest", "Call sign: JA1ABC",
                                    "Category: Single-op 14 MHz CW", "Total score : 3"});
  // date, time, call, RST and exchange sent and received, multipliers, band, mode, points.
  const std::string qso = "2016/11/26 09:12 " + pad_right("W1AW", 13) + pad_right("599", 4) +
                          pad_right("25", 8) + pad_right("599", 4) + pad_right("05", 8) +
                          pad_right("05", 6) + pad_right("K", 6) + pad_right("14", 5) +
                          pad_right("CW", 5) + pad_right("3", 3) + "%%JA1ABC%%";
  const std::string all = write_cp932(logs + "ja1abc.all", {"zLog for Windows", qso});
  std::ostringstream out, err;
  // The answer to the open dialog is queued before the click that asks for it. Check boxes are set
  // before the first start, and both starts run in one session on the same log.
  int status = testing::run_drive_script(
      app_dir(),
      "answer open " + quote_text(all) +
          "\nclick main_form mnuOpen_all\nset main_form Check6 1\nset main_form Check3 1\n"
          "click main_form kaishi\nclick main_form kaishi\nstate cbr_file\n",
      out, err);
  ASSERT_EQ(status, 0) << err.str() << out.str();
  ASSERT_NE(out.str().find("cbr_file=\"" + logs + "JA1ABC.cbr\""), std::string::npos) << out.str();
  auto cbr = lines_of(logs + "JA1ABC.cbr");
  std::vector<std::string> qso_lines;
  for (const auto& l : cbr) {
    if (starts_with(l, "QSO:")) qso_lines.push_back(l);
  }
  ASSERT_EQ(qso_lines.size(), 1u) << out.str();
  // 09:12 JST is 00:12 UTC on the same day. A second shift would give 2016-11-25 1512.
  EXPECT_EQ(mid(qso_lines[0], 15, 15), "2016-11-26 0012");
  // The twin is made after the shift.
  EXPECT_EQ(lines_of(logs + "JA1ABC.log"), cbr);
  // The eQSL file must carry the shifted time too; its QSO is the fourth of five lines, with the
  // date written without hyphens.
  auto adi = lines_of(logs + "JA1ABC.adi");
  ASSERT_EQ(adi.size(), 5u);
  EXPECT_TRUE(contains(adi[3], "<QSO_DATE:8:d>20161126<TIME_ON:4>0012<")) << adi[3];
}

}  // namespace
}  // namespace kv
