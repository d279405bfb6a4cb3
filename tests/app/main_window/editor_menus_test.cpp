/*
 * Clicks the main form's editor entries after a normal start and checks which command line reaches
 * the scripted services, or which message box appears in its place. The start itself may record
 * events, so tests that compare the full list clear it before the click. The status label lblShori
 * is the second witness: it reads 編集終了 after a successful start of the editor and is empty after a
 * failure.
 */
#include "app/main_window/editor_menus.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "platform/scripted_services.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

class editor_menus : public testing::app_fixture {
 protected:
  // Writes settings that name the editor and tick its use, then starts the program. The editor
  // path is not checked here, so a test may pass one that does not exist.
  void start(const std::string& editor) {
    copy_reference_files();
    write_complete_settings({"dir_pad=" + editor, "pad_use_flag=1"});
    Main(app_dir());
  }
};

TEST_F(editor_menus, MenusStartTheEditorWithTheirFile) {
  // The blank in the name is deliberate, as is the one in the log folder below: program and file
  // must each be quoted on their own, or the command line would split at the blanks.
  std::string editor = write_bytes(folder("bin") + "my editor", "#!/bin/sh\n");
  start(editor);
  auto& f = main_form();
  EXPECT_EQ(f.ctl("Check1").value, 1);
  EXPECT_EQ(f.ctl("lblPad_use").caption, "可能");
  state().paths.cbr_file =
      write_cp932(folder("logs with blanks") + "JA1ABC.cbr", {"START-OF-LOG: 3.0"});
  services.events.clear();
  f.click("mnu_contest_name");
  f.click("mnu_email_add");
  f.click("mnu_mc");
  EXPECT_EQ(services.take_events(),
            (std::vector<std::string>{
                "start " + quote_text(editor) + " " + quote_text(app_dir() + "contest_name.cfg"),
                "start " + quote_text(editor) + " " + quote_text(app_dir() + "e_mail_add.cfg"),
                "start " + quote_text(editor) + " " + quote_text(state().paths.cbr_file)}));
  EXPECT_EQ(f.ctl("lblShori").caption, "編集終了");
}

// Before any run of this sitting the entry opens the call sign's Cabrillo file it was
// enabled for; with none at all it starts nothing, and never with an empty argument.
TEST_F(editor_menus, CabrilloEntryWithoutARunOpensTheCallSignsFile) {
  std::string editor = write_bytes(folder("bin") + "ed", "x");
  start(editor);
  auto& f = main_form();
  auto& p = state().paths;
  // With no file from a run, the entry has to fall back to cbr_by_call2.
  p.cbr_file.clear();
  p.cbr_by_call2 = write_cp932(folder("logs") + "JA1ABC.cbr", {"START-OF-LOG: 3.0"});
  services.events.clear();
  f.click("mnu_mc");
  EXPECT_EQ(services.take_events(), (std::vector<std::string>{"start " + quote_text(editor) + " " +
                                                              quote_text(p.cbr_by_call2)}));
  EXPECT_EQ(f.ctl("lblShori").caption, "編集終了");

  // Emptied because the first click set it; otherwise the last check could not tell whether the
  // second click wrote it again.
  f.ctl("lblShori").caption.clear();
  // The path stays in the state while the file is gone, so the entry must look at the disk and not
  // just test for an empty path.
  std::remove(p.cbr_by_call2.c_str());
  f.click("mnu_mc");
  EXPECT_EQ(take_message_boxes(),
            (std::vector<std::string>{
                "msgbox exclamation \"Korvanel\" " +
                quote_text("編集するファイルがありません。\r\n" + p.cbr_by_call2)}));
  EXPECT_TRUE(services.take_events().empty());
  EXPECT_EQ(f.ctl("lblShori").caption, "");
}

TEST_F(editor_menus, EditorThatDoesNotStartIsReported) {
  std::string editor = write_bytes(folder("bin") + "ed", "x");
  start(editor);
  auto& f = main_form();
  // A text from earlier work is put in so that the empty label at the end proves the failure
  // cleared it.
  f.ctl("lblShori").caption = "処理終了";
  // Makes the next start report failure, although the editor file exists.
  services.start_answers.push_back(false);
  f.click("mnu_contest_name");
  EXPECT_EQ(take_message_boxes(),
            (std::vector<std::string>{"msgbox exclamation \"Korvanel\" " +
                                      quote_text("エディターを起動できませんでした。\r\n" + editor +
                                                 "\r\n" + app_dir() + "contest_name.cfg")}));
  EXPECT_EQ(f.ctl("lblShori").caption, "");
}

TEST_F(editor_menus, NoEditorGivesThePlainBoxAndStartsNothing) {
  // A path that leads to no file counts as no editor at all: the box asks for the setting and no
  // start is tried, unlike the failed start above.
  start("/nonexistent/editor");
  services.events.clear();
  main_form().click("mnu_contest_name");
  EXPECT_EQ(take_message_boxes(),
            (std::vector<std::string>{
                "msgbox plain \"Korvanel\" \"[ c作成 ] にてエディターの設定をして下さい\""}));
  EXPECT_TRUE(services.events.empty());
}

TEST_F(editor_menus, SettingsInMemorySurviveAMissingSettingsFile) {
  std::string editor = write_bytes(folder("bin") + "ed", "x");
  start(editor);
  // Removed after loading, so the click can only keep these values if it does not replace them
  // with the result of reading a missing file.
  std::remove((app_dir() + "Korvanel.ini").c_str());
  main_form().click("mnu_contest_name");
  EXPECT_EQ(state().settings.CALLSIGN, "JA1ABC");
  EXPECT_EQ(state().settings.dir_pad, editor);
}

TEST_F(editor_menus, TickingWithoutAnEditorAsksForOne) {
  copy_reference_files();
  write_complete_settings();
  Main(app_dir());
  auto& f = main_form();
  // The first click ticks the box with no editor stored, which blocks opening files until it is
  // resolved. The second click unticks it and has to undo everything: the label, the menu entry
  // and the prompt.
  f.click("Check1");
  EXPECT_EQ(f.ctl("lblPad_use").caption, "要設定");
  EXPECT_EQ(f.ctl("lblPad_use").color, 12);
  EXPECT_EQ(f.ctl("Text1").color, 12);
  EXPECT_EQ(f.ctl("Text1").text,
            " WORDPAD.EXE のフォルダが未確定です。\r\n"
            " WORDPAD.EXE のフォルダを確認してから\r\n"
            " [ 環境 ] にて WORDPAD.EXE のフォルダを指定し\r\n"
            " Korvanel.ini を作成して下さい。");
  EXPECT_FALSE(f.ctl("mnuOpen_file").enabled);
  f.click("Check1");
  EXPECT_EQ(f.ctl("lblPad_use").caption, "しない");
  EXPECT_TRUE(f.ctl("mnuOpen_file").enabled);
  EXPECT_EQ(f.ctl("lblIn").caption, "ﾒﾆｭｰより入力ﾌｧｲﾙを指定して下さい");
}

}  // namespace
}  // namespace kv
