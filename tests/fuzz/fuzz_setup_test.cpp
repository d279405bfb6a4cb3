#include "tests/fuzz/fuzz_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// The harnesses' own check: a file the program writes beside the program and log folders is
// a finding, whether it was written while the program started and the harness prepared its
// road, or during an input. Each case runs in a child of its own, with its folders in a
// temporary folder this test removes.
TEST(FuzzSetupDeathTest, AFileBesideTheFoldersIsAFinding) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string tmp = testing::make_digits_folder(
      std::filesystem::temp_directory_path().string() + "/korvanel-fuzz-check-");
  ASSERT_FALSE(tmp.empty());
  const char* was = std::getenv("TMPDIR");
  const std::string kept = was ? was : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  auto stray = [] { std::ofstream("stray.txt") << "x"; };
  struct row {
    const char* what;
    std::function<void()> prepare, during_input;
  } rows[] = {
      {"written while preparing", stray, [] {}},
      {"written during an input", {}, stray},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_DEATH(
        {
          fuzz::start_once(r.prepare);
          fuzz::reset();
          const std::string log = fuzz::write_log("test.txt", "abc\r\n");
          r.during_input();
          fuzz::expect_sound({{log, "abc\r\n"}});
        },
        "a file was written beside the program and log folders");
  }
  if (was) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  std::error_code ec;
  std::filesystem::remove_all(tmp, ec);
}

}  // namespace
}  // namespace kv
