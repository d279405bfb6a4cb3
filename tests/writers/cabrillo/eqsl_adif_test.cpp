/*
 * Checks the ADIF file for eQSL that is made from a finished Cabrillo log. conv_eqsl and
 * conv_eqsl_iota read the file named by cbr_file, take the fields of a QSO line from fixed columns
 * and write a record for it; the worked call stands in a different column for each. calls_check
 * and freq_band are also tested alone, taking their input from the state and leaving their result
 * there. The output is named after the station's call sign, and a missing call or log is refused
 * without an ADIF file.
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

struct qso_fields {
  std::string freq, mode, date, time, rst_sent, call;
};

// A QSO line as the CQ WW formatter writes it: exchanges 7 wide, the worked call from 56.
std::string qso_line(const qso_fields& q) {
  // The widths before the worked call add up to 55: 5 for the tag, 6 for the frequency, 3 for the
  // mode, 11 for the date and 5 for the time, each with its blank, then 14, 4 and 7 for the sent
  // side.
  return "QSO: " + align_right(q.freq, 5) + " " + pad_right(q.mode, 2) + " " + q.date + " " +
         q.time + " " + pad_right("JA1ZZZ", 14) + pad_right(q.rst_sent, 4) + pad_right("25", 7) +
         pad_right(q.call, 14) + pad_right(q.rst_sent, 4) + pad_right("05", 7);
}

// An IOTA line: serial and reference sent, the worked call from 61.
std::string iota_line(const qso_fields& q) {
  // Serial and reference take 12 characters instead of the 7 of a CQ WW exchange, which moves the
  // worked call five columns on.
  return "QSO: " + align_right(q.freq, 5) + " " + pad_right(q.mode, 2) + " " + q.date + " " +
         q.time + " " + pad_right("JA1ZZZ", 14) + pad_right(q.rst_sent, 4) + "0001 AS-007 " +
         pad_right(q.call, 14) + pad_right(q.rst_sent, 4) + "0012 EU-005";
}

// Tests pick entries by index, and the order matters too: the last QSO follows the one on 21000
// and so takes over 15M.
const std::vector<qso_fields> LOG = {
    {"14000", "CW", "2016-11-26", "0012", "599", "W1AW"},
    {"7000", "PH", "2016-11-26", "0130", "59", "JA1ABC/1"},
    {"1800", "RY", "2016-11-27", "2359", "599", "KH6/JA2XYZ"},
    {"21000", "CW", "2016-11-27", "1000", "599", "JA3AAA/QRP"},
    // 50 MHz is no band of the table: the band of the line before is written again.
    {"50100", "CW", "2016-11-27", "1100", "599", "VK9/JA1ABC/P"},
};

class eqsl_adif_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    main_form().ctl("Text1").text.clear();
    // Switched off first, so that finding it enabled later is the work of the conversion.
    main_form().ctl("mnuDisp2_out2").enabled = false;
    dir = folder("log");
    state().settings.CALLSIGN = "JA1ZZZ";
    state().paths.in_dir = dir;
    state().paths.cbr_file = dir + "JA1ZZZ.cbr";
  }

  void write_log(const std::vector<std::string>& qso_lines) {
    // The soapbox text mentions QSO without being a QSO line, and must not become a record.
    std::vector<std::string> lines = {"START-OF-LOG: 3.0", "CALLSIGN: JA1ZZZ",
                                      "SOAPBOX: 5 QSO lines"};
    lines.insert(lines.end(), qso_lines.begin(), qso_lines.end());
    lines.push_back("END-OF-LOG:");
    write_cp932(state().paths.cbr_file, lines);
  }

  // The first record of the ADIF file written for one QSO line.
  std::string record_of(const std::string& line) {
    write_log({line});
    conv_eqsl();
    auto lines = lines_of(dir + "JA1ZZZ.adi");
    // Five lines come before the first record. A shorter file gives a text that fails the
    // comparison instead of an access past the end.
    return lines.size() > 5 ? lines[5] : "(no record)";
  }

  std::string dir;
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
      // The comment's length counts its code-page bytes: ありがとう takes 10.
      {1, "TNX ありがとう", "eqsl_slash_split.adi"},
  };
  for (const auto& r : rows) {
    main_form().set_value("Check7", r.check7);
    state().settings.eQSLcom = r.comment;
    // The first round has enabled this entry, so it is switched off again to make the check of the
    // second round count.
    main_form().ctl("mnuDisp2_out2").enabled = false;
    write_log(lines);
    conv_eqsl();
    auto golden = read_file_bytes(std::string(KORVANEL_SOURCE_DIR) +
                                  "/tests/golden/writers/cabrillo/post/" + r.golden);
    ASSERT_TRUE(golden) << r.golden;
    EXPECT_EQ(bytes_of(dir + "JA1ZZZ.adi"), *golden) << r.golden;
    EXPECT_EQ(state().paths.adi_file, dir + "JA1ZZZ.adi");
    EXPECT_TRUE(main_form().ctl("mnuDisp2_out2").enabled);
  }
}

TEST_F(eqsl_adif_test, CommentTagWithAnEmptyComment) {
  state().settings.eQSLcom = "";
  const std::string head =
      "<QSO_DATE:8:d>20161126<TIME_ON:4>0130<MODE:3>SSB<BAND:3>40M<FREQ:5>7.000<RST_SENT:2>59";
  // With Check7 at 1 the call is reduced to JA1ABC and its logged form moves into the comment: UR,
  // a blank, eight characters and a blank make the length 12.
  main_form().set_value("Check7", 1);
  // The comment then ends with the blank after the call.
  EXPECT_EQ(record_of(qso_line(LOG[1])), "<call:6>JA1ABC" + head + "<COMMENT:12>UR JA1ABC/1 <EOR>");
  // Without a slash nothing is cut from the call, so an empty comment leaves the whole tag out
  // instead of writing it with length 0.
  qso_fields plain = LOG[1];
  plain.call = "JA1ABC";
  EXPECT_EQ(record_of(qso_line(plain)), "<call:6>JA1ABC" + head + "<EOR>");
  main_form().set_value("Check7", 0);
  EXPECT_EQ(record_of(qso_line(LOG[1])), "<call:8>JA1ABC/1" + head + "<EOR>");
}

TEST_F(eqsl_adif_test, CallsCheckRules) {
  // The longer part beside the slash is taken as the home call: JA1ABC with 6 characters beats KH6
  // with 3, whichever comes first. QRP and QRPP never count as the call, so W1 wins although QRPP
  // is longer.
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
    calls_check();
    EXPECT_EQ(state().qso.qso_call, r.written) << r.as_read;
  }
}

TEST_F(eqsl_adif_test, FrequencyToBand) {
  struct row {
    const char* freq;
    const char* band;
  } rows[] = {
      {"1800", "160M"}, {"1900", "160M"}, {"3500", "80M"},  {"7000", "40M"},
      {"10100", "30M"}, {"14000", "20M"}, {"18068", "17M"}, {"21000", "15M"},
      {"24890", "12M"}, {"28000", "10M"}, {"29600", "10M"},
  };
  for (const auto& r : rows) {
    // A word that is no band, so that a frequency which sets nothing cannot pass on the result of
    // the row before, as 1900 could after 1800.
    state().category.cat_band = "before";
    state().qso.qso_freq = r.freq;
    freq_band();
    EXPECT_EQ(state().category.cat_band, r.band) << r.freq;
  }
  for (const char* unlisted : {"50100", "5000", ""}) {
    // A frequency outside the table must leave the band alone, which is how a log line comes to
    // repeat the band of the line before it.
    state().category.cat_band = "20M";
    state().qso.qso_freq = unlisted;
    freq_band();
    EXPECT_EQ(state().category.cat_band, "20M") << unlisted;
  }
}

TEST_F(eqsl_adif_test, ShortQsoLineGivesEmptyFieldsOfLengthZero) {
  // Every length is the bytes that follow, so a reader of the file stays in step.
  state().category.cat_band = "ALL";
  // The frequency is empty too and sets no band, so ALL stays, and BAND is the one field here with
  // a length other than 0.
  EXPECT_EQ(record_of("QSO:"),
            "<call:0><QSO_DATE:0:d><TIME_ON:0><MODE:0><BAND:3>ALL<FREQ:0><RST_SENT:0><EOR>");
}

TEST_F(eqsl_adif_test, IotaLinesHaveTheCallFromColumn61) {
  const std::string line = iota_line(LOG[2]);
  // Guards the test's own input: with the call in another column, the record below would say
  // nothing about conv_eqsl_iota.
  ASSERT_EQ(mid(line, 61, 10), "KH6/JA2XYZ");
  write_log({line});
  conv_eqsl_iota();
  auto lines = lines_of(dir + "JA1ZZZ.adi");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5],
            "<call:10>KH6/JA2XYZ<QSO_DATE:8:d>20161127<TIME_ON:4>2359<MODE:4>RTTY<BAND:4>160M"
            "<FREQ:5>1.800<RST_SENT:3>599<EOR>");
}

TEST_F(eqsl_adif_test, FileIsNamedFromTheCallSign) {
  // The blanks around the call are dropped and the slash becomes an underscore, since a slash in a
  // file name would be read as a folder.
  state().settings.CALLSIGN = " JA1ZZZ/1 ";
  write_log({qso_line(LOG[0])});
  conv_eqsl();
  EXPECT_TRUE(file_exists(dir + "JA1ZZZ_1.adi"));
  EXPECT_EQ(state().paths.adi_file, dir + "JA1ZZZ_1.adi");

  // An input folder not known yet: the current folder.
  const std::string current = folder("current");
  // cbr_file still points into the first folder, so only the place of the output changes.
  state().paths.in_dir.clear();
  state().paths.current_dir = current;
  conv_eqsl();
  EXPECT_TRUE(file_exists(current + "JA1ZZZ_1.adi"));
}

TEST_F(eqsl_adif_test, EmptyCallSignIsRefusedBeforeAnythingIsWritten) {
  state().settings.CALLSIGN = "  ";
  // Stands for the path of an earlier run; the refusal must come before adi_file is touched.
  state().paths.adi_file = "earlier";
  write_log({qso_line(LOG[0])});
  conv_eqsl();
  EXPECT_EQ(state().paths.adi_file, "earlier");
  std::vector<std::string> names;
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
  // No log was written by this test, so cbr_file names a file that does not exist.
  conv_eqsl();
  EXPECT_FALSE(file_exists(dir + "JA1ZZZ.adi"));
  EXPECT_FALSE(main_form().ctl("mnuDisp2_out2").enabled);
  auto boxes = take_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(contains(boxes[0], "Cabrillo ファイルを読めないため、eQSL 用の ADIF ファイルを作成"))
      << boxes[0];
}

TEST_F(eqsl_adif_test, AdifWrittenAfterTheTimeShiftCarriesUtc) {
  write_log({qso_line({"14000", "CW", "2016-01-01", "0530", "599", "W1AW"})});
  // The order matters: the shift rewrites the log that conv_eqsl then reads. The other way round
  // the record would carry 20160101 and 0530, still in Japanese time.
  conv_J2U();
  conv_eqsl();
  auto lines = lines_of(dir + "JA1ZZZ.adi");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_TRUE(contains(lines[5], "<QSO_DATE:8:d>20151231<TIME_ON:4>2030<")) << lines[5];
}

}  // namespace
}  // namespace kv
