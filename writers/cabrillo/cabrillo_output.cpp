/*
 * Holds the steps a Cabrillo writer takes around its QSO lines: refuse an empty call sign, build
 * the path, edit the category line, and commit. The refusal and the report functions only show
 * text in the main window, so the caller has to return by itself. commit_cabrillo comes last,
 * since it publishes the finished file in the state and the menus.
 */
#include "writers/cabrillo/cabrillo_output.h"

#include "app/file_names.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "writers/cabrillo/cabrillo_words.h"

namespace kv {
namespace {

const char* const NOT_WRITTEN = "Cabrillo ファイルは作成されませんでした。";

const char* const MODE_WORDS_DROPPED[] = {"SSB", "CW", "RTY", "MIXED"};

struct metre_band {
  const char* mhz;
  const char* metres;
};
// Replaced one after another as plain text, so "SINGLE-OP 14 LOW" becomes "SINGLE-OP 20M LOW". No
// metre name contains a later key, which keeps a converted band from being converted again.
const metre_band METRE_BANDS[] = {
    {"1.8", "160M"}, {"1.9", "160M"}, {"3.5", "80M"}, {"7", "40M"},
    {"14", "20M"},   {"21", "15M"},   {"28", "10M"},
};

const std::string_view MODE_DROPPING_IDS[] = {CBR_ID_ARRL_DX, CBR_ID_CQ_WPX, CBR_ID_CQ_WW};

}  // namespace

bool refuse_empty_call() {
  if (!trim(state().settings.my_call14).empty()) return false;
  mw::set_text1(std::string("コールサイン (CALLSIGN) が設定されていません。\r\n"
                            "設定でコールサインを入力してから、もう一度 開始 して下さい。\r\n") +
                    NOT_WRITTEN,
                COLOR_ERROR);
  return true;
}

std::string cabrillo_path(std::string_view suffix) {
  // in_dir is joined without a separator, so it must already end with one.
  return state().paths.in_dir + call_file_name(trim(state().settings.my_call14)) +
         std::string(suffix);
}

std::string jidx_cabrillo_path(std::string_view category) {
  // A category word is no folder: "/" in it would put the file elsewhere.
  std::string part = replace_all(category, std::string(1, path_sep), "_");
  return cabrillo_path("-" + part + std::string(CBR_EXT_LOG));
}

std::string without_mode_words(std::string_view category) {
  std::string out(category);
  // The blanks around a removed word stay; ccc_txt narrows them afterwards with halve_blanks.
  for (const char* word : MODE_WORDS_DROPPED) out = replace_all(out, word, "");
  return out;
}

std::string metre_bands(std::string_view category) {
  std::string out(category);
  for (const auto& b : METRE_BANDS) out = replace_all(out, b.mhz, b.metres);
  return out;
}

bool drops_mode_words(std::string_view contest) {
  for (auto id : MODE_DROPPING_IDS) {
    if (contains(contest, id)) return true;
  }
  return false;
}

void report_unreadable_input(const std::string& path) {
  mw::set_text1("入力ファイルを読めません。\r\n" + path + "\r\n" + NOT_WRITTEN, COLOR_ERROR);
}

void report_malformed_input(const std::string& what) {
  mw::set_text1(what + "\r\n" + NOT_WRITTEN, COLOR_ERROR);
}

bool commit_cabrillo(text_writer& out) {
  if (!out.commit()) {
    mw::set_text1(
        "Cabrillo ファイルを書き込めませんでした。\r\n" + out.path() + "\r\n" + out.error(),
        COLOR_ERROR);
    return false;
  }
  auto& f = main_form();
  const std::string& path = out.path();
  // conv_J2U later opens the file under this path to shift its times.
  state().paths.cbr_file = path;
  f.ctl("mnu_mc").caption = path_name(path);
  f.ctl("cmdMail_Send").enabled = true;
  f.ctl("cmdMail_Send_test").enabled = true;
  // The two view entries exclude each other; a path with neither extension leaves both as they
  // were.
  if (path.ends_with(CBR_EXT_CBR)) {
    f.ctl("mnuDisp2_out1").enabled = true;
    f.ctl("mnuDisp2_out3").enabled = false;
  } else if (path.ends_with(CBR_EXT_LOG)) {
    f.ctl("mnuDisp2_out1").enabled = false;
    f.ctl("mnuDisp2_out3").enabled = true;
  }
  return true;
}

}  // namespace kv
