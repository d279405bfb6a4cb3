/*
 * Checks the menus that open a file in the operator's editor, and the box that switches the
 * editor's use on and off. The editor's path comes from dir_pad in the settings, which start()
 * writes before it runs Main. A menu click then either starts that program with its own file or
 * shows a message, and the recorded events tell which.
 */
#include "app/main_window/editor_menus.h"

#include <gtest/gtest.h>

#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

class editor_menus : public testing::app_fixture {
 protected:
  void start(const std::string& editor) {
    copy_reference_files();
    write_complete_settings({"dir_pad=" + editor, "pad_use_flag=1"});
    Main(app_dir());
  }
};

TEST_F(editor_menus, MenusStartTheEditorWithTheirFile) {
  // The blank in the name, like the one in the log folder below, checks that both paths are quoted
  // in the command.
  std::string editor = write_bytes(folder("bin") + "my editor", "#!/bin/sh\n");
  start(editor);
  auto& f = main_form();
  EXPECT_EQ(f.ctl("Check1").value, 1);
  EXPECT_EQ(f.ctl("lblPad_use").caption, "可能");
  state().paths.cbr_file = folder("logs with blanks") + "JA1ABC.cbr";
  // Drops what the start recorded, so that only the three clicks are compared.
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

TEST_F(editor_menus, NoEditorGivesThePlainBoxAndStartsNothing) {
  // The path is set and its use is ticked, but no such file exists; that counts as having no
  // editor.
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
  // The file goes after Main has read it. A click must not replace the settings in memory with
  // empty ones.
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
  // No editor is stored, so the tick asks for one and locks the open menu.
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
  // The second click takes the tick away, which unlocks the menu and brings the normal prompt
  // back.
  f.click("Check1");
  EXPECT_EQ(f.ctl("lblPad_use").caption, "しない");
  EXPECT_TRUE(f.ctl("mnuOpen_file").enabled);
  EXPECT_EQ(f.ctl("lblIn").caption, "ﾒﾆｭｰより入力ﾌｧｲﾙを指定して下さい");
}

}  // namespace
}  // namespace kv
