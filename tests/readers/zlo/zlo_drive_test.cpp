/*
 * Runs whole scripts against the application: a binary log is chosen through the open dialog and,
 * in all but the first test, the start button is then clicked. The outcome is judged from the
 * driver's printed output and from the files left beside the log. SetUp puts reference files,
 * settings and a summary sheet in place before a script runs; each log and its sheet share a
 * folder and a base name. Between them the tests follow cut logs, names with several dots and the
 * second copy of a Cabrillo file.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

using testing::head_named;
using testing::qso_with;
using testing::zlo_bytes;

// Choosing a zLog binary log with the logger's summary beside it, end to end through the driver.
class zlo_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
    // Shares its base name with ja1zlo.ZLO, so choosing that log finds it. The score in the report
    // comes from the last line: "1200 ", the text before "=", blank included.
    write_cp932(logs + "ja1zlo.zsm",
                {"CQ World Wide DX Contest", "Call sign: JA1ZLO", "Category: Single-op 7 MHz CW",
                 "Total score : 1200 = 40 x 30"});
  }

  // The answer for the open dialog is given before the click that asks for it; the show and state
  // lines then print what choosing alone has done, as start is not clicked here.
  std::string drive(const std::string& zlo) {
    std::ostringstream out, err;
    int status = testing::run_drive_script(
        app_dir(),
        "answer open " + quote_text(zlo) +
            "\nclick main_form mnuOpen_zlo\nshow main_form Text1\nshow main_form kaishi\n"
            "state cont_name\nstate my_call\nstate mode_idx\nstate band_idx\n",
        out, err);
    EXPECT_EQ(status, 0) << err.str() << out.str();
    return out.str();
  }

  std::string logs;
};

TEST_F(zlo_drive, ChoosingALogDumpsItAndNamesTheContest) {
  std::string zlo =
      write_bytes(logs + "ja1zlo.ZLO", zlo_bytes(head_named("CQWW DX Contest", "JA1ZLO"),
                                                 {qso_with([](auto& q) { q.band = 2; }), {}}));
  std::string out = drive(zlo);
  EXPECT_NE(out.find("main_form.Text1 caption=\"\" text=" +
                     quote_text("取得 ｺﾝﾃｽﾄ 名 ： CQWW DX Contest\r\nTotal score   :  1200 ") +
                     " value=0 enabled=1 visible=1 color=2"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("cont_name=\"CQ-WW\""), std::string::npos) << out;
  EXPECT_NE(out.find("my_call=\"JA1ZLO\""), std::string::npos) << out;
  EXPECT_NE(out.find("mode_idx=\"2\""), std::string::npos) << out;  // CW only
  EXPECT_NE(out.find("band_idx=\"0\""), std::string::npos) << out;  // 7 and 14 MHz
  // The dump made on choosing the log carries no transmitter field.
  auto lines = lines_of(logs + "ja1zlo_z2a.all");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1],
            "2016/05/18 12:34 JA1ABC       599 25M     599 13M     13    -     7    CW   1  ");
}

TEST_F(zlo_drive, ACutLogConvertsItsWholeRecordsAndNeverReadsAsComplete) {
  std::string whole =
      zlo_bytes(head_named("CQWW DX Contest"), {qso_with([](auto& q) { q.call = "K1AR"; }), {}});
  // Header and two QSOs make 768 bytes; less 56 that is 712, or two whole records and 200 bytes of
  // the third. The QSO with K1AR is whole, the default one is cut.
  const std::string cut = whole.substr(0, whole.size() - 56);
  std::string zlo = write_bytes(logs + "ja1zlo.ZLO", cut);
  const std::string note =
      "zLog の ZLO ﾌｧｲﾙが途中で切れています ： " + zlo +
      "\r\nﾚｺｰﾄﾞ 3 は 200 ﾊﾞｲﾄ しかありません（1 ﾚｺｰﾄﾞ は 256 ﾊﾞｲﾄ）。\r\n"
      "これらのﾚｺｰﾄﾞは変換していません。ﾛｸﾞは完全ではありません。zLog で保存し直したﾌｧｲﾙを"
      "確かめて下さい。";
  std::ostringstream out, err;
  int status = testing::run_drive_script(
      app_dir(),
      "answer open " + quote_text(zlo) +
          "\nclick main_form mnuOpen_zlo\nshow main_form Text1\nshow main_form kaishi\n"
          "click main_form kaishi\nshow main_form Text1\nshow main_form lblShori\n",
      out, err);
  ASSERT_EQ(status, 0) << err.str() << out.str();
  auto text1 = testing::output_lines_with(out.str(), "main_form.Text1 ");
  ASSERT_EQ(text1.size(), 2u) << out.str();
  // On choosing the log and after the run: the records left out, in red, above the report.
  EXPECT_EQ(text1[0], "main_form.Text1 caption=\"\" text=" +
                          quote_text(note + "\r\n取得 ｺﾝﾃｽﾄ 名 ： CQWW DX Contest\r\n"
                                            "Total score   :  1200 ") +
                          " value=0 enabled=1 visible=1 color=12");
  // Just the first 40 bytes of the quoted note are compared; that leaves off the closing quote
  // mark, since after the run more text may follow the note.
  EXPECT_EQ(
      text1[1].rfind("main_form.Text1 caption=\"\" text=" + quote_text(note).substr(0, 40), 0), 0u)
      << text1[1];
  EXPECT_NE(text1[1].find(" color=12"), std::string::npos) << text1[1];
  EXPECT_NE(out.str().find("main_form.kaishi caption=\"開始\" text=\"\" value=0 enabled=1"),
            std::string::npos)
      << out.str();
  std::vector<std::string> qso_lines;
  for (const auto& l : lines_of(logs + "JA1ABC.cbr")) {
    if (l.starts_with("QSO:")) qso_lines.push_back(l);
  }
  // The Cabrillo file gets the one whole QSO; the cut record must not turn up as a second line.
  ASSERT_EQ(qso_lines.size(), 1u);
  EXPECT_NE(qso_lines[0].find("K1AR"), std::string::npos) << qso_lines[0];
  // The run reads the log but must leave it byte for byte as it was, still cut.
  EXPECT_EQ(bytes_of(zlo), cut);
}

const std::vector<std::string> SUMMARY = {"CQWW DX Contest", "Call sign: JA1ZLO",
                                          "Category: Single-op 14 MHz CW", "Total score : 3"};

// Choosing a log and pressing start; the summary sheet of the log's name lies beside it.
std::string choose_and_start(const std::string& app_dir, const std::string& zlo) {
  std::ostringstream out, err;
  int status = testing::run_drive_script(app_dir,
                                         "answer open " + quote_text(zlo) +
                                             "\nclick main_form mnuOpen_zlo\n"
                                             "click main_form kaishi\nstate z2a_file\n"
                                             "state jarl_file\nstate cbr_file\nstate log_file\n",
                                         out, err);
  EXPECT_EQ(status, 0) << err.str() << out.str();
  return out.str();
}

TEST_F(zlo_drive, NamesComeFromTheFileNameBeforeItsLastDot) {
  std::string zlo =
      write_bytes(logs + "my.test.ZLO", zlo_bytes(head_named("CQWW DX Contest"), {{}}));
  write_cp932(logs + "my.test.zsm", SUMMARY);
  std::string out = choose_and_start(app_dir(), zlo);
  // The dump made on choosing the log and the run's conversion are one file.
  EXPECT_NE(out.find("z2a_file=" + quote_text(logs + "my.test_z2a.all")), std::string::npos) << out;
  EXPECT_NE(out.find("jarl_file=" + quote_text(logs + "my.test_jarl.txt")), std::string::npos)
      << out;
  // Written on choosing and again by the run, the text still has one heading and one QSO, so the
  // second writing replaces the first instead of adding to it.
  EXPECT_EQ(lines_of(logs + "my.test_z2a.all").size(), 2u);
  EXPECT_EQ(lines_of(logs + "my.test_jarl.txt").size(), 3u);
  EXPECT_FALSE(file_exists(logs + "my_z2a.all"));
  EXPECT_FALSE(file_exists(logs + "my_jarl.txt"));
}

TEST_F(zlo_drive, TwoLogsWithTheSameFirstPartKeepTheirOwnTexts) {
  // Both names start with "cq.". Cut at the first dot, the two logs would share cq_z2a.all and the
  // second run would overwrite the first one's text.
  for (const char* name : {"cq.a", "cq.b"}) {
    std::string call = std::string(name) == "cq.a" ? "K1AR" : "DL1ABC";
    std::string zlo = write_bytes(
        logs + name + ".ZLO",
        zlo_bytes(head_named("CQWW DX Contest"), {qso_with([&](auto& q) { q.call = call; })}));
    write_cp932(logs + name + ".zsm", SUMMARY);
    choose_and_start(app_dir(), zlo);
  }
  auto a = lines_of(logs + "cq.a_z2a.all");
  auto b = lines_of(logs + "cq.b_z2a.all");
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  // The date, the time and the blank after each take 17 characters, so the call starts at offset
  // 17 and is padded to 13.
  EXPECT_EQ(a[1].substr(17, 13), "K1AR         ");
  EXPECT_EQ(b[1].substr(17, 13), "DL1ABC       ");
  EXPECT_FALSE(file_exists(logs + "cq_z2a.all"));
}

TEST_F(zlo_drive, TwinIsMadeInAFolderWithACabrilloExtensionInItsName) {
  // An ARRL log is written as ".log"; its twin ".cbr" is decided by the file's own extension.
  std::string dotted = folder("x.cbr.d");
  std::string zlo =
      write_bytes(dotted + "ja1zlo.ZLO", zlo_bytes(head_named("ARRL 10m Contest"), {{}}));
  write_cp932(dotted + "ja1zlo.zsm", {"ARRL 10m Contest", "Call sign: JA1ZLO",
                                      "Category: Single-op 28 MHz CW", "Total score : 3"});
  std::string out = choose_and_start(app_dir(), zlo);
  EXPECT_NE(out.find("cbr_file=" + quote_text(dotted + "JA1ABC.log")), std::string::npos) << out;
  EXPECT_NE(out.find("log_file=" + quote_text(dotted + "JA1ABC.cbr")), std::string::npos) << out;
  std::string cbr = bytes_of(dotted + "JA1ABC.log");
  // Equal files prove little if both are empty or cut short, so the end mark is looked for first.
  EXPECT_NE(cbr.find("END-OF-LOG:"), std::string::npos);
  EXPECT_EQ(bytes_of(dotted + "JA1ABC.cbr"), cbr);
}

}  // namespace
}  // namespace kv
