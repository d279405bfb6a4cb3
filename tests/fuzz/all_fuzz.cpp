// A zLog ALL log without summary sheet, after the open menu chose it: the selection dialog
// (its band, mode and power scans) with the contest of the list row the first byte names, its
// OK (the counting passes and the summary sheet), then the start button's Cabrillo writer.
#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "dialogs/select_cont.h"
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  if (size == 0) return 0;
  start_once([] {
    choose_log("mnuOpen_all", "test.ALL", "");
    kv::forms().unload(kv::SELECT_CONT_FORM);
  });
  reset();
  const fuzz_input in{data + 1, size - 1};
  const std::string log = write_log("test.ALL", in.bytes());
  select_contest(data[0]);
  const bool iota = kv::contains(kv::state().input.cont_name, "IOTA");
  at_boundary("Cabrillo writer", iota ? kv::zlog_all_za2c_print_iota : kv::zlog_all_za2c_print);
  expect_sound({{log, in.bytes()}});
  return 0;
}
