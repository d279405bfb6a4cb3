/*
 * Tests the overlay dialog: which records of OVERLAY.txt it lists, when OK can be clicked, and
 * what OK, back and the close box leave behind. The chosen overlay lives in CAT_OVERLAY and is
 * repeated in Label2 of the main window, so most tests check the two together. Contest and mode
 * must be in the state before the dialog is shown, because the list is picked by them.
 */
#include "dialogs/frm_overlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "dialogs/make_ccc_zsm.h"
#include "dialogs/set_contest.h"
#include "tests/dialogs/ccc_dialog_fixture.h"

namespace kv {
namespace {

using strings = std::vector<std::string>;

class frm_overlay_test : public testing::ccc_dialog_fixture {
 protected:
  void SetUp() override {
    ccc_dialog_fixture::SetUp();
    // Written after the base SetUp so that this list is the one in the program folder when a
    // dialog opens. The records cover the reading rules: quotes keep the blanks of " ROOKIE ",
    // unquoted fields lose theirs, an empty line is passed over, and a key in small letters
    // matches none of the contests tried here.
    write_cp932(app_dir() + "OVERLAY.txt", {
                                               "CQ-WPX-CW,TB-WIRES",
                                               "\"CQ-WPX-CW\",\" ROOKIE \"",
                                               "CQ-WPX-CW,\"   \"",
                                               "CQ-WPX-SSB,YOUTH",
                                               "",
                                               "  CQ-WPX , CLASSIC ",
                                               "cq-wpx-cw,LOWER CASE KEY",
                                               "-CW,NO CONTEST",
                                           });
  }

  // Opens the dialog for one contest and mode. It can be called again within a test, and the list
  // is then built afresh.
  frmOVERLAY& open(const std::string& cont_name, const std::string& mode) {
    state().input.cont_name = cont_name;
    state().qso.qso_mode = mode;
    show_frmOVERLAY();
    return dialog();
  }

  frmOVERLAY& dialog() {
    auto* d = loaded<frmOVERLAY>(FRM_OVERLAY_FORM);
    EXPECT_NE(d, nullptr) << "the overlay dialog is not loaded";
    return *d;
  }

  // The list row holding `value`.
  int row_of(const std::string& value) {
    const auto& items = dialog().ctl("List1").items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i] == value) return static_cast<int>(i);
    }
    ADD_FAILURE() << value << " is not listed";
    return -1;
  }
};

TEST_F(frm_overlay_test, ListsTheRecordsOfTheLogsModeInFileOrder) {
  struct row {
    const char* cont_name;
    const char* mode;
    strings listed;
  };
  // The key is contest plus mode and must match a record's key whole. All three spellings of the
  // contest lead to CQ-WPX, and both Ph and SSB to "-SSB". Mixed and RTY add no mode part, so the
  // key is plain CQ-WPX, which finds CLASSIC but not the CQ-WPX-CW records. JIDX with Mixed lists
  // nothing.
  const row rows[] = {
      {"CQ-WPX", "CW", {"TB-WIRES", " ROOKIE ", "   "}},
      {"CQWPX", "Ph", {"YOUTH"}},
      {"CQ WPX", "SSB", {"YOUTH"}},
      {"CQ-WPX", "Mixed", {"CLASSIC"}},
      {"CQ-WPX", "RTY", {"CLASSIC"}},
      // Another contest: the key is the mode part alone.
      {"JIDX", "CW", {"NO CONTEST"}},
      {"JIDX", "Mixed", {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.cont_name) + " " + r.mode);
    state().category.CAT_OVERLAY = "ROOKIE";
    auto& d = open(r.cont_name, r.mode);
    EXPECT_EQ(d.ctl("List1").items, r.listed);
    EXPECT_EQ(d.caption, std::string(r.cont_name) + "    " + r.mode);
    EXPECT_EQ(state().category.CAT_OVERLAY, "ROOKIE") << "only OK changes the overlay";
    EXPECT_FALSE(d.ctl("List1").visible);
    EXPECT_EQ(d.ctl("Label1").caption, "");
    EXPECT_TRUE(d.topmost && d.shown);
  }
}

TEST_F(frm_overlay_test, OkWaitsForAChoice) {
  // Option1 0, no overlay, is a complete choice by itself. Option1 1 opens the list and takes OK
  // away again until a row is picked.
  auto& d = open("CQ-WPX", "CW");
  EXPECT_FALSE(d.ctl("cmdOK").enabled);
  d.click("Option1", 0);
  EXPECT_TRUE(d.ctl("cmdOK").enabled);
  d.click("Option1", 1);
  EXPECT_TRUE(d.ctl("List1").visible);
  EXPECT_FALSE(d.ctl("cmdOK").enabled) << "no line chosen yet";
  d.set_list_index("List1", -1, row_of("TB-WIRES"));
  EXPECT_EQ(d.ctl("Label1").caption, "CATEGORY-OVERLAY : TB-WIRES");
  EXPECT_TRUE(d.ctl("cmdOK").enabled);
}

TEST_F(frm_overlay_test, OkStoresTheChosenLineAndShowsItOnTheMainWindow) {
  auto& m = main_form();
  // Disabled beforehand, so that finding it enabled at the end shows OK did it.
  m.ctl("cmdReSet").enabled = false;
  auto& d = open("CQ-WPX", "CW");
  d.click("Option1", 1);
  d.set_list_index("List1", -1, row_of(" ROOKIE "));
  d.click("cmdOK");
  EXPECT_EQ(state().category.CAT_OVERLAY, "ROOKIE");
  // The line shows the overlay as the Cabrillo file will carry it.
  EXPECT_EQ(m.ctl("Label2").caption, "CATEGORY-OVERLAY : ROOKIE");
  EXPECT_TRUE(m.ctl("cmdReSet").enabled);
  EXPECT_EQ(forms().find(FRM_OVERLAY_FORM), nullptr);
  EXPECT_TRUE(m.shown);
}

TEST_F(frm_overlay_test, ABlankLineEmptiesTheOverlayAndItsLine) {
  auto& m = main_form();
  m.ctl("Label2").caption = "CATEGORY-OVERLAY : YOUTH";
  m.ctl("cmdReSet").enabled = false;
  auto& d = open("CQ-WPX", "CW");
  d.click("Option1", 1);
  // The row of three blanks is a choice like the others, but trimmed it is empty; OK therefore
  // clears the YOUTH line set above.
  d.set_list_index("List1", -1, row_of("   "));
  d.click("cmdOK");
  EXPECT_EQ(state().category.CAT_OVERLAY, "");
  EXPECT_EQ(m.ctl("Label2").caption, "") << "no line for an overlay that is not written";
  EXPECT_TRUE(m.ctl("cmdReSet").enabled);
}

TEST_F(frm_overlay_test, NotUsingAnOverlayClearsIt) {
  auto& m = main_form();
  m.ctl("Label2").caption = "CATEGORY-OVERLAY : YOUTH";
  auto& d = open("CQ-WPX", "CW");
  d.click("Option1", 1);
  d.set_list_index("List1", -1, row_of("TB-WIRES"));
  // The row picked just before must no longer count: OK goes by the option, although the list is
  // still visible.
  d.click("Option1", 0);
  EXPECT_TRUE(d.ctl("List1").visible) << "the list stays as it was";
  d.click("cmdOK");
  EXPECT_EQ(state().category.CAT_OVERLAY, "");
  EXPECT_EQ(m.ctl("Label2").caption, "");
}

TEST_F(frm_overlay_test, BackReturnsToTheDialogThatOpenedIt) {
  struct row {
    const char* caller;
    const char* reopened;  // "" none
  };
  const row rows[] = {
      {"select_cont", "select_cont"},
      {"make_ccc_zsm", "make_ccc_zsm"},
      {"set_contest", "set_contest"},
      {"", ""},
      {"main_form", ""},
  };
  auto& m = main_form();
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string("caller \"") + r.caller + "\"");
    // Dialogs reopened by the previous row are unloaded first; a leftover would look like one that
    // Back had opened.
    for (const char* f : {"select_cont", "make_ccc_zsm", "set_contest"}) forms().unload(f);
    m.ctl("Label2").caption = "CATEGORY-OVERLAY : YOUTH";
    state().category.CAT_OVERLAY = "YOUTH";
    auto& d = open("CQ-WPX", "CW");
    // Back goes by the caller held at the moment of the click, so it can be set after the dialog
    // is open.
    state().window.overlay_caller = r.caller;
    d.click("cmdBack");
    EXPECT_EQ(forms().find(FRM_OVERLAY_FORM), nullptr);
    for (const char* f : {"select_cont", "make_ccc_zsm", "set_contest"}) {
      form* opened = forms().find(f);
      // Compares two truth values: the named dialog must be loaded and the other two absent. For
      // "" and "main_form" all three must be absent.
      EXPECT_EQ(opened != nullptr, std::string(f) == r.reopened) << f;
      if (opened) EXPECT_TRUE(opened->shown) << f;
    }
    // The overlay set before the dialog opened is given back, and its line agrees.
    EXPECT_EQ(state().category.CAT_OVERLAY, "YOUTH");
    EXPECT_EQ(m.ctl("Label2").caption, "CATEGORY-OVERLAY : YOUTH");
  }
}

TEST_F(frm_overlay_test, TheCloseBoxKeepsTheOverlayInForce) {
  auto& m = main_form();
  auto& d = open("CQ-WPX", "CW");
  d.click("Option1", 1);
  d.set_list_index("List1", -1, row_of("TB-WIRES"));
  d.click("cmdOK");
  cmdReSet_Click();
  // TB-WIRES is in force from the first OK. Picking no overlay here is only pending, and unloading
  // the form drops it, so state and line keep TB-WIRES.
  dialog().click("Option1", 0);
  forms().unload(FRM_OVERLAY_FORM);  // what the window's close box does
  EXPECT_EQ(state().category.CAT_OVERLAY, "TB-WIRES");
  EXPECT_EQ(m.ctl("Label2").caption, "CATEGORY-OVERLAY : TB-WIRES");
  EXPECT_EQ(overlay_line(""), "");
}

TEST_F(frm_overlay_test, AMissingOrShortListIsToldInTheDialog) {
  write_cp932(app_dir() + "OVERLAY.txt",
              {"CQ-WPX-CW,TB-WIRES", "CQ-WPX-CW", "CQ-WPX-CW,YOUTH", "ROOKIE"});
  auto& d = open("CQ-WPX", "CW");
  EXPECT_EQ(d.ctl("List1").items, (strings{"TB-WIRES", "YOUTH"}));
  EXPECT_EQ(d.ctl("Label1").caption,
            "OVERLAY.txt の 2 行目 ほか 計 2 行 は 2 項目がないため読み飛ばしました。");
  EXPECT_EQ(d.ctl("Label1").color, 12);

  std::filesystem::remove(app_dir() + "OVERLAY.txt");
  auto& again = open("CQ-WPX", "CW");
  EXPECT_TRUE(again.ctl("List1").items.empty());
  EXPECT_EQ(again.ctl("Label1").caption,
            "OVERLAY.txt がありません。\r\n" + app_dir() + "OVERLAY.txt");
  // Without the file there is nothing to list, yet no overlay can still be chosen and confirmed.
  again.click("Option1", 0);
  again.click("cmdOK");
  EXPECT_EQ(state().category.CAT_OVERLAY, "");
}

TEST_F(frm_overlay_test, ReSetButtonOpensTheDialogForTheMainWindow) {
  auto& m = main_form();
  m.ctl("lblShori").caption = "処理終了";
  // A caller left from an earlier opening. The button has to clear it, or Back would open
  // make_ccc_zsm instead of just returning to the main window.
  state().window.overlay_caller = "make_ccc_zsm";
  cmdReSet_Click();
  EXPECT_EQ(m.ctl("lblShori").caption, "");
  EXPECT_EQ(state().window.overlay_caller, "");
  EXPECT_TRUE(dialog().shown && dialog().topmost);
  dialog().click("cmdBack");
  EXPECT_EQ(forms().find(MAKE_CCC_ZSM_FORM), nullptr);
  EXPECT_EQ(forms().find(FRM_OVERLAY_FORM), nullptr);
}

}  // namespace
}  // namespace kv
