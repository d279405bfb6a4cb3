/*
 * Builds CCC binary logs byte by byte, runs the converters of the five contests on them and
 * compares the CCC text they write, the state they leave and what Text1 shows. A test describes
 * its QSOs as bin_qso values, record() lays each out by its contest's offset table, and
 * write_log() stores them at paths.in_file, which has to happen before a converter is called. The
 * result is read back from `out`. The last two tests go one step further and hand the converted
 * text to ccc_cqww, which finds it through paths.cb2t_file, a path the converter itself sets.
 */
#include "readers/ccc/ccc_bin_to_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// One QSO of a CCC binary log by its fields; texts are filled with `pad` to their width.
struct bin_qso {
  std::uint8_t month = 2, day = 20;
  // The time is hhmm as one number: 12 comes out as "0012" and 2359 as "2359".
  std::uint16_t time = 12;
  std::string call = "W1AW";
  std::string rcvd = "MA";
  // Codes, not printed values: band 0 comes out as 160 and 3 as 20, mode 1 gives the RST 599 and
  // mode 0 gives 59, power 10 is KW and 7 is 100. A mult of 0 leaves the multiplier columns blank.
  std::uint8_t band = 3, mode = 1, power = 10, points = 3, mult = 1;
  std::string country, prefix;
  std::uint16_t serial = 1;
  char pad = ' ';
};

// Where each kind of record holds its fields (-1: not in the record).
struct record_offsets {
  // Offsets count from 0. Date, time and call are not listed because they sit at the same place in
  // each layout. The record size is not here either: IARU and ARRL DX logs come in 26 and 27 bytes
  // with the same offsets.
  int rcvd, rcvd_width, band, mode, power, country, prefix, serial, points, mult;
};
constexpr record_offsets ARDX_REC = {15, 4, 19, 20, 21, -1, -1, -1, 22, 23};
constexpr record_offsets IARU_REC = {15, 5, 20, 21, -1, -1, -1, -1, 22, 23};
constexpr record_offsets CQWW_REC = {15, 4, 19, 20, -1, 22, -1, -1, 28, 29};
constexpr record_offsets CQWPX_REC = {15, 4, 19, 20, -1, -1, 22, 28, 30, 31};

// The text in CP932, cut or filled to the field's width.
void put_text(std::string& r, int offset, int width, const std::string& text, char pad) {
  // The cut is made on CP932 bytes, since the widths of the record are bytes: four half-width
  // katakana take 4 of the 6 country bytes and leave 2 for the pad. The resize makes the text
  // exactly `width` long, so the replace does not move the fields behind it.
  std::string t = utf8_to_cp932(text).substr(0, width);
  t.resize(width, pad);
  r.replace(offset, width, t);
}
void put_byte(std::string& r, int offset, std::uint8_t v) {
  // An offset of -1 means the layout has no such field, and the write is skipped.
  if (offset >= 0) r[offset] = static_cast<char>(v);
}

// A record of `size` bytes; the bytes no field covers are blanks.
std::string record(const record_offsets& o, int size, const bin_qso& q) {
  std::string r(size, ' ');
  put_byte(r, 0, q.month);
  put_byte(r, 1, q.day);
  // 2359 is 0x0937, so the record holds 37 and then 09.
  put_byte(r, 2, q.time & 0xFF);  // low byte first
  put_byte(r, 3, q.time >> 8);
  put_text(r, 4, 10, q.call, q.pad);
  put_text(r, o.rcvd, o.rcvd_width, q.rcvd, q.pad);
  put_byte(r, o.band, q.band);
  put_byte(r, o.mode, q.mode);
  put_byte(r, o.power, q.power);
  // put_text does not check for -1, and std::string::replace would throw at such an offset, so the
  // test is made here.
  if (o.country >= 0) put_text(r, o.country, 6, q.country, q.pad);
  if (o.prefix >= 0) put_text(r, o.prefix, 6, q.prefix, q.pad);
  if (o.serial >= 0) {
    // 1234 is 0x04D2: D2 goes to the offset and 04 to the byte behind it.
    put_byte(r, o.serial, q.serial & 0xFF);
    put_byte(r, o.serial + 1, q.serial >> 8);
  }
  put_byte(r, o.points, q.points);
  put_byte(r, o.mult, q.mult);
  return r;
}

class ccc_bin_to_text_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // Text1, txt_Disp_c2t and start_ng get known values first, so a change seen after a conversion
    // comes from the conversion.
    main_form().ctl("Text1").text.clear();
    main_form().ctl("txt_Disp_c2t").enabled = false;
    state().window.start_ng = 0;
    // The folder name holds a dot, so an output name cut at the first dot of the whole path would
    // miss `out`.
    logs = folder("my.logs");
    state().paths.in_file = logs + "ja1abc.bin";
    out = logs + "ja1abc_cb2t.txt";
  }

  void write_log(const record_offsets& o, int size, const std::vector<bin_qso>& qsos) {
    std::string bytes;
    // Records follow each other with no separator and no file header; the record size alone tells
    // where one ends.
    for (const auto& q : qsos) bytes += record(o, size, q);
    write_bytes(state().paths.in_file, bytes);
  }

  // The second line of the converted text: the first record's.
  std::string first_line() {
    auto lines = lines_of(out);
    return lines.size() > 1 ? lines[1] : "";
  }

  const control& text1() { return main_form().ctl("Text1"); }

  // Settings, the current folder and the summary sheet, as the text reader after the converter
  // finds them.
  void ready_for_the_text_reader() {
    // paths.cb2t_file is not set here: the converter fills it, so it has to run before the text
    // reader.
    write_complete_settings();
    auto& st = state();
    st.paths.current_dir = logs;
    st.paths.zsm_use = logs + "ja1abc_cb2c.zsm";
    st.settings.ini_file = app_dir() + "Korvanel.ini";
  }

  std::string logs, out;
};

const char* const IARU_HEADER = "CCC TXT file for IARU contest from bin     by Korvanel 3.09";

TEST_F(ccc_bin_to_text_test, IaruRecordsByteForByte) {
  // With multiplier flag 1 the received text appears twice, as exchange and as multiplier; with
  // flag 0 the multiplier columns stay blank and the points keep their column. The sent 45 comes
  // from no field of the record.
  write_log(IARU_REC, 26,
            {{.rcvd = "ARRL"},
             {.month = 11,
              .day = 3,
              .time = 2359,
              .call = "JA1ABC",
              .rcvd = "25",
              .band = 0,
              .mode = 0,
              .points = 1,
              .mult = 0}});
  ASSERT_TRUE(read_ccc_bin_26_iaru());
  //                  month day  time  band   call (16)         RST    sent   RST
  std::string line1 =
      "02 20  0012  20   W1AW            599  45     599  "
      // received  multiplier points
      "ARRL    ARRL    3";
  std::string line2 = "11 03  2359  160  JA1ABC           59  45      59  25              1";
  // Comparing the whole file also pins the CR LF after the last line and rules out anything behind
  // it.
  EXPECT_EQ(bytes_of(out), std::string(IARU_HEADER) + "\r\n" + line1 + "\r\n" + line2 + "\r\n");
  EXPECT_EQ(state().paths.z2a_file, out);
  EXPECT_EQ(state().paths.cb2t_file, out);
  EXPECT_TRUE(main_form().ctl("txt_Disp_c2t").enabled);
  EXPECT_TRUE(text1().text.empty());
}

TEST_F(ccc_bin_to_text_test, CqwwAndJidxLinesInCp932) {
  // ﾄﾞｲﾂ is four half-width katakana, one CP932 byte each: C4 DE B2 C2.
  write_log(CQWW_REC, 33, {{.rcvd = "14", .mult = 1, .country = "ﾄﾞｲﾂ"}});
  // CQWW and JIDX share one 33-byte layout, so the same file is converted twice, and the header
  // line tells which converter ran.
  ASSERT_TRUE(read_ccc_bin_33_jidx());
  //                   month day  time  band   call (16)         RST  zone mult country  points
  std::string line = "02 20  0012  20   W1AW            599  14  14  \xC4\xDE\xB2\xC2    3";
  EXPECT_EQ(bytes_of(out),
            "CCC TXT file for JIDX contest from bin     by Korvanel 3.09\r\n" + line + "\r\n");
  ASSERT_TRUE(read_ccc_bin_33_cqww());
  EXPECT_EQ(lines_of(out)[0], "CCC TXT file for CQWW contest from bin     by Korvanel 3.09");
}

TEST_F(ccc_bin_to_text_test, CqwpxSerialNumbersAndPrefix) {
  struct row {
    std::uint16_t serial;
    std::uint8_t mult;
    const char* want;  // columns 40 to the end
  } rows[] = {
      {7, 1, "007    599  015     JA1     3"},
      {1234, 1, "1234   599  015     JA1     3"},
      {12345, 0, "12345  599  015             3"},  // five digits keep their seven columns
  };
  for (const auto& r : rows) {
    // The serial is filled with zeros to three digits, then with blanks to seven columns: 7 gives
    // "007" and four blanks, 12345 is followed by two. In the last row flag 0 leaves the prefix
    // out although the record holds JA1.
    write_log(CQWPX_REC, 35,
              {{.rcvd = "015", .mult = r.mult, .prefix = "JA1", .serial = r.serial}});
    ASSERT_TRUE(read_ccc_bin_35_cqwpx());
    EXPECT_EQ(first_line().substr(39), r.want) << r.serial;
  }
  EXPECT_EQ(lines_of(out)[0], "CCC TXT file for CQWPX contest from bin     by Korvanel 3.09");
}

TEST_F(ccc_bin_to_text_test, ArrlDxPowerOrTheTypedOne) {
  // The 27-byte form has its fields where the 26-byte form has them; record() leaves the extra
  // byte blank.
  write_log(ARDX_REC, 27, {{.power = 10}, {.power = 7}});
  ASSERT_TRUE(read_ccc_bin_27_arrldx());
  EXPECT_EQ(lines_of(out)[1].substr(39, 7), "KW     ");
  EXPECT_EQ(lines_of(out)[2].substr(39, 7), "100    ");
  EXPECT_EQ(lines_of(out)[0], "CCC TXT file for ARRLDX contest from bin     by Korvanel 3.09");

  // With the typed power preferred the power codes are not read: 99 is no code at all.
  state().input.kotei_yusen = 1;
  state().input.kotei_in = "1500";
  // The typed power replaces the code in both records, so neither 99 nor 0 leads to a record being
  // left out.
  write_log(ARDX_REC, 26, {{.power = 99}, {.power = 0}});
  ASSERT_TRUE(read_ccc_bin_26_arrldx());
  EXPECT_EQ(lines_of(out)[1].substr(39, 7), "1500   ");
  EXPECT_EQ(lines_of(out)[2].substr(39, 7), "1500   ");
}

TEST_F(ccc_bin_to_text_test, FieldsPaddedWithZeroBytesEndThere) {
  // A zero byte ends the field and the converter fills the rest of the columns with blanks, so the
  // line has the same shape as one from a blank-padded record.
  write_log(ARDX_REC, 26, {{.call = "JA1ABC", .rcvd = "MA", .pad = '\0'}});
  ASSERT_TRUE(read_ccc_bin_26_arrldx());
  EXPECT_EQ(first_line(), "02 20  0012  20   JA1ABC          599  KW     599  MA      MA      3");
}

TEST_F(ccc_bin_to_text_test, AnEmptyLogGivesTheHeaderAlone) {
  write_bytes(state().paths.in_file, "");
  // A log of no records counts as a success: the converter returns true and still writes the file.
  ASSERT_TRUE(read_ccc_bin_26_iaru());
  EXPECT_EQ(bytes_of(out), std::string(IARU_HEADER) + "\r\n");
}

TEST_F(ccc_bin_to_text_test, DamagedLogsConvertTheirWholeRecordsAndNameTheOthers) {
  const std::string head =
      "[ " + logs + "ja1abc.bin ] の次のレコードは変換していません。ログは完全ではありません。";
  // Each row has two readable records and one that is not, which is enough to convert: the two
  // follow the header, and the third is named by its 1-based position. The "cut" file is 57 bytes
  // long, two records of 26 and 5 bytes left over.
  struct row {
    const char* name;
    std::string bytes;
    bool (*convert)();
    std::string told;
  } rows[] = {
      {"cut",
       record(ARDX_REC, 26, {}) + record(ARDX_REC, 26, {}) + record(ARDX_REC, 26, {}).substr(0, 5),
       read_ccc_bin_26_arrldx,
       "3 番目のレコードが途中で切れています（26 バイトのうち 5 バイト）。"},
      {"band",
       record(IARU_REC, 27, {}) + record(IARU_REC, 27, {.band = 7}) + record(IARU_REC, 27, {}),
       read_ccc_bin_27_iaru, "2 番目のレコードのバンドの値 7 は CCC のバイナリ ログにない値です。"},
      {"mode",
       record(CQWW_REC, 33, {.mode = 2}) + record(CQWW_REC, 33, {}) + record(CQWW_REC, 33, {}),
       read_ccc_bin_33_cqww, "1 番目のレコードのモードの値 2 は CCC のバイナリ ログにない値です。"},
      {"power",
       record(ARDX_REC, 26, {}) + record(ARDX_REC, 26, {}) + record(ARDX_REC, 26, {.power = 11}),
       read_ccc_bin_26_arrldx,
       "3 番目のレコードの送信電力の値 11 は CCC のバイナリ ログにない値です。"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    write_bytes(state().paths.in_file, r.bytes);
    state().window.start_ng = 0;
    // Enabled before each conversion, so the check below shows that the converter did not disable
    // it.
    main_form().ctl("kaishi").enabled = true;
    main_form().ctl("Text1").text.clear();
    EXPECT_TRUE(r.convert());
    auto lines = lines_of(out);
    ASSERT_EQ(lines.size(), 3u);
    // The first 39 columns, from the month to the first RST, are alike in the contests of these
    // rows, so one text serves them all.
    EXPECT_EQ(lines[1].substr(0, 39), "02 20  0012  20   W1AW            599  ");
    EXPECT_EQ(lines[2].substr(0, 39), "02 20  0012  20   W1AW            599  ");
    EXPECT_EQ(state().input.in_damage, head + "\r\n" + r.told);
    EXPECT_EQ(text1().text, head + "\r\n" + r.told);
    EXPECT_EQ(text1().color, COLOR_ERROR);
    EXPECT_EQ(state().window.start_ng, 0);
    EXPECT_TRUE(main_form().ctl("kaishi").enabled);
    EXPECT_TRUE(main_form().ctl("txt_Disp_c2t").enabled);
  }

  // A whole log after a damaged one says nothing of it.
  write_log(IARU_REC, 26, {{}});
  main_form().ctl("Text1").text.clear();
  // in_damage still holds the text of the last row here, and the converter has to clear it itself.
  EXPECT_TRUE(read_ccc_bin_26_iaru());
  EXPECT_EQ(state().input.in_damage, "");
  EXPECT_EQ(text1().text, "");
}

TEST_F(ccc_bin_to_text_test, MostlyUnreadableLogsWriteNothing) {
  // Stands in the output file before each refused conversion and must come through unchanged, so
  // the records have to be judged before the old text is replaced.
  const std::string earlier = "an earlier conversion\r\n";
  const std::string advice =
      "\r\n変換していません。選んだコンテストとファイルが正しいか確かめて下さい。";
  const std::string in_log = "[ " + logs + "ja1abc.bin ] の ";
  // One unreadable record out of two, or the only one, is too much, against one of three in the
  // test above. The message then names the record and asks to check contest and file, start_ng
  // becomes 1 and kaishi is disabled.
  struct row {
    const char* name;
    std::string bytes;
    bool (*convert)();
    std::string want;
  } rows[] = {
      {"band", record(IARU_REC, 27, {}) + record(IARU_REC, 27, {.band = 7}), read_ccc_bin_27_iaru,
       in_log + "2 番目のレコードのバンドの値 7 は CCC のバイナリ ログにない値です。"},
      {"mode", record(CQWW_REC, 33, {.mode = 2}), read_ccc_bin_33_cqww,
       in_log + "1 番目のレコードのモードの値 2 は CCC のバイナリ ログにない値です。"},
      {"power", record(ARDX_REC, 26, {.power = 11}), read_ccc_bin_26_arrldx,
       in_log + "1 番目のレコードの送信電力の値 11 は CCC のバイナリ ログにない値です。"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    write_bytes(out, earlier);
    write_bytes(state().paths.in_file, r.bytes);
    state().window.start_ng = 0;
    main_form().ctl("kaishi").enabled = true;
    EXPECT_FALSE(r.convert());
    EXPECT_EQ(text1().text, r.want + advice);
    EXPECT_EQ(text1().color, COLOR_ERROR);
    EXPECT_EQ(bytes_of(out), earlier);
    EXPECT_EQ(state().window.start_ng, 1);
    EXPECT_FALSE(main_form().ctl("kaishi").enabled);
    EXPECT_FALSE(main_form().ctl("txt_Disp_c2t").enabled);
  }

  // A missing file gets a message of its own and is not reported as a damaged log.
  remove_file(state().paths.in_file);
  EXPECT_FALSE(read_ccc_bin_35_cqwpx());
  EXPECT_EQ(text1().text, "ﾌｧｲﾙを読み込めません ： " + state().paths.in_file);
}

TEST_F(ccc_bin_to_text_test, ControlBytesInTextFieldsBecomeBlanksThroughToTheQsoList) {
  // Each text field in turn holds the stored bytes; the converted line stays one line and the
  // CCC QSO list one line of ten fields.
  ready_for_the_text_reader();
  auto& st = state();
  st.input.in_type = "ccc_bin";
  struct field {
    const char* name;
    void (*put)(bin_qso&, const std::string&);
    int width;       // of the field in the record
    int text_start;  // 1-based column of the converted line
    int list_field;  // 0-based field of the CCC QSO list, -1: not in the list
  } fields[] = {
      {"call", [](bin_qso& q, const std::string& b) { q.call = b; }, 10, 19, 3},
      {"zone", [](bin_qso& q, const std::string& b) { q.rcvd = b; }, 4, 40, 8},
      {"country", [](bin_qso& q, const std::string& b) { q.country = b; }, 6, 48, -1},
  };
  // Each control byte becomes one blank, so CR LF gives two and the columns behind keep their
  // place. A zero byte ends the field instead: of "AB\0C" just "AB" is left. That string needs its
  // explicit length, since a plain literal would stop at the zero.
  struct stored {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {std::string("A\r\nB"), "A  B"}, {std::string("A\rB"), "A B"},
      {std::string("A\nB"), "A B"},    {std::string("A\tB\x1b"), "A B "},
      {std::string("AB\0C", 4), "AB"},
  };
  for (const auto& f : fields) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(f.name) + " " + ::testing::PrintToString(c.bytes));
      bin_qso q{.rcvd = "05", .country = "K"};
      f.put(q, c.bytes);
      write_log(CQWW_REC, 33, {q});
      ASSERT_TRUE(read_ccc_bin_33_cqww());
      auto lines = lines_of(out);
      // A CR or LF passed through would split the QSO over more lines.
      ASSERT_EQ(lines.size(), 2u);
      // The rest of the field is blanks: the fixture fills it so.
      std::string want =
          c.shown + std::string(static_cast<std::size_t>(f.width) - c.shown.size(), ' ');
      EXPECT_EQ(lines[1].substr(f.text_start - 1, want.size()), want) << lines[1];
      ccc_cqww();
      auto list = lines_of(logs + "in_name.000");
      ASSERT_EQ(list.size(), 1u);
      auto fields_of = split_fields(list[0]);
      ASSERT_EQ(fields_of.size(), 10u) << list[0];
      // The list widens the ten-byte call to 13 columns, hence three more blanks; the received
      // exchange is listed without its padding.
      if (f.list_field == 3) EXPECT_EQ(fields_of[3], want + "   ") << list[0];
      if (f.list_field == 8) EXPECT_EQ(fields_of[8], trim(want)) << list[0];
      EXPECT_EQ(state().counts.tot_qso, 1);
    }
  }
}

TEST_F(ccc_bin_to_text_test, TheTextReaderCountsTheConvertedLog) {
  // A multiplier flag 0 leaves the multiplier column blank, so the reader counts none.
  ready_for_the_text_reader();
  auto& st = state();
  st.settings.CALLSIGN = "JA1ABC";
  st.input.in_type = "ccc_bin";
  // The first QSO is 20 m CW with both multipliers. The second is 80 m phone with flag 0 and adds
  // just its 3 points, so the score is (1 + 1) * 6 = 12.
  write_log(CQWW_REC, 33,
            {{.rcvd = "05", .mult = 1, .country = "K"},
             {.rcvd = "05", .band = 1, .mode = 0, .mult = 0, .country = "-"}});
  ASSERT_TRUE(read_ccc_bin_33_cqww());
  ccc_cqww();
  const auto& n = state().counts;
  EXPECT_EQ(n.cnt_qso[4], 1);
  EXPECT_EQ(n.cnt_qso[2], 1);
  EXPECT_EQ(n.tot_mult1, 1);
  EXPECT_EQ(n.tot_mult2, 1);
  EXPECT_EQ(n.cnt_mode_ph, 1);
  EXPECT_EQ(n.total_score, (1 + 1) * 6);
  EXPECT_EQ(lines_of(logs + "in_name.000")[1],
            R"("02","20","0012","W1AW         "," 3500","59","25","59","05","PH")");
}

}  // namespace
}  // namespace kv
