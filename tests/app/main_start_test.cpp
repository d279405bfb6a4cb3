#include "app/main_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/vb_error.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using main_start = testing::app_fixture;

TEST_F(main_start, FirstStartCreatesTheSettingsAndAsksForThem) {
  copy_reference_files();
  Main(app_dir());
  auto lines = lines_of(app_dir() + "Korvanel.ini");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[1], "version=3.09");
  auto& f = main_form();
  EXPECT_EQ(f.ctl("lblIn").caption, "旧 ini の為、環境 」より新 ini を作成必要");
  EXPECT_EQ(f.ctl("lblIn").color, 12);
  EXPECT_EQ(f.ctl("Text1").text,
            "Korvanel.ini がまだ作成されていません\r\n"
            "ﾒﾆｭｰの[  ｉｎｉ ]よりKorvanel.iniを作成して下さい");
  EXPECT_EQ(f.ctl("Text1").color, 12);
  EXPECT_FALSE(f.ctl("kaishi").enabled);
  EXPECT_FALSE(f.ctl("mnuOpen_file").enabled);
  EXPECT_EQ(f.caption, "Korvanel.exe ver 3.09");
  EXPECT_EQ(state().settings.op_iota_island, "Honshu Island");
  EXPECT_EQ(state().input.this_year.size(), 4u);
  EXPECT_EQ(f.ctl("mnuDebug_mode").caption, "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ OFF");
  EXPECT_TRUE(f.shown);
}

TEST_F(main_start, MissingReferenceFileEndsTheProgram) {
  struct row {
    std::vector<std::string> missing;
    std::string line;
  } rows[] = {
      {{"contest_name.cfg"}, "[  contest_name ．cfg   ]  がありません。"},
      {{"e_mail_add.cfg"}, "[  e_mail_add ．cfg   ]  がありません。"},
      {{"JA_iota.txt"}, "[  JA_iota ．txt   ]  がありません。"},
      {{"web_url.txt"}, "[  web_url ．txt   ]  がありません。"},
      {{"web_url.txt", "contest_name.cfg"}, "[  contest_name ．cfg   ]  がありません。"},
  };
  for (const auto& r : rows) {
    reset_state();
    services.ended = false;
    copy_reference_files();
    std::filesystem::remove(app_dir() + "Korvanel.ini");
    for (const auto& m : r.missing) std::filesystem::remove(app_dir() + m);
    EXPECT_THROW(Main(app_dir()), program_ended);
    EXPECT_EQ(
        take_message_boxes(),
        (std::vector<std::string>{
            "msgbox critical \"　　エラー　：　必要ファイルがありません。\" " +
            quote_text(r.line + "\r\n\r\n" + app_dir() + "　に ｃｏｐｙ して下さい。\r\n\r\n")}));
    EXPECT_TRUE(services.ended);
    EXPECT_FALSE(file_exists(app_dir() + "Korvanel.ini"));
  }
}

TEST_F(main_start, CompleteSettingsSelectTheStoredButtons) {
  copy_reference_files();
  write_complete_settings({"operator_sel=4", "power_sel=2"});
  // The trace shows how often each handler ran.
  state().debug.debug_flag = 1;
  start_trace();
  Main(app_dir());
  auto& f = main_form();
  EXPECT_EQ(f.ctl("lblIn").caption, "ﾒﾆｭｰより入力ﾌｧｲﾙを指定して下さい");
  EXPECT_EQ(f.ctl("Text1").text, "");
  EXPECT_EQ(state().window.start_ng, 0);
  EXPECT_EQ(f.ctl("Option3", 4).value, 1);
  EXPECT_EQ(f.ctl("Option3", 4).color, 9);
  EXPECT_EQ(f.ctl("Option3", 0).color, 0);
  EXPECT_EQ(f.ctl("Option1", 2).value, 1);
  EXPECT_EQ(f.ctl("Option1", 2).color, 9);
  EXPECT_EQ(state().category.tx_no_flag, 1);
  EXPECT_EQ(state().category.cat_power, "QRP");
  auto lines = lines_of(trace_path());
  auto count = [&](const std::string& sig) { return std::count(lines.begin(), lines.end(), sig); };
  EXPECT_EQ(count("Public Sub Option3_Click(Index As Integer)"), 1);
  EXPECT_EQ(count("Public Sub Option1_Click(Index As Integer)"), 1);
  EXPECT_EQ(count("Public Sub Form_Load()_Korvanel"), 1);
}

// With an editor set the load does not write the settings first, and reads them again.
TEST_F(main_start, TheDefaultIslandHoldsThroughTheLoad) {
  struct row {
    std::vector<std::string> extra;
    const char* island;
  } rows[] = {
      {{}, "Honshu Island"},
      {{"op_iota_island=   "}, "Honshu Island"},
      {{"op_iota_island=Sado Island"}, "Sado Island"},
  };
  for (const auto& r : rows) {
    reset_state();
    forms().reset();
    copy_reference_files();
    std::vector<std::string> extra = r.extra;
    extra.insert(extra.end(), {"dir_pad=/bin/true", "pad_use_flag=1"});
    write_complete_settings(extra);
    Main(app_dir());
    EXPECT_EQ(main_form().ctl("Check1").value, 1);
    EXPECT_EQ(state().settings.op_iota_island, r.island) << r.island;
  }
}

TEST_F(main_start, VersionRules) {
  struct row {
    const char* version;
    const char* iota_name_only;
    const char* kept;
  } rows[] = {{"0.92t", "1", "0.92"},
              {"0.93", "0", "0.93"},
              {"3.09", "0", "3.09"},
              {"", "1", ""},
              {"3.09test", "0", "3.09"}};
  for (const auto& r : rows) {
    state().settings.ini_version = r.version;
    state().settings.iota_name_only = "0";
    apply_version_rules();
    EXPECT_EQ(state().settings.iota_name_only, r.iota_name_only) << r.version;
    EXPECT_EQ(state().settings.ini_version, r.kept) << r.version;
  }
}

TEST_F(main_start, OnlyTheOlderSettingsFile) {
  copy_reference_files();
  write_cp932(app_dir() + "Korvanel.cfg", {"ver 2.0", "CALLSIGN:JA1ABC", "dir_pad:/bin/true"});
  Main(app_dir());
  auto& s = state().settings;
  EXPECT_EQ(s.settings_missing, 1);
  EXPECT_EQ(s.ini_present, 0);
  EXPECT_EQ(s.settings_loaded, 1);
  EXPECT_EQ(s.CALLSIGN, "JA1ABC");
  EXPECT_EQ(main_form().ctl("lblIn").caption, "旧 ini の為、「環境 」より新 ini を作成して下さい");
  EXPECT_FALSE(file_exists(app_dir() + "Korvanel.ini"));  // an editor is set: nothing written
}

}  // namespace
}  // namespace kv
