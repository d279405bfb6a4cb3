/*
 * Collects step names in call order; each is logged before the hook runs, and an unset hook is
 * skipped.
 */
#include "app/step_log.h"

namespace kv {

std::vector<std::string>& step_log() {
  static std::vector<std::string> log;
  return log;
}

std::function<void(const std::string&)>& step_hook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

void note_step(std::string_view name) {
  step_log().emplace_back(name);
  if (step_hook()) step_hook()(std::string(name));
}

}  // namespace kv
