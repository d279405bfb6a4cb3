#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "tests/dialogs/ccc_dialog_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// A CCC text log chosen through the open menu, run end to end through the driver.
class ccc_logs_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
  }

  // A nonzero result fails the test and prints both streams, but EXPECT_EQ does not stop it, so
  // the output is returned either way.
  std::string drive(const std::string& script) {
    std::ostringstream out, err;
    EXPECT_EQ(testing::run_drive_script(app_dir(), script, out, err), 0) << err.str() << out.str();
    return out.str();
  }

  std::string logs;
};

TEST_F(ccc_logs_drive, ChoosingACqwwTextLogCountsItAndTellsTheShortLine) {
  //                         month day time  band call           RST  zone mult country pts
  const std::string qso1 = " 2 20  0012  20   W1AW            599  05  05  K       3";
  const std::string qso2 = " 2 20  0015  40   DL1ABC           59  14  14  DL      3";
  std::string log = write_cp932(logs + "ja1abc.txt", {"CCC TXT file for CQWW contest from bin",
                                                      qso1, qso2, " 2 20  0016  40   JA1"});
  std::string out = drive("answer open " + quote_text(log) +
                          "\nclick main_form mnuOpen_txt\n"
                          "state tot_qso\nstate total_score\nstate cont_sel2\n"
                          "show main_form Text1\n");
  EXPECT_NE(out.find("tot_qso=\"2\""), std::string::npos) << out;
  // Zones 05 and 14 plus countries K and DL make four multipliers: (3 + 3) * 4 = 24.
  EXPECT_NE(out.find("total_score=\"24\""), std::string::npos) << out;
  EXPECT_NE(out.find("cont_sel2=\"CQWW DX Contest \""), std::string::npos) << out;
  EXPECT_NE(out.find(quote_text("[ " + log +
                                " ] の 4 行目（計 1 行）は欄が足りないため読み飛ばしました。")),
            std::string::npos)
      << out;
  EXPECT_EQ(lines_of(logs + "in_name.000"),
            (std::vector<std::string>{
                R"("02","20","0012","W1AW         ","14000","599","25","599","05","CW")",
                R"("02","20","0015","DL1ABC       "," 7000","59","25","59","14","PH")"}));
}

TEST_F(ccc_logs_drive, ABinaryLogWithOneBadRecordConvertsTheOthersAndSaysSo) {
  std::string bad = testing::bin_qso(testing::bin_kind::cqww, 33);
  bad[19] = 7;  // a band code outside 0 to 5
  const std::string good = testing::bin_qso(testing::bin_kind::cqww, 33);
  std::string bin = write_bytes(logs + "ja1abc.bin", good + bad + good);
  const std::string note = "[ " + bin +
                           " ] の次のレコードは変換していません。ログは完全ではありません。\r\n"
                           "2 番目のレコードのバンドの値 7 は CCC のバイナリ ログにない値です。";
  std::string out = drive("answer open " + quote_text(bin) +
                          "\nclick main_form mnuOpen_bin\nclick set_contest Option1 2\n"
                          "click set_contest cmdOK\nshow main_form Text1\nstate tot_qso\n"
                          "click make_ccc_zsm cmdOK\nclick main_form kaishi\n"
                          "show main_form Text1\nshow main_form lblShori\n");
  auto text1 = testing::output_lines_with(out, "main_form.Text1 ");
  ASSERT_EQ(text1.size(), 2u) << out;
  // After the contest dialog and after the run: the record left out, in red.
  const std::string quoted = quote_text(note);
  for (const auto& t : text1) {
    // The quoted note without its closing quote: more may follow it.
    EXPECT_EQ(
        t.rfind("main_form.Text1 caption=\"\" text=" + quoted.substr(0, quoted.size() - 1), 0), 0u)
        << t;
    EXPECT_NE(t.find(" color=12"), std::string::npos) << t;
  }
  EXPECT_NE(out.find("tot_qso=\"2\""), std::string::npos) << out;
  EXPECT_EQ(lines_of(logs + "ja1abc_cb2t.txt").size(), 3u);
  int qso_lines = 0;
  for (const auto& l : lines_of(logs + "JA1ABC.cbr")) qso_lines += l.starts_with("QSO:") ? 1 : 0;
  EXPECT_EQ(qso_lines, 2) << out;
}

// 70,000 CW QSOs on 14 MHz: more than the 16-bit tables (and 65,535) hold, on the band and in
// the mode. Counted in full, told once, and still one mode.
TEST_F(ccc_logs_drive, ALogBeyondTheCountTablesIsCountedInFull) {
  std::vector<std::string> lines = {"CCC TXT file for CQWW contest from bin"};
  for (int i = 0; i < 70000; ++i) {
    char line[80];
    // A new zone every 70th QSO, the one country on the first.
    std::snprintf(line, sizeof line, " 2 20  %02d%02d  20   W%dAW            599  05  %s  %s       1",
                  i / 60 % 24, i % 60, i % 10, i % 70 == 0 ? "05" : "  ", i == 0 ? "K" : " ");
    lines.emplace_back(line);
  }
  std::string log = write_cp932(logs + "ja1abc.txt", lines);
  std::string out = drive("answer open " + quote_text(log) +
                          "\nclick main_form mnuOpen_txt\nshow main_form Text1\n"
                          "set make_ccc_zsm txtKotei 25\nclick make_ccc_zsm cmdOK\n"
                          "click main_form kaishi\nstate tot_qso\nstate total_score\n");
  EXPECT_NE(out.find("tot_qso=\"70000\""), std::string::npos) << out;
  EXPECT_NE(out.find("total_score=\"70070000\""), std::string::npos) << out;
  const std::string told =
      "集計値が集計表の上限 32767 を超えました。表には 32767 を記録し、ｻﾏﾘｰ ﾌｧｲﾙには正しい値を書きます ："
      "\r\n    14 MHz の QSO 数 70000\r\n    14 MHz の得点 70000\r\n    CW の QSO 数 70000";
  EXPECT_NE(out.find("main_form.Text1 caption=\"\" text=" + quote_text(told) + " "),
            std::string::npos)
      << out.substr(0, 2000);

  int qso_lines = 0;
  std::vector<std::string> header;
  for (const auto& l : lines_of(logs + "JA1ABC.cbr")) {
    if (l.starts_with("QSO:")) {
      ++qso_lines;
    } else {
      header.push_back(l);
    }
  }
  EXPECT_EQ(qso_lines, 70000);
  // One mode counted: the CW table at its limit and the others at 0.
  for (const char* want : {"CONTEST: CQ-WW-CW", "CATEGORY-MODE: CW", "CLAIMED-SCORE: 70070000"}) {
    EXPECT_NE(std::find(header.begin(), header.end(), want), header.end()) << want;
  }
  bool row = false;
  for (const auto& l : lines_of(logs + "ja1abc_ct2c.zsm")) {
    row = row || (l.starts_with("14 ") && l.find(" 70000 ") != std::string::npos);
  }
  EXPECT_TRUE(row) << "the sheet's 14 MHz row holds 70000";
}

}  // namespace
}  // namespace kv
