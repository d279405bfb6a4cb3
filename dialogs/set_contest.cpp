#include "dialogs/set_contest.h"

#include <string>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "dialogs/ccc_choices.h"

namespace kv {
namespace {

struct contest_button {
  const char* caption;
  ccc_choice choice;
};

const contest_button BUTTONS[SET_CONTEST_BUTTONS] = {
    {"ARRL DX ", ccc_choice::arrl_dx}, {"IARU ", ccc_choice::iaru},   {"CQWW", ccc_choice::cqww},
    {"JIDX ", ccc_choice::jidx},       {"CQWPX ", ccc_choice::cqwpx},
};

struct preselect_rule {
  const char* has;
  const char* lacks;  // "" when nothing is excluded
  int button;
};

// A path with both "AR" and "IA" is IARU unless it also holds both "ARD" and "ARR".
const preselect_rule PRESELECT_RULES[] = {
    {"AR", "IA", 0}, {"IA", "ARD", 1}, {"IA", "ARR", 1},
    {"WW", "", 2},   {"JI", "", 3},    {"WPX", "", 4},
};

const char* const HINT =
    "ファイル名より推定出来る、コンテスト名を\r\n"
    "仮に選択・指定してあります。違えば変更・指定して下さい。";

}  // namespace

int set_contest_preselection(const std::string& path_upper) {
  for (const auto& r : PRESELECT_RULES) {
    if (contains(path_upper, r.has) && (*r.lacks == '\0' || !contains(path_upper, r.lacks))) {
      return r.button;
    }
  }
  return -1;
}

set_contest::set_contest() : form(SET_CONTEST_FORM) {
  for (int i = 0; i < SET_CONTEST_BUTTONS; ++i) {
    add("Option1", control_kind::option_button, BUTTONS[i].caption, i);
  }
  add("Label1", control_kind::label);
  // No contest is chosen yet: a log is never converted as a contest nobody chose.
  control& ok = add("cmdOK", control_kind::button, "Ｏ Ｋ");
  ok.tool_tip = "設定を確定してメイン画面に戻る。";
  ok.enabled = false;
  on_click("Option1", [this](int i) { Option1_Click(i); });
  on_click("cmdOK", [this](int) { cmdOK_Click(); });
}

void set_contest::Form_Load() {
  traced("Private Sub Form_Load()_set_contest", [this] {
    const std::string& in_file = state().paths.in_file;
    caption = in_file;
    int button = set_contest_preselection(ucase(in_file));
    if (button >= 0) set_value("Option1", button, 1);
    ctl("Label1").caption = HINT;
  });
}

void set_contest::Option1_Click(int index) {
  traced("Private Sub Option1_Click(Index As Integer)", [&] {
    if (index < 0 || index >= SET_CONTEST_BUTTONS) return;
    contest_index = static_cast<std::int16_t>(index);
    ctl("cmdOK").enabled = true;
  });
}

void set_contest::cmdOK_Click() {
  traced("Private Sub cmdOK_Click()", [this] {
    if (contest_index < 0 || contest_index >= SET_CONTEST_BUTTONS) return;
    auto& st = state();
    const ccc_choice_def& c = ccc_choice_info(BUTTONS[contest_index].choice);
    if (!convert_ccc_bin(c)) {
      m_refused = true;
      return;
    }
    if (m_refused) clear_ccc_bin_refusal();
    st.input.ccc_key = c.key;
    st.input.cont_name_ccc = c.key;
    c.read_text();
    // The overlay dialog of a CQ WPX choice follows the summary dialog's OK, once; a contest
    // name an earlier log left never opens it here.
    show_make_ccc_zsm();
    forms().unload(SET_CONTEST_FORM);
  });
}

void show_set_contest() {
  // A new window each time: its load pre-selects from the current input again.
  forms().unload(SET_CONTEST_FORM);
  forms().show(forms().get<set_contest>(SET_CONTEST_FORM));
}

}  // namespace kv
