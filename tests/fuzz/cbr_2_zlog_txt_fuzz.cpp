// A Cabrillo file chosen in the open menu and turned back into zLog text by the start button.
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  start_once([] { choose_log("mnuOpen_cbr", "test.cbr", ""); });
  reset();
  const fuzz_input in{data, size};
  const std::string log = write_log("test.cbr", in.bytes());
  click_main("kaishi");
  expect_sound({{log, in.bytes()}});
  return 0;
}
