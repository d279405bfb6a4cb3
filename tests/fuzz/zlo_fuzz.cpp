// A zLog binary log read by the steps that choosing it and starting the run take: the header
// (which also converts and counts a log without summary sheet, as the run's conversion does),
// the band and mode scan, the dump to ALL text, the IOTA conversion and the power scan.
#include "app/steps.h"
#include "platform/text_file.h"
#include "readers/zlo/zlo_record.h"
#include "tests/fuzz/fuzz_setup.h"
#include "tests/readers/zlo/zlo_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  start_once([] { choose_log("mnuOpen_zlo", "test.ZLO", kv::testing::zlo_bytes({}, {{}})); });
  reset();
  const fuzz_input in{data, size};
  const std::string log = write_log("test.ZLO", in.bytes());
  for (auto step : {kv::read_zlo_head, kv::get_mode_band_zlo, kv::mnuMake_z2a_Click,
                    kv::Make_zlo2all_iota, kv::get_power_zlo}) {
    at_boundary("zlo step", step);
  }
  expect_sound({{log, in.bytes()}});
  // The next input is the next log chosen: nothing of this one is kept, which is also what
  // keeps libFuzzer from running an input again to look for a leak.
  kv::forget_read_files();
  kv::forget_zlo_log();
  return 0;
}
