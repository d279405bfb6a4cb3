#include "readers/zlog_all_layout.h"

#include <gtest/gtest.h>

#include "app/text.h"

namespace kv {
namespace {

all_qso sample_qso() {
  all_qso q;
  q.date = "2016/05/18";
  q.time = "12:34";
  q.call = "JA1ABC";
  q.rst_sent = "599";
  q.sent_exch = "25";
  q.rst_rcvd = "599";
  q.rcvd_exch = "13";
  q.multi1 = "13";
  q.new_multi1 = true;
  q.multi2 = "X";
  // Multiplier 2 has a value but is not new, so the line must show a dash and not the X.
  q.new_multi2 = false;
  q.band = "7";
  q.mode = "CW";
  q.points = "1";
  q.operator_name = "abc";
  q.tx_no = "1";
  q.memo = "(7012)";
  return q;
}

TEST(ZlogAllLayout, HeaderLine) {
  EXPECT_EQ(zlog_all_header(), "zLog for Windows       by Korvanel 3.09");
}

TEST(ZlogAllLayout, StandardLineAndItsWindows) {
  std::string line = zlog_all_line(sample_qso());
  EXPECT_EQ(line,
            "2016/05/18 12:34 JA1ABC       599 25      599 13      13    -     7    CW   1  "
            "%%abc%%TX#1  (7012)");
  // What the readers see of the line the writer made.
  struct row {
    all_window w;
    const char* want;
  } rows[] = {
      {all_window::year, "2016"},
      {all_window::month, "05"},
      {all_window::day, "18"},
      {all_window::hour, "12"},
      {all_window::minute, "34"},
      {all_window::call, "JA1ABC       "},
      {all_window::sent, "599 25      "},
      {all_window::sent_rst, "599"},
      {all_window::sent_exch, "25"},
      {all_window::rcvd_rst, "599"},
      {all_window::rcvd_exch, "13"},
      {all_window::count_sent, "599 25    "},
      {all_window::count_rcvd_exch, "13"},
      {all_window::multi1, "13"},
      {all_window::multi2, "-"},
      {all_window::band, "7"},
      {all_window::mode, "CW "},
      {all_window::points, "1"},
      {all_window::after_points, "%%abc"},
      {all_window::power, "25"},
  };
  for (const auto& r : rows) {
    // The window's number is printed on failure, as it tells which row of the table went wrong.
    EXPECT_EQ(all_field(line, r.w), r.want) << static_cast<int>(r.w);
  }
}

TEST(ZlogAllLayout, LongFieldsAreCutShortOnesFilled) {
  all_qso q = sample_qso();
  q.call = "JA1ABC/1/QRPP";  // 13 characters fit
  q.sent_exch = "123456789";
  q.rcvd_exch = "ABCDEFGHIJ";
  q.multi1 = "1234567";
  q.band = "1200";
  q.mode = "Other";
  q.points = "123";
  q.operator_name.clear();
  q.tx_no.reset();
  q.memo.clear();
  std::string line = zlog_all_line(q);
  EXPECT_EQ(line,
            "2016/05/18 12:34 JA1ABC/1/QRPP599 12345678599 ABCDEFGH123456-     1200 Other123");
  EXPECT_EQ(len(line), 79u);
  // The Cabrillo writers' exchange windows see all that the columns hold, up to RST received
  // and the multiplier that follow without a blank.
  EXPECT_EQ(all_field(line, all_window::sent_exch), "12345678");
  EXPECT_EQ(all_field(line, all_window::rcvd_exch), "ABCDEFGH");
  // The readers' points window sees the first two digits of three.
  EXPECT_EQ(all_field(line, all_window::points), "12");
  q.call = "JA1ABC/1/QRPPX";
  EXPECT_EQ(mid(zlog_all_line(q), 18, 14), "JA1ABC/1/QRPP5");
}

TEST(ZlogAllLayout, DumpWithoutTransmitterField) {
  all_qso q = sample_qso();
  q.tx_no.reset();
  // Columns count from 1. An absent transmitter number leaves no blanks behind, so the memo
  // follows at once; an empty operator takes its %% marks with it.
  EXPECT_EQ(mid(zlog_all_line(q), 77), "1  %%abc%%(7012)");
  q.operator_name.clear();
  EXPECT_EQ(mid(zlog_all_line(q), 77), "1  (7012)");
}

TEST(ZlogAllLayout, IotaVariant) {
  all_qso q = sample_qso();
  q.sent_exch = "001AS007";
  q.rcvd_exch = "0012";
  q.new_multi1 = false;
  q.operator_name.clear();
  q.memo.clear();
  // Sent exchange as it is, short received exchange filled, " -" for multiplier 1.
  EXPECT_EQ(zlog_all_line(q, all_variant::iota),
            "2016/05/18 12:34 JA1ABC       599 001AS007599 0012     -    -     7    CW   1  "
            "TX#1  ");
  // One character instead of 8 moves all that follows 7 columns to the left, so the fixed windows
  // no longer fit such a line.
  q.sent_exch = "1";
  q.rcvd_exch = "002EU005";
  EXPECT_EQ(mid(zlog_all_line(q, all_variant::iota), 31),
            "599 1599 002EU005 -    -     7    CW   1  TX#1  ");
}

TEST(ZlogAllLayout, ShortLinesGiveWhatExists) {
  struct row {
    const char* line;
    all_window w;
    const char* want;
  } rows[] = {
      {"2016/05/18 12:34 JA1ABC", all_window::call, "JA1ABC"},
      {"2016/05/18 12:34 JA1ABC", all_window::sent, ""},
      {"2016/05/18", all_window::hour, ""},
      {"2016/0", all_window::month, "0"},
      {"2016/05/18 12:34 JA1ABC       599 25      599 13      13    -     14", all_window::band,
       "14"},
      {"2016/05/18 12:34 JA1ABC       599 25      599 13      13    -     14   CW",
       all_window::mode, "CW"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(all_field(r.line, r.w), r.want) << r.line;
    EXPECT_EQ(all_line_view(r.line).field(r.w), r.want) << r.line;
  }
}

TEST(ZlogAllLayout, LineViewGivesEveryWindowAsAllFieldDoes) {
  // ASCII lines by bytes, other lines by characters: full-width before, inside and after the
  // windows, half-width katakana, a line cut inside a window, and an empty line.
  all_qso wide_call = sample_qso();
  wide_call.call = "ＪＡ１";
  all_qso wide_memo = sample_qso();
  wide_memo.memo = "メモ (7012)";
  all_qso kana_exch = sample_qso();
  kana_exch.rcvd_exch = "ｱｲｳ";
  const std::string lines[] = {
      zlog_all_line(sample_qso()),
      zlog_all_line(wide_call),
      zlog_all_line(wide_memo),
      zlog_all_line(kana_exch),
      "２０１６/05/18 12:34 JA1ABC       599 25      599 13      13    -     7    CW   1",
      "2016/05/18 12:34 JA1ABC       599 25      599 1",
      "",
  };
  for (const std::string& line : lines) {
    const all_line_view view(line);
    for (const auto& w : ALL_WINDOWS) {
      EXPECT_EQ(view.field(w.window), all_field(line, w.window))
          << line << " window " << static_cast<int>(w.window);
    }
  }
}

TEST(ZlogAllLayout, WindowsCountCharactersNotBytes) {
  all_qso q = sample_qso();
  // Three characters in more than three bytes. They are filled with 10 blanks to 13, and band is
  // still found in its place; counting bytes would shift each window after the call.
  q.call = "ＪＡ１";
  q.memo = "メモ";
  std::string line = zlog_all_line(q);
  EXPECT_EQ(all_field(line, all_window::call), "ＪＡ１          ");
  EXPECT_EQ(all_field(line, all_window::band), "7");
}

// The check of an ASCII line by its columns finds what the check of a line of any characters
// finds: a line and its twin with kana after the memo get the same fault, or none, for dates,
// times, calls, bands and modes good, damaged, shifted by a blank or blank.
TEST(ZlogAllLayout, AsciiLineFaultIsTheFaultOfItsKanaTwin) {
  int lines = 0, faults = 0;
  for (const char* date : {"2016/08/13", "2016/13/13", "2016/08/32", " 016/08/13", "2016/08/1 ",
                           "2016-08-13", "x\",\"/08/13", ""})
    for (const char* time : {"12:03", "24:00", "12:60", " 2:03", "12:0 ", "12-03", ""})
      for (const char* call : {"DL1ABC", ""})
        for (const char* band : {"14", ""})
          for (const char* mode : {"CW", ""}) {
            all_qso q;
            q.date = date;
            q.time = time;
            q.call = call;
            q.rst_sent = q.rst_rcvd = "599";
            q.sent_exch = "001";
            q.rcvd_exch = "002";
            q.band = band;
            q.mode = mode;
            q.points = "1";
            q.tx_no = "0";
            const std::string line = zlog_all_line(q);
            ASSERT_TRUE(all_ascii(line));
            const std::string fault = all_line_fault(line);
            EXPECT_EQ(fault, all_line_fault(line + " ｱﾘｶﾞﾄｳ")) << line;
            ++lines;
            faults += fault.empty() ? 0 : 1;
          }
  EXPECT_EQ(lines, 8 * 7 * 2 * 2 * 2);
  EXPECT_EQ(faults, lines - 1);  // only the first line of each column is sound
}

}  // namespace
}  // namespace kv
