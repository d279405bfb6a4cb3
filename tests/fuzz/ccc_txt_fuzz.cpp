// A CCC text log chosen in the open menu: the first line's check, the contest it names and
// that contest's reader, and the CCC summary dialog.
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  start_once();
  reset();
  const fuzz_input in{data, size};
  const std::string log = write_log("test.txt", in.bytes());
  click_main("mnuOpen_txt", log);
  expect_sound({{log, in.bytes()}});
  return 0;
}
