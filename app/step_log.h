#pragma once

#include <string>
#include <string_view>
#include <vector>

// The steps of later stages that a run reached while they are not built yet: each outline notes
// its name here, so that the order of a road can be checked.
namespace kv {

void note_step(std::string_view name);
std::vector<std::string>& step_log();

}  // namespace kv
