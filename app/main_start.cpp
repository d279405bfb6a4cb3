#include "app/main_start.h"

namespace kv {

void Main(const std::string&) {}

}  // namespace kv
