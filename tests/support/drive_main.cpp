#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/work_folder.h"
#include "tests/support/drive_script.h"

// korvanel-drive APP_DIR SCRIPT: runs the program headless on the steps of SCRIPT.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: korvanel-drive APP_DIR SCRIPT\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in.is_open()) {
    std::cerr << "cannot read the script " << argv[2] << '\n';
    return 2;
  }
  std::stringstream script;
  script << in.rdbuf();
  // The program folder as a whole path: the program writes nothing under a bare name.
  std::string app_dir = std::filesystem::absolute(argv[1]).string();
  if (!app_dir.empty() && app_dir.back() != '/') app_dir += '/';
  int status = kv::testing::run_drive_script(app_dir, script.str(), std::cout, std::cerr);
  // The process ends here, as the program does when its window closes: no work folder is left.
  kv::remove_work_folder();
  return status;
}
