#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/scripted_services.h"

namespace kv::testing {

// A fresh program folder in a temporary folder, the state reset, the forms dropped and the
// scripted services installed. A message box the test has not taken fails the test.
class app_fixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program folder, ending with the separator.
  const std::string& app_dir() const { return m_app_dir; }
  // A folder of its own for the test's files (created), ending with the separator.
  std::string folder(const std::string& name);
  // Writes UTF-8 text as a CP932 file with CR LF line ends; returns the path.
  std::string write_cp932(const std::string& path, const std::vector<std::string>& lines);
  std::string write_bytes(const std::string& path, std::string_view bytes);
  // A file's bytes ("" when missing), and its lines read back as UTF-8.
  std::string bytes_of(const std::string& path);
  std::vector<std::string> lines_of(const std::string& path);
  // Makes a folder read-only, also for root (the immutable flag); false when this file system
  // cannot do it. The fixture undoes it at the end.
  bool make_read_only(const std::string& path);
  // Copies the shipped reference files into the program folder.
  void copy_reference_files();
  // A complete settings file of the current version in the program folder; `extra` lines
  // ("power_sel=2") replace the key of the same name or are added.
  void write_complete_settings(const std::vector<std::string>& extra = {});

  // Every ADIF file under the test's folders (or under `folder`) is copied to the build's
  // "adif_out" folder, named after the test and `tag`, for the independent ADIF readers the
  // test command runs; the end of each test does it too. A test that writes one file over
  // again keeps each version.
  void keep_adif_files(const std::string& tag = "", const std::string& folder = "");

  // The message boxes shown so far, taken (the test has seen them).
  std::vector<std::string> take_message_boxes();

  scripted_services services;

 private:
  std::vector<std::string> m_read_only;
  std::string m_root;
  std::string m_app_dir;
  std::string m_cwd;      // the process's current folder during the test
  std::string m_old_cwd;  // and before it
};

// Makes a new folder named `prefix` and six digits ("/tmp/korvanel-test-042137/"), as long as
// a name of mkdtemp's but without its letters: the contest dialogs pre-select by words anywhere
// in a log's path ("AR" is ARRL DX), and random letters would steer a test by chance. Its path
// with the separator; "" when none could be made.
std::string make_digits_folder(const std::string& prefix);

// Joins lines with CR LF after each, as the program writes them, then in CP932.
std::string cp932_lines(const std::vector<std::string>& lines);

// The lines of a complete settings file of the current version whose input folder is
// `in_dir`; `extra` lines ("power_sel=2") replace the key of the same name or are added.
std::vector<std::string> complete_settings_lines(const std::string& in_dir,
                                                 const std::vector<std::string>& extra = {});
// Copies the shipped reference files into the folder `app_dir`.
void copy_reference_files_to(const std::string& app_dir);

}  // namespace kv::testing
