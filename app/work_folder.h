#pragma once

#include <string>

// The program's private work folder under the system's temporary folder: the work files that
// belong in a drive root go there.
namespace kv {

// Makes the folder, after removing the one made before; its path with a trailing separator, or
// "" when it could not be made. A process that ends through exit() or by returning from main
// removes it too.
std::string make_work_folder();
// Empties and removes the folder made last, if it is still there; nothing else.
void remove_work_folder();

}  // namespace kv
