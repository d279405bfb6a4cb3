/*
 * Makes a uniquely named temporary folder and deletes the one that app_drive names.
 */
#include "app/work_folder.h"

#include <stdlib.h>

#include <filesystem>

#include "app/state.h"
#include "platform/text_file.h"

namespace kv {

std::string make_work_folder() {
  std::string base = std::filesystem::temp_directory_path().string();
  std::string tmpl = base + "/korvanel-work-XXXXXX";
  // mkdtemp writes the unique ending into tmpl itself.
  if (!::mkdtemp(tmpl.data())) return {};
  return tmpl + path_sep;
}

void remove_work_folder() {
  std::string& dir = state().paths.app_drive;
  // The name check keeps remove_all away from a folder without this prefix.
  if (dir.empty() || dir.find("korvanel-work-") == std::string::npos) return;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace kv
