/*
 * Converts small Cabrillo logs to ADIF and compares the file on disk, the Text1 notes, the message
 * boxes and the menu state with what is expected. The conversions take no arguments: they read the
 * log path, call sign, comment and Check7 from the shared state and the main form, so a test sets
 * these first, writes the log, converts and then reads the .adi file back. Two tests skip the file
 * and call the slash rule and the band lookup directly. One runs the time shift first, because the
 * ADIF times depend on it.
 */
#include "writers/cabrillo/eqsl_adif.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"
#include "writers/cabrillo/conv_j2u.h"

namespace kv {
namespace {

// Raw values without padding; the line builders below add the widths. The entries are filled by
// position and all are strings, so two swapped values still compile.
struct qso_fields {
  std::string freq, mode, date, time, rst_sent, call;
};

// A QSO line as the CQ WW formatter writes it: exchanges 7 wide, the worked call from 56.
std::string qso_line(const qso_fields& q) {
  // The columns add up from the widths: frequency 6-10, mode 12-13, date 15-24, time 26-29, own
  // call 31-44, report 45-48, exchange 49-55, so the worked call starts at 56. Changing one width
  // moves everything after it.
  return "QSO: " + align_right(q.freq, 5) + " " + pad_right(q.mode, 2) + " " + q.date + " " +
         q.time + " " + pad_right("JA1ZZZ", 14) + pad_right(q.rst_sent, 4) + pad_right("25", 7) +
         pad_right(q.call, 14) + pad_right(q.rst_sent, 4) + pad_right("05", 7);
}

// An IOTA line: serial and reference sent, the worked call from 61.
std::string iota_line(const qso_fields& q) {
  // The same columns as above up to 48; "0001 AS-007 " then takes 12 characters, 49 to 60, which
  // puts the worked call at 61.
  return "QSO: " + align_right(q.freq, 5) + " " + pad_right(q.mode, 2) + " " + q.date + " " +
         q.time + " " + pad_right("JA1ZZZ", 14) + pad_right(q.rst_sent, 4) + "0001 AS-007 " +
         pad_right(q.call, 14) + pad_right(q.rst_sent, 4) + "0012 EU-005";
}

// Tests pick entries by index and the golden files hold the whole list in this order, so add new
// QSOs at the end and renew the golden files with them.
const std::vector<qso_fields> LOG = {
    {"14000", "CW", "2016-11-26", "0012", "599", "W1AW"},
    {"7000", "PH", "2016-11-26", "0130", "59", "JA1ABC/1"},
    {"1800", "RY", "2016-11-27", "2359", "599", "KH6/JA2XYZ"},
    {"21000", "CW", "2016-11-27", "1000", "599", "JA3AAA/QRP"},
    // 50 MHz in kHz: 6m, as the memo frequency gives it.
    {"50100", "CW", "2016-11-27", "1100", "599", "VK9/JA1ABC/P"},
};

class eqsl_adif_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // Text1 starts empty and the menu entry off, so a note or an enabled entry seen later comes
    // from the conversion under test.
    main_form().ctl("Text1").text.clear();
    main_form().ctl("mnuDisp2_out2").enabled = false;
    dir = folder("log");
    state().settings.CALLSIGN = "JA1ZZZ";
    state().paths.in_dir = dir;
    state().paths.cbr_file = dir + "JA1ZZZ.cbr";
  }

  void write_log(const std::vector<std::string>& qso_lines) {
    std::vector<std::string> lines = {"START-OF-LOG: 3.0", "CALLSIGN: JA1ZZZ",
                                      "SOAPBOX: 5 QSO lines"};
    lines.insert(lines.end(), qso_lines.begin(), qso_lines.end());
    lines.push_back("END-OF-LOG:");
    write_cp932(state().paths.cbr_file, lines);
  }

  // The first record of the ADIF file written for one QSO line.
  std::string record_of(const std::string& line) {
    // Replaces the whole log with one QSO. Check7 and the comment must be set before the call, as
    // the conversion reads them from the form and the state.
    write_log({line});
    conv_eqsl();
    keep_adif_files(num_text(++runs));
    auto lines = lines_of(dir + "JA1ZZZ.adi");
    // Index 3 is the first record: a file without records has three lines. The size test keeps a
    // missing record from reading past the end and shows it as a plain mismatch.
    return lines.size() > 3 ? lines[3] : "(no record)";
  }

  std::string dir;
  int runs = 0;
};

TEST_F(eqsl_adif_test, AdifFileByteForByteBothWaysOfCheck7) {
  std::vector<std::string> lines;
  for (const auto& q : LOG) lines.push_back(qso_line(q));
  struct row {
    int check7;
    const char* comment;
    const char* golden;
  } rows[] = {
      {0, "TNX QSO 73", "eqsl_slash_kept.adi"},
      // An ADIF text field holds ASCII only: ありがとう becomes ?????, and Text1 says so.
      {1, "TNX ありがとう", "eqsl_slash_split.adi"},
  };
  // Text1 is not cleared between the rows, so the row that expects no ASCII note has to run first.
  for (const auto& r : rows) {
    main_form().set_value("Check7", r.check7);
    state().settings.eQSLcom = r.comment;
    // Switched off again for each row, so that the second conversion has to enable it by itself.
    main_form().ctl("mnuDisp2_out2").enabled = false;
    write_log(lines);
    conv_eqsl();
    keep_adif_files(r.golden);
    auto golden = read_file_bytes(std::string(KORVANEL_SOURCE_DIR) +
                                  "/tests/golden/writers/cabrillo/post/" + r.golden);
    ASSERT_TRUE(golden) << r.golden;
    EXPECT_EQ(bytes_of(dir + "JA1ZZZ.adi"), *golden) << r.golden;
    EXPECT_EQ(state().paths.adi_file, dir + "JA1ZZZ.adi");
    EXPECT_TRUE(main_form().ctl("mnuDisp2_out2").enabled);
    EXPECT_EQ(contains(main_form().ctl("Text1").text, "ASCII 以外の文字は ADIF ファイルに書けない"),
              r.check7 == 1);
  }
}

TEST_F(eqsl_adif_test, CommentTagWithAnEmptyComment) {
  state().settings.eQSLcom = "";
  // The part shared by all three records; only the call before it and the comment after it vary.
  // The number in a tag is the length of its value, as 5 for "7.000".
  const std::string head =
      "<QSO_DATE:8:d>20161126<TIME_ON:4>0130<MODE:3>SSB<BAND:3>40M<FREQ:5>7.000<RST_SENT:2>59";
  // With Check7 on, the call is cut to JA1ABC and the full one moves to the comment: "UR " is 3,
  // "JA1ABC/1" 8 and the blank 1, hence COMMENT:12. A call without a slash gets no comment tag,
  // and with Check7 off the slash stays in the call.
  main_form().set_value("Check7", 1);
  // The comment then ends with the blank after the call.
  EXPECT_EQ(record_of(qso_line(LOG[1])), "<call:6>JA1ABC" + head + "<COMMENT:12>UR JA1ABC/1 <EOR>");
  qso_fields plain = LOG[1];
  plain.call = "JA1ABC";
  EXPECT_EQ(record_of(qso_line(plain)), "<call:6>JA1ABC" + head + "<EOR>");
  main_form().set_value("Check7", 0);
  EXPECT_EQ(record_of(qso_line(LOG[1])), "<call:8>JA1ABC/1" + head + "<EOR>");
}

// The longer part wins, but QRP is tested before the lengths. "W1/QRPP" would otherwise give QRPP,
// the longer part, and "JA1/qrp" would give qrp, as equal lengths take the part after.
TEST_F(eqsl_adif_test, CallsCheckRules) {
  struct row {
    const char* as_read;
    const char* written;
  } rows[] = {
      {"JA1ABC", "JA1ABC"},                          // no "/"
      {"JA1ABC/1", "JA1ABC"},                        // area after the home call
      {"KH6/JA1ABC", "JA1ABC"},                      // prefix before the home call
      {"JA1ABC/QRP", "JA1ABC"},                      // QRP: the part before
      {"JA1/qrp", "JA1"},                            // whatever the case and the lengths
      {"W1/QRPP", "W1"},        {"AB1/CD2", "CD2"},  // equal lengths: the part after
      {"JA1ABC /MM", "JA1ABC"},                      // parts trimmed before they are compared
  };
  for (const auto& r : rows) {
    state().qso.qso_call_13 = r.as_read;
    // Takes its input from qso_call_13 and leaves the result in qso_call; nothing is returned.
    calls_check();
    EXPECT_EQ(state().qso.qso_call, r.written) << r.as_read;
  }
}

TEST_F(eqsl_adif_test, FrequencyToBandAndFreq) {
  struct row {
    // Two units share this column. A band word such as "50" or "144" stands for MHz and gives
    // 50.000 or 144.000, while other numbers are kHz: "18068" gives 18.068 and "999" gives 0.999.
    // Text that is neither, such as "1.9G", leaves both results empty.
    const char* freq;  // as the Cabrillo line has it
    const char* band;
    const char* mhz;
  } rows[] = {
      {"1800", "160M", "1.800"},
      {"1900", "160M", "1.900"},
      {"3500", "80M", "3.500"},
      {"7000", "40M", "7.000"},
      {"10100", "30M", "10.100"},
      {"14000", "20M", "14.000"},
      {"18068", "17M", "18.068"},
      {"21000", "15M", "21.000"},
      {"24890", "12M", "24.890"},
      {"28000", "10M", "28.000"},
      {"29600", "10M", "29.600"},
      // The band words of the Cabrillo file above 28 MHz.
      {"50", "6m", "50.000"},
      {"144", "2m", "144.000"},
      {"432", "70cm", "432.000"},
      {"1.2G", "23cm", "1240.000"},
      {"2.3G", "13cm", "2300.000"},
      {"5.7G", "6cm", "5650.000"},
      {"10G", "3cm", "10000.000"},
      // A memo frequency in kHz: "(50355)" gives 6m.
      {"50355", "6m", "50.355"},
      // No band there: no BAND field, never the band of a row it does not fall in.
      {"10500", "", "10.500"},
      {"5000", "", "5.000"},
      {"", "", ""},
      {"999", "", "0.999"},
      {"1.9G", "", ""},
  };
  for (const auto& r : rows) {
    // A marker value: the lookup must hand back its result without touching the category the user
    // chose.
    state().category.cat_band = "All Band";
    auto bf = adif_band_and_freq(r.freq);
    EXPECT_EQ(bf.band, r.band) << r.freq;
    EXPECT_EQ(bf.freq, r.mhz) << r.freq;
    EXPECT_EQ(state().category.cat_band, "All Band") << r.freq;
  }
}

// The lines of one file, each read back on its own: the records written and what Text1 says.
TEST_F(eqsl_adif_test, OnlyQsoLinesReadAsWrittenBecomeRecords) {
  // The end of the record for the 14 MHz CW rows, which differ only in where the call stands and
  // how long it is.
  const std::string tail_25 = "<MODE:2>CW<BAND:3>20M<FREQ:6>14.000<RST_SENT:3>599<EOR>";
  struct row {
    const char* what;
    std::string line;
    std::string record;  // empty: no record
    // A refused line is told with its line number and the field that failed. 2016-02-30 has the
    // right form but is no calendar day, and 2412 has an hour above 23. The soapbox line is no QSO
    // line at all, so it is skipped without a note.
    const char* told;    // in Text1, empty: nothing
  } rows[] = {
      {"a CQ WW line, the call from 56", qso_line(LOG[0]),
       "<call:4>W1AW<QSO_DATE:8:d>20161126<TIME_ON:4>0012" + tail_25, ""},
      {"an ARRL DX line of another input, the call from 55",
       "QSO: 14000 CW 2016-11-26 0012 JA1ZZZ        599 100   W1AW          599 MA",
       "<call:4>W1AW<QSO_DATE:8:d>20161126<TIME_ON:4>0012" + tail_25, ""},
      {"a 13-character call, whole",
       "QSO: 14000 CW 2016-11-26 0012 JA1ZZZ        599 100   VP2E/W1ABCDEF 599 MA",
       "<call:13>VP2E/W1ABCDEF<QSO_DATE:8:d>20161126<TIME_ON:4>0012" + tail_25, ""},
      {"a 14-character call: the line grew",
       "QSO: 14000 CW 2016-11-26 0012 JA1ZZZ        599 25     VP2E/W1ABCDEFG 599 05",
       "<call:14>VP2E/W1ABCDEFG<QSO_DATE:8:d>20161126<TIME_ON:4>0012" + tail_25, ""},
      {"a 7-character exchange: the line grew",
       "QSO: 14000 CW 2016-11-26 0012 JA1ZZZ        599 010103P JR8VSE        599 10H",
       "<call:6>JR8VSE<QSO_DATE:8:d>20161126<TIME_ON:4>0012" + tail_25, ""},
      {"50 MHz: 6m, and cat_band stays",
       "QSO:    50 CW 2016-11-26 0012 JA1ZZZ        599 10H     JR8VSE        599 01H",
       "<call:6>JR8VSE<QSO_DATE:8:d>20161126<TIME_ON:4>0012<MODE:2>CW<BAND:2>6m"
       "<FREQ:6>50.000<RST_SENT:3>599<EOR>",
       ""},
      {"no band: no BAND field",
       "QSO:  5000 PH 2016-11-26 0012 JA1ZZZ        59  10H     JR8VSE        59  01H",
       "<call:6>JR8VSE<QSO_DATE:8:d>20161126<TIME_ON:4>0012<MODE:3>SSB<FREQ:5>5.000"
       "<RST_SENT:2>59<EOR>",
       ""},
      {"a soapbox line holding \"QSO:\"", "SOAPBOX: QSO: 14000 CW 2016-11-26 0012 W1AW", "", ""},
      {"a date that does not parse", qso_line({"14000", "CW", "2016-02-30", "0012", "599", "W1AW"}),
       "", "4 行目: 日付 (yyyy-mm-dd) が読めません。"},
      {"a time that does not parse", qso_line({"14000", "CW", "2016-11-26", "2412", "599", "W1AW"}),
       "", "4 行目: 時刻 (hhmm) が読めません。"},
      {"an empty sent exchange: no call in its place",
       "QSO: 14000 CW 2016-11-26 0012 JA1ZZZ        599        W1AW          599 05", "",
       "4 行目: 相手局のコールサインが読めません"},
      {"an empty frequency", qso_line({"", "CW", "2016-11-26", "0012", "599", "W1AW"}), "",
       "4 行目: 周波数 (バンド) が読めません。"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Cleared for each row, or a note from the row before would pass for this one's.
    main_form().ctl("Text1").text.clear();
    state().category.cat_band = "All Band";
    write_log({r.line});
    conv_eqsl();
    keep_adif_files(num_text(++runs));
    auto lines = lines_of(dir + "JA1ZZZ.adi");
    // Three lines without a record, five with one. This has to be an ASSERT, since the lines are
    // indexed just below.
    ASSERT_EQ(lines.size(), r.record.empty() ? 3u : 5u);
    EXPECT_EQ(lines[0], "ADIF Export from Korvanel Version 3.09");
    EXPECT_EQ(lines[1], "<EOH>");
    if (!r.record.empty()) {
      EXPECT_EQ(lines[3], r.record);
    }
    EXPECT_EQ(state().category.cat_band, "All Band");
    const auto& text1 = main_form().ctl("Text1");
    if (*r.told) {
      EXPECT_EQ(text1.color, COLOR_ERROR);
      EXPECT_TRUE(contains(text1.text, "次の行は eQSL 用の ADIF ファイルに入れていません。"))
          << text1.text;
      EXPECT_TRUE(contains(text1.text, r.told)) << text1.text;
      EXPECT_TRUE(contains(text1.text, r.line)) << text1.text;
    } else {
      EXPECT_EQ(text1.text, "");
    }
    // Holds for refused lines too: the file is still written, with its head alone, and the menu
    // entry stays on.
    EXPECT_TRUE(main_form().ctl("mnuDisp2_out2").enabled);
  }
}

TEST_F(eqsl_adif_test, IotaLinesHaveTheCallAfterSerialAndReference) {
  const std::string line = iota_line(LOG[2]);
  // Checks the test's own line first, so a wrong column in iota_line is not mistaken for a fault
  // in the conversion.
  ASSERT_EQ(mid(line, 61, 10), "KH6/JA2XYZ");
  write_log({line});
  conv_eqsl_iota();
  auto lines = lines_of(dir + "JA1ZZZ.adi");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3],
            "<call:10>KH6/JA2XYZ<QSO_DATE:8:d>20161127<TIME_ON:4>2359<MODE:4>RTTY<BAND:4>160M"
            "<FREQ:5>1.800<RST_SENT:3>599<EOR>");
}

TEST_F(eqsl_adif_test, FileIsNamedFromTheCallSign) {
  // The blanks around the call are trimmed and "/" becomes "_", as a slash in a file name would be
  // read as a folder. The log itself is still JA1ZZZ.cbr, so the output name comes from the
  // setting and not from the input file.
  state().settings.CALLSIGN = " JA1ZZZ/1 ";
  write_log({qso_line(LOG[0])});
  conv_eqsl();
  EXPECT_TRUE(file_exists(dir + "JA1ZZZ_1.adi"));
  EXPECT_EQ(state().paths.adi_file, dir + "JA1ZZZ_1.adi");

  // An input folder not known yet: the current folder.
  const std::string current = folder("current");
  // Only the output folder changes: cbr_file holds a full path, so the same log is still found.
  state().paths.in_dir.clear();
  state().paths.current_dir = current;
  conv_eqsl();
  EXPECT_TRUE(file_exists(current + "JA1ZZZ_1.adi"));
}

TEST_F(eqsl_adif_test, EmptyCallSignIsRefusedBeforeAnythingIsWritten) {
  // Blanks alone count as no call sign. The "earlier" path shows that a refused conversion leaves
  // the last file's path as it was.
  state().settings.CALLSIGN = "  ";
  state().paths.adi_file = "earlier";
  write_log({qso_line(LOG[0])});
  conv_eqsl();
  EXPECT_EQ(state().paths.adi_file, "earlier");
  std::vector<std::string> names;
  // Lists the whole folder instead of testing one name, so a file written under an unexpected
  // name, such as a bare ".adi", is caught as well.
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"JA1ZZZ.cbr"});
  EXPECT_FALSE(main_form().ctl("mnuDisp2_out2").enabled);
  EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
  EXPECT_EQ(
      take_message_boxes(),
      std::vector<std::string>{
          "msgbox exclamation \"Korvanel\" \"自局のコールサインが設定されていないため、"
          "eQSL 用の ADIF ファイルを作成できません。\\r\\n設定でコールサインを入力して下さい。\""});
}

TEST_F(eqsl_adif_test, UnreadableCabrilloFileWritesNoAdifFile) {
  // No log was written in this test, so cbr_file names a file that does not exist.
  conv_eqsl();
  EXPECT_FALSE(file_exists(dir + "JA1ZZZ.adi"));
  EXPECT_FALSE(main_form().ctl("mnuDisp2_out2").enabled);
  auto boxes = take_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(contains(boxes[0], "Cabrillo ファイルを読めないため、eQSL 用の ADIF ファイルを作成"))
      << boxes[0];
}

TEST_F(eqsl_adif_test, AdifWrittenAfterTheTimeShiftCarriesUtc) {
  // 05:30 Japanese time less nine hours is 20:30 on the day before, so this one QSO crosses day,
  // month and year at once.
  write_log({qso_line({"14000", "CW", "2016-01-01", "0530", "599", "W1AW"})});
  // Has to run before conv_eqsl, which copies the date and time as it finds them in the log.
  conv_J2U();
  conv_eqsl();
  auto lines = lines_of(dir + "JA1ZZZ.adi");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(contains(lines[3], "<QSO_DATE:8:d>20151231<TIME_ON:4>2030<")) << lines[3];
}

}  // namespace
}  // namespace kv
