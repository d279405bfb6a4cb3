/*
 * Gives each test a fresh folder tree under /tmp, an empty current folder and cleared program
 * state, and takes all of it down again. SetUp and TearDown mirror each other around state that is
 * global to the process: the current folder, the trace, the forms, the step hook and the services
 * pointer. The helpers between them write and read files in the tree, build a full settings file
 * and separate message boxes from the other recorded events. Paths of folders end with a slash
 * throughout, because names are simply appended.
 */
#include "tests/support/app_fixture.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/step_log.h"
#include "app/work_folder.h"
#include "platform/codepage.h"
#include "platform/text_file.h"

namespace kv::testing {

namespace fs = std::filesystem;

// Every line gets CR LF, the last one too; an empty list gives an empty string.
std::string cp932_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += utf8_to_cp932(l) + "\r\n";
  return out;
}

// Tries random names such as prefix + "000042" until one is new. Returns the path with a slash at
// its end, or an empty string after 1000 failures.
std::string make_digits_folder(const std::string& prefix) {
  static std::mt19937 gen{std::random_device{}()};
  std::uniform_int_distribution<int> six(0, 999999);
  std::error_code ec;
  for (int tries = 0; tries < 1000; ++tries) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06d", six(gen));
    // True only if this call made the folder, so a name already taken, even by another process,
    // leads to the next try.
    if (fs::create_directory(prefix + digits, ec)) return prefix + digits + "/";
  }
  return {};
}

void app_fixture::SetUp() {
  m_root = make_digits_folder("/tmp/korvanel-test-");
  ASSERT_FALSE(m_root.empty());
  m_app_dir = m_root + "app/";
  fs::create_directories(m_app_dir);
  // The process runs in an empty folder of the test's own: whatever lands there was written
  // under a bare name, and TearDown says so.
  std::error_code ec;
  // Must be read before the change below; TearDown goes back to it.
  m_old_cwd = fs::current_path(ec).string();
  m_cwd = m_root + "cwd/";
  fs::create_directories(m_cwd);
  fs::current_path(m_cwd, ec);
  close_trace();
  forms().reset();
  reset_state();
  step_log().clear();
  step_hook() = nullptr;
  // Comes after reset_state, so that the reset cannot undo it.
  state().paths.app_dir = m_app_dir;
  // The program now points into this fixture object, so TearDown has to clear the pointer before
  // the object dies.
  set_services(&services);
}

namespace {
// Reads the flags first and changes one bit, so the folder's other flags survive. Gives false if
// the path is no folder or the file system or the rights do not allow the flag.
bool set_immutable(const std::string& path, bool on) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}
}  // namespace

bool app_fixture::make_read_only(const std::string& path) {
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  // Recorded before the flag is tried, so TearDown clears it whatever happens next in the test.
  m_read_only.push_back(path);
  // Permission bits bind an ordinary user but not root, who needs the immutable flag to be
  // refused.
  if (::geteuid() != 0) return true;
  return set_immutable(path, true);
}

// Copies the .adi files under the folder, or under the test's root if none is given, to the build
// directory. The name carries suite, test, tag and relative path: logs/a.adi with tag x becomes
// Suite.Test.x-logs_a.adi.
void app_fixture::keep_adif_files(const std::string& tag, const std::string& folder) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return;
  std::error_code ec;
  const fs::path kept = fs::path(KORVANEL_BUILD_DIR) / "adif_out";
  const std::string& root = folder.empty() ? m_root : folder;
  for (auto& e : fs::recursive_directory_iterator(root, ec)) {
    if (!e.is_regular_file(ec) || e.path().extension() != ".adi") continue;
    std::string name = std::string(info->test_suite_name()) + "." + info->name() +
                       (tag.empty() ? "" : "." + tag) + "-" +
                       fs::relative(e.path(), root, ec).string();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    fs::create_directories(kept, ec);
    fs::copy_file(e.path(), kept / name, fs::copy_options::overwrite_existing, ec);
  }
}

void app_fixture::TearDown() {
  // An immutable folder cannot be emptied even by root, so the flags go before any deletion.
  for (auto& p : m_read_only) set_immutable(p, false);
  keep_adif_files();
  // A test that expects message boxes has to remove them with take_message_boxes before it ends.
  EXPECT_TRUE(services.message_boxes().empty())
      << "message boxes nobody expected: " << ::testing::PrintToString(services.message_boxes());
  close_trace();
  remove_work_folder();
  forms().reset();
  step_hook() = nullptr;
  set_services(nullptr);
  std::error_code ec;
  std::vector<std::string> stray;
  for (auto& e : fs::directory_iterator(m_cwd, ec)) stray.push_back(e.path().filename().string());
  EXPECT_TRUE(stray.empty()) << "written into the current folder under a bare name: "
                             << ::testing::PrintToString(stray);
  // Leaves the temporary tree before it is deleted.
  if (!m_old_cwd.empty()) fs::current_path(m_old_cwd, ec);
  fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ec);
  // The iterator enters a folder only when it advances, so the rights added here are in place by
  // the time it opens that folder. The root got its own just before.
  for (auto& e : fs::recursive_directory_iterator(m_root, ec)) {
    fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(m_root, ec);
}

std::string app_fixture::folder(const std::string& name) {
  std::string p = m_root + name + "/";
  fs::create_directories(p);
  return p;
}

// Makes missing parent folders and replaces an existing file. Binary mode keeps the bytes as
// given, and the returned path lets a caller write and use a file in one expression.
std::string app_fixture::write_bytes(const std::string& path, std::string_view bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string app_fixture::write_cp932(const std::string& path,
                                     const std::vector<std::string>& lines) {
  return write_bytes(path, cp932_lines(lines));
}

// A missing file and an empty one both give an empty string.
std::string app_fixture::bytes_of(const std::string& path) {
  auto b = read_file_bytes(path);
  return b ? *b : std::string();
}

std::vector<std::string> app_fixture::lines_of(const std::string& path) {
  std::vector<std::string> out;
  line_reader r;
  if (!r.open(path)) return out;
  std::string line;
  while (r.next(line)) out.push_back(line);
  return out;
}

// Overwrites files already there. Errors throw, and copy_file takes no folders, so data must hold
// plain files only.
void copy_reference_files_to(const std::string& app_dir) {
  for (auto& e : fs::directory_iterator(std::string(KORVANEL_SOURCE_DIR) + "/data")) {
    fs::copy_file(e.path(), app_dir + e.path().filename().string(),
                  fs::copy_options::overwrite_existing);
  }
}

void app_fixture::copy_reference_files() { copy_reference_files_to(m_app_dir); }

std::vector<std::string> complete_settings_lines(const std::string& in_dir,
                                                 const std::vector<std::string>& extra) {
  std::vector<std::string> lines = {"[Korvanel.ini]",
                                    "version=3.09",
                                    "CALLSIGN=JA1ABC",
                                    "CLUB=",
                                    "OPERATORS=JA1ABC",
                                    "NAME=Taro Yamada",
                                    "ADDRESS1=1-2-3 Chiyoda",
                                    "ADDRESS2=Tokyo",
                                    "ADDRESS3=Japan",
                                    "JIDX_No=13",
                                    "dir_pad=",
                                    "e_mail=ja1abc@example.jp",
                                    "Set_in_dir=" + in_dir,
                                    "pad_use_flag=0",
                                    "power_sel=1",
                                    "operator_sel=0",
                                    "select_cont_yusen=0",
                                    "[Main]",
                                    "exe_rec=0"};
  // An extra entry replaces the line with the same key, where that line stands. The key runs up to
  // and including the '=', so NAME= cannot match a longer key; each entry therefore needs its '='.
  for (const auto& e : extra) {
    std::string key = e.substr(0, e.find('=') + 1);
    bool replaced = false;
    for (auto& l : lines) {
      if (l.rfind(key, 0) == 0) {
        l = e;
        replaced = true;
      }
    }
    // A new key goes in after the section name and the version, which keeps it in the first
    // section; at the end it would fall under [Main].
    if (!replaced) lines.insert(lines.begin() + 2, e);
  }
  return lines;
}

void app_fixture::write_complete_settings(const std::vector<std::string>& extra) {
  write_cp932(m_app_dir + "Korvanel.ini", complete_settings_lines(m_root, extra));
}

// Takes the message boxes out of the event list and keeps the order of both parts. A second call
// gives only boxes recorded since the first.
std::vector<std::string> app_fixture::take_message_boxes() {
  std::vector<std::string> boxes;
  std::vector<std::string> rest;
  for (auto& e : services.events) {
    (e.rfind("msgbox ", 0) == 0 ? boxes : rest).push_back(e);
  }
  services.events = rest;
  return boxes;
}

}  // namespace kv::testing
