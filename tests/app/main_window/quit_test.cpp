/*
 * Checks what the click on "owari" leaves on disk before it ends the program, which the tests see
 * as the exception program_ended. A quit counts the use in the settings file, asks for a report at
 * the tenth use, and clears away work files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/vb_error.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using quit = testing::app_fixture;

// An empty counter counts as 0 and becomes 1. The step from 32767 to 32768 passes the limit of a
// 16-bit integer and must not fail.
TEST_F(quit, UseCounter) {
  struct row {
    const char* before;
    const char* after;
    bool asks;
  } rows[] = {{"9", "10", true}, {"10", "11", false}, {"", "1", false}, {"32767", "32768", false}};
  for (const auto& r : rows) {
    // The click ended the program of the row before, so state and forms start afresh for each row.
    reset_state();
    forms().reset();
    copy_reference_files();
    write_complete_settings({std::string("exe_rec=") + r.before});
    Main(app_dir());
    EXPECT_THROW(main_form().click("owari"), program_ended);
    EXPECT_EQ(take_message_boxes().size(), r.asks ? 1u : 0u) << r.before;
    EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini").find(std::string("exe_rec=") + r.after + "\r\n"),
              std::string::npos)
        << r.before;
  }
}

TEST_F(quit, NoSettingsLoadedNoneWritten) {
  copy_reference_files();
  Main(app_dir());  // the first start writes a settings file of its own
  // With its file gone, the quit must not write a new one, not even for the counter.
  std::filesystem::remove(app_dir() + "Korvanel.ini");
  std::string logs = folder("logs");
  write_bytes(logs + "in_name.000", "x");
  // Points the program at the test's folder, where the quit has to find and remove in_name.000.
  state().paths.in_dir = logs;
  std::string work = state().paths.app_drive;
  write_bytes(work + "qtc_001.csv", "x");
  write_bytes(work + "qtc_0011.csv", "x");
  EXPECT_THROW(main_form().click("owari"), program_ended);
  EXPECT_FALSE(file_exists(app_dir() + "Korvanel.ini"));
  EXPECT_FALSE(file_exists(logs + "in_name.000"));
  EXPECT_FALSE(std::filesystem::exists(work));  // the work folder goes at quit
}

}  // namespace
}  // namespace kv
