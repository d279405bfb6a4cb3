/*
 * Each case builds an application folder, calls Main on it and then checks what the start left
 * behind: control properties of the main form, values in state(), message boxes and the settings
 * file on disk. VersionRules is the exception and calls its function directly. State and forms
 * outlive a single Main call, so a test that starts the program again first clears what the
 * previous start left. The work_folder tests also point TMPDIR at a folder of their own, so they
 * can count the folders a start creates and removes.
 */
#include "app/main_start.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/vb_error.h"
#include "app/work_folder.h"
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
  // Only the length is checked, so the result does not depend on the day of the run.
  EXPECT_EQ(state().input.this_year.size(), 4u);
  EXPECT_EQ(f.ctl("mnuDebug_mode").caption, "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ OFF");
  EXPECT_TRUE(f.shown);
}

TEST_F(main_start, MissingReferenceFileEndsTheProgram) {
  // Each row deletes some reference files and gives the one file the message has to name. In the
  // last row two are gone and contest_name.cfg is reported, although web_url.txt is listed, and so
  // deleted, first: the program's checking order decides.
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
    // The row before left this true, which would let the check at the end of the loop pass without
    // a new end.
    services.ended = false;
    copy_reference_files();
    std::filesystem::remove(app_dir() + "Korvanel.ini");
    for (const auto& m : r.missing) std::filesystem::remove(app_dir() + m);
    // Under test the end of the program arrives as an exception, so nothing after it in Main runs.
    EXPECT_THROW(Main(app_dir()), program_ended);
    // The whole list is compared, so a second box for a second missing file would fail here.
    EXPECT_EQ(
        take_message_boxes(),
        (std::vector<std::string>{
            "msgbox critical \"　　エラー　：　必要ファイルがありません。\" " +
            quote_text(r.line + "\r\n\r\n" + app_dir() + "　に ｃｏｐｙ して下さい。\r\n\r\n")}));
    EXPECT_TRUE(services.ended);
    // The reference files have to be checked before the first settings file is written; in the
    // other order an aborted start would leave one behind.
    EXPECT_FALSE(file_exists(app_dir() + "Korvanel.ini"));
  }
}

TEST_F(main_start, CompleteSettingsSelectTheStoredButtons) {
  copy_reference_files();
  write_complete_settings({"operator_sel=4", "power_sel=2"});
  // The trace shows how often each handler ran.
  state().debug.debug_flag = 1;
  // Tracing has to be on before Main, because the handlers counted below run while the form loads.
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
  // Restoring a stored choice runs its click handler exactly once. A load that both set the value
  // and called the handler again would count 2 here.
  EXPECT_EQ(count("Public Sub Option3_Click(Index As Integer)"), 1);
  EXPECT_EQ(count("Public Sub Option1_Click(Index As Integer)"), 1);
  EXPECT_EQ(count("Public Sub Form_Load()_Korvanel"), 1);
}

// With an editor set the load does not write the settings first, and reads them again.
TEST_F(main_start, TheDefaultIslandHoldsThroughTheLoad) {
  // A missing or blank island falls back to the default, while a stored one is kept. The value has
  // to survive the second reading of the settings as well.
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
    // Without dropping the forms, the next Main would meet the window loaded for the previous row.
    forms().reset();
    copy_reference_files();
    std::vector<std::string> extra = r.extra;
    extra.insert(extra.end(), {"dir_pad=/bin/true", "pad_use_flag=1"});
    write_complete_settings(extra);
    Main(app_dir());
    // Shows that the editor was accepted, so the row really took the path described above.
    EXPECT_EQ(main_form().ctl("Check1").value, 1);
    EXPECT_EQ(state().settings.op_iota_island, r.island) << r.island;
  }
}

TEST_F(main_start, VersionRules) {
  // The rule changes between 0.92 and 0.93: the lower version switches iota_name_only to 1, and so
  // does an empty one. Letters after the number are dropped, so "0.92t" is kept as "0.92" and
  // "3.09test" as "3.09".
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
    // Set back for each row, so a 1 from the row before cannot carry over into a row that expects
    // 0.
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
  // With the older file present this is 1; a first start with neither file gives 2. The values
  // still count as loaded, because they come from the .cfg file with its "name:value" lines.
  EXPECT_EQ(s.settings_missing, 1);
  EXPECT_EQ(s.ini_present, 0);
  EXPECT_EQ(s.settings_loaded, 1);
  EXPECT_EQ(s.CALLSIGN, "JA1ABC");
  EXPECT_EQ(main_form().ctl("lblIn").caption, "旧 ini の為、「環境 」より新 ini を作成して下さい");
  EXPECT_FALSE(file_exists(app_dir() + "Korvanel.ini"));  // an editor is set: nothing written
}

// The work folders go under TMPDIR: one of the test's own, so other runs' folders do not count.
class work_folder : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    const char* was = std::getenv("TMPDIR");
    // An unset variable is kept apart from an empty one, so TearDown can restore either exactly.
    m_was = was ? std::optional<std::string>(was) : std::nullopt;
    tmp = folder("tmp");
    ::setenv("TMPDIR", tmp.c_str(), 1);
  }
  void TearDown() override {
    if (m_was) {
      ::setenv("TMPDIR", m_was->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    app_fixture::TearDown();
  }
  int work_folders() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp)) {
      // rfind with position 0 tests only the start of the name; a match adds 1.
      n += e.path().filename().string().rfind("korvanel-work-", 0) == 0;
    }
    return n;
  }
  std::string tmp;

 private:
  std::optional<std::string> m_was;
};

TEST_F(work_folder, ASecondStartLeavesOneAndTheLastGoesAfterAStateReset) {
  copy_reference_files();
  write_complete_settings();
  Main(app_dir());
  // Kept in a local because the reset below clears the path from the state, and the old folder
  // must still be checked by name.
  const std::string first = state().paths.app_drive;
  EXPECT_EQ(first.rfind(tmp, 0), 0u) << first;
  reset_state();
  forms().reset();
  Main(app_dir());
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_EQ(work_folders(), 1);
  // Whatever the state names now, the folder the program made is the one that goes.
  reset_state();
  remove_work_folder();
  EXPECT_EQ(work_folders(), 0);
}

TEST_F(work_folder, AProcessThatEndsByExitLeavesNone) {
  // The pipe carries the folder's name from the child, whose memory the parent cannot see after
  // the fork.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string made = make_work_folder();
    bool written = ::write(fds[1], made.data(), made.size()) == static_cast<ssize_t>(made.size());
    // std::exit runs the handlers registered for process end, which _exit would skip. The status
    // also tells the parent whether a name was made and written whole.
    std::exit(written && !made.empty() ? 0 : 1);
  }
  ::close(fds[1]);
  std::string made;
  char buf[256];
  // read returns 0 only once every write end is closed, so the parent closes its own copy before
  // this loop; otherwise it would wait forever.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) made.append(buf, n);
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(made.rfind(tmp, 0), 0u) << made;
  EXPECT_FALSE(std::filesystem::exists(made)) << made;
  EXPECT_EQ(work_folders(), 0);
}

}  // namespace
}  // namespace kv
