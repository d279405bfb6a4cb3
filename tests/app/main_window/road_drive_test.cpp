/*
 * Feeds short command scripts to the test driver, which starts the program in the prepared folder
 * and writes whatever happens as text. The start comes before the first command, so even an empty
 * script produces output. Some cases compare the whole output, which also fixes the order of
 * events; others pick out the lines of one control or state value. Files on disk are checked
 * afterwards, because a correct display does not prove that the right file was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// Whole roads through the program as the test driver runs them.
class road_drive : public testing::app_fixture {
 protected:
  // Status 0 means the script ran through; err then serves as the explanation when a test's first
  // assertion fails.
  struct result {
    int status;
    std::string out;
    std::string err;
  };

  result drive(const std::string& script) {
    std::ostringstream out, err;
    int status = testing::run_drive_script(app_dir(), script, out, err);
    return {status, out.str(), err.str()};
  }
};

TEST_F(road_drive, FirstStartInAFreshFolder) {
  copy_reference_files();
  auto r = drive(
      "show main_form lblIn\n"
      "show main_form Text1\n"
      "show main_form kaishi\n"
      "state settings_missing\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The driver prints each control on one line, so line breaks inside a text appear as the
  // characters \r\n. The line for the shown form comes first because the start precedes the
  // script.
  EXPECT_EQ(r.out,
            "form main_form shown\n"
            "main_form.lblIn caption=\"旧 ini の為、環境 」より新 ini を作成必要\" text=\"\" "
            "value=0 enabled=1 visible=1 color=12\n"
            "main_form.Text1 caption=\"\" text=\"Korvanel.ini がまだ作成されていません\\r\\n"
            "ﾒﾆｭｰの[  ｉｎｉ ]よりKorvanel.iniを作成して下さい\" value=0 enabled=1 visible=1 "
            "color=12\n"
            "main_form.kaishi caption=\"開始\" text=\"\" value=0 enabled=0 visible=1 color=0\n"
            "settings_missing=\"2\"\n");
  EXPECT_EQ(lines_of(app_dir() + "Korvanel.ini")[1], "version=3.09");
}

TEST_F(road_drive, MissingReferenceFileEndsTheProgram) {
  copy_reference_files();
  std::filesystem::remove(app_dir() + "JA_iota.txt");
  // The start alone ends the program here. That is an expected outcome and not a script error, so
  // the status is still 0, and no line reports a shown form.
  auto r = drive("");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "msgbox critical \"　　エラー　：　必要ファイルがありません。\" " +
                       quote_text("[  JA_iota ．txt   ]  がありません。\r\n\r\n" + app_dir() +
                                  "　に ｃｏｐｙ して下さい。\r\n\r\n") +
                       "\nend\n");
  EXPECT_FALSE(file_exists(app_dir() + "Korvanel.ini"));
}

TEST_F(road_drive, StoredChoicesAreSelected) {
  copy_reference_files();
  write_complete_settings({"operator_sel=4", "power_sel=2"});
  // The script gives the index as a separate word, while the output puts it in brackets: "Option3
  // 4" is answered as Option3[4].
  auto r = drive("show main_form Option3 4\nshow main_form Option1 2\nstate tx_no_flag\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::output_lines_with(r.out, "main_form.Option3[4]"),
            (std::vector<std::string>{"main_form.Option3[4] caption=\"MULTI-TWO \" text=\"\" "
                                      "value=1 enabled=1 visible=1 color=9"}));
  EXPECT_EQ(testing::output_lines_with(r.out, "main_form.Option1[2]"),
            (std::vector<std::string>{"main_form.Option1[2] caption=\"QRP \" text=\"\" value=1 "
                                      "enabled=1 visible=1 color=9"}));
  EXPECT_EQ(testing::output_lines_with(r.out, "tx_no_flag"),
            (std::vector<std::string>{"tx_no_flag=\"1\""}));
}

TEST_F(road_drive, ChoosingAZlogAllLog) {
  copy_reference_files();
  write_complete_settings();
  std::string logs = folder("a rather long folder name for the logs of 2024");
  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  // The answer to the file dialog has to be queued before the click that opens it. The path is
  // quoted because its folder name contains blanks.
  auto r = drive("answer open " + quote_text(all) +
                 "\nclick main_form mnuOpen_all\n"
                 "state in_type_zsm\nstate zsm_use\nshow main_form cmdReSelect\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::output_lines_with(r.out, "in_type_zsm"),
            (std::vector<std::string>{"in_type_zsm=\"zlog_all_zsm0\""}));
  // The name is derived from the log: ja1abc.all gives ja1abc_za2c.zsm in the same folder.
  EXPECT_EQ(testing::output_lines_with(r.out, "zsm_use"),
            (std::vector<std::string>{"zsm_use=" + quote_text(logs + "ja1abc_za2c.zsm")}));
  // at(0) throws if the control was not printed, so a missing line cannot pass unnoticed.
  EXPECT_EQ(testing::output_lines_with(r.out, "main_form.cmdReSelect").at(0).find("enabled=1") !=
                std::string::npos,
            true);
}

// A Cabrillo file chosen after a log: the window shows nothing of that log, and after the
// settings editor has reloaded the window the start button converts the file it shows.
TEST_F(road_drive, ReverseConversionAfterAReloadConvertsTheShownCabrilloFile) {
  copy_reference_files();
  write_complete_settings();
  std::string logs = folder("logs");
  // A summary with the log's base name gives the first choice something to display, so the empty
  // labels checked later mean that it was really cleared.
  write_cp932(logs + "ja1abc.zsm", {"CQWW DX Contest", "Call sign: JA1ABC",
                                    "Category: Single-op 14 MHz CW", "Total score : 1200"});
  std::string all = write_cp932(logs + "ja1abc.all", {"zLog ALL"});
  // Kept to show at the end that the log was not rewritten.
  const std::string all_bytes = bytes_of(all);
  const std::string qso =
      "QSO: 14000 CW 2016-11-26 0001 JA1ABC        599 25     K1AR          599 05";
  std::string cbr = write_cp932(logs + "ja1xyz.cbr",
                                {"START-OF-LOG: 3.0", "CONTEST: CQ-WW-CW", qso, "END-OF-LOG:"});
  // The order matters: the log is chosen first, then the Cabrillo file, and then the settings
  // editor is opened and left, which reloads the window. Only after that are the labels printed
  // and the conversion started.
  auto r = drive("answer open " + quote_text(all) + "\nclick main_form mnuOpen_all\n" +
                 "answer open " + quote_text(cbr) + "\nclick main_form mnuOpen_cbr\n" +
                 "click main_form mnuMake\nclick Make_cfg cmdBack\n"
                 "show main_form lblIn\nshow main_form lblGet_zsm2\nshow main_form lblGet_zsm3\n"
                 "show main_form lblGet_zsm4\nshow main_form Label2\nshow main_form cmdReSelect\n"
                 "click main_form kaishi\nshow main_form lblShori\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  // Returns the control's whole last output line, not just its caption. The blank after the name
  // keeps a longer name with the same beginning from matching, and the substitute text makes the
  // searches below fail when nothing was printed.
  auto caption = [&](const std::string& control) {
    auto lines = testing::output_lines_with(r.out, "main_form." + control + " ");
    return lines.empty() ? std::string("(not shown)") : lines.back();
  };
  EXPECT_EQ(caption("lblIn"), "main_form.lblIn caption=" + quote_text(cbr) +
                                  " text=\"\" value=0 enabled=1 visible=1 color=9");
  for (const char* label : {"lblGet_zsm2", "lblGet_zsm3", "lblGet_zsm4", "Label2"}) {
    EXPECT_NE(caption(label).find(" caption=\"\" "), std::string::npos) << caption(label);
  }
  EXPECT_NE(caption("cmdReSelect").find(" enabled=0 "), std::string::npos);
  EXPECT_NE(caption("lblShori").find("caption=\"処理終了\""), std::string::npos) << r.out;
  // The Cabrillo file was converted, its QSO line and all; the log before it was not touched.
  auto text = lines_of(logs + "ja1xyz_c2z.txt");
  // ja1xyz.cbr gives ja1xyz_c2z.txt, and its two lines show that the single QSO arrived. A
  // conversion of the earlier log would have left ja1abc_c2z.txt instead.
  EXPECT_EQ(text.size(), 2u);
  EXPECT_FALSE(file_exists(logs + "ja1abc_c2z.txt"));
  EXPECT_EQ(bytes_of(all), all_bytes);
}

TEST_F(road_drive, QuitShowsTheTenthUseRequest) {
  copy_reference_files();
  // Nine uses are stored, so this quit counts the tenth: the request appears before the end and 10
  // is written back.
  write_complete_settings({"exe_rec=9"});
  auto r = drive("quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "form main_form shown\n"
            "msgbox plain \"Korvanel\" \"たまには使用した感想などのレポート下さいね！\"\n"
            "end\n");
  // The line end belongs to the search, so a longer number such as 100 would not match.
  EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini").find("exe_rec=10\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kv
