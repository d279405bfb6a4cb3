// The WAEDC merge and the QTC log over a zLog ALL log and the run's Cabrillo file, both of the
// input's bytes: the ALL text, a line "=====", the Cabrillo file (which the merge rewrites).
#include "app/steps.h"
#include "tests/fuzz/fuzz_setup.h"

namespace {
constexpr int WAEDC_ROW = 6;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  start_once([] { run_all_log("test.ALL", WAEDC_ROW); });
  reset();
  const auto [all, cbr_text] = split_two({reinterpret_cast<const char*>(data), size});
  const std::string log = write_log("test.ALL", all);
  const std::string cbr = write_run_cabrillo(cbr_text);
  at_boundary("WAEDC_put", kv::WAEDC_put);
  at_boundary("get_qtc", kv::get_qtc);
  expect_sound({{log, all}, {cbr, cbr_text, true}});
  return 0;
}
