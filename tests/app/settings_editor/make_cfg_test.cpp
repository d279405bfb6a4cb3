/*
 * Tests the settings editor form directly, without scripts, by setting the shared state, opening
 * the form and then typing, clicking and choosing on it. What the form did is read back from its
 * controls, from the state and from the saved settings file. The form takes its starting values
 * from the state when it loads, so state and files must be prepared before open(), and tests with
 * several rows reset the forms to get a newly loaded one. The fixture starts each test with an
 * empty settings file.
 */
#include "app/settings_editor/make_cfg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/ini.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// Ties an input box to the label that is coloured while the box is empty, with a value that
// satisfies it.
struct required_box {
  const char* box;
  const char* label;
  const char* value;
};

// Holds the eight fields that must be filled in before a save, the same number as missing_count on
// an empty form. The tests fill them in this order and expect cmdOK to stay disabled until the
// last one is done.
const required_box REQUIRED[] = {
    {"txtCall", "lblCall", "JA1ABC"},
    {"txtName", "lblName", "Taro Yamada"},
    {"txtAdd1", "lblAdd1", "1-2-3 Chiyoda"},
    {"txtAdd2", "lblAdd2", "Tokyo"},
    {"txtOperators", "lblOperators", "JA1ABC"},
    {"txtJidx", "lblJidx", "13"},
    {"txtMy_e_add", "lblMy_e_add", "ja1abc@example.jp"},
    {"txtSet_in_dir", "lblSet_in_dir", "/home/op/logs/"},
};

class make_cfg : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    write_bytes(app_dir() + "Korvanel.ini", "");
    // The state is pointed at the same file that ini_line() reads, so a save by the form can be
    // checked there.
    state().settings.ini_file = app_dir() + "Korvanel.ini";
    state().settings.ini_version = "3.09";
  }

  // Tests that need a second load call forms().reset() first. Changing the state after this call
  // does not stand in for preparing it before.
  Make_cfg& open() { return forms().get<Make_cfg>(MAKE_CFG_FORM); }

  // Fills the state with the values of REQUIRED, so a form opened afterwards has nothing missing.
  // It does not touch the settings file, which stays empty until a test saves.
  void complete_settings() {
    auto& s = state().settings;
    s.CALLSIGN = "JA1ABC";
    s.NAME = "Taro Yamada";
    s.ADDRESS1 = "1-2-3 Chiyoda";
    s.ADDRESS2 = "Tokyo";
    s.OPERATORS = "JA1ABC";
    s.JIDX_No = "13";
    s.e_mail = "ja1abc@example.jp";
    s.Set_in_dir = "/home/op/logs/";
  }

  // Returns the first line that starts with the key and an equals sign, so a longer key with the
  // same beginning does not match. An absent key gives a text such as "(no CALLSIGN)", which makes
  // the failed comparison explain itself.
  std::string ini_line(const std::string& key) {
    for (const auto& l : lines_of(app_dir() + "Korvanel.ini")) {
      if (l.rfind(key + "=", 0) == 0) return l;
    }
    return "(no " + key + ")";
  }
};

TEST_F(make_cfg, EmptySettingsShowEveryRequiredFieldMissing) {
  read_ini();
  Make_cfg& f = open();
  EXPECT_EQ(f.caption, " 環境設定 " + app_dir() + "Korvanel.ini");
  for (const auto& r : REQUIRED) EXPECT_EQ(f.ctl(r.label).color, COLOR_ERROR) << r.label;
  // The third address line and the club are empty too, but they are optional and must not be
  // coloured or counted.
  EXPECT_EQ(f.ctl("lblAdd3").color, COLOR_NEUTRAL);
  EXPECT_EQ(f.ctl("lblClub").color, COLOR_NEUTRAL);
  EXPECT_EQ(f.missing_count, 8);
  EXPECT_EQ(f.ctl("lblMsg").caption, "作成必要");
  EXPECT_EQ(f.ctl("lblMsg").color, COLOR_ERROR);
  EXPECT_FALSE(f.ctl("cmdOK").enabled);
  EXPECT_FALSE(f.ctl("cmdBack").enabled);
}

TEST_F(make_cfg, OkIsEnabledExactlyWhileNothingRequiredIsMissing) {
  Make_cfg& f = open();
  for (std::size_t i = 0; i < std::size(REQUIRED); ++i) {
    // Checked before each entry, so a form that enabled the button one field too early would fail
    // with the name of that field.
    EXPECT_FALSE(f.ctl("cmdOK").enabled) << "before " << REQUIRED[i].box;
    f.set_text(REQUIRED[i].box, REQUIRED[i].value);
    EXPECT_EQ(f.ctl(REQUIRED[i].label).color, COLOR_NEUTRAL) << REQUIRED[i].label;
    // After the last field the message changes to the one for a complete form, so this one is
    // expected only while fields remain.
    if (i + 1 < std::size(REQUIRED)) {
      EXPECT_EQ(f.ctl("lblMsg").caption, "空白をあり");
    }
  }
  EXPECT_TRUE(f.ctl("cmdOK").enabled);
  EXPECT_TRUE(f.ctl("cmdBack").enabled);
  EXPECT_EQ(f.ctl("lblMsg").caption, "作成可能");
  EXPECT_EQ(f.ctl("lblMsg").color, COLOR_SELECTED);

  // Blanks alone are an empty field; "戻る" stays as it was.
  f.set_text("txtAdd2", "   ");
  EXPECT_FALSE(f.ctl("cmdOK").enabled);
  EXPECT_TRUE(f.ctl("cmdBack").enabled);
  EXPECT_EQ(f.ctl("lblAdd2").color, COLOR_ERROR);
  EXPECT_EQ(f.ctl("lblMsg").caption, "空白をあり");
}

TEST_F(make_cfg, CompleteSettingsOpenReadyToSave) {
  complete_settings();
  // The blanks around the number are dropped when the form loads, so the box shows "13".
  state().settings.JIDX_No = " 13 ";
  Make_cfg& f = open();
  EXPECT_EQ(f.ctl("txtJidx").text, "13");
  EXPECT_EQ(f.missing_count, 0);
  EXPECT_TRUE(f.ctl("cmdOK").enabled);
  EXPECT_TRUE(f.ctl("cmdBack").enabled);
  EXPECT_EQ(f.ctl("lblMsg").caption, "作成可能");
}

TEST_F(make_cfg, CallLettersAreTypedAndSavedInCapitals) {
  struct key {
    int typed, passed;
  } keys[] = {{'a', 'A'}, {'z', 'Z'}, {'`', '`'}, {'{', '{'}, {'A', 'A'}, {'1', '1'}, {8, 8}};
  // The keys test the edges of the range: the backquote comes just before 'a' in ASCII and the
  // brace just after 'z', and both must pass unchanged, as must capitals, digits and the backspace
  // code 8.
  Make_cfg& f = open();
  for (const auto& k : keys) EXPECT_EQ(f.key_press("txtCall", -1, k.typed), k.passed) << k.typed;

  std::string typed;
  // Imitates typing: each character goes through key_press, and the box is then given the text
  // made of what came back.
  for (char c : std::string("ja1abc")) {
    typed += static_cast<char>(f.key_press("txtCall", -1, c));
    f.set_text("txtCall", typed);
  }
  EXPECT_EQ(f.ctl("txtCall").text, "JA1ABC");
  for (const auto& r : REQUIRED) {
    if (std::string(r.box) != "txtCall") f.set_text(r.box, r.value);
  }
  // Saved without its outer blanks, as the check on ADDRESS3 below shows.
  f.set_text("txtAdd3", " Japan ");
  f.click("cmdOK");
  EXPECT_EQ(ini_line("CALLSIGN"), "CALLSIGN=JA1ABC");
  EXPECT_EQ(ini_line("ADDRESS3"), "ADDRESS3=Japan");
  EXPECT_EQ(ini_line("version"), "version=3.09");
  EXPECT_EQ(f.ctl("lblMsg").caption, "作成終了");
  EXPECT_EQ(f.ctl("lblMsg").color, COLOR_SELECTED);
  // Both flags are set by a successful save; the test for a failed save expects them to stay 0.
  EXPECT_EQ(state().settings.settings_loaded, 1);
  EXPECT_EQ(state().settings.ini_present, 1);

  // Pasted text passes no key press: the save upper-cases it.
  f.set_text("txtCall", " ja1xyz ");
  f.click("cmdOK");
  EXPECT_EQ(ini_line("CALLSIGN"), "CALLSIGN=JA1XYZ");
  // Trimming and capitals apply to the saved value only, and the box keeps what was pasted.
  EXPECT_EQ(f.ctl("txtCall").text, " ja1xyz ");
}

TEST_F(make_cfg, EditorPathCountsOnlyWhileTheEditorIsUsed) {
  std::string editor = write_bytes(folder("bin") + "editor", "");
  // Each row gives the use flag, the editor path, whether a save is possible and the notice
  // expected in Label4. With the flag at 1 an empty path and a missing file both fail, while
  // blanks around a good path are ignored. With the flag at 0 even an empty path passes.
  struct row {
    int pad_use;
    std::string path;
    bool ok;
    const char* label4;
  } rows[] = {
      {1, "", false, "再セット必要"},
      {1, folder("bin") + "missing", false, "再セット必要"},
      {1, " " + editor + " ", true, ""},
      {0, "", true, ""},
  };
  for (const auto& r : rows) {
    // Without the reset open() would not load the form again, and the row would be checked against
    // the state of the row before.
    forms().reset();
    complete_settings();
    state().settings.pad_use = static_cast<std::int16_t>(r.pad_use);
    state().settings.dir_pad = r.path;
    Make_cfg& f = open();
    EXPECT_EQ(f.ctl("cmdOK").enabled, r.ok) << r.path;
    EXPECT_EQ(f.ctl("Label4").caption, r.label4) << r.path;
    int color = r.ok ? COLOR_NEUTRAL : COLOR_ERROR;
    EXPECT_EQ(f.ctl("Label4").color, color) << r.path;
    EXPECT_EQ(f.ctl("lblPad").color, color) << r.path;
  }
}

TEST_F(make_cfg, SecondRecipientIsRequiredWhileItsBoxIsTicked) {
  complete_settings();
  Make_cfg& f = open();
  ASSERT_TRUE(f.ctl("cmdOK").enabled);
  f.click("Check1");
  // The click changes the state at once, without waiting for a save.
  EXPECT_EQ(state().settings.e_add2_use_flag, "1");
  EXPECT_FALSE(f.ctl("cmdOK").enabled);
  EXPECT_EQ(f.ctl("lblE_Add2_to").color, COLOR_ERROR);
  EXPECT_EQ(f.ctl("lblE_add2").color, COLOR_ERROR);
  f.set_text("txtE_Add2_to", "Club");
  // The name alone is not enough; the address has to be filled in as well.
  EXPECT_FALSE(f.ctl("cmdOK").enabled);
  f.set_text("txtE_add2", "club@example.jp");
  EXPECT_TRUE(f.ctl("cmdOK").enabled);

  f.set_text("txtE_add2", "");
  EXPECT_FALSE(f.ctl("cmdOK").enabled);
  // Clearing the tick lifts the requirement although the address box is still empty, and its label
  // loses the error colour.
  f.click("Check1");
  EXPECT_EQ(state().settings.e_add2_use_flag, "0");
  EXPECT_TRUE(f.ctl("cmdOK").enabled);
  EXPECT_EQ(f.ctl("lblE_add2").color, COLOR_NEUTRAL);
  f.click("cmdOK");
  EXPECT_EQ(ini_line("e_add2_use_flag"), "e_add2_use_flag=0");
}

TEST_F(make_cfg, StoredSecondRecipientOpensTicked) {
  complete_settings();
  state().settings.e_add2_use_flag = "1";
  state().settings.e_add2_to = "Club";
  Make_cfg& f = open();
  EXPECT_EQ(f.ctl("Check1").value, 1);
  // The name is stored and the address is not, so one field is missing and cmdBack is disabled
  // from the start.
  EXPECT_EQ(f.miss_e_add2, 1);
  EXPECT_EQ(f.ctl("lblMsg").caption, "作成必要");
  EXPECT_FALSE(f.ctl("cmdBack").enabled);
}

TEST_F(make_cfg, VersionDecidesTheIslandOption) {
  struct row {
    const char* version;
    const char* stored;
    const char* version_after;
    const char* iota_name_only;
  } rows[] = {
      {"0.92t", "0", "0.92", "1"},
      {"3.09", "0", "3.09", "0"},
      {"3.09", "1", "3.09", "1"},
      {"3.09", "", "3.09", "0"},
  };
  for (const auto& r : rows) {
    forms().reset();
    state().settings.ini_version = r.version;
    state().settings.iota_name_only = r.stored;
    Make_cfg& f = open();
    EXPECT_EQ(state().settings.ini_version, r.version_after) << r.version << r.stored;
    EXPECT_EQ(state().settings.iota_name_only, r.iota_name_only) << r.version << r.stored;
    bool selected = std::string(r.iota_name_only) == "1";
    EXPECT_EQ(f.ctl("Option1").value, selected ? 1 : 0) << r.version << r.stored;
    EXPECT_EQ(f.ctl("Option1").color, selected ? COLOR_SELECTED : COLOR_NEUTRAL);
  }
}

TEST_F(make_cfg, OptionAndJidxNoticeBoxAreSaved) {
  complete_settings();
  state().settings.iota_name_only = "0";
  state().settings.JIDX_no_Disp_flag = 1;
  Make_cfg& f = open();
  EXPECT_EQ(f.ctl("Check2").value, 1);
  f.click("Option1");
  EXPECT_EQ(f.ctl("Option1").color, COLOR_SELECTED);
  f.click("Check2");
  // The box writes to the state on the click. For Option1 the test checks the colour after the
  // click and the stored value only after the save.
  EXPECT_EQ(state().settings.JIDX_no_Disp_flag, 0);
  f.click("cmdOK");
  EXPECT_EQ(ini_line("iota_name_only"), "iota_name_only=1");
  EXPECT_EQ(ini_line("JIDX_no_Disp_flag"), "JIDX_no_Disp_flag=0");
}

TEST_F(make_cfg, IslandListSelectsTheStoredIsland) {
  struct row {
    const char* name;
    std::vector<std::string> lines;
    const char* stored;
    int row;
    const char* island;
  } rows[] = {
      {"the later of two lines wins",
       {"AS-007,Honshu Island,本州", "AS-078,Hokkaido Island,北海道", "AS-007,Honshu Island,x"},
       "Honshu Island",
       2,
       "Honshu Island"},
      {"no line holds it: none is selected, the island stays",
       {"AS-078,Hokkaido Island,北海道", "AS-076,Shikoku Island"},
       "Sado Island",
       -1,
       "Sado Island"},
      // A blank is in every line: taken as is it would select the last one.
      {"an empty island is the default one",
       {"AS-007,Honshu Island,本州", "OC-073,Minami Torishima Island,南鳥島"},
       "",
       0,
       "Honshu Island"},
      {"a blank island without a line of the default selects none",
       {"AS-078,Hokkaido Island", "OC-073,Minami Torishima Island"},
       "  ",
       -1,
       "Honshu Island"},
      {"a line without a comma names none",
       {"Sado Island", "AS-078,Hokkaido Island"},
       "Sado Island",
       0,
       "Sado Island"},
      {"an empty file", {}, "Sado Island", -1, "Sado Island"},
  };
  for (const auto& r : rows) {
    forms().reset();
    write_cp932(app_dir() + "JA_iota.txt", r.lines);
    state().settings.op_iota_island = r.stored;
    Make_cfg& f = open();
    // The file is written in cp932 and the list must show the lines in full, including the
    // Japanese part, so this checks the decoding too.
    EXPECT_EQ(f.ctl("List1").items, r.lines) << r.name;
    EXPECT_EQ(f.ctl("List1").list_index, r.row) << r.name;
    EXPECT_EQ(state().settings.op_iota_island, r.island) << r.name;
    EXPECT_EQ(f.ctl("lblIota").caption, r.island) << r.name;
  }
}

TEST_F(make_cfg, ChosenIslandIsSaved) {
  complete_settings();
  // The file name differs in case from the JA_iota.txt used by the other tests, and the form has
  // to find it all the same.
  write_cp932(app_dir() + "ja_iota.TXT", {"AS-007,Honshu Island,本州", "AS-076,Shikoku Island"});
  state().settings.op_iota_island = "Honshu Island";
  Make_cfg& f = open();
  // Choosing row 1 takes the text after the comma: "AS-076,Shikoku Island" gives "Shikoku Island".
  f.set_list_index("List1", -1, 1);
  EXPECT_EQ(f.ctl("lblIota").caption, "Shikoku Island");
  f.click("cmdOK");
  EXPECT_EQ(ini_line("op_iota_island"), "op_iota_island=Shikoku Island");
}

// A save stores the island the operator chose, or else the one held: never a line the list
// happened to select.
TEST_F(make_cfg, SaveStoresTheChosenOrTheHeldIsland) {
  struct row {
    const char* name;
    const char* stored;
    int chosen;  // row clicked before the save, -1 none
    const char* saved;
  } rows[] = {
      {"no island held", "", -1, "op_iota_island=Honshu Island"},
      {"no island held, one chosen", "", 2, "op_iota_island=Minami Torishima Island"},
      {"an island no line holds", "Sado Island", -1, "op_iota_island=Sado Island"},
      {"an island held, another chosen", "Shikoku Island", 0, "op_iota_island=Honshu Island"},
  };
  complete_settings();
  write_cp932(app_dir() + "JA_iota.txt", {"AS-007,Honshu Island,本州", "AS-076,Shikoku Island,四国",
                                          "OC-073,Minami Torishima Island,南鳥島"});
  // Each row expects a different island from the row before, so a save that wrote nothing would
  // leave the old line in the file and fail.
  for (const auto& r : rows) {
    forms().reset();
    state().settings.op_iota_island = r.stored;
    Make_cfg& f = open();
    if (r.chosen >= 0) f.set_list_index("List1", -1, r.chosen);
    f.click("cmdOK");
    EXPECT_EQ(ini_line("op_iota_island"), r.saved) << r.name;
  }
}

// Without the file the list has no rows, yet the island held in the state is still shown and not
// replaced.
TEST_F(make_cfg, NoIslandFileLeavesTheListEmpty) {
  state().settings.op_iota_island = "Honshu Island";
  Make_cfg& f = open();
  EXPECT_TRUE(f.ctl("List1").items.empty());
  EXPECT_EQ(f.ctl("lblIota").caption, "Honshu Island");
}

TEST_F(make_cfg, OlderSettingsFileIsReadWhenThereIsNoSettingsFile) {
  // SetUp has created an empty settings file, which has to go first because the older file is read
  // only when there is none.
  remove_file(app_dir() + "Korvanel.ini");
  write_cp932(app_dir() + "Korvanel.cfg", {"CALLSIGN: JA1ZZZ", "NAME: Hanako"});
  Make_cfg& f = open();
  EXPECT_EQ(f.ctl("txtCall").text, "JA1ZZZ");
  EXPECT_EQ(f.ctl("txtName").text, "Hanako");
}

TEST_F(make_cfg, SaveRenamesTheOlderSettingsFileOnce) {
  std::string cfg = write_cp932(app_dir() + "Korvanel.cfg", {"CALLSIGN: JA1ZZZ"});
  std::string before = bytes_of(cfg);
  complete_settings();
  Make_cfg& f = open();
  f.click("cmdOK");
  EXPECT_FALSE(file_exists(cfg));
  EXPECT_EQ(bytes_of(app_dir() + "Korvanel_old.cfg"), before);
  // The first save has already moved the older file away, so the second finds nothing to rename.
  // It must still succeed and leave the kept copy alone.
  f.click("cmdOK");
  EXPECT_EQ(f.ctl("lblMsg").caption, "作成終了");
  EXPECT_EQ(bytes_of(app_dir() + "Korvanel_old.cfg"), before);
}

TEST_F(make_cfg, AnOlderCopyAlreadyKeptLeavesBothFiles) {
  std::string cfg = write_cp932(app_dir() + "Korvanel.cfg", {"CALLSIGN: JA1NEW"});
  std::string kept = write_cp932(app_dir() + "Korvanel_old.cfg", {"CALLSIGN: JA1OLD"});
  std::string cfg_before = bytes_of(cfg);
  std::string kept_before = bytes_of(kept);
  complete_settings();
  // Both the older file and its kept copy exist, so a rename would destroy the copy. The save has
  // to report success and leave the bytes of both unchanged.
  Make_cfg& f = open();
  f.click("cmdOK");
  EXPECT_EQ(f.ctl("lblMsg").caption, "作成終了");
  EXPECT_EQ(bytes_of(cfg), cfg_before);
  EXPECT_EQ(bytes_of(kept), kept_before);
}

TEST_F(make_cfg, FailedSaveIsShownAndNotClaimed) {
  std::string cfg = write_cp932(app_dir() + "Korvanel.cfg", {"CALLSIGN: JA1ZZZ"});
  std::string ini_before = bytes_of(app_dir() + "Korvanel.ini");
  complete_settings();
  Make_cfg& f = open();
  // Made read-only only after the setup files are written and the form is open. Where the
  // permission cannot be enforced the save would succeed, so the test is skipped.
  if (!make_read_only(app_dir())) GTEST_SKIP() << "no read-only folders here";
  f.click("cmdOK");
  auto boxes = take_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Korvanel.ini を保存できませんでした。"), std::string::npos) << boxes[0];
  EXPECT_EQ(f.ctl("lblMsg").caption, "保存できません");
  EXPECT_EQ(f.ctl("lblMsg").color, COLOR_ERROR);
  // These flags tell the rest of the program that settings exist, so a failed save must not set
  // them.
  EXPECT_EQ(state().settings.settings_loaded, 0);
  EXPECT_EQ(state().settings.ini_present, 0);
  // The earlier settings file must survive byte for byte, and the older file must keep its name.
  EXPECT_EQ(bytes_of(app_dir() + "Korvanel.ini"), ini_before);
  EXPECT_TRUE(file_exists(cfg));
  EXPECT_FALSE(file_exists(app_dir() + "Korvanel_old.cfg"));
}

TEST_F(make_cfg, FolderPickerSetsTheInputFolder) {
  Make_cfg& f = open();
  // An answer without a value stands for a cancelled picker: the box stays empty and its label
  // keeps the error colour.
  services.pick_answers = {std::nullopt};
  f.click("cmdSet_in_dir");
  ASSERT_EQ(services.pick_requests.size(), 1u);
  EXPECT_TRUE(services.pick_requests[0].folder);
  EXPECT_EQ(f.ctl("txtSet_in_dir").text, "");
  EXPECT_EQ(f.ctl("lblSet_in_dir").color, COLOR_ERROR);

  // The picker returns the folder without a closing slash, and the form adds it before storing.
  services.pick_answers = {std::string("/home/op/ログ")};
  f.click("cmdSet_in_dir");
  EXPECT_EQ(state().settings.Set_in_dir, "/home/op/ログ/");
  EXPECT_EQ(f.ctl("txtSet_in_dir").text, "/home/op/ログ/");
  EXPECT_EQ(f.ctl("lblSet_in_dir").color, COLOR_NEUTRAL);

  // A path longer than 120 bytes keeps the folders that fit whole.
  std::string parent = "/" + std::string(100, 'p') + "/";
  // The parent is 1 + 100 + 1 = 102 bytes long. Another 30 make 132, which is over the limit, so
  // the last folder is dropped whole and not cut at byte 120.
  services.pick_answers = {parent + std::string(30, 'q')};
  f.click("cmdSet_in_dir");
  EXPECT_EQ(state().settings.Set_in_dir, parent);
}

TEST_F(make_cfg, EditorPickerSetsTheEditorPath) {
  std::string editor = write_bytes(folder("bin") + "editor", "");
  complete_settings();
  state().settings.pad_use = 1;
  Make_cfg& f = open();
  // The editor is in use but has no path yet, which alone keeps cmdOK disabled until a file is
  // picked.
  ASSERT_FALSE(f.ctl("cmdOK").enabled);
  services.pick_answers = {std::nullopt};
  f.click("Command1");
  EXPECT_EQ(state().settings.dir_pad, "");
  ASSERT_EQ(services.pick_requests.size(), 1u);
  EXPECT_FALSE(services.pick_requests[0].folder);

  services.pick_answers = {editor};
  f.click("Command1");
  // The picked path reaches the state, the box and the checks in one step, so no further typing is
  // needed before cmdOK is enabled.
  EXPECT_EQ(state().settings.dir_pad, editor);
  EXPECT_EQ(f.ctl("txtPad").text, editor);
  EXPECT_EQ(f.ctl("Label4").caption, "");
  EXPECT_TRUE(f.ctl("cmdOK").enabled);
}

TEST_F(make_cfg, DebugTraceNamesTheEditorsProcedures) {
  // The flag is set and the trace started before the form is opened, so that the form's load is
  // recorded.
  state().debug.debug_flag = 1;
  start_trace();
  Make_cfg& f = open();
  f.click("Option1");
  f.key_press("txtCall", -1, 'a');
  auto lines = lines_of(trace_path());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "-----------------------");
  EXPECT_EQ(lines[1], "Private Sub Form_Load()_Make_cfg");
  // The last action was the key press, so its line must be last. The click on Option1 came before
  // it and must leave no line at all.
  EXPECT_EQ(lines.back(), " Private Sub txtcall_KeyPress(KeyAscii As Integer)");
  for (const auto& l : lines) EXPECT_EQ(l.find("Option1_Click"), std::string::npos) << l;
}

}  // namespace
}  // namespace kv
