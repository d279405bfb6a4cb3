/*
 * Drives the settings editor through scripts that start at the main window, and checks the printed
 * events together with the settings file that is saved. Each script opens Make_cfg from the main
 * window's menu, shows or changes fields, saves with cmdOK and returns with cmdBack, so the
 * unloading and loading of both windows is part of what is tested. The second test repeats this
 * for two rows and rewrites the settings file before each.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/text_file.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

using make_cfg_drive = testing::app_fixture;

TEST_F(make_cfg_drive, EmptySettingsAreFilledInAndSaved) {
  copy_reference_files();
  // An empty settings file leaves all the required fields to be filled in by the script, so cmdOK
  // has to start disabled.
  write_bytes(app_dir() + "Korvanel.ini", "");
  std::string in_dir = folder("logs");
  std::ostringstream out, err;
  int status = testing::run_drive_script(app_dir(),
                                         "click main_form mnuMake\n"
                                         "show Make_cfg cmdOK\n"
                                         "set Make_cfg txtCall ja1abc\n"
                                         "set Make_cfg txtName \"Taro Yamada\"\n"
                                         "set Make_cfg txtAdd1 \"1-2-3 Chiyoda\"\n"
                                         "set Make_cfg txtAdd2 Tokyo\n"
                                         "set Make_cfg txtOperators JA1ABC\n"
                                         "set Make_cfg txtJidx 10\n"
                                         "set Make_cfg txtMy_e_add ja1abc@example.jp\n"
                                         "set Make_cfg txtSet_in_dir " +
                                             quote_text(in_dir) +
                                             "\n"
                                             "show Make_cfg cmdOK\n"
                                             "click Make_cfg cmdOK\n"
                                             "click Make_cfg cmdBack\n"
                                             "show main_form Text1\n",
                                         out, err);
  ASSERT_EQ(status, 0) << err.str() << out.str();
  std::string o = out.str();
  // The script shows cmdOK twice, before and after the fields are set. The blank in the search
  // text ends the control's name, and the second search starts one character further on so that it
  // cannot find the first line again.
  std::size_t first = o.find("Make_cfg.cmdOK ");
  ASSERT_NE(first, std::string::npos) << o;
  EXPECT_NE(o.find("enabled=0", first), std::string::npos);
  std::size_t second = o.find("Make_cfg.cmdOK ", first + 1);
  ASSERT_NE(second, std::string::npos) << o;
  // The text is cut at the end of this one line, so enabled=1 printed for something later cannot
  // satisfy the check.
  EXPECT_EQ(o.substr(second, o.find('\n', second) - second).find("enabled=1") != std::string::npos,
            true)
      << o;
  // Searching for both lines as one string also proves that they follow each other directly: one
  // window is unloaded before the other is shown.
  EXPECT_NE(o.find("form main_form unloaded\nform Make_cfg shown\n"), std::string::npos) << o;
  EXPECT_NE(o.find("form Make_cfg unloaded\nform main_form shown\n"), std::string::npos) << o;
  // The main window loaded anew finds the settings in order.
  EXPECT_NE(o.find("main_form.Text1 caption=\"\" text=\"\""), std::string::npos) << o;
  // The script typed ja1abc in small letters, and the file must hold capitals. The line break in
  // the search text makes sure that the value ends there.
  EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini").find("CALLSIGN=JA1ABC\r\n"), std::string::npos);
}

// A settings file saved before the island was kept, with an editor set: the start's default
// island is what a save stores, unless the operator picks another one in the list.
TEST_F(make_cfg_drive, AnUnchosenIslandIsSavedAsTheDefault) {
  struct row {
    const char* pick;  // script line choosing an island, or none
    const char* island;
  } rows[] = {
      {"", "Honshu Island"},
      {"click Make_cfg List1 3\n", "Kyushu Island"},
  };
  copy_reference_files();
  // The file is empty, but it has to exist: with pad_use_flag=1 an editor path that leads nowhere
  // counts as missing and would keep cmdOK disabled.
  std::string editor = write_bytes(folder("bin") + "editor", "");
  for (const auto& r : rows) {
    // Written anew for each row, otherwise the second row would start from the island that the
    // first one saved.
    write_complete_settings({"dir_pad=" + editor, "pad_use_flag=1"});
    std::ostringstream out, err;
    int status = testing::run_drive_script(app_dir(),
                                           "click main_form mnuMake\n"
                                           "show Make_cfg lblIota\n" +
                                               std::string(r.pick) +
                                               "show Make_cfg lblIota\n"
                                               "click Make_cfg cmdOK\n"
                                               "click Make_cfg cmdBack\n"
                                               "state op_iota_island\n",
                                           out, err);
    ASSERT_EQ(status, 0) << err.str() << out.str();
    std::string o = out.str();
    // This holds for both rows, because the label is shown once before the pick and still has the
    // default then.
    EXPECT_NE(o.find("Make_cfg.lblIota caption=\"Honshu Island\""), std::string::npos) << o;
    EXPECT_NE(o.find("op_iota_island=\"" + std::string(r.island) + "\""), std::string::npos) << o;
    EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini")
                  .find("op_iota_island=" + std::string(r.island) + "\r\n"),
              std::string::npos)
        << r.island;
  }
}

}  // namespace
}  // namespace kv
