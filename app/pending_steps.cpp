#include <string>

#include "app/step_log.h"
#include "app/steps.h"

// Outlines of the steps not built yet. They are weak, so that a real definition in its own
// file takes their place; delete an outline when its step is built.
namespace kv {

#define KV_OUTLINE(name) \
  __attribute__((weak)) void name() { note_step(#name); }

}  // namespace kv
