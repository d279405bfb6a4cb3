// The passes that read the run's Cabrillo file back, on a Cabrillo file of the input's bytes
// where the writer left one: JST to UTC (which rewrites it by its rule), the eQSL ADIF file
// and the check report.
#include "app/steps.h"
#include "tests/fuzz/fuzz_setup.h"

namespace {
constexpr int CQ_WW_ROW = 3;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  start_once([] { run_all_log("test.ALL", CQ_WW_ROW); });
  reset();
  const fuzz_input in{data, size};
  const std::string log = write_log("test.ALL", "");
  const std::string cbr = write_run_cabrillo(in.bytes());
  for (auto step : {kv::conv_J2U, kv::conv_eqsl, kv::check_Cabrillo_sub}) {
    at_boundary("Cabrillo pass", step);
  }
  expect_sound({{log, ""}, {cbr, in.bytes(), true}});
  return 0;
}
