#include "writers/cabrillo/qso_line_formatters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "tests/writers/cabrillo/cabrillo_fixture.h"

namespace kv {
namespace {

class qso_line_formatters : public testing::cabrillo_fixture {
 protected:
  // Reports are stored padded to 4 characters and the call to 14, the widths at which they appear
  // in the finished line. The tests change only the fields they are about.
  void SetUp() override {
    cabrillo_fixture::SetUp();
    auto& q = state().qso;
    q.qso_freq = "14000";
    q.qso_mode = "CW";
    q.qso_date = "2016-11-26";
    q.qso_time = "0012";
    q.qso_rst_sent = "599 ";
    q.qso_call = pad_right("W1AW", 14);
    q.qso_rst_rcvd = "599 ";
    q.qso_tx_no = "0";
  }

  // Sets both exchanges and formats with whatever else the state holds at that moment, so
  // work_text, line_in and the flags must be set before the call.
  std::optional<std::string> line(qso_family family, const std::string& sent,
                                  const std::string& rcvd) {
    state().qso.qso_sent_exch = sent;
    state().qso.qso_rcvd_exch = rcvd;
    return format_qso_line(family);
  }
};

// Columns 1-48 are the same for every family.
const std::string HEAD = "QSO: 14000 CW 2016-11-26 0012 JA1ABC        599 ";

TEST_F(qso_line_formatters, ExchangesOfEachFamily) {
  struct row {
    qso_family family;
    const char* work_text;
    const char* sent;
    const char* rcvd;
    const char* tail;  // the line from column 49 on
  };
  const row rows[] = {
      {qso_family::ARRL_10, "all", "001", "MA", "     1 W1AW          599     MA"},
      {qso_family::ARRL_10, "all", "", "0123", "     0 W1AW          599    123"},
      // A value wider than its column is kept whole, and a blank still follows it.
      {qso_family::ARRL_10, "all", "1234567", "0", "1234567 W1AW          599      0"},
      {qso_family::ARRL_DX, "all", " 100 ", "MA", "100    W1AW          599 MA     "},
      // One layout whatever the extension's case.
      {qso_family::ARRL_DX, "ALL", " 100 ", "MA", "100    W1AW          599 MA     "},
      {qso_family::WAEDC, "zlo", "001", "0123456789", "001    W1AW          599 0123456789"},
      {qso_family::CQ_WW, "all", "25", "05", "25     W1AW          599 05     "},
      {qso_family::Else_, "ALL", "13", "12345678", "13     W1AW          599 12345678"},
      // A domestic contest's city and power code: seven characters, then the call.
      {qso_family::Else_, "all", "010103P", "120101M", "010103P W1AW          599 120101M"},
      // Blank and blank-framed exchanges, and characters wider than a byte.
      {qso_family::ARRL_DX, "all", "   ", "  ", "       W1AW          599        "},
      {qso_family::CQ_WW, "all", " 25  ", " 05", " 25    W1AW          599  05    "},
      {qso_family::WAEDC, "all", "  東京 ", "ｱｲｳｴｵｶｷ", "東京     W1AW          599 ｱｲｳｴｵｶｷ"},
  };
  for (const auto& r : rows) {
    state().work.work_text = r.work_text;
    auto got = line(r.family, r.sent, r.rcvd);
    ASSERT_TRUE(got) << r.sent;
    EXPECT_EQ(*got, HEAD + r.tail) << r.sent << " / " << r.rcvd;
    // Read back by the fields as written, whatever their width.
    EXPECT_EQ(qso_line_value(*got, qso_field::call), "W1AW") << *got;
    EXPECT_EQ(qso_line_value(*got, qso_field::rst_rcvd), "599") << *got;
  }
}

TEST_F(qso_line_formatters, CallStandsWhereTheColumnTableSaysInEveryLayout) {
  struct row {
    qso_family family;
    const char* work_text;
    qso_layout layout;
  };
  const row rows[] = {
      {qso_family::ARRL_10, "all", qso_layout::arrl_10},
      {qso_family::ARRL_DX, "all", qso_layout::wide},
      {qso_family::ARRL_DX, "zlo", qso_layout::wide},
      {qso_family::WAEDC, "ALL", qso_layout::wide},
      {qso_family::CQ_WW, "ALL", qso_layout::wide},
      {qso_family::Else_, "txt", qso_layout::wide},
  };
  state().category.tx_no_flag = 1;
  for (const auto& r : rows) {
    state().work.work_text = r.work_text;
    auto got = line(r.family, "5", "7");
    ASSERT_TRUE(got);
    const qso_span call = qso_column(qso_field::call, r.layout);
    EXPECT_EQ(mid(*got, call.start, call.width), pad_right("W1AW", 14)) << *got;
    EXPECT_EQ(mid(*got, qso_tx_column(r.layout), 1), "0") << *got;
    EXPECT_EQ(len(*got), static_cast<std::size_t>(qso_tx_column(r.layout))) << *got;
  }
}

TEST_F(qso_line_formatters, FourteenCharacterCallsStayApart) {
  auto& st = state();
  st.settings.my_call14 = "JA1ABC/JD1XYZ1";
  st.qso.qso_call = "JD1ABC/JA1XYZ9";
  auto got = line(qso_family::CQ_WW, "0010001", "05");
  ASSERT_TRUE(got);
  EXPECT_EQ(*got,
            "QSO: 14000 CW 2016-11-26 0012 JA1ABC/JD1XYZ1 599 0010001 JD1ABC/JA1XYZ9 599 05     ");
  // Read back as written: every field where the writer put it.
  EXPECT_EQ(qso_line_value(*got, qso_field::my_call), "JA1ABC/JD1XYZ1");
  EXPECT_EQ(qso_line_value(*got, qso_field::rst_sent), "599");
  EXPECT_EQ(qso_line_value(*got, qso_field::sent_exch), "0010001");
  EXPECT_EQ(qso_line_value(*got, qso_field::call), "JD1ABC/JA1XYZ9");
  EXPECT_EQ(qso_line_value(*got, qso_field::rst_rcvd), "599");
  EXPECT_EQ(qso_line_value(*got, qso_field::rcvd_exch), "05");
}

TEST_F(qso_line_formatters, ALineWithOtherCharactersReadsAsItsAsciiForm) {
  // The same pieces read by characters (a memo "ü" after the line) and by bytes (ASCII).
  const std::string ascii =
      "QSO: 14000 CW 2016-11-26 0012 JA1ABC/JD1XYZ1 599 0010001 JD1ABC/JA1XYZ9 599 05     ";
  const std::string other = ascii + "    \u00fc";
  const qso_field fields[] = {qso_field::freq,      qso_field::mode,    qso_field::date,
                              qso_field::time,      qso_field::my_call, qso_field::rst_sent,
                              qso_field::sent_exch, qso_field::call,    qso_field::rst_rcvd,
                              qso_field::rcvd_exch};
  for (auto f : fields) {
    EXPECT_EQ(qso_line_value(ascii, f), qso_line_value(other, f)) << static_cast<int>(f);
    EXPECT_FALSE(qso_line_value(ascii, f).empty()) << static_cast<int>(f);
  }
  // Lines cut short, ending inside or right after a field, wide values pushing the rest right,
  // and blank fields: read by bytes, and with each "X" made a "ü" by characters, alike.
  const std::string lines[] = {
      "QSO: 14000 CW 2016-11-26 0012 JA1XBC",
      "QSO: 14000 CW 2016-11-26 0012 JA1XBC        599",
      "QSO: 14000 CW 2016-11-26 0012 JA1XBC        599 ",
      "QSO: 14000 CW 2016-11-26 0012 JA1ABC        599 25     W1XW          599 05",
      "QSO: 14000 CW 2016-11-26 0012 JA1ABC        599 1234567X W1AW          599 05",
      "QSO: 14000 CW 2016-11-26 0012 JA1ABC        599        W1AW              0X     ",
      "QSO: 14000    2016-11-26      JA1ABC/JD1XYZ1/QRP 5999 1 W1AW/JA1ABCDEFGHIJ 599 1234567",
      "QSO: X",
  };
  for (const std::string& line : lines) {
    const std::string other = replace_all(line, "X", "\u00fc");
    for (auto layout : {qso_layout::wide, qso_layout::arrl_10}) {
      for (auto f : fields) {
        EXPECT_EQ(replace_all(qso_line_value(line, f, layout), "X", "\u00fc"),
                  qso_line_value(other, f, layout))
            << line << " field " << static_cast<int>(f);
      }
    }
  }
}

// CQ_WW and Else_ return no line when the received report is blank, so a caller has to test the
// result before using it.
TEST_F(qso_line_formatters, LinesWithoutReceivedReport) {
  state().qso.qso_rst_rcvd = "    ";
  EXPECT_FALSE(line(qso_family::CQ_WW, "25", "05"));
  EXPECT_FALSE(line(qso_family::Else_, "25", "05"));
  // The ARRL and WAEDC families print the line with its blank fields.
  auto arrl = line(qso_family::ARRL_DX, "100", "MA");
  ASSERT_TRUE(arrl);
  EXPECT_EQ(*arrl, HEAD + "100    W1AW              MA     ");
  EXPECT_TRUE(line(qso_family::ARRL_10, "1", "1"));
  EXPECT_TRUE(line(qso_family::WAEDC, "1", "1"));
}

TEST_F(qso_line_formatters, TransmitterNumberOfMultiTransmitterEntries) {
  auto& st = state();
  st.category.tx_no_flag = 1;
  st.work.work_text = "all";
  st.work.line_in = "2016/11/26 00:12 W1AW ... %%JA1XYZ%%TX#2  memo";
  EXPECT_EQ(*line(qso_family::Else_, "25", "05"), HEAD + "25     W1AW          599 05      2");
  // A line without "TX#" keeps the number of the line before.
  st.work.line_in = "2016/11/26 00:13 K1AR";
  EXPECT_EQ(*line(qso_family::Else_, "25", "05"), HEAD + "25     W1AW          599 05      2");
  // "TX#" and a blank: no number, the line ends with the blank.
  st.work.line_in = "2016/11/26 00:14 K1AR TX# ";
  EXPECT_EQ(*line(qso_family::Else_, "25", "05"), HEAD + "25     W1AW          599 05      ");
  // A logger's ".ALL" export and a binary log's ALL text carry numbers; a CCC log none.
  st.work.work_text = "ALL";
  st.work.line_in = "2016/11/26 00:15 K1AR TX#3  ";
  EXPECT_EQ(*line(qso_family::ARRL_DX, "100", "MA"), HEAD + "100    W1AW          599 MA      3");
  st.work.work_text = "ZLO";
  st.work.line_in = "2016/11/26 00:16 K1AR TX#1  ";
  EXPECT_EQ(*line(qso_family::Else_, "25", "05"), HEAD + "25     W1AW          599 05      1");
  // A line with characters wider than a byte before the number.
  st.work.work_text = "all";
  st.work.line_in = "2016/11/26 00:17 ＪＡ１ＡＢＣ %%ｵﾍﾟ%%TX#4  メモ";
  EXPECT_EQ(*line(qso_family::Else_, "25", "05"), HEAD + "25     W1AW          599 05      4");
  st.work.line_in = "2016/11/26 00:17 ＪＡ１ＡＢＣ TX#";
  EXPECT_EQ(*line(qso_family::Else_, "25", "05"), HEAD + "25     W1AW          599 05      ");
  st.work.work_text = "txt";
  EXPECT_EQ(*line(qso_family::Else_, "25", "05"), HEAD + "25     W1AW          599 05      0");
  EXPECT_EQ(st.qso.qso_tx_no, "0");
}

// With Check8 set, the bracketed memo takes the place of the transmitter number. From "[QTC3/10
// DL1ABC x 1234]" come the group without its "QTC", then the fourth word, then the second; the
// third is left out. The part before the slash is right-aligned in two columns, so the slashes of
// 3/10 and 12/10 line up.
TEST_F(qso_line_formatters, WaedcQtcFieldsWithCheck8) {
  auto& st = state();
  main_form().set_value("Check8", 1);
  st.category.tx_no_flag = 1;
  st.work.work_text = "all";
  st.work.line_in = "2016/11/26 00:12 W1AW  TX#1  [QTC3/10 DL1ABC x 1234]";
  EXPECT_EQ(*line(qso_family::WAEDC, "001", "023"),
            HEAD + "001    W1AW          599 023     3/10  1234  DL1ABC");
  st.work.line_in = "2016/11/26 00:13 W1AW  TX#1  [QTC12/10 OK1AB x 0815]";
  EXPECT_EQ(*line(qso_family::WAEDC, "002", "024"),
            HEAD + "002    W1AW          599 024    12/10  0815  OK1AB");
  // No memo: the line ends with the padded received exchange, no transmitter number.
  st.work.line_in = "2016/11/26 00:14 W1AW  TX#1  ";
  EXPECT_EQ(*line(qso_family::WAEDC, "003", "025"), HEAD + "003    W1AW          599 025    ");
  // A "[" without "]" is no memo; a short memo gives the words it has.
  st.work.line_in = "2016/11/26 00:15 W1AW  [QTC1/5 DL1ABC";
  EXPECT_EQ(*line(qso_family::WAEDC, "004", "026"), HEAD + "004    W1AW          599 026    ");
  st.work.line_in = "2016/11/26 00:16 W1AW  [QTC1/5]";
  EXPECT_EQ(*line(qso_family::WAEDC, "005", "027"),
            HEAD + "005    W1AW          599 027     1/5         ");
  // Without Check8 the memo is not read and the transmitter number ends the line.
  main_form().set_value("Check8", 0);
  st.work.line_in = "2016/11/26 00:17 W1AW  TX#1  [QTC3/10 DL1ABC x 1234]";
  EXPECT_EQ(*line(qso_family::WAEDC, "006", "028"), HEAD + "006    W1AW          599 028     1");
}

// The two lookups know different spellings and agree on a special family only for ARRL-10 and
// ARRL-DX. Ids are not matched by their beginning: "WAEDC-RTTY" is Else_ in both although
// "WAEDC-SSB" is not. An unknown or empty id also gives Else_.
TEST_F(qso_line_formatters, FormatterByContestId) {
  struct row {
    const char* id;
    qso_family all;
    qso_family ccc;
  };
  const row rows[] = {
      {"ARRL-10", qso_family::ARRL_10, qso_family::ARRL_10},
      {"ARRL-DX", qso_family::ARRL_DX, qso_family::ARRL_DX},
      {"ARRL International DX Contest", qso_family::Else_, qso_family::ARRL_DX},
      {"WAEDC", qso_family::WAEDC, qso_family::Else_},
      {"WAEDC-SSB", qso_family::WAEDC, qso_family::Else_},
      {"WAEDC-CW ", qso_family::WAEDC, qso_family::Else_},
      {"WAEDC-RTTY", qso_family::Else_, qso_family::Else_},
      {"CQ-WW", qso_family::CQ_WW, qso_family::Else_},
      // The summary-sheet writer's id "CQ-WW-" is no CQ_WW id.
      {"CQ-WW-", qso_family::Else_, qso_family::Else_},
      {"CQWW-DX", qso_family::Else_, qso_family::CQ_WW},
      {"CQ-WPX", qso_family::Else_, qso_family::Else_},
      {"", qso_family::Else_, qso_family::Else_},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(formatter_for_all(r.id), r.all) << r.id;
    EXPECT_EQ(formatter_for_ccc(r.id), r.ccc) << r.id;
  }
}

TEST_F(qso_line_formatters, IotaLine) {
  iota_qso q{"14000", "CW",     "2016-07-30", "1200", "JA1ABC", "599",
             "7",     "AS-007", "G3ABC",      "599",  "123",    "EU-005"};
  EXPECT_EQ(iota_qso_line(q),
            "QSO: 14000 CW 2016-07-30 1200 JA1ABC        599 0007 AS-007 G3ABC         599 "
            "0123 EU-005");
  q.freq = "7000";
  q.rcvd_ref = "------";
  q.sent_serial = "12345";
  // A serial of five digits is kept whole; the line grows.
  EXPECT_EQ(iota_qso_line(q),
            "QSO:  7000 CW 2016-07-30 1200 JA1ABC        599 12345 AS-007 G3ABC         599 "
            "0123 ------");
  EXPECT_EQ(iota_line_value(iota_qso_line(q), iota_field::call), "G3ABC");
  EXPECT_EQ(iota_line_value(iota_qso_line(q), iota_field::rcvd_ref), "------");
}

}  // namespace
}  // namespace kv
