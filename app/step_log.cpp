#include "app/step_log.h"

namespace kv {

std::vector<std::string>& step_log() {
  static std::vector<std::string> log;
  return log;
}

void note_step(std::string_view name) { step_log().emplace_back(name); }

}  // namespace kv
