#include "delivery/send_mail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// The sponsor's address, the subject and the main window's summary after a run.
class send_mail_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
  }

  // A small address table, the program started with it, and what a run left.
  void addresses(const std::vector<std::string>& lines) {
    write_cp932(app_dir() + "e_mail_add.cfg", lines);
    Main(app_dir());
    auto& st = state();
    st.input.this_year = "2016";
    st.paths.cbr_file = "/logs/JA1ABC.cbr";
    st.category.cbr_category = "SINGLE-OP 14 LOW CW";
    st.category.zsm_cat_text = "Single-op 20M CW";
  }

  void run_for(const std::string& contest) {
    state().category.cbr_contest = contest;
    send_add();
  }
};

TEST_F(send_mail_test, FirstRecordWhoseKeyTheContestHoldsGivesTheAddress) {
  addresses({"CQ-WW,first@cqww.com", "CQ-WW-CW,cw@cqww.com", "\"ARRL-DX\" , dx@arrl.org"});
  struct row {
    const char* contest;
    const char* to;
    int found;
  };
  // Keys are matched where they occur, in capitals as written: "cq-ww-cw" finds none.
  const std::vector<row> rows = {
      {"CQ-WW-CW", "first@cqww.com", 1},
      {"ARRL-DX-SSB", "dx@arrl.org", 1},
      {"cq-ww-cw", "", 0},
      {"JIDX-CW", "", 0},
      {"ARRL-DX-CW", "dx@arrl.org", 1},
  };
  for (const auto& r : rows) {
    run_for(r.contest);
    EXPECT_EQ(state().window.send_add_flag, r.found) << r.contest;
    // A contest no key matches has no address: a log never goes to an earlier one's sponsor.
    EXPECT_EQ(state().mail.send_to, r.to) << r.contest;
    // The summary in green, or an empty box in no colour of the run before.
    EXPECT_EQ(main_form().ctl("Text1").color, r.found ? COLOR_NOTE : COLOR_NEUTRAL) << r.contest;
    EXPECT_EQ(main_form().ctl("Text1").text.empty(), r.found == 0) << r.contest;
  }
}

// An empty key would be found in every contest and send the log to the wrong sponsor.
TEST_F(send_mail_test, EmptyKeyMatchesNoContest) {
  addresses({",nobody@example.com", "IARU-HF,iaruhf@arrl.org"});
  run_for("JIDX-CW");
  EXPECT_EQ(state().window.send_add_flag, 0);
  EXPECT_EQ(state().mail.send_to, "");
  run_for("IARU-HF");
  EXPECT_EQ(state().mail.send_to, "iaruhf@arrl.org");
}

TEST_F(send_mail_test, ContestWordLosesItsModeInCapitalsOnly) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"CQ-WW-CW", "CQ-WW"},     {"ARRL-DX-SSB", "ARRL-DX"}, {"ARRL-DX-ssb", "ARRL-DX-ssb"},
      {"CQ-WPX-RTTY", "CQ-WPX"}, {"AA-DX-PH", "AA-DX"},      {"JIDX", "JIDX"},
  };
  for (const auto& [contest, word] : rows) EXPECT_EQ(mail_contest_of(contest), word) << contest;
}

TEST_F(send_mail_test, SubjectTakesTheCategoryTheCheckBoxChooses) {
  addresses({"CQ-WW-CW,cw@cqww.com"});
  struct row {
    const char* flag;
    const char* zsm_cat_text;
    const char* subject_short;
    const char* subject;
  };
  // A pair of blanks becomes one in one pass: an empty category leaves one blank at the end.
  const std::vector<row> rows = {
      {"1", "Single-op 20M CW", "JA1ABC CQ-WW SINGLE-OP 14 LOW CW",
       "JA1ABC CQ-WW SINGLE-OP 14 LOW CW 2016"},
      {"0", "Single-op 20M CW", "JA1ABC CQ-WW Single-op 20M CW",
       "JA1ABC CQ-WW Single-op 20M CW 2016"},
      {"0", "", "JA1ABC CQ-WW ", "JA1ABC CQ-WW 2016"},
  };
  for (const auto& r : rows) {
    state().settings.e_mail_subject_flag = r.flag;
    state().category.zsm_cat_text = r.zsm_cat_text;
    run_for("CQ-WW-CW");
    EXPECT_EQ(state().mail.send_subject_short, r.subject_short) << r.flag << r.zsm_cat_text;
    EXPECT_EQ(state().mail.send_subject, r.subject) << r.flag << r.zsm_cat_text;
  }
}

TEST_F(send_mail_test, MainWindowTellsTheSubjectAndAddressWhenFound) {
  addresses({"CQ-WW-CW,cw@cqww.com"});
  auto& text = main_form().ctl("Text1");
  state().settings.e_mail_subject_flag = "1";
  run_for("CQ-WW-CW");
  EXPECT_EQ(text.color, COLOR_NOTE);
  EXPECT_EQ(text.text,
            " E-mail subject : JA1ABC CQ-WW\r\n"
            "                  SINGLE-OP 14 LOW CW 2016\r\n"
            " send e-mail to : cw@cqww.com\r\n"
            " /logs/JA1ABC.cbr");
  // The summary's category comes one blank further in.
  state().settings.e_mail_subject_flag = "0";
  run_for("CQ-WW-CW");
  EXPECT_EQ(text.text.substr(text.text.find('\n') + 1, 21), "                   Si");
  run_for("JIDX-CW");
  EXPECT_EQ(text.text, "");
}

}  // namespace
}  // namespace kv
