/*
 * Maps a contest to its key, text reader and binary converters, and runs the conversion of a
 * binary log. convert_ccc_bin() measures in_file, stores the length in the shared state and calls
 * the converter that ccc_bin_converter() picks by that length. The converters take no arguments,
 * so the state has to be set before the call.
 */
#include "dialogs/ccc_choices.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"

namespace kv {
namespace {

const ccc_choice_def CHOICES[] = {
    {ccc_choice::arrl_dx,
     "ARRLD",
     {{26, read_ccc_bin_26_arrldx}, {27, read_ccc_bin_27_arrldx}},
     ccc_ardx},
    {ccc_choice::iaru, "IARU ", {{26, read_ccc_bin_26_iaru}, {27, read_ccc_bin_27_iaru}}, ccc_iaru},
    {ccc_choice::cqww, "CQWW ", {{33, read_ccc_bin_33_cqww}, {0, nullptr}}, ccc_cqww},
    {ccc_choice::jidx, "JIDX ", {{33, read_ccc_bin_33_jidx}, {0, nullptr}}, ccc_jidx},
    {ccc_choice::cqwpx, "CQWPX", {{35, read_ccc_bin_35_cqwpx}, {0, nullptr}}, ccc_cqwpx},
};

// The length of a file in bytes; 0 when it cannot be measured (the converter then says it
// cannot read the file).
std::int32_t file_length(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  // A longer file is counted as the largest 32-bit value, since a plain cast would not keep the
  // size.
  constexpr auto most = static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(size > most ? most : size);
}

}  // namespace

const ccc_choice_def& ccc_choice_info(ccc_choice c) {
  for (const auto& d : CHOICES) {
    if (d.choice == c) return d;
  }
  return CHOICES[0];
}

ccc_converter ccc_bin_converter(const ccc_choice_def& c, std::int64_t length) {
  ccc_converter last = nullptr;
  for (const auto& f : c.forms) {
    // Skipping the unused second slot also keeps the remainder below from dividing by zero. For 54
    // bytes, 54 % 26 is 2 and 54 % 27 is 0, so the 27-byte converter is returned; length 0 gets
    // the first one.
    if (f.record_size == 0) continue;
    if (length % f.record_size == 0) return f.convert;
    last = f.convert;
  }
  return last;
}

bool convert_ccc_bin(const ccc_choice_def& c) {
  auto& st = state();
  st.input.ccc_bin_len = file_length(st.paths.in_file);
  return ccc_bin_converter(c, st.input.ccc_bin_len)();
}

void clear_ccc_bin_refusal() {
  auto& st = state();
  auto& f = main_form();
  st.window.start_ng = 0;
  f.ctl("Text1").text.clear();
  f.ctl("Text1").color = COLOR_NEUTRAL;
  f.ctl("kaishi").enabled = has_sep(st.paths.in_file);
}

}  // namespace kv
