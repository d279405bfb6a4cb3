// A zLog ALL log without summary sheet through its whole road: the open menu (the selection
// dialog's band and mode scan), the contest of the list row the first byte names and the
// dialog's OK (the counting pass and the summary sheet), then the start button (the Cabrillo
// writer and the passes the settings turn on: JST to UTC, eQSL, WAEDC QTC, the check).
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  if (size == 0) return 0;
  start_once();
  reset();
  const fuzz_input in{data + 1, size - 1};
  const std::string log = write_log("test.ALL", in.bytes());
  click_main("mnuOpen_all", log);
  select_contest(data[0]);
  click_main("kaishi");
  expect_unchanged(log, in.bytes());
  expect_nothing_outside();
  return 0;
}
