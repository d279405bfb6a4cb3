#include "app/work_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text_file.h"

namespace kv {
namespace {

// The folder this process made and has not removed yet: it is the program's own, whatever the
// state holds since (a state reset, a second start in the same process).
std::string& made_folder() {
  static std::string dir;
  return dir;
}

void remove_at_exit() { remove_work_folder(); }

}  // namespace

std::string make_work_folder() {
  // One at a time: a second start in the same process does not leave the first one's folder.
  remove_work_folder();
  static const bool hooked = [] {
    made_folder();  // made before the hook, so it is still there when the hook runs
    return std::atexit(remove_at_exit) == 0;
  }();
  (void)hooked;
  std::string base = std::filesystem::temp_directory_path().string();
  std::string tmpl = base + "/korvanel-work-XXXXXX";
  if (!::mkdtemp(tmpl.data())) return {};
  made_folder() = tmpl + path_sep;
  return made_folder();
}

void remove_work_folder() {
  std::string& dir = made_folder();
  if (dir.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  dir.clear();
}

}  // namespace kv
