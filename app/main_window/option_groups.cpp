/*
 * Carries the operator, power and check box choices between the form's controls, the settings and
 * the category words used for output. set_option_controls goes from settings to controls and
 * get_option_controls goes back, while the click handlers update the state for a single change.
 * The tables are indexed by button or box number, so their order must match the controls built in
 * main_window.cpp. Clicks on option buttons also save the settings; a check box click changes just
 * the flag in memory.
 */
#include "app/main_window/option_groups.h"

#include <string>

#include "app/debug_trace.h"
#include "app/ini.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"

namespace kv {
namespace {

// What one operator button means. cat_operator is the full choice and CAT_OPERATOR the broader
// class, so "SINGLE-OP-ASSISTED" comes with "SINGLE-OP".
struct operator_words {
  const char* cat_operator;
  const char* CAT_OPERATOR;
  const char* CAT_STATION;
  const char* CAT_TRANSMITTER;
  // 1 for MULTI-TWO and MULTI-MULTI, 0 for the other rows.
  int tx_no_flag;
};

// The row number equals the Option3 index and op3_index.
const operator_words OPERATORS_TABLE[OPERATOR_BUTTONS] = {
    {"SINGLE-OP", "SINGLE-OP", "FIXED", "ONE", 0},
    {"SINGLE-OP-ASSISTED", "SINGLE-OP", "FIXED", "ONE", 0},
    {"SCHOOL-CLUB", "MULTI-OP", "SCHOOL", "UNLIMITED", 0},
    {"MULTI-ONE", "MULTI-OP", "FIXED", "ONE", 0},
    {"MULTI-TWO", "MULTI-OP", "FIXED", "TWO", 1},
    {"MULTI-MULTI", "MULTI-OP", "FIXED", "UNLIMITED", 1},
    {"CHECKLOG", "CHECKLOG", "FIXED", "UNLIMITED", 0},
};

// None of these words contains another, so replacing one can't damage a different one.
const char* const POWER_WORDS[POWER_BUTTONS] = {"HIGH", "LOW", "QRP"};

// The flag each check box is stored in, Check1 first.
std::string settings_rec::*const CHECK_FLAGS[CHECK_BOXES] = {
    &settings_rec::pad_use_flag,        &settings_rec::mode_2_rtty_flag,
    &settings_rec::for_eQSL_flag,       &settings_rec::get_freq_flag,
    &settings_rec::freq19_to_18_flag,   &settings_rec::jst_to_utc_flag,
    &settings_rec::tenki_flag,          &settings_rec::add_qtc_flag,
    &settings_rec::e_mail_subject_flag,
};

// Box numbers start at 1, whereas CHECK_FLAGS starts at 0; hence the box - 1 wherever both are
// used.
std::string check_name(int box) { return "Check" + std::to_string(box); }

// cbr_category takes the chosen power word in place of the two others.
void replace_power_words(int index) {
  // A reference, so the shared text itself changes. With index 2, "ALL HIGH" becomes "ALL QRP".
  // The words are replaced wherever they occur in the text.
  auto& cat = state().category.cbr_category;
  for (int other = 0; other < POWER_BUTTONS; ++other) {
    if (other != index) cat = replace_all(cat, POWER_WORDS[other], POWER_WORDS[index]);
  }
}

void apply_operator_words(int index) {
  auto& c = state().category;
  const auto& w = OPERATORS_TABLE[index];
  c.CAT_OPERATOR = w.CAT_OPERATOR;
  c.CAT_STATION = w.CAT_STATION;
  c.CAT_TRANSMITTER = w.CAT_TRANSMITTER;
  // Sets the flag but doesn't clear it, so the caller must zero it first.
  if (w.tx_no_flag == 1) c.tx_no_flag = 1;
}

}  // namespace

// Takes the operator from the button values. If none is selected, op3_index keeps its earlier
// value and that is what goes to operator_sel.
void Option3_Check() {
  traced("Public Sub Option3_Check()", [] {
    auto& c = state().category;
    c.tx_no_flag = 0;
    for (int i = 0; i < OPERATOR_BUTTONS; ++i) {
      if (main_form().ctl("Option3", i).value == 1) {
        c.op3_index = static_cast<std::int16_t>(i);
        apply_operator_words(i);
      }
    }
    state().settings.operator_sel = num_text(c.op3_index);
  });
}

// Works from the button values through Option3_Check, so the clicked button must already hold
// value 1 on entry; index itself is used just for the highlight.
void Option3_Click(int index) {
  traced("Public Sub Option3_Click(Index As Integer)", [index] {
    auto& f = main_form();
    auto& c = state().category;
    c.tx_no_flag = 0;
    f.ctl("lblShori").caption.clear();
    Option3_Check();
    // Lets the next Form_Load show the same input file again.
    state().window.in_file_keep = state().paths.in_file;
    for (int i = 0; i < OPERATOR_BUTTONS; ++i) f.ctl("Option3", i).color = COLOR_NEUTRAL;
    f.ctl("Option3", index).color = COLOR_SELECTED;
    int op = c.op3_index;
    const auto& w = OPERATORS_TABLE[op];
    c.cat_operator = w.cat_operator;
    state().settings.operator_sel = num_text(op);
    c.CAT_OPERATOR = w.CAT_OPERATOR;
    c.CAT_STATION = w.CAT_STATION;
    c.CAT_TRANSMITTER = w.CAT_TRANSMITTER;
    // Writes 0 as well as 1, so moving from MULTI-TWO to MULTI-ONE clears the flag.
    c.tx_no_flag = static_cast<std::int16_t>(w.tx_no_flag);
    c.new_op_word = trim(ucase(c.cat_operator));
    f.ctl("cmdRe_write_zlog_zsm").enabled = true;
    // Comes last so that the saved settings include the new operator_sel.
    save_settings_guarded();
  });
}

void Option1_Click(int index) {
  traced("Public Sub Option1_Click(Index As Integer)", [index] {
    auto& f = main_form();
    f.ctl("lblShori").caption.clear();
    // An index outside 0 to 2 would read past POWER_WORDS; such a call just clears the status
    // label.
    if (index < 0 || index >= POWER_BUTTONS) return;
    state().category.cat_power = POWER_WORDS[index];
    for (int i = 0; i < POWER_BUTTONS; ++i) {
      f.ctl("Option1", i).color = i == index ? COLOR_SELECTED : COLOR_NEUTRAL;
    }
    replace_power_words(index);
    state().settings.power_sel = num_text(index);
    save_settings_guarded();
  });
}

// Reapplies the selected power without a click. It also sets CAT_POWER, which Option1_Click leaves
// alone, and it doesn't save. With no button selected nothing changes.
void reset_power() {
  traced("Public Sub reset_power()", [] {
    for (int i = 0; i < POWER_BUTTONS; ++i) {
      if (main_form().ctl("Option1", i).value != 1) continue;
      state().category.cat_power = POWER_WORDS[i];
      replace_power_words(i);
      state().settings.power_sel = num_text(i);
      state().category.CAT_POWER = POWER_WORDS[i];
      return;
    }
  });
}

// Applies stored settings to the controls. A flag other than "1", an empty one included, unticks
// its box.
void set_option_controls() {
  auto& f = main_form();
  auto& s = state().settings;
  f.ctl("lblShori").caption.clear();
  for (int box = 1; box <= CHECK_BOXES; ++box) {
    f.set_value(check_name(box), s.*CHECK_FLAGS[box - 1] == "1" ? 1 : 0);
  }
  const std::string power = s.power_sel;
  if (power == "0" || power == "1" || power == "2") {
    // The digit becomes the index: "2" less '0' is 2, the QRP button.
    f.set_value("Option1", power[0] - '0', 1);
  }
  const std::string op = s.operator_sel;
  // '6' is the last of the seven operator buttons; this limit must move if OPERATOR_BUTTONS does.
  // Other texts leave the selection unchanged.
  if (op.size() == 1 && op[0] >= '0' && op[0] <= '6') f.set_value("Option3", op[0] - '0', 1);
}

// The reverse of set_option_controls. A group with no selected button keeps its stored setting.
void get_option_controls() {
  auto& f = main_form();
  auto& s = state().settings;
  for (int box = 1; box <= CHECK_BOXES; ++box) {
    s.*CHECK_FLAGS[box - 1] = f.ctl(check_name(box)).value == 1 ? "1" : "0";
  }
  for (int i = 0; i < POWER_BUTTONS; ++i) {
    if (f.ctl("Option1", i).value == 1) {
      s.power_sel = num_text(i);
      break;
    }
  }
  for (int i = 0; i < OPERATOR_BUTTONS; ++i) {
    if (f.ctl("Option3", i).value == 1) {
      s.operator_sel = num_text(i);
      break;
    }
  }
}

// box must lie between 1 and 9, as it indexes CHECK_FLAGS unchecked; bind_handlers passes 2 to 9.
void check_box_Click(int box) {
  traced("Private Sub Check" + num_text(box) + "_Click()", [box] {
    auto& f = main_form();
    f.ctl("lblShori").caption.clear();
    state().settings.*CHECK_FLAGS[box - 1] = f.ctl(check_name(box)).value == 1 ? "1" : "0";
  });
}

}  // namespace kv
