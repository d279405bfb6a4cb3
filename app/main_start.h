#pragma once

#include <string>

namespace kv {

// The start procedure: fixes the program folder, reads the settings, checks the reference files
// beside the program and shows the main window. `program_folder` is the executable's folder.
void Main(const std::string& program_folder);
// The stored version cut before a "t"; settings older than 0.93 get the island name alone.
void apply_version_rules();

}  // namespace kv
