#include "app/main_window/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/state.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

struct form_set_probe : form {
  form_set_probe() : form("probe") {}
};

class main_window_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
  }
};

TEST_F(main_window_test, AddressTableIsReadRecordByRecord) {
  // An empty address keeps its line end; a record of one field is skipped and named; the last
  // record is read without its line end.
  write_bytes(app_dir() + "e_mail_add.cfg",
              "CQ-WW-CW,cw@cqww.com\r\nIARU-HF,\r\nSHORT\r\n\r\nARRL-DX, \"dx@arrl.org\"\r\n"
              "LAST,last@example.org");
  Main(app_dir());
  auto& f = main_form();
  ASSERT_EQ(f.mail_add_cnt, 4);
  const std::vector<std::string> keys = {"", "CQ-WW-CW", "IARU-HF", "ARRL-DX", "LAST", ""};
  const std::vector<std::string> to = {"", "cw@cqww.com", "", "dx@arrl.org", "last@example.org",
                                       ""};
  EXPECT_EQ(f.mail_add_key, keys);
  EXPECT_EQ(f.mail_add_to, to);
  const std::string note =
      "[ e_mail_add.cfg ] の 3 行目は項目が足りないため読み飛ばしました（1 行に 2 項目）。";
  EXPECT_EQ(state().mail.mail_add_note, note);
  EXPECT_EQ(f.ctl("Text1").text, note);
  EXPECT_EQ(f.ctl("Text1").color, COLOR_ERROR);
}

TEST_F(main_window_test, TheMainWindowIsTheOneLoadedNow) {
  Main(app_dir());
  main_form().ctl("Text1").text = "first window";
  // Another form loaded and dropped leaves the main window as it is.
  forms().show(forms().get<form_set_probe>("probe"));
  forms().unload("probe");
  forms().release_unloaded();
  EXPECT_EQ(main_form().ctl("Text1").text, "first window");
  // Dropped and loaded again, unloaded, or all forms dropped: the window of now, never the old.
  for (int way = 0; way < 2; ++way) {
    if (way == 0) {
      forms().unload(MAIN_FORM);
      forms().release_unloaded();
    } else {
      forms().reset();
    }
    EXPECT_EQ(forms().find(MAIN_FORM), nullptr);
    EXPECT_EQ(main_form().ctl("Text1").text, "") << way;
    EXPECT_EQ(forms().find(MAIN_FORM), &main_form()) << way;
    main_form().ctl("Text1").text = "first window";
  }
}

TEST_F(main_window_test, SkippedContestRecordsAreNamedOnLoad) {
  write_cp932(app_dir() + "contest_name.cfg", {"CQWW DX Contest,CQ-WW,x", "Short,ZID"});
  Main(app_dir());
  const auto& t = main_form().ctl("Text1");
  EXPECT_EQ(
      t.text,
      "[ contest_name.cfg ] の 2 行目は項目が足りないため読み飛ばしました（1 行に 3 項目）。");
  EXPECT_EQ(t.color, COLOR_ERROR);
  EXPECT_EQ(state().input.contest_cfg_count, 1);

  // The shipped files hold no short record: nothing is said.
  copy_reference_files();
  forms().unload(MAIN_FORM);
  main_form().Form_Load();
  EXPECT_EQ(main_form().ctl("Text1").text, "");
}

}  // namespace
}  // namespace kv
