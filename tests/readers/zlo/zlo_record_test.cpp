#include "readers/zlo/zlo_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using testing::ole_date;
using testing::qso_with;
using testing::zlo_bytes;
using testing::zlo_head_fields;
using testing::zlo_qso_fields;
using testing::zlo_qso_record;

class zlo_record_test : public testing::app_fixture {
 protected:
  // The file name is the same on each call, so a test reads one log before it writes the next.
  std::string write_log(const std::string& bytes) {
    return write_bytes(folder("log") + "t.ZLO", bytes);
  }
};

TEST_F(zlo_record_test, EveryQsoFieldIsReadAtItsOffset) {
  // 16939 days from 1970-01-01 plus the 25569 before it make 42508. The test stops here on a
  // mismatch, as the date checks below would otherwise blame the decoder.
  ASSERT_EQ(ole_date(2016, 5, 18), 42508.0);  // the fixture's dates are OLE dates
  zlo_qso_fields f;
  f.when = ole_date(2016, 5, 18, 21, 7, 30);
  f.call = "JA1ABC/1";
  f.sent = "25M";
  f.rcvd = "100P";
  f.rst_sent = 579;
  f.rst_rcvd = 339;
  f.mode = 4;
  f.band = 15;
  // The two multipliers, like the two RSTs and the two new-multiplier flags, get different values,
  // so that reading one in place of the other fails.
  f.multi1 = "AS-007";
  f.multi2 = "JA";
  f.new_multi1 = 0;
  f.new_multi2 = 1;
  // Above 127, so a points byte read as signed would come out negative.
  f.points = 200;
  f.op = "ｵﾍﾟ1";
  f.memo = "周波数 (14025)";
  f.tx = 7;
  zlo_qso q = decode_zlo_qso(zlo_qso_record(f));
  EXPECT_EQ(zlo_date_text(q.date_time, '/'), "2016/05/18");
  EXPECT_EQ(zlo_time_text(q.date_time), "21:07");
  EXPECT_EQ(q.call, "JA1ABC/1");
  EXPECT_EQ(q.sent_exch, "25M");
  EXPECT_EQ(q.rcvd_exch, "100P");
  EXPECT_EQ(q.rst_sent, 579);
  EXPECT_EQ(q.rst_rcvd, 339);
  EXPECT_EQ(q.mode, 4);
  EXPECT_EQ(q.band, 15);
  EXPECT_EQ(q.multi1, "AS-007");
  EXPECT_EQ(q.multi2, "JA");
  EXPECT_EQ(q.new_multi1, 0);
  EXPECT_EQ(q.new_multi2, 1);
  EXPECT_EQ(q.points, 200);
  EXPECT_EQ(q.operator_name, "ｵﾍﾟ1");
  // The memo stays in its stored CP932 bytes, while the other texts are compared as UTF-8.
  EXPECT_EQ(q.memo_cp932, utf8_to_cp932("周波数 (14025)"));
  EXPECT_EQ(q.tx_no, 7);
  EXPECT_EQ(zlo_qso_fault(q), std::nullopt);
}

TEST_F(zlo_record_test, TextFieldsKeepTheirLengthByteAndBlock) {
  zlo_qso_fields f;
  // A length byte beyond the 12-byte block reads the whole block and no more.
  f.call = "JA1ABCDEFGHI";
  f.call_length = 200;
  zlo_qso q = decode_zlo_qso(zlo_qso_record(f));
  EXPECT_EQ(q.call, "JA1ABCDEFGHI");

  // An exchange is read whole, as far as its 30-byte block holds it, both ways.
  const std::string thirty = "123456789012345678901234567890";
  const struct {
    std::string stored;
    std::optional<std::uint8_t> length;  // the length byte, when it is not the text's own
    std::string read;
  } exchanges[] = {
      {"123456789", {}, "123456789"},
      {"1234567890", {}, "1234567890"},
      {"12345678901", {}, "12345678901"},
      {thirty, {}, thirty},
      {thirty, 200, thirty},
      {thirty, 10, "1234567890"},
      // A double-byte character the block's end cuts is left out.
      {thirty.substr(0, 29) + "県", {}, thirty.substr(0, 29)},
      {"12345678県", {}, "12345678県"},
  };
  for (const auto& e : exchanges) {
    SCOPED_TRACE(e.stored);
    f = {};
    f.sent = f.rcvd = e.stored;
    std::string rec = zlo_qso_record(f);
    if (e.length) rec[21] = rec[52] = static_cast<char>(*e.length);
    q = decode_zlo_qso(rec);
    EXPECT_EQ(q.sent_exch, e.read);
    EXPECT_EQ(q.rcvd_exch, e.read);
  }

  // A length byte that cuts a double-byte character: the character is left out.
  f = {};
  f.call = "JA1ｱ局";
  f.call_length = 5;
  EXPECT_EQ(decode_zlo_qso(zlo_qso_record(f)).call, "JA1ｱ");
}

TEST_F(zlo_record_test, DatesAndTimes) {
  // Seconds are dropped, not rounded: 12:34:59.6 stays 12:34. Yet 1e-9 of a day, about 0.09 ms,
  // below the minute must not fall back to 12:33, so the conversion needs a small tolerance. Day
  // 60 is 1900/02/28, which makes day 61 the first of March.
  struct row {
    double when;
    const char* date;
    const char* time;
  } rows[] = {
      {ole_date(2016, 5, 18, 12, 34), "2016/05/18", "12:34"},
      {ole_date(2016, 5, 18, 12, 34, 59.6), "2016/05/18", "12:34"},   // the minute it was logged
      {ole_date(2016, 5, 18, 12, 34) - 1e-9, "2016/05/18", "12:34"},  // stored a hair early
      {ole_date(2016, 2, 29, 23, 59, 59), "2016/02/29", "23:59"},
      {ole_date(2017, 1, 1), "2017/01/01", "00:00"},
      {61.0, "1900/03/01", "00:00"},  // 1900 was no leap year
      {0.0, "1899/12/30", "00:00"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(zlo_date_text(r.when, '/'), r.date) << r.when;
    EXPECT_EQ(zlo_time_text(r.when), r.time) << r.when;
  }
  EXPECT_EQ(zlo_date_text(ole_date(2016, 5, 18), '-'), "2016-05-18");
}

TEST_F(zlo_record_test, LittleEndianIntegers) {
  std::string rec(256, '\0');
  rec[84] = '\x57';  // 599 = 0x0257
  rec[85] = '\x02';
  rec[86] = '\xFF';
  rec[87] = '\xFF';
  // The low byte comes first: 0x57 + 2 x 256 = 87 + 512 = 599. Two FF bytes must give -1, which
  // shows the value is signed.
  EXPECT_EQ(zlo_i16(rec, 84), 599);
  EXPECT_EQ(zlo_i16(rec, 86), -1);
}

TEST_F(zlo_record_test, ReadsAWholeLog) {
  zlo_head_fields h;
  // The blanks around the call must survive the reading; trimming is not the reader's work.
  h.call = " JA1ZLO ";
  h.contest = "CQWW DX Contest";
  zlo_qso_fields a, b;
  b.call = "JA2XYZ";
  auto read = read_zlo_log(write_log(zlo_bytes(h, {a, b})));
  ASSERT_TRUE(read.log) << read.fault;
  EXPECT_EQ(read.log->head.own_call, " JA1ZLO ");
  EXPECT_EQ(read.log->head.contest, "CQWW DX Contest");
  EXPECT_EQ(read.log->head.contest_length, 15);
  ASSERT_EQ(read.log->qsos.size(), 2u);
  EXPECT_EQ(read.log->qsos[1].call, "JA2XYZ");

  // A header without QSOs is a valid, empty log, unlike the file of 0 bytes in the truncation
  // test.
  auto header_only = read_zlo_log(write_log(zlo_bytes(h, {})));
  ASSERT_TRUE(header_only.log);
  EXPECT_TRUE(header_only.log->qsos.empty());
}

// The log keeps its QSOs' texts side by side in one pool: a QSO read back from it has its own
// texts whole, the empty ones and the longest a record can store among them.
TEST_F(zlo_record_test, KeptQsosGiveBackEachRecordAsDecoded) {
  std::vector<zlo_qso_fields> qsos(4);
  qsos[0].multi1 = std::string(30, 'A');
  qsos[0].memo = "周波数 (14025)";
  qsos[1] = qso_with([](auto& q) {
    q.call = q.sent = q.rcvd = q.multi1 = "";
    q.points = 0;
  });
  qsos[2] = qso_with([](auto& q) {
    q.call = "ｱｲｳｴｵｶｷｸｹｺｻｼ";  // 12 half-width kana: 36 bytes in UTF-8
    q.multi1 = q.multi2 = "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎ";
    q.op = "ｵﾍﾟﾚｰﾀｰ";
    q.memo = std::string(67, 'm');
    q.tx = 9;
  });
  qsos[3].call = "JA9LAST";
  auto read = read_zlo_log(write_log(zlo_bytes({}, qsos)));
  ASSERT_TRUE(read.log) << read.fault;
  const auto& kept = read.log->qsos;
  ASSERT_EQ(kept.size(), qsos.size());
  std::size_t i = 0;
  for (const zlo_qso_view v : kept) {
    zlo_qso q = decode_zlo_qso(zlo_qso_record(qsos[i]));
    EXPECT_EQ(v.date_time, q.date_time) << i;
    EXPECT_EQ(v.call, q.call) << i;
    EXPECT_EQ(v.sent_exch, q.sent_exch) << i;
    EXPECT_EQ(v.rcvd_exch, q.rcvd_exch) << i;
    EXPECT_EQ(v.multi1, q.multi1) << i;
    EXPECT_EQ(v.multi2, q.multi2) << i;
    EXPECT_EQ(v.operator_name, q.operator_name) << i;
    EXPECT_EQ(v.memo_cp932, q.memo_cp932) << i;
    EXPECT_EQ(v.rst_sent, q.rst_sent) << i;
    EXPECT_EQ(v.rst_rcvd, q.rst_rcvd) << i;
    EXPECT_EQ(v.mode, q.mode) << i;
    EXPECT_EQ(v.band, q.band) << i;
    EXPECT_EQ(v.new_multi1, q.new_multi1) << i;
    EXPECT_EQ(v.new_multi2, q.new_multi2) << i;
    EXPECT_EQ(v.points, q.points) << i;
    EXPECT_EQ(v.tx_no, q.tx_no) << i;
    ++i;
  }
  EXPECT_EQ(i, qsos.size());
  EXPECT_EQ(kept[2].call.size(), 36u);
  EXPECT_EQ(kept[2].multi1.size(), 90u);
  EXPECT_EQ(kept.back().call, "JA9LAST");
}

// The passes of one choice read the log again and again; a log saved anew in between, even in
// place with the same size, is read anew.
TEST_F(zlo_record_test, ALogChangedBetweenReadsIsReadAnew) {
  zlo_qso_fields a;
  a.call = "JA2XYZ";
  std::string path = write_log(zlo_bytes({}, {a}));
  auto first = read_zlo_log(path);
  ASSERT_TRUE(first.log);
  EXPECT_EQ(read_zlo_log(path).log->qsos[0].call, "JA2XYZ");
  a.call = "JA3XYZ";
  write_log(zlo_bytes({}, {a}));
  auto again = read_zlo_log(path);
  ASSERT_TRUE(again.log);
  EXPECT_EQ(again.log->qsos[0].call, "JA3XYZ");
  EXPECT_EQ(first.log->qsos[0].call, "JA2XYZ");  // what a pass holds stays as it was read
}

const char* const LEFT_OUT =
    "これらのﾚｺｰﾄﾞは変換していません。ﾛｸﾞは完全ではありません。zLog で保存し直したﾌｧｲﾙを確かめて"
    "下さい。";

// A long log is read in blocks of records: nothing is lost or doubled where one block ends,
// and a bad record and a cut end are named by their numbers in the whole file.
TEST_F(zlo_record_test, ALongLogReadsWholeAcrossItsBlocks) {
  std::vector<zlo_qso_fields> qsos(600);
  for (std::size_t i = 0; i < qsos.size(); ++i) qsos[i].call = "JA" + std::to_string(i);
  qsos[255].band = 16;  // record 257, the first of the second block
  std::string path = write_log(zlo_bytes({}, qsos) + std::string(100, '\0'));
  auto read = read_zlo_log(path);
  ASSERT_TRUE(read.log) << read.fault;
  const auto& kept = read.log->qsos;
  ASSERT_EQ(kept.size(), 599u);
  for (std::size_t i = 0, k = 0; i < qsos.size(); ++i) {
    if (i == 255) continue;
    EXPECT_EQ(kept[k++].call, qsos[i].call) << i;
  }
  EXPECT_EQ(read.damage,
            "zLog の ZLO ﾌｧｲﾙに読めないﾚｺｰﾄﾞがあります ： " + path +
                "\r\nﾚｺｰﾄﾞ 257（256 番目の交信）： ﾊﾞﾝﾄﾞ番号 16 は zLog のﾊﾞﾝﾄﾞ表にありません。" +
                "\r\nﾚｺｰﾄﾞ 602 は 100 ﾊﾞｲﾄ しかありません（1 ﾚｺｰﾄﾞ は 256 ﾊﾞｲﾄ）。\r\n" + LEFT_OUT);
}

TEST_F(zlo_record_test, WithoutAWholeHeaderNothingIsRead) {
  std::string full = zlo_bytes({}, {{}});
  for (std::size_t keep : {0, 100}) {
    std::string path = write_log(full.substr(0, keep));
    auto read = read_zlo_log(path);
    EXPECT_FALSE(read.log);
    EXPECT_EQ(read.fault,
              "zLog の ZLO ﾌｧｲﾙが途中で切れています ： " + path + "\r\nﾚｺｰﾄﾞ 1 は " +
                  std::to_string(keep) + " ﾊﾞｲﾄ しかありません（1 ﾚｺｰﾄﾞ は 256 ﾊﾞｲﾄ）。" +
                  "\r\n何も書き出していません。zLog で保存し直したﾌｧｲﾙを開いて下さい。");
  }
}

TEST_F(zlo_record_test, ACutLastRecordIsLeftOutAndNamed) {
  zlo_qso_fields a, b, c;
  b.call = "JA2XYZ";
  std::string path = write_log(zlo_bytes({}, {a, b, c}).substr(0, 3 * 256 + 10));
  auto read = read_zlo_log(path);
  ASSERT_TRUE(read.log) << read.fault;
  ASSERT_EQ(read.log->qsos.size(), 2u);
  EXPECT_EQ(read.log->qsos[1].call, "JA2XYZ");
  EXPECT_EQ(read.damage, "zLog の ZLO ﾌｧｲﾙが途中で切れています ： " + path +
                             "\r\nﾚｺｰﾄﾞ 4 は 10 ﾊﾞｲﾄ しかありません（1 ﾚｺｰﾄﾞ は 256 ﾊﾞｲﾄ）。\r\n" +
                             LEFT_OUT);
}

TEST_F(zlo_record_test, AnUnreadableRecordIsLeftOutAndNamedWithWhatIsWrong) {
  struct row {
    const char* what;
    zlo_qso_fields bad;
  } rows[] = {
      {"ﾓｰﾄﾞ番号 6 は zLog のﾓｰﾄﾞ表にありません。", qso_with([](auto& q) { q.mode = 6; })},
      {"ﾊﾞﾝﾄﾞ番号 16 は zLog のﾊﾞﾝﾄﾞ表にありません。", qso_with([](auto& q) { q.band = 16; })},
      {"交信日時が正しくありません。", qso_with([](auto& q) { q.when = -1.5; })},
      {"交信日時が正しくありません。",
       qso_with([](auto& q) { q.when = std::numeric_limits<double>::quiet_NaN(); })},
      {"交信日時が正しくありません。", qso_with([](auto& q) { q.when = 1e300; })},
      {"RST (送) が負の値 -1 です。", qso_with([](auto& q) { q.rst_sent = -1; })},
      {"RST (受) が負の値 -32768 です。", qso_with([](auto& q) { q.rst_rcvd = -32768; })},
  };
  for (const auto& r : rows) {
    // The third QSO is record 4; the three others are read.
    std::string path = write_log(zlo_bytes({}, {{}, {}, r.bad, {}}));
    auto read = read_zlo_log(path);
    ASSERT_TRUE(read.log) << r.what;
    EXPECT_EQ(read.log->qsos.size(), 3u) << r.what;
    EXPECT_EQ(read.damage, "zLog の ZLO ﾌｧｲﾙに読めないﾚｺｰﾄﾞがあります ： " + path + "\r\n" +
                               "ﾚｺｰﾄﾞ 4（3 番目の交信）： " + r.what + "\r\n" + LEFT_OUT);
  }

  // Bad records and a cut last one; of many, the first ten are named.
  std::vector<zlo_qso_fields> qsos(12, qso_with([](auto& q) { q.band = 16; }));
  qsos.push_back({});
  std::string path = write_log(zlo_bytes({}, qsos) + std::string(20, '\0'));
  auto read = read_zlo_log(path);
  ASSERT_TRUE(read.log);
  EXPECT_EQ(read.log->qsos.size(), 1u);
  std::string want = "zLog の ZLO ﾌｧｲﾙに読めないﾚｺｰﾄﾞがあります ： " + path;
  for (int r = 2; r <= 11; ++r) {
    want += "\r\nﾚｺｰﾄﾞ " + std::to_string(r) + "（" + std::to_string(r - 1) +
            " 番目の交信）： ﾊﾞﾝﾄﾞ番号 16 は zLog のﾊﾞﾝﾄﾞ表にありません。";
  }
  EXPECT_EQ(read.damage, want + "\r\nほか 3 ﾚｺｰﾄﾞ\r\n" + LEFT_OUT);

  auto whole = read_zlo_log(write_log(zlo_bytes({}, {{}})));
  EXPECT_EQ(whole.damage, "");
}

TEST_F(zlo_record_test, UnreadableLog) {
  std::string path = folder("log") + "missing.ZLO";
  // The folder exists but the file was never written. This fault is a single line and names no
  // record, unlike the other two.
  EXPECT_EQ(read_zlo_log(path).fault, "ﾌｧｲﾙを読み込めません ： " + path);
}

}  // namespace
}  // namespace kv
