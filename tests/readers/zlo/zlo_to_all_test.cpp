/*
 * Runs the three conversions of a zLog binary log into text and compares the files they write, the
 * form's controls and the shared state afterwards. A test builds log bytes with the fixture,
 * stores them as a file and enters the input and output paths in state(), from which the steps,
 * which take no arguments, get their work. Results come back by three ways: the ALL text and the
 * JARL sheet on disk, main_form() with its message box and buttons, and fields of state() such as
 * the output path, the damage note and the start flag. Since form and state outlive a step, tests
 * that run several steps in a loop set the paths anew before each one.
 */
#include "readers/zlo/zlo_to_all.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using testing::cp932_lines;
using testing::ole_date;
using testing::qso_with;
using testing::zlo_bytes;
using testing::zlo_qso_fields;

class zlo_to_all_test : public testing::app_fixture {
 protected:
  // The base class goes first, as the form and the folder used below come after its setup. The two
  // buttons start disabled so that a test finding one enabled knows the step did it; kaishi starts
  // enabled for the opposite reason.
  void SetUp() override {
    app_fixture::SetUp();
    auto& f = main_form();
    f.ctl("Text1").text.clear();
    f.ctl("kaishi").enabled = true;
    f.ctl("mnuZsm").enabled = false;
    f.ctl("all_Disp_z2a").enabled = false;
    logs = folder("logs");
  }

  // Names the log's outputs as choosing it does.
  void choose(const std::string& zlo) {
    // Touches state alone, no file. For "ja1zlo.ZLO" the outputs become "ja1zlo_z2a.all" and
    // "ja1zlo_jarl.txt" in the same folder. It has to run again before a further step when the
    // last one failed, because a failure empties z2a_file.
    auto& p = state().paths;
    p.in_file = zlo;
    p.z2a_file = replace_all(zlo, ".ZLO", "_z2a.all");
    p.jarl_file = replace_all(zlo, ".ZLO", "_jarl.txt");
  }

  // Stores the QSOs behind a default header and makes the file the chosen log. A test that wants
  // another header or raw bytes calls write_bytes and choose itself.
  std::string write_log(const std::string& name, const std::vector<zlo_qso_fields>& qsos) {
    std::string path = write_bytes(logs + name, zlo_bytes({}, qsos));
    choose(path);
    return path;
  }

  // Three QSOs: a new multiplier on 14 MHz CW; phone on 1200 MHz by operator "abc" on
  // transmitter 1, logged at 23:59:59.6; RTTY on 10 GHz with long exchanges, three-digit
  // points, a half-width operator name and a double-byte memo.
  std::vector<zlo_qso_fields> sample() {
    zlo_qso_fields a;
    zlo_qso_fields b;
    // Rounding to the nearest minute would carry this into 2016/05/19 00:00; the expected lines
    // show 23:59 of the 18th.
    b.when = ole_date(2016, 5, 18, 23, 59, 59.6);
    b.call = "JA9XYZ/1";
    b.rst_sent = b.rst_rcvd = 59;
    b.mode = 1;
    b.band = 12;
    b.sent = "25H";
    b.rcvd = "100P";
    b.multi1 = "100";
    // A multiplier that is not new is written as "-", whatever its text: "100" vanishes from the
    // ALL line, while "P" with its flag set is shown.
    b.new_multi1 = 0;
    b.multi2 = "P";
    b.new_multi2 = 1;
    b.points = 2;
    b.op = "abc";
    b.tx = 1;
    zlo_qso_fields c;
    c.when = ole_date(2016, 5, 19);
    c.call = "7J1AAA/JD1";
    c.mode = 4;
    c.band = 15;
    // Eleven characters against the 8 of the ALL column: it makes the cut note appear and shows
    // which outputs keep the exchange whole.
    c.sent = "ABCDEFGHIJK";
    c.rcvd = "AS-007";
    c.multi1 = "AS-007";
    // new_multi2 stays at its default 0, so this text must not reach the ALL line.
    c.multi2 = "JA";
    // Three digits fill the points column to its end, so the operator's "%%" follows with no blank
    // between.
    c.points = 120;
    c.op = "ｵﾍﾟ1";
    c.memo = "周波数 (14025)";
    c.tx = 2;
    return {a, b, c};
  }

  // Folder of the logs and their outputs, set in SetUp; file names are appended to it directly.
  std::string logs;
};

const char* const ALL_HEAD = "zLog for Windows       by Korvanel 3.09";
// The sample's third QSO sends 11 characters, named whole.
const char* const CUT_SENT_NOTE =
    "2016/05/19 00:00 7J1AAA/JD1 の送信ｴｸｽﾁｪﾝｼﾞ \"ABCDEFGHIJK\" は ALL ﾃｷｽﾄと Cabrillo ﾌｧｲﾙに "
    "\"ABCDEFGH\" と書きました。\r\nALL ﾃｷｽﾄのｴｸｽﾁｪﾝｼﾞ欄は 8 文字です。必要なら Cabrillo "
    "ﾌｧｲﾙを直して下さい。";

TEST_F(zlo_to_all_test, RunConversionWritesTheAllTextByteForByte) {
  std::string zlo = write_log("ja1zlo.ZLO", sample());
  state().input.zlo_contest = "CQWW DX Contest";
  // The trailing blank belongs to the value and must come back at the end of the report.
  state().counts.total_score_text = "1200 ";
  Make_zlo2all();
  EXPECT_EQ(state().paths.z2a_file, logs + "ja1zlo_z2a.all");
  // Whole files are compared as CP932 bytes, so encoding, line ends and trailing blanks count as
  // well as the words.
  EXPECT_EQ(bytes_of(logs + "ja1zlo_z2a.all"),
            cp932_lines({
                ALL_HEAD,
                "2016/05/18 12:34 JA1ABC       599 25M     599 13M     13    -     14   CW   1  "
                "TX#0  ",
                "2016/05/18 23:59 JA9XYZ/1     59  25H     59  100P    -     P     1200 SSB  2  "
                "%%abc%%TX#1  ",
                "2016/05/19 00:00 7J1AAA/JD1   599 ABCDEFGH599 AS-007  AS-007-     10G  RTY  120"
                "%%ｵﾍﾟ1%%TX#2  周波数 (14025)",
            }));
  // The sheet has its own wording: hyphens in the date, RTTY where the ALL text has RTY, and no
  // column for multiplier 2, so the second QSO shows "-" although its "P" is new.
  EXPECT_EQ(bytes_of(logs + "ja1zlo_jarl.txt"),
            cp932_lines({
                "<LOGSHEET TYPE=zLog>",
                "DATE (JST) TIME   BAND MODE  CALLSIGN      SENTNo      RCVDNo      Mlt    Pts   "
                "by Korvanel 3.09",
                "2016-05-18 12:34   14  CW    JA1ABC        599 25M     599 13M     13      1",
                "2016-05-18 23:59 1200  SSB   JA9XYZ/1      59  25H     59  100P    -       2",
                // The exchange whole, the rest of the line after it.
                "2016-05-19 00:00  10G  RTTY  7J1AAA/JD1    599 ABCDEFGHIJK 599 AS-007  AS-007  "
                "120",
            }));
  auto& f = main_form();
  EXPECT_TRUE(f.ctl("all_Disp_z2a").enabled);
  // The exchange the ALL text cuts is told in red above the report.
  EXPECT_EQ(f.ctl("Text1").color, 12);
  EXPECT_EQ(f.ctl("Text1").text,
            std::string(CUT_SENT_NOTE) +
                "\r\n取得 ｺﾝﾃｽﾄ 名 ： CQWW DX Contest\r\nTotal score   :  1200 ");
  // The last QSO's words, filled to 5.
  EXPECT_EQ(state().category.cat_band, "10G  ");
  EXPECT_EQ(state().qso.qso_mode, "RTY  ");
  EXPECT_TRUE(file_exists(zlo));
}

TEST_F(zlo_to_all_test, TheSheetIsHeadedByTheTimeTheLogWasKeptIn) {
  const char* const columns =
      " TIME   BAND MODE  CALLSIGN      SENTNo      RCVDNo      Mlt    Pts   by Korvanel 3.09";
  // Ten past midnight makes a time shift visible: nine hours back would give 2026-09-25 15:10.
  const zlo_qso_fields at_0010 = qso_with([](auto& q) { q.when = ole_date(2026, 9, 26, 0, 10); });
  const struct {
    std::int16_t zone;
    // A bias of 0, the fixture's default, is headed JST just like -540; of these values 32767
    // alone gives UTC.
    const char* date_head;
  } rows[] = {{32767, "DATE (UTC)"}, {-540, "DATE (JST)"}, {0, "DATE (JST)"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.zone);
    testing::zlo_head_fields head;
    head.time_zone = r.zone;
    choose(write_bytes(logs + "tz.ZLO", zlo_bytes(head, {at_0010})));
    Make_zlo2all();
    const auto sheet = lines_of(logs + "tz_jarl.txt");
    ASSERT_EQ(sheet.size(), 3u);
    // The same columns either way; the time is the logged one.
    EXPECT_EQ(sheet[1], std::string(r.date_head) + columns);
    EXPECT_EQ(sheet[2].substr(0, 17), "2026-09-26 00:10 ");
  }
}

TEST_F(zlo_to_all_test, DumpLeavesOutTheTransmitterAndWritesNoSheet) {
  write_log("ja1zlo.ZLO", sample());
  state().paths.jarl_file.clear();
  mnuMake_z2a_Click();
  auto lines = lines_of(logs + "ja1zlo_z2a.all");
  ASSERT_EQ(lines.size(), 4u);
  // The run ends this line with "TX#1" and two blanks after the operator; the dump stops at the
  // operator, and in the next line the memo follows it at once.
  EXPECT_EQ(lines[2],
            "2016/05/18 23:59 JA9XYZ/1     59  25H     59  100P    -     P     1200 SSB  2  "
            "%%abc%%");
  EXPECT_EQ(lines[3],
            "2016/05/19 00:00 7J1AAA/JD1   599 ABCDEFGH599 AS-007  AS-007-     10G  RTY  120"
            "%%ｵﾍﾟ1%%周波数 (14025)");
  // SetUp disabled both buttons, so the dump itself enabled the first and left the second alone.
  EXPECT_TRUE(main_form().ctl("mnuZsm").enabled);
  EXPECT_FALSE(main_form().ctl("all_Disp_z2a").enabled);
  // Equality, not a search: the dump shows the cut note without the contest and score report.
  EXPECT_EQ(main_form().ctl("Text1").text, CUT_SENT_NOTE);
}

TEST_F(zlo_to_all_test, IotaConversionWritesTheIotaVariant) {
  write_log("ja1zlo.ZLO", sample());
  // Copied before the step, so that the later check looks for the file choose named, whatever the
  // step does to the path in state.
  std::string sheet = state().paths.jarl_file;
  Make_zlo2all_iota();
  auto lines = lines_of(logs + "ja1zlo_z2a.all");
  ASSERT_EQ(lines.size(), 4u);
  // The sent exchange as it is, the received one filled only when shorter than 5, a
  // multiplier 1 that is not new " -".
  EXPECT_EQ(lines[1],
            "2016/05/18 12:34 JA1ABC       599 25M599 13M     13    -     14   CW   1  TX#0  ");
  // "100P" has 4 characters, fewer than 5, and is filled to 8; multiplier 1 then takes its 6
  // columns as " -" and four blanks. That makes five blanks before the hyphen. The sent "25H" gets
  // no filling, so "599" touches it.
  EXPECT_EQ(lines[2],
            "2016/05/18 23:59 JA9XYZ/1     59  25H59  100P     -    P     1200 SSB  2  "
            "%%abc%%TX#1  ");
  // "AS-007" has 6 characters and stays unfilled, and the sent exchange keeps all 11, so this
  // variant has no fixed columns after the sent RST and raises no cut here.
  EXPECT_EQ(lines[3],
            "2016/05/19 00:00 7J1AAA/JD1   599 ABCDEFGHIJK599 AS-007AS-007-     10G  RTY  120"
            "%%ｵﾍﾟ1%%TX#2  周波数 (14025)");
  EXPECT_FALSE(file_exists(sheet));
  EXPECT_TRUE(main_form().ctl("all_Disp_z2a").enabled);
}

TEST_F(zlo_to_all_test, HeaderOnlyLogGivesTheHeaderLines) {
  write_log("empty.ZLO", {});
  // A value set beforehand, so that the last check can tell "left alone" from "emptied".
  state().category.cat_band = "7";
  Make_zlo2all();
  EXPECT_EQ(bytes_of(logs + "empty_z2a.all"), cp932_lines({ALL_HEAD}));
  EXPECT_EQ(lines_of(logs + "empty_jarl.txt").size(), 2u);
  EXPECT_EQ(state().category.cat_band, "7");  // no QSO, no last band
}

TEST_F(zlo_to_all_test, JidxReportAddsThePowerLines) {
  // The inner braces are one QSO with default fields; a plain {} would be a log without QSOs.
  write_log("jidx.ZLO", {{}});
  // The stored header still says "CQWW DX Contest": the report takes the contest name from this
  // field, not from the file.
  state().input.zlo_contest = "JIDX Contest";
  state().counts.total_score_text = "10";
  Make_zlo2all();
  EXPECT_EQ(main_form().ctl("Text1").text,
            "取得 ｺﾝﾃｽﾄ 名 ： JIDX Contest\r\nTotal score   :  10\r\n"
            "                 High Power(出力100wを超える局),\r\n"
            "                 Low Power(出力100w以下の局)");
}

TEST_F(zlo_to_all_test, MemoKeepsItsStoredBytes) {
  // NEC-selected IBM extension characters come back as the IBM ones through UTF-8.
  std::string memo = "\xED\x40\x87\x40 \x82\xA0";
  zlo_qso_fields q;
  q.memo_bytes = memo;
  write_log("memo.ZLO", {q});
  Make_zlo2all();
  std::string bytes = bytes_of(logs + "memo_z2a.all");
  // The memo is the last field of the only QSO line, so the file must end in its bytes and CR LF,
  // the 2 added to its size.
  EXPECT_EQ(bytes.substr(bytes.size() - memo.size() - 2), memo + "\r\n");
}

TEST_F(zlo_to_all_test, MemoBytesThatAreNoCharacterAreWrittenAsQuestionMarks) {
  zlo_qso_fields q;
  q.memo_bytes = "\x82\xA0\xFF\xFF";  // あ, then two bytes CP932 has no character for
  write_log("memo.ZLO", {q});
  Make_zlo2all();
  std::string bytes = bytes_of(logs + "memo_z2a.all");
  // Six bytes: two for the character that is kept, one question mark for each of the two bad
  // bytes, then CR LF.
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "\x82\xA0??\r\n");
}

TEST_F(zlo_to_all_test, RunOutputIsNamedBeforeTheLastDotOfTheFileName) {
  // Dots stand in the folder name and inside the file name. Cutting at the first dot of the path
  // would lose the folder, and at the first of the name would give "test_z2a.all".
  std::string dotted = folder("logs.2016");
  std::string zlo = write_bytes(dotted + "test.v2.ZLO", zlo_bytes({}, {{}}));
  choose(zlo);
  Make_zlo2all();
  EXPECT_EQ(state().paths.z2a_file, dotted + "test.v2_z2a.all");
  EXPECT_TRUE(file_exists(dotted + "test.v2_z2a.all"));
}

TEST_F(zlo_to_all_test, LogWithoutAWholeHeaderWritesNothingAndSaysWhere) {
  // 100 of the header record's 256 bytes, so not even the header can be read.
  const std::string bytes = zlo_bytes({}, {{}}).substr(0, 100);
  std::string zlo = write_bytes(logs + "bad.ZLO", bytes);
  // Output of an earlier run under the very name this log would get; its bytes have to survive a
  // failed step.
  std::string older = write_cp932(logs + "bad_z2a.all", {"an earlier conversion"});
  std::string before = bytes_of(older);
  for (void (*step)() : {mnuMake_z2a_Click, Make_zlo2all, Make_zlo2all_iota}) {
    choose(zlo);
    auto& f = main_form();
    // The step before left kaishi disabled and start_ng at 1; without this reset the second and
    // third steps would pass on its results.
    f.ctl("kaishi").enabled = true;
    state().window.start_ng = 0;
    step();
    EXPECT_EQ(bytes_of(older), before);
    EXPECT_FALSE(file_exists(logs + "bad_jarl.txt"));
    EXPECT_EQ(state().paths.z2a_file, "");  // no later step reads the older one
    EXPECT_EQ(f.ctl("Text1").color, 12);
    // rfind with position 0 tests for a prefix: 0 means the text starts with the note, and what
    // follows is left open.
    EXPECT_EQ(f.ctl("Text1").text.rfind(
                  "zLog の ZLO ﾌｧｲﾙが途中で切れています ： " + zlo + "\r\nﾚｺｰﾄﾞ 1 は 100 ﾊﾞｲﾄ", 0),
              0u)
        << f.ctl("Text1").text;
    // A log that cannot be read blocks the start, by flag and by button; one with some bad
    // records, tested below, does not.
    EXPECT_EQ(state().window.start_ng, 1);
    EXPECT_FALSE(f.ctl("kaishi").enabled);
    EXPECT_FALSE(f.ctl("all_Disp_z2a").enabled);
    EXPECT_FALSE(f.ctl("mnuZsm").enabled);
  }
  EXPECT_EQ(bytes_of(zlo), bytes);  // the log itself is only read
}

TEST_F(zlo_to_all_test, DamagedLogConvertsItsWholeRecordsAndNamesTheOthers) {
  const char* const left_out =
      "\r\nこれらのﾚｺｰﾄﾞは変換していません。ﾛｸﾞは完全ではありません。zLog で保存し直したﾌｧｲﾙを"
      "確かめて下さい。";
  zlo_qso_fields good;
  // Differs from the default JA1ABC of the other record, so the call in the output proves which
  // one was kept.
  good.call = "K1AR";
  struct row {
    const char* what;
    // Both logs leave one good QSO. The cut one holds the header, the good record and 100 bytes of
    // a third; in the other, record 2 is bad and the good one follows it.
    std::string bytes;
    const char* head;  // before the path
    const char* told;  // after it
  } rows[] = {
      {"cut", zlo_bytes({}, {good, {}}).substr(0, 2 * 256 + 100),
       "zLog の ZLO ﾌｧｲﾙが途中で切れています ： ",
       "\r\nﾚｺｰﾄﾞ 3 は 100 ﾊﾞｲﾄ しかありません（1 ﾚｺｰﾄﾞ は 256 ﾊﾞｲﾄ）。"},
      {"bad band", zlo_bytes({}, {qso_with([](auto& q) { q.band = 99; }), good}),
       "zLog の ZLO ﾌｧｲﾙに読めないﾚｺｰﾄﾞがあります ： ",
       "\r\nﾚｺｰﾄﾞ 2（1 番目の交信）： ﾊﾞﾝﾄﾞ番号 99 は zLog のﾊﾞﾝﾄﾞ表にありません。"},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.what);
    std::string zlo = write_bytes(logs + "cut.ZLO", r.bytes);
    for (void (*step)() : {mnuMake_z2a_Click, Make_zlo2all}) {
      choose(zlo);
      // Removed before each step, so that the sheet counted after the loop comes from
      // Make_zlo2all, the last step, and not from an earlier row.
      remove_file(logs + "cut_jarl.txt");
      auto& f = main_form();
      // Text, button and flag are reset, or a red note left by the step before could satisfy the
      // checks.
      f.ctl("Text1").text.clear();
      f.ctl("kaishi").enabled = true;
      state().window.start_ng = 0;
      step();
      auto all = lines_of(logs + "cut_z2a.all");
      ASSERT_EQ(all.size(), 2u);
      // The call column, 13 wide from index 17: four letters and nine blanks.
      EXPECT_EQ(all[1].substr(17, 13), "K1AR         ");
      const std::string note = r.head + zlo + r.told + left_out;
      // The same wording is kept in state, apart from the message box.
      EXPECT_EQ(state().input.in_damage, note);
      // Named in red above whatever else the step says; never as a whole log.
      EXPECT_EQ(f.ctl("Text1").color, 12);
      EXPECT_EQ(f.ctl("Text1").text.rfind(note, 0), 0u) << f.ctl("Text1").text;
      EXPECT_EQ(state().window.start_ng, 0);
      EXPECT_TRUE(f.ctl("kaishi").enabled);
    }
    EXPECT_EQ(lines_of(logs + "cut_jarl.txt").size(), 3u);
    // Text1 now holds what Make_zlo2all wrote. The leading line break in the pattern shows that
    // the report stands below the note.
    EXPECT_NE(main_form().ctl("Text1").text.find("\r\n取得 ｺﾝﾃｽﾄ 名 ： "), std::string::npos);
    EXPECT_EQ(bytes_of(zlo), r.bytes);
  }
}

TEST_F(zlo_to_all_test, ControlBytesInTextFieldsBecomeBlanksAndANulEndsTheText) {
  // Each text field of a QSO record in turn holds the stored bytes; the ALL line and the JARL
  // line stay one line each and show the text as the column holds it.
  struct field {
    const char* name;
    // A plain function pointer will do, as the lambdas in the table capture nothing.
    void (*put)(zlo_qso_fields&, const std::string&);
    // 0 for the operator and the memo, which have no fixed column and are checked from index 79 on
    // instead.
    int all_start, all_width;    // columns of the ALL line (1-based)
    int jarl_start, jarl_width;  // 0: not on the JARL sheet
  } fields[] = {
      {"call", [](auto& q, const std::string& b) { q.call = b; }, 18, 13, 30, 13},
      {"sent", [](auto& q, const std::string& b) { q.sent = b; }, 35, 8, 48, 7},
      {"rcvd", [](auto& q, const std::string& b) { q.rcvd = b; }, 47, 8, 60, 7},
      {"multi1", [](auto& q, const std::string& b) { q.multi1 = b; }, 55, 6, 68, 7},
      {"multi2",
       [](auto& q, const std::string& b) {
         // Without the flag the column would hold "-" and the stored bytes would never show.
         q.multi2 = b;
         q.new_multi2 = 1;
       },
       61, 6, 0, 0},
      {"operator", [](auto& q, const std::string& b) { q.op = b; }, 0, 0, 0, 0},
      {"memo", [](auto& q, const std::string& b) { q.memo_bytes = b; }, 0, 0, 0, 0},
  };
  // Each control byte becomes one blank, so CR LF gives two. The cases with a NUL pass their
  // length, since a string built from the bare literal would end at the NUL and leave nothing to
  // test.
  struct stored {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {std::string("AB\r\nCD"), "AB  CD"}, {std::string("AB\rCD"), "AB CD"},
      {std::string("AB\nCD"), "AB CD"},    {std::string("AB\tC\x1b\x7f"), "AB C  "},
      {std::string("AB\0CD", 5), "AB"},    {std::string("\0CD", 3), ""},
  };
  // The text must not be longer than the width, or the unsigned subtraction wraps round. The
  // longest shown text has 6 characters, as many as the narrowest column.
  auto padded = [](const std::string& t, int width) {
    return t + std::string(static_cast<std::size_t>(width) - t.size(), ' ');
  };
  for (const auto& f : fields) {
    for (const auto& c : cases) {
      const std::string name = f.name;
      SCOPED_TRACE(name + " " + ::testing::PrintToString(c.bytes));
      // Fresh defaults for each case, so that one field alone carries the odd bytes.
      zlo_qso_fields q;
      f.put(q, c.bytes);
      write_log("ctl.ZLO", {q});
      Make_zlo2all();
      auto all = lines_of(logs + "ctl_z2a.all");
      auto sheet = lines_of(logs + "ctl_jarl.txt");
      // A CR or LF that got through would split the QSO into more lines and change these counts.
      ASSERT_EQ(all.size(), 2u);
      ASSERT_EQ(sheet.size(), 3u);
      const std::string& line = all[1];
      // After the points (77-79): the operator field, "TX#0" and two blanks, the memo.
      if (name == "operator") {
        // An operator text that ends up empty drops its "%%" pair too, leaving "TX#0" right after
        // the points.
        EXPECT_EQ(line.substr(79), (c.shown.empty() ? "" : "%%" + c.shown + "%%") + "TX#0  ");
      } else if (name == "memo") {
        EXPECT_EQ(line.substr(79), "TX#0  " + c.shown);
      } else {
        // The table counts columns from 1, substr from 0. "AB" cut at a NUL in the sent exchange
        // is thus looked for at index 34, with six blanks after it.
        EXPECT_EQ(line.substr(f.all_start - 1, f.all_width), padded(c.shown, f.all_width)) << line;
      }
      if (f.jarl_width > 0) {
        EXPECT_EQ(sheet[2].substr(f.jarl_start - 1, f.jarl_width), padded(c.shown, f.jarl_width))
            << sheet[2];
      }
    }
  }
}

TEST_F(zlo_to_all_test, UnwritableOutputIsReported) {
  std::string zlo = write_log("ja1zlo.ZLO", sample());
  // Set after write_log, which would otherwise overwrite it through choose. The folder does not
  // exist, so the sheet cannot be opened.
  state().paths.jarl_file = logs + "no_such_folder/ja1zlo_jarl.txt";
  Make_zlo2all();
  const auto& t = main_form().ctl("Text1");
  EXPECT_EQ(t.color, 12);
  EXPECT_EQ(
      t.text.rfind("ﾌｧｲﾙに書き込めません ： " + logs + "no_such_folder/ja1zlo_jarl.txt\r\n", 0),
      0u);
  // The sheet goes first: no ALL text is left for the run when it fails.
  EXPECT_FALSE(file_exists(logs + "ja1zlo_z2a.all"));
  // Emptied as after an unreadable log, so the state names no ALL text that was not written.
  EXPECT_EQ(state().paths.z2a_file, "");
}

}  // namespace
}  // namespace kv
