// A zLog summary sheet beside a zLog ALL log, read by the summary-sheet reader after the log
// was chosen in the open menu with a sheet beside it.
#include "app/steps.h"
#include "tests/fuzz/fuzz_setup.h"

namespace {
const char* const SHEET =
    "CQWW DX Contest\r\nCall sign: JA1ABC\r\nCategory: Single-op 28 MHz Ph\r\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  start_once([] {
    write_log("test.zsm", SHEET);
    choose_log("mnuOpen_all", "test.ALL", "");
  });
  reset();
  const fuzz_input in{data, size};
  write_log("test.ALL", "");
  const std::string sheet = write_log("test.zsm", in.bytes());
  at_boundary("read_zlog_zsm", kv::read_zlog_zsm);
  expect_sound({{sheet, in.bytes()}});
  return 0;
}
