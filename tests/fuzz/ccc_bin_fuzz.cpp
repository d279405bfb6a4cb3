// A CCC binary log after the open menu: the contest dialog shown again, its contest chosen by
// the input's first byte, and its OK: the binary converter, then the contest's text reader.
#include "app/forms/form_set.h"
#include "app/steps.h"
#include "dialogs/set_contest.h"
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::fuzz;
  if (size == 0) return 0;
  start_once([] { choose_log("mnuOpen_bin", "test.bin", ""); });
  reset();
  const fuzz_input in{data + 1, size - 1};
  const std::string log = write_log("test.bin", in.bytes());
  at_boundary("set_contest", [&] {
    kv::show_set_contest();
    kv::form* dialog = kv::forms().find(kv::SET_CONTEST_FORM);
    dialog->set_value("Option1", data[0] % kv::SET_CONTEST_BUTTONS, 1);
    dialog->click("cmdOK");
  });
  expect_sound({{log, in.bytes()}});
  return 0;
}
