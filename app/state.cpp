/*
 * Owns the single state record; a reset assigns over it, so references to it stay valid.
 */
#include "app/state.h"

namespace kv {
namespace {
program_state& instance() {
  static program_state s;
  return s;
}
}  // namespace

program_state& state() { return instance(); }

void reset_state() { instance() = program_state{}; }

}  // namespace kv
