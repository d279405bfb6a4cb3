/*
 * Ends the program through the services, then unwinds by throwing program_ended.
 */
#include "app/vb_error.h"
#include "platform/services.h"

namespace kv {

void program_end() {
  svc().end_program();
  throw program_ended{};
}

}  // namespace kv
