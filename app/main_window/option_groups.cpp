#include "app/main_window/option_groups.h"

namespace kv {

void Option3_Check() {}

}  // namespace kv
