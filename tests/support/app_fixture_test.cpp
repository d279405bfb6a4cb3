#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

#include "app/text.h"
#include "dialogs/select_cont.h"

namespace kv {
namespace {

using app_fixture_folders = testing::app_fixture;

// The contest dialog guesses from words anywhere in a log's path ("AR" is ARRL DX): a test's
// folders must not make a guess of their own, or the test passes or fails by the folder's name.
TEST_F(app_fixture_folders, NoFolderOfATestSteersTheContestGuess) {
  for (const std::string& dir : {app_dir(), folder("logs"), folder("a")}) {
    EXPECT_EQ(preselect_position(ucase(dir + "ja1abc.all")), -1) << dir;
  }
}

}  // namespace
}  // namespace kv
