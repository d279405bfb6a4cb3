#include "app/ini.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using ini = testing::app_fixture;

TEST_F(ini, FirstStartFileHasEveryKeyInItsPlace) {
  state().settings.op_iota_island = "Honshu Island";
  ASSERT_TRUE(write_ini());
  std::string bytes = bytes_of(app_dir() + "Korvanel.ini");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // The first LF must stand directly after the first CR.
  EXPECT_EQ(bytes.find("\n", 0), bytes.find("\r\n", 0) + 1);  // lines end with CR LF

  auto lines = lines_of(app_dir() + "Korvanel.ini");
  ASSERT_EQ(lines.size(), 41u);  // two section lines and 39 keys
  EXPECT_EQ(lines[0], "[Korvanel.ini]");
  EXPECT_EQ(lines[1], "version=3.09");
  EXPECT_EQ(lines[4], "OPERATORS=");
  EXPECT_EQ(lines[8], "ADDRESS3=");
  EXPECT_EQ(lines[32], "JIDX_no_Disp_flag=0");
  EXPECT_EQ(lines[35], "op_iota_island=Honshu Island");
  EXPECT_EQ(lines[38], "iota_name_only=");
  EXPECT_EQ(lines[39], "[Main]");
  EXPECT_EQ(lines[40], "exe_rec=");

  reset_state();
  // reset_state() also clears the folder, and read_ini() needs it to find the file.
  state().paths.app_dir = app_dir();
  read_ini();
  EXPECT_EQ(state().settings.ini_version, "3.09");
  EXPECT_EQ(state().settings.op_iota_island, "Honshu Island");
  EXPECT_EQ(state().settings.JIDX_no_Disp_flag, 0);
  // my_call14 is the call sign filled with blanks to 14 characters, so an empty call sign gives 14
  // blanks and not an empty string.
  EXPECT_EQ(state().settings.my_call14, std::string(14, ' '));
}

TEST_F(ini, ValuesSurviveSavesAndReads) {
  // The reference is used again after reset_state(), so the test relies on state() keeping the
  // same settings object.
  auto& s = state().settings;
  const std::string soapbox = std::string(170, 'a') + "山田の感想です。";  // 200 bytes in CP932
  s.Comments_1 = soapbox;
  s.CALLSIGN = " ja1abc ";
  s.power_sel = " 2";
  s.pad_use_flag = " 1";
  s.NAME = "山田　太郎";
  s.exe_rec = "9";
  s.JIDX_no_Disp_flag = 1;
  ASSERT_TRUE(write_ini());
  // Saving over an existing file must replace lines in place; a save that appended its keys would
  // give more than 41 lines.
  ASSERT_TRUE(write_ini());  // a second save keeps every line where it was
  EXPECT_EQ(lines_of(app_dir() + "Korvanel.ini").size(), 41u);

  reset_state();
  state().paths.app_dir = app_dir();
  read_ini();
  EXPECT_EQ(s.Comments_1, soapbox);
  EXPECT_EQ(s.CALLSIGN, "ja1abc");  // trimmed, case kept
  EXPECT_EQ(s.my_call14, "ja1abc        ");
  EXPECT_EQ(s.power_sel, " 2");    // written as held
  EXPECT_EQ(s.pad_use_flag, "1");  // written trimmed
  EXPECT_EQ(s.NAME, "山田　太郎");
  EXPECT_EQ(s.exe_rec, "9");
  EXPECT_EQ(s.JIDX_no_Disp_flag, 1);
}

TEST_F(ini, ASaveWritesOnlyWhatChanged) {
  const std::string path = app_dir() + "Korvanel.ini";
  auto& s = state().settings;
  s.power_sel = "1";
  ASSERT_TRUE(write_ini());
  auto first = file_stamp_of(path);
  ASSERT_TRUE(first);

  // The same values twice in a row: the file is not replaced (a write renames a new file in).
  ASSERT_TRUE(write_ini());
  ASSERT_TRUE(write_ini());
  EXPECT_EQ(file_stamp_of(path), first);

  // A value changed is saved, and then kept by the next save of the same values.
  s.power_sel = "2";
  ASSERT_TRUE(write_ini());
  auto second = file_stamp_of(path);
  EXPECT_NE(second, first);
  EXPECT_NE(bytes_of(path).find("\r\npower_sel=2\r\n"), std::string::npos);
  ASSERT_TRUE(write_ini());
  EXPECT_EQ(file_stamp_of(path), second);

  // Blanks around a trimmed value write the same line; the last key, a number, is compared too.
  s.CALLSIGN = " " + s.CALLSIGN + " ";
  ASSERT_TRUE(write_ini());
  EXPECT_EQ(file_stamp_of(path), second);
  s.JIDX_no_Disp_flag = static_cast<std::int16_t>(s.JIDX_no_Disp_flag + 1);
  ASSERT_TRUE(write_ini());
  second = file_stamp_of(path);
  EXPECT_NE(bytes_of(path).find("\r\nJIDX_no_Disp_flag=" + num_text(s.JIDX_no_Disp_flag) + "\r\n"),
            std::string::npos);

  // The file changed by someone else since the last save: the same values are written again.
  write_cp932(path, {"[Korvanel.ini]", "power_sel=0", "extra=kept"});
  ASSERT_TRUE(write_ini());
  std::string bytes = bytes_of(path);
  EXPECT_NE(bytes.find("\r\npower_sel=2\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nextra=kept\r\n"), std::string::npos);
  EXPECT_EQ(lines_of(path).size(), 42u);
}

// The settings are read from the file as it is now: a save, an edit in place with the same
// size and a removed file each show at the next read.
TEST_F(ini, ReadingAgainSeesEveryChangeOfTheFile) {
  const std::string ini = app_dir() + "Korvanel.ini";
  auto& s = state().settings;
  write_cp932(ini, {"[Korvanel.ini]", "CALLSIGN=JA1AAA", "SOAPBOX=one"});
  read_ini();
  EXPECT_EQ(s.CALLSIGN, "JA1AAA");
  s.CALLSIGN = "typed";
  read_ini();
  EXPECT_EQ(s.CALLSIGN, "JA1AAA");
  write_cp932(ini, {"[Korvanel.ini]", "CALLSIGN=JA1BBB", "SOAPBOX=two"});  // same size
  read_ini();
  EXPECT_EQ(s.CALLSIGN, "JA1BBB");
  EXPECT_EQ(s.SOAPBOX, "two");
  s.CALLSIGN = "JA1CCC";
  ASSERT_TRUE(write_ini());
  s.CALLSIGN.clear();
  read_ini();
  EXPECT_EQ(s.CALLSIGN, "JA1CCC");
  std::remove(ini.c_str());
  read_ini();
  EXPECT_EQ(s.CALLSIGN, "");
  EXPECT_EQ(s.SOAPBOX, "");
}

TEST_F(ini, SaveIntoAReadOnlyFolderReportsTheFailure) {
  ASSERT_TRUE(write_ini());
  std::string before = bytes_of(app_dir() + "Korvanel.ini");
  if (!make_read_only(app_dir())) GTEST_SKIP() << "no read-only folders here";
  state().settings.CALLSIGN = "JA1ABC";
  std::string error;
  EXPECT_FALSE(write_ini(&error));
  EXPECT_FALSE(error.empty());
  // A failed save must leave the earlier file byte for byte as it was.
  EXPECT_EQ(bytes_of(app_dir() + "Korvanel.ini"), before);
}

TEST_F(ini, SoapboxAndFlagRules) {
  write_cp932(app_dir() + "Korvanel.ini",
              {"[Korvanel.ini]", "SOAPBOX=old soapbox", "Comments_1=", "JIDX_no_Disp_flag=2.5"});
  read_ini();
  // The old SOAPBOX text is taken only when Comments_1 is empty; in the rows below Comments_1 has
  // a text of its own and wins.
  EXPECT_EQ(state().settings.Comments_1, "old soapbox");
  EXPECT_EQ(state().settings.JIDX_no_Disp_flag, 2);
  ASSERT_TRUE(write_ini());
  // The save writes no SOAPBOX key of its own; the line that was there stays.
  std::string saved = bytes_of(app_dir() + "Korvanel.ini");
  // Equal first and last positions mean that the key does not occur twice.
  EXPECT_EQ(saved.find("SOAPBOX="), saved.rfind("SOAPBOX="));
  EXPECT_NE(saved.find("Comments_1=old soapbox"), std::string::npos);

  struct row {
    const char* stored;
    // Halves round to the even neighbour, so 3.5 gives 4 while 2.5 above gave 2. Empty text, text
    // that is no number and the too large 99999 all give 0.
    int want;
  } flags[] = {{"1", 1}, {"", 0}, {"abc", 0}, {"3.5", 4}, {"99999", 0}};
  for (const auto& r : flags) {
    write_cp932(app_dir() + "Korvanel.ini", {"[Korvanel.ini]", "Comments_1=mine", "SOAPBOX=old",
                                             std::string("JIDX_no_Disp_flag=") + r.stored});
    read_ini();
    EXPECT_EQ(state().settings.JIDX_no_Disp_flag, r.want) << r.stored;
    EXPECT_EQ(state().settings.Comments_1, "mine");
  }
}

TEST_F(ini, GuardedSaveWritesOnlyACurrentFile) {
  auto& s = state().settings;
  s.CALLSIGN = "JA1ABC";
  // With no settings file there is nothing to update: the call reports success and creates none.
  EXPECT_TRUE(save_settings_guarded());
  EXPECT_FALSE(file_exists(app_dir() + "Korvanel.ini"));

  write_cp932(app_dir() + "Korvanel.ini", {"[Korvanel.ini]", "version=3.08"});
  s.ini_version = "3.08";
  save_settings_guarded();
  // Still two lines, because the version held in memory is not the program's own and the save is
  // skipped.
  EXPECT_EQ(lines_of(app_dir() + "Korvanel.ini").size(), 2u);

  s.ini_version = "3.09";
  save_settings_guarded();
  EXPECT_EQ(lines_of(app_dir() + "Korvanel.ini")[2], "CALLSIGN=JA1ABC");
}

// The older file has "key:value" lines, and a blank after the colon is not part of the value. Its
// SOAPBOX goes to Comments_1, and a key it lacks leaves the setting as it was.
TEST_F(ini, OlderSettingsFile) {
  write_cp932(app_dir() + "Korvanel.cfg",
              {"Korvanel ver 2.10", "CALLSIGN: JA1ABC", "ADDRESS1:Riverside 3-1",
               "freq19_to_18_flag:1", "eQSLcom:TNX QSO", "SOAPBOX: Fine contest",
               "JIDX_no_Disp_flag:1", "e_add2:b@example.jp", "e_add2_to:Bob"});
  auto& s = state().settings;
  s.power_sel = "2";
  read_Korvanel_cfg();
  EXPECT_EQ(s.CALLSIGN, "JA1ABC");
  EXPECT_EQ(s.my_call14, "JA1ABC        ");
  EXPECT_EQ(s.ADDRESS1, "Riverside 3-1");
  EXPECT_EQ(s.ini_version, "side 3-1");  // the address line contains "ver" and comes last
  EXPECT_EQ(s.freq19_to_18_flag, "1");
  EXPECT_EQ(s.eQSLcom, "TNX QSO");
  EXPECT_EQ(s.Comments_1, "Fine contest");
  EXPECT_EQ(s.JIDX_no_Disp_flag, 1);
  EXPECT_EQ(s.e_add2, "b@example.jp");
  EXPECT_EQ(s.e_add2_to, "Bob");
  EXPECT_EQ(s.power_sel, "2");  // the older file has no such key
}

}  // namespace
}  // namespace kv
