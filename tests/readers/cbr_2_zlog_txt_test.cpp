/*
 * Exercises the conversion of a Cabrillo log into zLog's fixed-column text at two levels. Single
 * lines and frequencies go straight to cbr_qso_to_zlog_txt and cbr_freq_to_zlog_band, while whole
 * files go through cbr_2_zlog_txt, which takes no arguments. Its input and output paths come from
 * the shared state, and its results are the written file plus the text, colours and captions on
 * the main form. Whole-file tests therefore write the input first, run the conversion, then read
 * both the output and the form. Expected strings are compared by column position, so a blank more
 * or less in them matters.
 */
#include "readers/cbr_2_zlog_txt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"
#include "writers/cabrillo/cabrillo_words.h"

namespace kv {
namespace {

// One contact as text, so that a test can give a value of a width or form no number would keep.
// The order differs from the line's: call is the worked station and comes before both exchanges
// here, but after the sent one in the line. Nine strings in a row mean that two swapped
// initialisers still compile.
struct cbr_qso {
  std::string freq, mode, date, time, call, rst_sent, sent, rst_rcvd, rcvd;
};

// A "QSO:" line of the Cabrillo template with RST and a six-character exchange.
std::string qso_line(const cbr_qso& q) {
  // The widths put the own call at column 31, the sent RST at 45, the sent exchange at 49, the
  // worked call at 56, the received RST at 70 and its exchange at 74, 79 columns in all. The own
  // call is fixed at JA1ZZZ, so tests that need another one write the line out by hand.
  return "QSO: " + align_right(q.freq, 5) + " " + pad_right(q.mode, 2) + " " + q.date + " " +
         q.time + " " + pad_right("JA1ZZZ", 13) + " " + pad_right(q.rst_sent, 3) + " " +
         pad_right(q.sent, 6) + " " + pad_right(q.call, 13) + " " + pad_right(q.rst_rcvd, 3) + " " +
         pad_right(q.rcvd, 6);
}

// A line that reads without any remark. Tests copy it and spoil one field, or put it beside a bad
// line to show that the good one still gets through.
cbr_qso example() {
  return {"14000", "CW", "2015-11-28", "0012", "W1AW", "599", "25", "599", "25"};
}

// Gives each test a log folder and the two paths the conversion reads from the shared state.
class cbr_2_zlog_txt_test : public testing::app_fixture {
 protected:
  // The base set-up runs first, and the values below are laid over it. The input file is only
  // named here, not created: a test that wants one writes it, and the unreadable-input test relies
  // on its absence.
  void SetUp() override {
    app_fixture::SetUp();
    // The window as a dispatch leaves it: no settings warning, start not refused.
    main_form().ctl("Text1").text.clear();
    state().window.start_ng = 0;
    dir = folder("log");
    // in_file is the Cabrillo log that is read. cbr_file, in spite of its name, is the zLog text
    // that is written.
    state().paths.in_file = dir + "ja1zzz.cbr";
    state().paths.cbr_file = dir + "ja1zzz_c2z.txt";
  }
  std::string dir;
};

// Covers the whole path once: good lines, a value too wide for its column, a line left out, and
// the state of the form afterwards.
TEST_F(cbr_2_zlog_txt_test, WorkedExampleAndBandRowsByteForByte) {
  cbr_qso low = {"1800", "CW", "2016-01-02", "2359", "JA1ABC", "599", "13", "599", "100"};
  cbr_qso phone = {"3500", "PH", "2016-10-05", "0100", "JA1XYZ", "59", "13", "59", "14"};
  cbr_qso rtty = {"7000", "RY", "2016-12-31", "1200", "JA2AAA", "599", "25", "599", "3"};
  // Thirteen characters fill the Cabrillo call column exactly, but zLog's call column holds ten,
  // so this line is read whole and then cut on output.
  cbr_qso long_call = {"28000", "CW",   "2016-07-15", "0900", "JA1ABC/QRP/MM",
                       "599",   "1234", "599",        "005"};
  write_cp932(state().paths.in_file,
              {"START-OF-LOG: 3.0", "CALLSIGN: JA1ZZZ", "X-QSO: " + qso_line(example()), "",
               qso_line(example()), qso_line(low), qso_line(phone), qso_line(rtty),
               qso_line(long_call), "END-OF-LOG:"});
  cbr_2_zlog_txt();
  auto golden = read_file_bytes(std::string(KORVANEL_SOURCE_DIR) +
                                "/tests/golden/readers/cbr_2_zlog_txt_example.txt");
  // ASSERT rather than EXPECT, because the golden bytes are dereferenced next.
  ASSERT_TRUE(golden);
  // Compared as raw bytes, so line ends and the code page are held as well as the columns.
  EXPECT_EQ(bytes_of(state().paths.cbr_file), *golden);
  const auto& f = main_form();
  EXPECT_EQ(f.ctl("lblShori").caption, "処理終了");
  EXPECT_EQ(f.ctl("lblShori").color, 9);
  // The start button is usable again and the busy flag is down once the run ends. The failed read
  // further below must leave the same two values.
  EXPECT_TRUE(f.ctl("kaishi").enabled);
  EXPECT_FALSE(services.is_busy);
  // The long call is cut one short of its column, so a blank parts it from the RST; the X-QSO
  // line is left out; both are told.
  const std::string& in = state().paths.in_file;
  const std::string& c2z = state().paths.cbr_file;
  EXPECT_EQ(
      f.ctl("Text1").text,
      "[ " + in + " ] の次の QSO: 行は値が zLog の欄に入らないため、欄に入る分だけを " + c2z +
          " に書きました（欄と欄の間の空白は残しています）。\r\n9 行目 ： 相手局のコールサイン "
          "\"JA1ABC/QRP/MM\" → \"JA1ABC/QRP\"\r\n[ " +
          in + " ] の X-QSO: 行 1 行は得点に数えない QSO のため、" + c2z + " に書いていません。");
  EXPECT_EQ(f.ctl("Text1").color, 12);
}

// Each row varies one field and checks the line from the first column that field can move. The
// layout is month in 1 to 3, time from 9, call from 14, sent RST from 25, received RST from 38,
// multiplier ending at 56, band ending at 62, mode from 65 and points at 69.
TEST_F(cbr_2_zlog_txt_test, FieldRules) {
  struct row {
    const char* what;
    cbr_qso q;
    // Counted from 1, as mid counts. With 58 the comparison starts at the band column: "  1.8"
    // fills 58 to 62, two blanks follow, and the mode starts at 65.
    int col;
    const char* want;  // the rest of the line from column `col`
  } rows[] = {
      {"month 01",
       {"14000", "CW", "2016-01-09", "0012", "W1AW", "599", "25", "599", "25"},
       1,
       "  1  09 0012 W1AW       59925        59925            25    14  CW  1"},
      {"month 10",
       {"14000", "CW", "2016-10-09", "0012", "W1AW", "599", "25", "599", "25"},
       1,
       " 10  09 0012 W1AW       59925        59925            25    14  CW  1"},
      {"1.9 MHz",
       {"1900", "CW", "2016-01-09", "0012", "W1AW", "599", "25", "599", "25"},
       58,
       "  1.8  CW  1"},
      {"21 MHz",
       {"21025", "CW", "2016-01-09", "0012", "W1AW", "599", "25", "599", "25"},
       58,
       "   21  CW  1"},
      // "FM" and one blank: the points move to column 68.
      {"FM",
       {"28000", "FM", "2016-01-09", "0012", "W1AW", "59", "25", "59", "25"},
       58,
       "   28  FM 1"},
      // An RST of one character moves the later columns.
      {"RST 59 and 5",
       {"14000", "PH", "2016-01-09", "0012", "W1AW", "59", "1", "5", "2"},
       25,
       " 591         52              2    14  SSB 1"},
      // A call never runs into the RST after it: ten characters and a blank.
      {"12-character call",
       {"14000", "CW", "2016-01-09", "0012", "JA1ABC/QRPPX", "599", "1", "599", "1"},
       14,
       "JA1ABC/QRP 5991         5991              1    14  CW  1"},
      {"10-character call",
       {"14000", "CW", "2016-01-09", "0012", "JA1ABC/QRP", "599", "1", "599", "1"},
       14,
       "JA1ABC/QRP 5991         5991              1    14  CW  1"},
  };
  // In the RST row, "59" is filled to three with a blank in front, but "5" is written as one
  // character. What follows it moves two columns left, so the band ends at 60 instead of 62.
  for (const auto& r : rows) {
    // A line that is not read turns into "(not read)" and fails the comparison under the row's
    // name, instead of dereferencing an empty optional.
    EXPECT_EQ(mid(cbr_qso_to_zlog_txt(qso_line(r.q)).value_or("(not read)"), r.col), r.want)
        << r.what;
  }
}

// The result is zLog's band label, not a number: 432 gives "430", 5760000 gives "5600" and
// 10368000 gives "10G". The same band must come out of a band word such as "144" and of kHz such
// as "144100".
TEST_F(cbr_2_zlog_txt_test, FrequencyToBand) {
  // Every frequency the Cabrillo writer puts in a QSO line, band by band: the fixed kHz of HF,
  // the band word from 50 MHz up, and kHz as a memo or another program gives them.
  struct row {
    // Some values keep the leading blanks of a five-wide column, so the lookup has to disregard
    // them. 99999999999 does not fit in 32 bits and must still give a blank band, not one reached
    // by overflow.
    const char* freq;
    const char* band;
  } rows[] = {
      {" 1800", "1.8"},   {" 1900", "1.8"},     {" 1830", "1.8"},     {" 3500", "3.5"},
      {" 3799", "3.5"},   {" 7000", "7"},       {" 7025", "7"},       {"10100", "10"},
      {"10110", "10"},    {"14000", "14"},      {"14025", "14"},      {"18068", "18"},
      {"18080", "18"},    {"21000", "21"},      {"21025", "21"},      {"24890", "24"},
      {"24900", "24"},    {"28000", "28"},      {"28500", "28"},      {"29600", "28"},
      {"   50", "50"},    {"50125", "50"},      {"  144", "144"},     {"144100", "144"},
      {"  432", "430"},   {"432100", "430"},    {"433000", "430"},    {" 1.2G", "1200"},
      {"1296000", "1200"}, {" 2.3G", "2400"},   {"2424000", "2400"},  {" 5.7G", "5600"},
      {"5760000", "5600"}, {"  10G", "10G"},    {"10368000", "10G"},
      // No band of zLog's: told and left blank, never the band of a look-alike.
      {"", ""},           {"  222", ""},        {" 3.4G", ""},        {"  24G", ""},
      {" 5357", ""},      {"   70", ""},        {"LIGHT", ""},        {"14.025", ""},
      {"99999999999", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(cbr_freq_to_zlog_band(r.freq), r.band) << r.freq;
  // Every row of the writer's band table comes back to its own band word.
  for (const auto& b : CBR_BANDS) {
    // Two rows of the writer's table share a zLog band with a neighbour: 1.9 comes back as 1.8 and
    // 29 as 28. A band added to that table fails here until the lookup knows it.
    const std::string want = b.mhz == "1.9" ? "1.8" : b.mhz == "29" ? "28" : std::string(b.mhz);
    EXPECT_EQ(cbr_freq_to_zlog_band(b.freq), want) << b.freq;
  }
}

// These lines have a field too wide, too narrow or out of place for fixed columns, so cutting by
// position would split words. Reading them by words must still give the output layout of a
// template line.
TEST_F(cbr_2_zlog_txt_test, LinesTheTemplateDoesNotHoldAreReadWordByWord) {
  // Thirty-two characters, output columns 25 to 56: both RSTs with their exchanges, and the
  // multiplier.
  const std::string txt_599_25 = "59925        59925            25";
  struct row {
    const char* what;
    // In the ARRL DX row the worked call starts one column before the template's 56, so cutting by
    // column would lose its first letter.
    std::string line;
    std::string want;  // columns 14 to the end
  } rows[] = {
      {"six-digit kHz",
       "QSO: 144100 CW 2026-11-28 0011 JA1ABC        599 25     K0ABC         599 05",
       "K0ABC      59925        59905            05   144  CW  1"},
      {"single blanks", "QSO: 1830 CW 2026-11-28 0012 JA1ABC 599 25 K1XYZ 599 05",
       "K1XYZ      59925        59905            05   1.8  CW  1"},
      {"a seven-character exchange and a transmitter number",
       "QSO: 14000 CW 2026-11-28 0012 JA1ABC        599 1234567 K1XYZ         599 7654321 1",
       "K1XYZ      5991234567   5997654321   654321    14  CW  1"},
      // A .ZLO's ARRL DX line: the sent exchange six wide, the call from column 55.
      {"worked call in column 55",
       "QSO: 14000 CW 2016-11-26 0001 JA1ABC        599 KW    K1AR          599 MA     ",
       "K1AR       599KW        599MA            MA    14  CW  1"},
      // The program's own IOTA line: serial and reference, joined as zLog keeps them.
      {"IOTA",
       "QSO: 14000 CW 2016-07-30 1200 JA1ABC        599 0007 AS-007 G3ABC         599 "
       "0123 EU-005",
       // Ten characters would run into the RST after them: nine and a blank.
       "G3ABC      5990007AS-00 5990123EU-00 EU-005    14  CW  1"},
  };
  // The multiplier is the last six characters of the received exchange before that is cut.
  // "0123EU-005" is written as "0123EU-00" but still gives "EU-005"; taken after the cut it would
  // be "3EU-00". In the same way 7654321 gives 654321.
  for (const auto& r : rows) {
    std::string why;
    const auto txt = cbr_qso_to_zlog_txt(r.line, &why);
    // The reason is streamed into the failure, since an empty optional alone would not tell which
    // field stopped the reading.
    ASSERT_TRUE(txt) << r.what << ": " << why;
    EXPECT_EQ(mid(*txt, 14), r.want) << r.what;
  }
  // A line of the template keeps the template's reading.
  EXPECT_EQ(mid(*cbr_qso_to_zlog_txt(qso_line(example())), 25, len(txt_599_25)), txt_599_25);
}

// The worked call has to be a word with an RST after it. With TOKYO 13 sent and AICHI 20 received,
// two words stand on each side of JA2AAA, so a further 0 at the end is left over and not joined to
// the exchange. In the unclear row both K1ABC and K2ABC are followed by 599 and neither split
// gives equal counts, so the line is refused.
TEST_F(cbr_2_zlog_txt_test, WordByWordTheWorkedCallFollowsAsManySentWordsAsReceived) {
  struct row {
    const char* what;
    const char* line;
    const char* want;  // columns 14 to 56, or the reason the line is not read
  } rows[] = {
      {"one-word exchange", "QSO: 3500 CW 2026-11-28 0013 JA1ABC 599 25 7K1ABC 599 05",
       "7K1ABC     59925        59905            05"},
      {"one-word exchange and a transmitter number",
       "QSO: 3500 CW 2026-11-28 0013 JA1ABC 599 25 7K1ABC 599 05 1",
       "7K1ABC     59925        59905            05"},
      {"two-word exchange", "QSO: 3500 CW 2026-11-28 0014 JA1ABC 599 TOKYO 13 JA2AAA 599 AICHI 20",
       "JA2AAA     599TOKYO13   599AICHI20   ICHI20"},
      {"two-word exchange and a transmitter number",
       "QSO: 3500 CW 2026-11-28 0014 JA1ABC 599 TOKYO 13 JA2AAA 599 AICHI 20 0",
       "JA2AAA     599TOKYO13   599AICHI20   ICHI20"},
      {"a worked call that is all letters and figures after a word exchange",
       "QSO: 7000 PH 2026-11-28 0015 JA1ABC 59 KW W1AW 59 CT",
       "W1AW        59KW         59CT            CT"},
      {"the own call portable", "QSO: 3500 CW 2026-11-28 0016 JA1ABC/1 599 13 JA2AAA 599 20",
       "JA2AAA     59913        59920            20"},
      // Sent and received of unlike counts: the one place the worked call can stand.
      {"an exchange received of fewer words",
       "QSO: 3500 CW 2026-11-28 0017 JA1ABC 599 TOKYO 13 JA2AAA 599 20",
       "JA2AAA     599TOKYO13   59920            20"},
      {"an IOTA line to a station of no island",
       "QSO: 14000 CW 2016-07-30 1205 JA1ABC        599 0001 AS-007 GM3XYZ        599 0005",
       "GM3XYZ     5990001AS-00 5990005        0005"},
      // No guess at the call where the words do not place it.
      {"two places for the worked call",
       "QSO: 3500 CW 2026-11-28 0018 JA1ABC 599 25 K1ABC 599 K2ABC 599 05",
       "送信と受信の欄の区切り (相手局のコールサインの位置) が決まりません"},
      {"another station's line", "QSO: 3500 CW 2026-11-28 0018 JA9XYZ 599 13 JA2AAA 599 20",
       "自局のコールサイン (JA1ABC) で始まりません"},
      {"no RST received", "QSO: 3500 CW 2026-11-28 0019 JA1ABC 599 13 JA2AAA AICHI 20",
       "送信と受信の欄の区切り (相手局のコールサインの位置) が決まりません"},
      {"no exchange", "QSO: 3500 CW 2026-11-28 0019 JA1ABC 599 JA2AAA",
       "相手局のコールサインと RST が読めません"},
  };
  for (const auto& r : rows) {
    std::string why;
    // The own call is passed in here, which lets the line of JA9XYZ be refused while JA1ABC/1 is
    // accepted as the same station.
    const auto txt = cbr_qso_to_zlog_txt(r.line, &why, "JA1ABC");
    // One comparison serves both outcomes: the written columns when the line is read, otherwise
    // the reason. A row that expects a refusal thus fails if the line is read after all.
    EXPECT_EQ(txt ? rtrim(mid(*txt, 14, 43)) : why, r.want) << r.what;
  }
}

// With a CALLSIGN header the own call comes from there; without one it is the call of the first
// QSO line. Either way the later line of JA9XYZ is refused.
TEST_F(cbr_2_zlog_txt_test, TheOwnCallIsTheHeadersOrTheFirstLines) {
  const std::string tokyo = "QSO: 3500 CW 2026-11-28 0014 JA1ABC 599 TOKYO 13 JA2AAA 599 GIFU 20";
  const std::string other = "QSO: 3500 CW 2026-11-28 0015 JA9XYZ 599 TOKYO 13 JA2BBB 599 GIFU 21";
  // Running both cases over the same lines shows that the header changes nothing but the line
  // numbers: the refused line is 4 with it and 3 without.
  for (const bool header : {true, false}) {
    SCOPED_TRACE(header ? "CALLSIGN: JA1ABC" : "no CALLSIGN:");
    std::vector<std::string> lines = {"START-OF-LOG: 3.0"};
    if (header) lines.push_back("CALLSIGN: JA1ABC");
    // The substr drops the leading "QSO: ", so these begin with "X-QSO: " and the frequency. Both
    // are counted as left out, and the one of the other station is not also named as unreadable.
    lines.insert(lines.end(), {tokyo, other, "X-QSO: " + tokyo.substr(5),
                               "X-QSO: " + other.substr(5), "END-OF-LOG:"});
    write_cp932(state().paths.in_file, lines);
    cbr_2_zlog_txt();
    const auto out = lines_of(state().paths.cbr_file);
    // The column header and the one accepted contact.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(mid(out[1], 14, 11), "JA2AAA     ");
    const std::string& in = state().paths.in_file;
    const std::string& c2z = state().paths.cbr_file;
    EXPECT_EQ(main_form().ctl("Text1").text,
              "[ " + in + " ] の次の QSO: 行は欄を読み取れないため、" + c2z +
                  " に書いていません。\r\n" + num_text(header ? 4 : 3) +
                  " 行目 ： 自局のコールサイン (JA1ABC) で始まりません ： " + other + "\r\n[ " +
                  in + " ] の X-QSO: 行 2 行は得点に数えない QSO のため、" + c2z +
                  " に書いていません。");
  }
}

// Call, exchange and multiplier hold ten, nine and six characters, each with a blank after it. A
// longer value loses its end, except the multiplier, which loses its start, and the message shows
// the value before and after. The last two rows sit exactly on these limits and must not be named.
TEST_F(cbr_2_zlog_txt_test, ValuesWiderThanTheirColumnsAreCutWithABlankLeftAndNamed) {
  struct row {
    std::string line;
    const char* want;  // columns 14 to 56
    // One line gives one note, however much was cut: the IOTA row joins its sent, received and
    // multiplier parts with "、".
    const char* told;  // what the line's note says, "" for none
  } rows[] = {
      {"QSO: 14025 CW 2026-11-28 0008 JA1ABC/QRP    599 25     VE3ABC/VY0XYZ 599 05",
       "VE3ABC/VY0 59925        59905            05",
       "相手局のコールサイン \"VE3ABC/VY0XYZ\" → \"VE3ABC/VY0\""},
      // The program's own IOTA line: serial and reference are ten characters.
      {"QSO: 14000 CW 2016-07-30 1200 JA1ABC        599 0001 AS-007 G3ABC         599 0002 EU-005",
       "G3ABC      5990001AS-00 5990002EU-00 EU-005",
       "送信ナンバー \"0001AS-007\" → \"0001AS-00\"、受信ナンバー \"0002EU-005\" → "
       "\"0002EU-00\"、マルチ \"0002EU-005\" → \"EU-005\""},
      {"QSO: 14025 CW 2026-11-28 0009 JA1ABC 599 1234567 K9ABC 599 7654321",
       "K9ABC      5991234567   5997654321   654321", "マルチ \"7654321\" → \"654321\""},
      // The program's own WAEDC line with a QTC after the received exchange.
      {"QSO: 14000 CW 2016-11-26 0001 JA1ABC        599 001    DL1ABC        599 023     3/10  "
       "1234  DL1ABC",
       "DL1ABC     599001       599023          023",
       "行末の \"3/10 1234 DL1ABC\" は書いていません"},
      // What fits is written whole and not named: a ten-character call, a nine-character
      // exchange, a six-character multiplier.
      {"QSO: 14025 CW 2026-11-28 0010 JA1ABC        599 25     JA1ABC/VY0    599 05",
       "JA1ABC/VY0 59925        59905            05", ""},
      {"QSO: 21025 CW 2026-11-28 0011 JA1ABC 599 123456789 K1ABC 599 ABC-12",
       "K1ABC      599123456789 599ABC-12    ABC-12", ""},
  };
  std::vector<std::string> lines = {"START-OF-LOG: 3.0", "CALLSIGN: JA1ABC"};
  for (const auto& r : rows) lines.push_back(r.line);
  write_cp932(state().paths.in_file, lines);
  // The rows are converted as one file, so this also checks that the notes come in file order
  // under a single heading.
  cbr_2_zlog_txt();
  const auto out = lines_of(state().paths.cbr_file);
  // One output line for each row, since a cut value does not drop its line, plus the column header
  // at index 0. That header is why row i is found at out[i + 1].
  ASSERT_EQ(out.size(), std::size(rows) + 1);
  std::string named;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(mid(out[i + 1], 14, 43), rows[i].want) << rows[i].line;
    // The column before each RST and before the multiplier stays blank.
    for (int col : {24, 37, 50}) EXPECT_EQ(mid(out[i + 1], col, 1), " ") << col << rows[i].line;
    // An empty told is false here and adds nothing. Row i stands on input line i + 3, after
    // START-OF-LOG and CALLSIGN, counted from 1.
    if (*rows[i].told)
      named += "\r\n" + num_text(static_cast<std::int64_t>(i + 3)) + " 行目 ： " + rows[i].told;
  }
  EXPECT_EQ(main_form().ctl("Text1").text,
            "[ " + state().paths.in_file +
                " ] の次の QSO: 行は値が zLog の欄に入らないため、欄に入る分だけを " +
                state().paths.cbr_file + " に書きました（欄と欄の間の空白は残しています）。" +
                named);
  EXPECT_EQ(main_form().ctl("Text1").color, 12);
}

// A full-width value takes two columns a character: cut and padded by the code page's columns,
// the columns after it stay where an ASCII line has them; a blank still parts the exchange and
// the multiplier.
TEST_F(cbr_2_zlog_txt_test, FullWidthValuesFitTheirColumnsByTheCodePage) {
  // The received exchange is seven characters but fourteen columns. Nine columns take four
  // characters, as a fifth would need ten, so one blank fills the ninth and the dividing blank
  // follows. The multiplier takes the last three characters, exactly six columns.
  write_cp932(state().paths.in_file,
              {"CALLSIGN: JA1ABC",
               "QSO: 14025 CW 2026-11-28 0012 JA1ABC 599 東京 K9ABC 599 東京都千代田区"});
  cbr_2_zlog_txt();
  const auto out = lines_of(state().paths.cbr_file);
  ASSERT_EQ(out.size(), 2u);
  struct column {
    int start, width;
    const char* want;
  } columns[] = {
      {14, 11, "K9ABC      "}, {25, 3, "599"},    {28, 10, "東京      "}, {38, 3, "599"},
      {41, 10, "東京都千  "},  {51, 6, "代田区"}, {57, 1, " "},           {58, 5, "   14"},
  };
  // ansi_mid counts in code page columns. Counting characters would drift by one column for every
  // full-width character before the field.
  for (const auto& c : columns) EXPECT_EQ(ansi_mid(out[1], c.start, c.width), c.want) << c.start;
  EXPECT_EQ(main_form().ctl("Text1").text,
            "[ " + state().paths.in_file +
                " ] の次の QSO: 行は値が zLog の欄に入らないため、欄に入る分だけを " +
                state().paths.cbr_file + " に書きました（欄と欄の間の空白は残しています）。" +
                "\r\n2 行目 ： 受信ナンバー \"東京都千代田区\" → \"東京都千\"、マルチ "
                "\"東京都千代田区\" → \"代田区\"");
}

// Feeds the writer's golden output back through the reader, which ties the two together: a change
// of the writer's line layout that the reader cannot follow shows up here.
TEST_F(cbr_2_zlog_txt_test, TheProgramsOwnCabrilloFilesComeBackCallByCall) {
  struct row {
    const char* golden;  // the Cabrillo writer's own output
    // In file order, with repeats kept: DL5QQQ stands twice because two contacts with it must give
    // two lines.
    std::vector<std::string> calls;
  } rows[] = {
      {"za2c_cq_ww.cbr", {"K1AR", "DL1ABC"}},
      {"za2c_arrl_dx.log", {"W1AW", "VE3ABC"}},
      {"za2c_cq_wpx.cbr", {"K1AR", "W1AW", "DL1ABC"}},
      {"za2c_waedc.cbr", {"DL1ABC", "OK1AB"}},
      {"iota/iota_mixed.cbr", {"G3ABC", "DL1AAA", "GM3XYZ", "EA6ZZ", "F5XYZ"}},
      {"qtc/waedc_merged.cbr",
       {"OH2AAA", "OH2BBB", "YU1EEE", "DL1ABC", "DL5QQQ", "DL5QQQ", "OK1CCC", "S51DDD", "F5FFF"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.golden);
    const auto cbr = read_file_bytes(std::string(KORVANEL_SOURCE_DIR) +
                                     "/tests/golden/writers/cabrillo/" + r.golden);
    ASSERT_TRUE(cbr);
    write_bytes(state().paths.in_file, *cbr);
    // The files share one form, so the text is emptied to make the check below speak of this file
    // alone.
    main_form().ctl("Text1").text.clear();
    cbr_2_zlog_txt();
    const auto out = lines_of(state().paths.cbr_file);
    ASSERT_EQ(out.size(), r.calls.size() + 1);
    for (std::size_t i = 0; i < r.calls.size(); ++i) {
      EXPECT_EQ(rtrim(mid(out[i + 1], 14, 11)), r.calls[i]) << out[i + 1];
      for (int col : {24, 37, 50}) EXPECT_EQ(mid(out[i + 1], col, 1), " ") << out[i + 1];
    }
    // Every line is read; what is told is only what was cut or left out.
    EXPECT_EQ(main_form().ctl("Text1").text.find("読み取れない"), std::string::npos)
        << main_form().ctl("Text1").text;
  }
}

// The same kind of exchange in three forms: in the template's columns, with single blanks and a 0
// at the end, and with the letter parted from the number. "10 H" and "31 M" are joined to 10H and
// 31M.
TEST_F(cbr_2_zlog_txt_test, AllJaStyleLinesAtTheTemplateAndWordByWord) {
  write_cp932(state().paths.in_file,
              {"START-OF-LOG: 3.0", "CALLSIGN: JA1ABC",
               "QSO:  7000 CW 2026-04-25 2101 JA1ABC        599 10H    JA2AAA        599 20M   ",
               "QSO: 7000 CW 2026-04-25 2102 JA1ABC 599 10H JA3AAA 599 25P 0",
               "QSO: 7000 CW 2026-04-25 2103 JA1ABC 599 10 H JA4AAA 599 31 M", "END-OF-LOG:"});
  cbr_2_zlog_txt();
  const auto out = lines_of(state().paths.cbr_file);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(mid(out[1], 1),
            "  4  25 2101 JA2AAA     59910H       59920M          20M     7  CW  1");
  EXPECT_EQ(mid(out[2], 1),
            "  4  25 2102 JA3AAA     59910H       59925P          25P     7  CW  1");
  EXPECT_EQ(mid(out[3], 1),
            "  4  25 2103 JA4AAA     59910H       59931M          31M     7  CW  1");
  // No remark for any of the three. The 0 at the end of the second line is dropped silently,
  // unlike the QTC words in the earlier test, which are named.
  EXPECT_EQ(main_form().ctl("Text1").text, "");
}

// Separates two outcomes. A line whose frequency fits no band is written with the band left blank,
// and a line whose fields cannot be read is not written. Both are quoted in one message, the band
// group first.
TEST_F(cbr_2_zlog_txt_test, LinesOfNoBandOrNoFieldsAreNamed) {
  cbr_qso vhf = example();
  vhf.freq = "222";
  write_cp932(state().paths.in_file,
              {"START-OF-LOG: 3.0", qso_line(example()), qso_line(vhf),
               "QSO: 14000 CW 20261128 0012 JA1ZZZ 599 25 K1XYZ 599 05",
               "QSO: 14000 CW 2026-11-28 0012 JA1ZZZ 599 25",
               // Shorter than the template, but every field read: nothing to tell.
               "QSO: 14000 CW 2026-11-28 0013 JA1ZZZ 599 25 K1XYZ 599 05", "END-OF-LOG:"});
  cbr_2_zlog_txt();
  const auto out = lines_of(state().paths.cbr_file);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(mid(out[3], 9, 16), "0013 K1XYZ      ");
  // Only the band is lost: columns 58 to 62 stay blank while the call is still in its place.
  EXPECT_EQ(mid(out[2], 58, 5), "     ");
  EXPECT_EQ(mid(out[2], 14, 4), "W1AW");
  const auto& text1 = main_form().ctl("Text1");
  const std::string& in = state().paths.in_file;
  const std::string& c2z = state().paths.cbr_file;
  EXPECT_EQ(text1.color, 12);
  EXPECT_EQ(text1.text,
            "[ " + in +
                " ] の次の QSO: 行は周波数が zLog のﾊﾞﾝﾄﾞに当たらないため、MHz 欄を空白にして " +
                c2z + " に書きました。\r\n3 行目 ： " + qso_line(vhf) + "\r\n[ " + in +
                " ] の次の QSO: 行は欄を読み取れないため、" + c2z +
                " に書いていません。\r\n4 行目 ： 日付 (yyyy-mm-dd) が読めません ： QSO: 14000 CW "
                "20261128 0012 JA1ZZZ 599 25 K1XYZ 599 05\r\n5 行目 ： 相手局のコールサインと RST "
                "が読めません ： QSO: 14000 CW 2026-11-28 0012 JA1ZZZ 599 25");
  EXPECT_EQ(main_form().ctl("lblShori").caption, "処理終了");
}

// An empty file is a valid log with no contacts, so the output is still written. A file that
// cannot be opened is treated differently and leaves the output alone.
TEST_F(cbr_2_zlog_txt_test, EmptyCabrilloGivesTheHeaderAlone) {
  write_bytes(state().paths.in_file, "");
  cbr_2_zlog_txt();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), std::string(ZLOG_TXT_HEADER) + "\r\n");
}

// A line that ends at the own call, or has nothing after "QSO:", is written with blanks for what
// is lacking. This differs from the line ending in "599 25" above, which is refused.
TEST_F(cbr_2_zlog_txt_test, ShortQsoLinesAreConvertedAndReported) {
  write_cp932(state().paths.in_file, {"START-OF-LOG: 3.0", qso_line(example()),
                                      "QSO: 14000 CW 2015-11-28 0012 JA1ZZZ", "QSO:"});
  cbr_2_zlog_txt();
  auto out = lines_of(state().paths.cbr_file);
  ASSERT_EQ(out.size(), 4u);
  // Month, day and time were present and are kept, so the user can find the contact and fill in
  // the rest.
  EXPECT_EQ(left(out[2], 13), " 11  28 0012 ");
  const auto& text1 = main_form().ctl("Text1");
  EXPECT_EQ(text1.color, 12);
  EXPECT_EQ(text1.text, "[ " + state().paths.in_file +
                            " ] の QSO: 行のうち 2 行は欄が足りません（最初は 3 行目）。\r\n"
                            "足りない欄は空白のまま " +
                            state().paths.cbr_file + " に書きました。");
  EXPECT_EQ(main_form().ctl("lblShori").caption, "処理終了");
}

// The suffix follows the whole file name, extension included. An underscore with a digit, or a
// digit alone, marks a work file; "_ab" must survive, so deleting whatever begins with the
// output's name would be too much.
TEST_F(cbr_2_zlog_txt_test, WorkFilesBesideTheOutputAreDeleted) {
  const std::string& out = state().paths.cbr_file;
  write_cp932(state().paths.in_file, {qso_line(example())});
  for (const char* suffix : {"_2", "_3", "2", "_ab"}) write_bytes(out + suffix, "x");
  cbr_2_zlog_txt();
  EXPECT_FALSE(file_exists(out + "_2"));
  EXPECT_FALSE(file_exists(out + "_3"));
  EXPECT_FALSE(file_exists(out + "2"));
  EXPECT_TRUE(file_exists(out + "_ab"));
}

// No input is written here, so the read fails. The old output must keep its bytes, which means the
// input has to be read before the output is touched.
TEST_F(cbr_2_zlog_txt_test, UnreadableInputWritesNothing) {
  write_bytes(state().paths.cbr_file, "kept");
  cbr_2_zlog_txt();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), "kept");
  const auto& f = main_form();
  EXPECT_EQ(f.ctl("Text1").text, "Cabrillo ﾌｧｲﾙを読み込めません ： " + state().paths.in_file);
  EXPECT_EQ(f.ctl("Text1").color, 12);
  // The caption stays blank because the finished text would claim a run that did not happen, yet
  // the button and busy flag are released so that the user can try again.
  EXPECT_EQ(f.ctl("lblShori").caption, "");
  EXPECT_TRUE(f.ctl("kaishi").enabled);
  EXPECT_FALSE(services.is_busy);
}

// When the write fails, both the old output and its "_2" file must remain. Clearing work files
// therefore may not happen ahead of a failed write, or a failure would cost the user files and
// give nothing back.
TEST_F(cbr_2_zlog_txt_test, UnwritableFolderKeepsTheOldOutput) {
  write_cp932(state().paths.in_file, {qso_line(example())});
  write_bytes(state().paths.cbr_file, "kept");
  write_bytes(state().paths.cbr_file + "_2", "x");
  // Where the folder stays writable the conversion would succeed and the checks below would fail
  // for no fault of the code, so the test is skipped.
  if (!make_read_only(dir)) GTEST_SKIP() << "this file system cannot make a folder read-only";
  cbr_2_zlog_txt();
  EXPECT_EQ(bytes_of(state().paths.cbr_file), "kept");
  EXPECT_TRUE(file_exists(state().paths.cbr_file + "_2"));
  const auto& f = main_form();
  // Only the start is compared: the words and the output path are fixed, and whatever follows them
  // is left open.
  EXPECT_TRUE(
      starts_with(f.ctl("Text1").text, "ﾌｧｲﾙに書き込めません ： " + state().paths.cbr_file));
  EXPECT_EQ(f.ctl("Text1").color, 12);
  EXPECT_EQ(f.ctl("lblShori").caption, "");
}

}  // namespace
}  // namespace kv
