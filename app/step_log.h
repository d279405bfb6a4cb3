#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The steps of later stages that a run reached while they are not built yet: each outline notes
// its name here, so that the order of a road can be checked.
namespace kv {

void note_step(std::string_view name);
std::vector<std::string>& step_log();
// Run by note_step after noting, so that a test can stand in for a step's effect.
std::function<void(const std::string&)>& step_hook();

}  // namespace kv
