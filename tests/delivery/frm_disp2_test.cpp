/*
 * Tests the file viewer as a form, without a window. The path goes in through
 * state().window.disp_file, show_frmDisp2() reads that file, and the lines appear as items of
 * List1 with the path as caption. A repeated show must read again, and a file without content
 * still opens the viewer.
 */
#include "delivery/frm_disp2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

class frm_disp2_test : public testing::app_fixture {
 protected:
  // Looks the form up on each call, so it gives null once the viewer is closed instead of a stale
  // pointer.
  frmDisp2* viewer() { return dynamic_cast<frmDisp2*>(forms().find(FRM_DISP2_FORM)); }

  void show(const std::string& file) {
    // The path has to be in place before the call, which takes no argument.
    state().window.disp_file = file;
    show_frmDisp2();
  }
};

TEST_F(frm_disp2_test, ShowsEveryLineOfTheFileUnderItsPath) {
  std::string file = write_cp932(folder("logs") + "ja1abc.cbr",
                                 {"START-OF-LOG: 3.0", "", "NAME: 山田 太郎", "END-OF-LOG:"});
  show(file);
  ASSERT_NE(viewer(), nullptr);
  EXPECT_TRUE(viewer()->shown);
  EXPECT_EQ(viewer()->caption, file);
  EXPECT_EQ(viewer()->ctl("List1").items,
            (std::vector<std::string>{"START-OF-LOG: 3.0", "", "NAME: 山田 太郎", "END-OF-LOG:"}));
}

TEST_F(frm_disp2_test, MissingOrEmptyFileGivesAnEmptyListUnderItsPath) {
  const std::string logs = folder("logs");
  for (const std::string& file : {logs + "missing.log", write_bytes(logs + "empty.log", "")}) {
    show(file);
    ASSERT_NE(viewer(), nullptr) << file;
    EXPECT_EQ(viewer()->caption, file);
    EXPECT_TRUE(viewer()->ctl("List1").items.empty()) << file;
    // Closing the viewer makes the second file go through a fresh opening rather than the reload
    // of an open viewer.
    viewer()->click("mnuBack");
    EXPECT_EQ(viewer(), nullptr);
  }
}

// An open viewer reads the file asked for: the check report of a run must not stay hidden
// behind the file shown before.
TEST_F(frm_disp2_test, ShowingItAgainWhileOpenReadsTheNewFile) {
  const std::string logs = folder("logs");
  show(write_cp932(logs + "first.txt", {"first"}));
  std::string second = write_cp932(logs + "second.txt", {"second", "file"});
  // The viewer is not closed in between. The exact list comparison also shows that the first
  // file's line was cleared and not added to.
  show(second);
  EXPECT_EQ(viewer()->caption, second);
  EXPECT_EQ(viewer()->ctl("List1").items, (std::vector<std::string>{"second", "file"}));
}

}  // namespace
}  // namespace kv
