/*
 * Checks the way from the main window to the settings editor and back at form level, without
 * widgets. Only one of the two forms is loaded at a time: opening the editor unloads the main
 * form, and leaving the editor loads the main form again, which rereads the settings file.
 */
#include "app/settings_editor/open_settings_editor.h"

#include <gtest/gtest.h>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/settings_editor/make_cfg.h"
#include "app/state.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

class settings_editor_road : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings({"CALLSIGN=JA1ABC"});
    Main(app_dir());
  }
};

TEST_F(settings_editor_road, MenuShowsTheEditorInPlaceOfTheMainWindow) {
  Korvanel& main = main_form();
  // A caption left from earlier work has to be gone after the menu click, so one is put there
  // first.
  main.ctl("lblShori").caption = "処理終了";
  // Values set directly don't act as a radio group, so index 0 is cleared by hand before 3 is
  // chosen; the chosen index is what ends up in operator_sel as "3".
  main.ctl("Option3", 0).value = 0;
  main.ctl("Option3", 3).value = 1;
  main.click("mnuMake");
  EXPECT_EQ(main.ctl("lblShori").caption, "");
  EXPECT_EQ(state().settings.operator_sel, "3");
  EXPECT_EQ(forms().find(MAIN_FORM), nullptr);
  form* editor = forms().find(MAKE_CFG_FORM);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->shown);
  EXPECT_EQ(editor->ctl("txtCall").text, "JA1ABC");
  forms().release_unloaded();
}

TEST_F(settings_editor_road, BackAndTheCloseBoxBothShowTheMainWindow) {
  for (const char* way : {"cmdBack", "close box"}) {
    open_settings_editor();
    auto& editor = static_cast<Make_cfg&>(*forms().find(MAKE_CFG_FORM));
    editor.set_text("txtName", "Jiro Suzuki");
    editor.click("cmdOK");
    if (std::string(way) == "cmdBack") {
      editor.click("cmdBack");
    } else {
      // Calls the form's unload query directly, standing in for the window's close box.
      editor.Form_QueryUnload();
    }
    EXPECT_EQ(forms().find(MAKE_CFG_FORM), nullptr) << way;
    form* main = forms().find(MAIN_FORM);
    ASSERT_NE(main, nullptr) << way;
    EXPECT_TRUE(main->shown) << way;
    // The main window's load read the saved settings again.
    EXPECT_EQ(state().settings.NAME, "Jiro Suzuki") << way;
    // Frees the forms unloaded in this pass. The editor reference is dead from here on, which is
    // why the next pass looks the form up again.
    forms().release_unloaded();
  }
}

}  // namespace
}  // namespace kv
