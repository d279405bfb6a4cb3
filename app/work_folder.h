#pragma once

#include <string>

// The program's private work folder under the system's temporary folder: the work files that
// belong in a drive root go there.
namespace kv {

// Makes the folder; its path with a trailing separator, or "" when it could not be made.
std::string make_work_folder();
// Empties and removes the folder made last.
void remove_work_folder();

}  // namespace kv
