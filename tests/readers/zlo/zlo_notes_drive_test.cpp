#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

// What Text1 tells of a binary log on each of its roads, whole: with the logger's summary sheet
// and without it through the contest dialog; a whole log, one with records left out, one whose
// exchange the ALL text cuts, one whose memo the count cannot use.
namespace kv {
namespace {

using testing::head_named;
using testing::qso_with;
using testing::zlo_bytes;

struct road_case {
  const char* name;
  bool summary;  // the logger's summary sheet lies beside the log
  bool damaged;  // 100 stray bytes after the last record
  bool cut;      // the second QSO received "12345678901"
  bool memo;     // the second QSO's memo "(7.025)", memo frequencies used
  // Text1 on choosing the log (after the dialog's OK, where it is shown) and after the start,
  // as the notes it holds in order: D the records left out, C the cut exchange, N what the
  // count told, W what the writer told, Z the report with the sheet's score, R the report
  // with the counted score. Red with any note, green with the report alone.
  const char* chosen;
  const char* started;
};

// A whole log's texts are those the program showed before any of these notes was told.
constexpr road_case ROADS[] = {
    {"sheet, whole log", true, false, false, false, "Z", ""},
    {"sheet, records left out", true, true, false, false, "DZ", "DZ"},
    // The count runs at the start here: what it tells, the writer tells then.
    {"sheet, cut exchange", true, false, true, false, "CZ", "CZ"},
    {"sheet, both", true, true, true, false, "DCZ", "DCZ"},
    {"sheet, every note", true, true, true, true, "DCZ", "DCW"},
    {"dialog, whole log", false, false, false, false, "R", ""},
    {"dialog, records left out", false, true, false, false, "DR", "D"},
    {"dialog, cut exchange", false, false, true, false, "CR", "C"},
    {"dialog, both", false, true, true, false, "DCR", "DC"},
    {"dialog, what the count told", false, false, false, true, "NR", "W"},
    {"dialog, every note", false, true, true, true, "DCNR", "DCW"},
};

class zlo_notes_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
  }
};

TEST_F(zlo_notes_drive, Text1TellsEachNoteOnceAboveOneReportOnEveryRoad) {
  for (const auto& r : ROADS) {
    SCOPED_TRACE(r.name);
    write_complete_settings({r.memo ? "get_freq_flag=1" : "get_freq_flag=0"});
    const std::string logs =
        folder(std::string("logs") + (r.summary ? "s" : "d") + (r.damaged ? "d" : "") +
               (r.cut ? "c" : "") + (r.memo ? "m" : ""));
    const auto first = qso_with([](auto& q) {
      q.band = 2;
      q.sent = "10H";
      q.rcvd = q.multi1 = "12";
    });
    const auto second = qso_with([&](auto& q) {
      q.when = testing::ole_date(2016, 5, 18, 12, 35);
      q.call = "JA3AAA";
      q.band = 2;
      q.sent = "10H";
      q.rcvd = r.cut ? "12345678901" : "13";
      q.multi1 = "13";
      if (r.memo) q.memo = "(7.025)";
    });
    std::string bytes = zlo_bytes(head_named("ALL JA Contest", "JA1ABC"), {first, second});
    if (r.damaged) bytes += std::string(100, '\x01');
    const std::string zlo = write_bytes(logs + "ja1abc.ZLO", bytes);
    if (r.summary) {
      write_cp932(logs + "ja1abc.zsm", {"ALL JA Contest", "Call sign: JA1ABC",
                                        "Category: Single-op 7 MHz CW", "Total score : 1200"});
    }
    std::ostringstream out, err;
    const int status = testing::run_drive_script(
        app_dir(),
        "answer open " + quote_text(zlo) + "\nclick main_form mnuOpen_zlo\n" +
            (r.summary ? "" : "click select_cont cmdOK\n") +
            "show main_form Text1\nclick main_form kaishi\nshow main_form Text1\n",
        out, err);
    ASSERT_EQ(status, 0) << err.str() << out.str();

    const std::string all_line = "2016/05/18 12:35 JA3AAA       599 10H     599 " +
                                 std::string(r.cut ? "12345678" : "13      ") +
                                 "13    -     7    CW   1  TX#0  (7.025)";
    const std::map<char, std::string> parts = {
        {'D', "zLog の ZLO ﾌｧｲﾙが途中で切れています ： " + zlo +
                  "\r\nﾚｺｰﾄﾞ 4 は 100 ﾊﾞｲﾄ しかありません（1 ﾚｺｰﾄﾞ は 256 ﾊﾞｲﾄ）。\r\n"
                  "これらのﾚｺｰﾄﾞは変換していません。ﾛｸﾞは完全ではありません。zLog "
                  "で保存し直したﾌｧｲﾙを確かめて下さい。"},
        {'C',
         "2016/05/18 12:35 JA3AAA の受信ｴｸｽﾁｪﾝｼﾞ \"12345678901\" は ALL ﾃｷｽﾄと Cabrillo "
         "ﾌｧｲﾙに \"12345678\" と書きました。\r\nALL ﾃｷｽﾄのｴｸｽﾁｪﾝｼﾞ欄は 8 文字です。"
         "必要なら Cabrillo ﾌｧｲﾙを直して下さい。"},
        {'N', "[ " + logs +
                  "ja1abc_z2a.all ] の 3 行目は memo の (...) が Band 欄のﾊﾞﾝﾄﾞの周波数 "
                  "(kHz) ではないため、Band 欄の周波数で集計しました。"},
        {'W',
         "次の行は Cabrillo ファイルに書けなかったか、欄が空白か、memo の周波数を使えません"
         "でした。\r\n3 行目 ： " +
             all_line +
             "\r\n    memo の \"(7.025)\" は 7 MHz ﾊﾞﾝﾄﾞの周波数 (kHz) ではありません。"
             "Band 欄の周波数 7000 を書きました。"},
        {'Z', "取得 ｺﾝﾃｽﾄ 名 ： ALL JA Contest\r\nTotal score   :  1200"},
        {'R', "取得 ｺﾝﾃｽﾄ 名 ： ALL JA Contest\r\nTotal score   :  4"},
    };
    auto shown = [&](const std::string& which) {
      std::string text;
      for (char p : which) text += (text.empty() ? "" : "\r\n") + parts.at(p);
      const bool red = which.find_first_not_of("ZR") != std::string::npos;
      const int color = which.empty() ? 0 : red ? 12 : 2;
      return "main_form.Text1 caption=\"\" text=" + quote_text(text) +
             " value=0 enabled=1 visible=1 color=" + std::to_string(color);
    };
    const auto text1 = testing::output_lines_with(out.str(), "main_form.Text1 ");
    ASSERT_EQ(text1.size(), 2u) << out.str();
    EXPECT_EQ(text1[0], shown(r.chosen));
    EXPECT_EQ(text1[1], shown(r.started));
  }
}

}  // namespace
}  // namespace kv
