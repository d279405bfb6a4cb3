// A zLog ALL log of the IOTA contest: chosen, the IOTA contest selected, and the start button:
// the IOTA pass over the log and the island list, the IOTA Cabrillo writer and its eQSL file.
#include "tests/fuzz/fuzz_setup.h"

namespace {
constexpr int IOTA_ROW = 7;  // "IOTA Contest" in the shipped contest list
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  start_once();
  reset();
  const fuzz_input in{data, size};
  const std::string log = write_log("test.ALL", in.bytes());
  click_main("mnuOpen_all", log);
  select_contest(IOTA_ROW);
  click_main("kaishi");
  expect_sound({{log, in.bytes()}});
  return 0;
}
