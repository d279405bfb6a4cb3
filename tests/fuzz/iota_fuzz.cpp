// A zLog ALL log of the IOTA contest after the open menu chose it: the selection dialog with
// the IOTA contest and its OK (the IOTA pass over the log and the island list, the summary
// sheet), then the start button's IOTA Cabrillo writer and its eQSL file.
#include "app/forms/form_set.h"
#include "app/steps.h"
#include "dialogs/select_cont.h"
#include "tests/fuzz/fuzz_setup.h"

namespace {
constexpr int IOTA_ROW = 7;  // "IOTA Contest" in the shipped contest list
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  start_once([] {
    choose_log("mnuOpen_all", "test.ALL", "");
    kv::forms().unload(kv::SELECT_CONT_FORM);
  });
  reset();
  const fuzz_input in{data, size};
  const std::string log = write_log("test.ALL", in.bytes());
  select_contest(IOTA_ROW);
  at_boundary("IOTA Cabrillo writer", kv::zlog_all_za2c_print_iota);
  at_boundary("IOTA eQSL", kv::conv_eqsl_iota);
  expect_sound({{log, in.bytes()}});
  return 0;
}
