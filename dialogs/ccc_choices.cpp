/*
 * Ties each CCC contest to its binary converters and its text reader, and picks the converter for
 * a binary log by testing its records against the contest's record sizes. convert_ccc_bin() reads
 * the file, asks ccc_bin_converter_of() for a converter and runs it, or writes a refusal to the
 * main window and blocks the start. clear_ccc_bin_refusal() undoes that block after a later
 * success.
 */
#include "dialogs/ccc_choices.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "app/main_window/dispatcher.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/ccc/ccc_bin_to_text.h"

namespace kv {
namespace {

// A size of 0 with a null converter fills the second place of a contest with one size; the first
// place holds a real size in each row.
const ccc_choice_def CHOICES[] = {
    {ccc_choice::arrl_dx,
     "ARRLD",
     ccc_bin_contest::ardx,
     {{26, read_ccc_bin_26_arrldx}, {27, read_ccc_bin_27_arrldx}},
     ccc_ardx},
    {ccc_choice::iaru,
     "IARU ",
     ccc_bin_contest::iaru,
     {{26, read_ccc_bin_26_iaru}, {27, read_ccc_bin_27_iaru}},
     ccc_iaru},
    {ccc_choice::cqww,
     "CQWW ",
     ccc_bin_contest::cqww,
     {{33, read_ccc_bin_33_cqww}, {0, nullptr}},
     ccc_cqww},
    {ccc_choice::jidx,
     "JIDX ",
     ccc_bin_contest::jidx,
     {{33, read_ccc_bin_33_jidx}, {0, nullptr}},
     ccc_jidx},
    {ccc_choice::cqwpx,
     "CQWPX",
     ccc_bin_contest::cqwpx,
     {{35, read_ccc_bin_35_cqwpx}, {0, nullptr}},
     ccc_cqwpx},
};

// The length of a file in bytes; 0 when it cannot be measured (the converter then says it
// cannot read the file).
std::int32_t file_length(const std::string& path) {
  // With an error code a missing file gives 0 here instead of an exception.
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  // A larger file is held at 2147483647, so the cast cannot turn the length negative.
  constexpr auto most = static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(size > most ? most : size);
}

}  // namespace

const ccc_choice_def& ccc_choice_info(ccc_choice c) {
  for (const auto& d : CHOICES) {
    if (d.choice == c) return d;
  }
  // A choice outside the table falls back to the ARRL row.
  return CHOICES[0];
}

ccc_converter ccc_bin_converter_of(const ccc_choice_def& c, std::string_view bytes) {
  ccc_converter whole = nullptr, cut = nullptr, least = nullptr;
  ccc_bin_fit least_fit;
  int sizes = 0;
  for (const auto& f : c.forms) {
    if (f.record_size == 0) continue;
    ++sizes;
    const ccc_bin_fit fit = ccc_bin_fit_of(c.bin_contest, f.record_size, bytes);
    // The first size that fits is kept: a later one does not replace it.
    if (fit.bad == 0 && fit.cut_bytes == 0 && !whole) whole = f.convert;
    if (fit.bad == 0 && !cut) cut = f.convert;
    if (!least || fit.bad < least_fit.bad) {
      least = f.convert;
      least_fit = fit;
    }
  }
  if (whole) return whole;
  if (cut) return cut;
  // A single size is taken however bad the fit. With two, 40 unreadable records of 100 pass (80 <
  // 100) and 50 do not (100 < 100 fails).
  if (sizes == 1 || least_fit.bad * 2 < least_fit.records) return least;
  return nullptr;
}

bool convert_ccc_bin(const ccc_choice_def& c) {
  auto& st = state();
  const std::string& in = st.paths.in_file;
  st.input.ccc_bin_len = file_length(in);
  auto bytes = read_file_bytes(in);
  // A file that cannot be read: the converter says so.
  if (!bytes) return c.forms[0].convert();
  if (ccc_converter convert = ccc_bin_converter_of(c, *bytes)) return convert();
  // Reached only by a contest with two sizes, so both sizes named in the message are real ones.
  auto& f = main_form();
  f.ctl("Text1").color = COLOR_ERROR;
  f.ctl("Text1").text = "[ " + in + " ] は " + num_text(c.forms[0].record_size) +
                        " バイトのレコードとしても " + num_text(c.forms[1].record_size) +
                        " バイトのレコードとしても読めません（バンドかモードの値が CCC のバイナリ "
                        "ログにない値です）。\r\n変換していません。選んだコンテストとファイル"
                        "が正しいか確かめて下さい。";
  st.window.start_ng = 1;
  f.ctl("kaishi").enabled = false;
  return false;
}

void clear_ccc_bin_refusal() {
  auto& st = state();
  auto& f = main_form();
  st.window.start_ng = 0;
  f.ctl("Text1").text.clear();
  f.ctl("Text1").color = COLOR_NEUTRAL;
  // The button depends on in_file here too: a path without a separator leaves it off.
  f.ctl("kaishi").enabled = has_sep(st.paths.in_file);
  // What the conversion left out still stands.
  show_input_damage();
}

}  // namespace kv
