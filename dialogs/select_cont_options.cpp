/*
 * Builds the seven option groups and translates the selected buttons into the category words kept
 * in state(). A click stores the button's index and calls the group's check, which looks the index
 * up in a word table, writes the words, and colors and selects the button. Because the check works
 * from the stored index, other code can set an index and run the check without a click.
 * All_Option_Check goes the other way first, from buttons to indexes, and then runs the checks in
 * a fixed order.
 */
#include <cstdint>
#include <string>

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "dialogs/select_cont.h"
#include "dialogs/select_cont_words.h"

// The dialog's seven option groups and the category words they set.
namespace kv {
namespace {

// The button count must not exceed the length of the group's word table, since captions are read
// from the table for every index below it.
struct option_group {
  const char* frame;
  const char* frame_caption;
  const char* option;
  int buttons;
};

constexpr option_group POWER_GROUP = {"frmPower", " Power ", "Option1", SC_POWER_BUTTONS};
constexpr option_group MODE_GROUP = {"Frame2", " Mode ", "Option2", SC_MODE_BUTTONS};
constexpr option_group OPERATOR_GROUP = {"Frame1", " Operator ", "Option3", SC_OPERATOR_BUTTONS};
constexpr option_group BAND_GROUP = {"Frame3", " Band ", "Option4", SC_BAND_BUTTONS};
constexpr option_group TIME_GROUP = {"Frame4", " ＩＯＴＡ 参加クラス ", "Option5", SC_TIME_BUTTONS};
constexpr option_group TRANSMITTER_GROUP = {"Frame5", " TRANSMITTER ", "Option6",
                                            SC_TRANSMITTER_BUTTONS};
constexpr option_group STATION_GROUP = {"Frame6", " STATION ", "Option7", SC_STATION_BUTTONS};

// Guards the table lookups: an index such as -1, or one equal to the button count, must not reach
// a word table.
bool in_group(int index, int buttons) { return index >= 0 && index < buttons; }

// A template because the word tables have different row types that share just the caption member.
// The index is not checked here; the caller keeps it below the group's button count.
template <class Words>
const char* caption_of(const Words& words, int i) {
  return words[i].caption;
}

}  // namespace

void select_cont::build_option_groups() {
  // The frame is added before its buttons, which name it as their parent. The caption parameter is
  // generic because each lambda passed in has a type of its own.
  auto group = [this](const option_group& g, auto caption) {
    add(g.frame, control_kind::frame, g.frame_caption);
    for (int i = 0; i < g.buttons; ++i) {
      add(g.option, control_kind::option_button, caption(i), i, g.frame);
    }
  };
  group(POWER_GROUP, [](int i) { return caption_of(SC_POWER_WORDS, i); });
  group(OPERATOR_GROUP, [](int i) { return caption_of(SC_OPERATOR_WORDS, i); });
  group(MODE_GROUP, [](int i) { return caption_of(SC_MODE_WORDS, i); });
  group(BAND_GROUP, [](int i) { return caption_of(SC_BAND_WORDS, i); });
  group(TIME_GROUP, [](int i) { return caption_of(SC_TIME_WORDS, i); });
  group(TRANSMITTER_GROUP, [](int i) { return caption_of(SC_TRANSMITTER_WORDS, i); });
  group(STATION_GROUP, [](int i) { return caption_of(SC_STATION_WORDS, i); });

  // A new window: "Low ", "SINGLE-OP", "Mixed", "All Band" and "FIXED"; no IOTA class and no
  // transmitter chosen yet.
  ctl("Option1", 1).value = 1;
  // These presets are made before the constructor binds the handlers, so no click runs and the
  // stored indexes stay as they were. They reach state() when All_Option_Check reads the buttons.
  ctl("Option3", 0).value = 1;
  ctl("Option2", 0).value = 1;
  ctl("Option4", 0).value = 1;
  ctl("Option7", 0).value = 1;
  // The IOTA classes open only for an IOTA contest (the list click). "6-HOURS" sets no class,
  // so it stays closed: a choice that changed nothing would be written as the class before it.
  ctl("Frame4").enabled = false;
  for (int i = 0; i < SC_TIME_BUTTONS; ++i) ctl("Option5", i).enabled = false;
}

void select_cont::bind_option_handlers() {
  // The handler receives the button's index within its group, which is also its row in the word
  // table.
  on_click("Option1", [this](int i) { Option1_Click(i); });
  on_click("Option2", [this](int i) { Option2_Click(i); });
  on_click("Option3", [this](int i) { Option3_Click(i); });
  on_click("Option4", [this](int i) { Option4_Click(i); });
  on_click("Option5", [this](int i) { Option5_Click(i); });
  on_click("Option6", [this](int i) { Option6_Click(i); });
  on_click("Option7", [this](int i) { Option7_Click(i); });
}

void select_cont::color_group(const char* option, int buttons, int chosen, int chosen_color) {
  for (int i = 0; i < buttons; ++i) {
    // A chosen index outside the group, such as -1, paints every button neutral.
    ctl(option, i).color = i == chosen ? chosen_color : COLOR_NEUTRAL;
  }
}

int select_cont::first_selected(const char* option, int buttons) const {
  for (int i = 0; i < buttons; ++i) {
    // If two buttons were selected, the lower index would win.
    if (ctl(option, i).value == 1) return i;
  }
  return -1;
}

void select_cont::Option1_Click(int index) {
  traced("Private Sub Option1_Click(Index As Integer)", [this, index] {
    // Stored before the check runs, because the check takes its index from state() and not from an
    // argument.
    state().category.power_idx = static_cast<std::int16_t>(index);
    Option1_Check();
  });
}

void select_cont::Option2_Click(int index) {
  traced("Private Sub Option2_Click(Index As Integer)", [this, index] {
    state().category.mode_idx = static_cast<std::int16_t>(index);
    Option2_Check();
  });
}

void select_cont::Option3_Click(int index) {
  traced("Private Sub Option3_Click(Index As Integer)", [this, index] {
    state().category.operator_idx = static_cast<std::int16_t>(index);
    Option3_Check();
  });
}

void select_cont::Option4_Click(int index) {
  traced("Private Sub Option4_Click(Index As Integer)", [this, index] {
    state().category.band_idx = static_cast<std::int16_t>(index);
    Option4_Check();
  });
}

void select_cont::Option5_Click(int index) {
  traced("Private Sub Option5_Click(Index As Integer)", [this, index] {
    // The index is stored even for "6-HOURS", which has no class; the check then leaves the class,
    // the colors and the selection alone.
    state().category.time_idx = static_cast<std::int16_t>(index);
    Option5_Check();
  });
}

void select_cont::Option6_Click(int index) {
  traced("Private Sub Option6_Click(Index As Integer)", [this, index] {
    state().category.transmitter_idx = static_cast<std::int16_t>(index);
    Option6_Check();
  });
}

void select_cont::Option7_Click(int index) {
  traced("Private Sub Option7_Click(Index As Integer)", [this, index] {
    state().category.station_idx = static_cast<std::int16_t>(index);
    Option7_Check();
  });
}

// Selecting the group's button from inside a check raises its click once more when the button
// was not selected yet; that pass stores the same index and does the same work.
void select_cont::Option1_Check() {
  traced("Public Sub Option1_Check()", [this] {
    auto& c = state().category;
    const int i = c.power_idx;
    if (in_group(i, SC_POWER_BUTTONS)) {
      const char* word = SC_POWER_WORDS[i].power;
      // The word and colors are set before the button is selected, so the click raised by
      // set_value finds them done. The nesting ends there: on the second pass the button is
      // already selected.
      c.cat_power = word;
      color_group("Option1", SC_POWER_BUTTONS, i, COLOR_SELECTED);
      set_value("Option1", i, 1);
      // The main window's power group follows, with its own handler and save.
      auto& m = main_form();
      m.set_value("Option1", i, 1);
      // The main window's buttons are painted with its own button count and with another color
      // than this dialog's.
      for (int b = 0; b < POWER_BUTTONS; ++b) {
        m.ctl("Option1", b).color = b == i ? COLOR_NOTE : COLOR_NEUTRAL;
      }
      // Set after the main window's handler has run, so whatever that handler did, this word is
      // the one that stays.
      c.CAT_POWER = word;
    }
    // Outside the range test on purpose of the flow: with an index out of range, the earlier power
    // word is handed on to the category line.
    c.cat_part_power = c.cat_power;
  });
}

void select_cont::Option2_Check() {
  traced("Public Sub Option2_Check()", [this] {
    auto& c = state().category;
    const int i = c.mode_idx;
    if (in_group(i, SC_MODE_BUTTONS)) {
      const auto& w = SC_MODE_WORDS[i];
      // One row supplies two spellings: the summary word goes to the QSO state, the Cabrillo word
      // to the category fields.
      state().qso.qso_mode = w.summary;
      c.sel_mode = w.cabrillo;
      c.CAT_MODE = w.cabrillo;
      color_group("Option2", SC_MODE_BUTTONS, i, COLOR_SELECTED);
      set_value("Option2", i, 1);
    }
    c.cat_part_mode = c.sel_mode;
  });
}

void select_cont::Option3_Check() {
  traced("Public Sub Option3_Check()", [this] {
    auto& c = state().category;
    // Cleared first, so that a flag from an earlier operator choice does not survive. Only a row
    // that carries 1 sets it again.
    c.tx_no_flag = 0;
    const int i = c.operator_idx;
    if (in_group(i, SC_OPERATOR_BUTTONS)) {
      const auto& w = SC_OPERATOR_WORDS[i];
      color_group("Option3", SC_OPERATOR_BUTTONS, i, COLOR_SELECTED);
      c.cat_operator = w.cat_operator;
      c.cat_sum = w.cat_sum;
      set_value("Option3", i, 1);
      if (w.tx_no_flag == 1) c.tx_no_flag = 1;
      c.CAT_OPERATOR = w.CAT_OPERATOR;
      // Station and transmitter are presets that belong to the operator class. After a click on an
      // operator button they hold until the station or transmitter check next runs.
      c.CAT_STATION = w.CAT_STATION;
      c.CAT_TRANSMITTER = w.CAT_TRANSMITTER;
    }
    c.cat_part_op = c.cat_operator;
  });
}

void select_cont::Option4_Check() {
  traced("Public Sub Option4_Check()", [this] {
    auto& c = state().category;
    const int i = c.band_idx;
    if (in_group(i, SC_BAND_BUTTONS)) {
      const auto& w = SC_BAND_WORDS[i];
      // cat_band takes the row's MHz text, while sel_band, CAT_BAND and the category line use its
      // Cabrillo word.
      c.cat_band = w.mhz;
      color_group("Option4", SC_BAND_BUTTONS, i, COLOR_SELECTED);
      set_value("Option4", i, 1);
      c.sel_band = w.cabrillo;
      c.CAT_BAND = w.cabrillo;
    }
    c.cat_part_band = c.sel_band;
  });
}

void select_cont::Option5_Check() {
  traced("Public Sub Option5_Check()", [this] {
    const int i = state().category.time_idx;
    // The null test protects the assignment below, since a string cannot be made from a null
    // pointer. On return the earlier class and its coloring remain.
    if (!in_group(i, SC_TIME_BUTTONS) || !SC_TIME_WORDS[i].iota_class) return;
    color_group("Option5", SC_TIME_BUTTONS, i, COLOR_SELECTED);
    state().settings.IOTA_class = SC_TIME_WORDS[i].iota_class;
    set_value("Option5", i, 1);
  });
}

void select_cont::Option6_Check() {
  traced("Public Sub Option6_Check()", [this] {
    auto& c = state().category;
    const int i = c.transmitter_idx;
    // An index outside the group leaves both transmitter words as they were, including a preset
    // made by the operator check.
    if (!in_group(i, SC_TRANSMITTER_BUTTONS)) return;
    const auto& w = SC_TRANSMITTER_WORDS[i];
    color_group("Option6", SC_TRANSMITTER_BUTTONS, i, w.stands_out ? COLOR_TX : COLOR_SELECTED);
    c.CAT_TRANSMITTER = w.word;
    set_value("Option6", i, 1);
    c.cat_part_tx = w.word;
  });
}

void select_cont::Option7_Check() {
  traced("Public Sub Option7_Check()", [this] {
    auto& c = state().category;
    const int i = c.station_idx;
    if (!in_group(i, SC_STATION_BUTTONS)) return;
    color_group("Option7", SC_STATION_BUTTONS, i, COLOR_SELECTED);
    // Replaces the station word that the operator check may have preset.
    c.CAT_STATION = SC_STATION_WORDS[i].word;
    set_value("Option7", i, 1);
  });
}

void select_cont::All_Option_Check() {
  traced("Public Sub All_Option_Check()", [this] {
    auto& c = state().category;
    // A group with no button selected keeps the index it had.
    auto read_back = [this](const option_group& g, std::int16_t& index) {
      // With mode button 2 selected and mode_idx still 0, the index becomes 2 and Option2_Check
      // below writes the words of row 2. The index parameter is a reference, so the assignment
      // goes straight into state().
      int found = first_selected(g.option, g.buttons);
      if (found >= 0) index = static_cast<std::int16_t>(found);
    };
    // The groups are read before the first check runs, because the checks select buttons and write
    // category words from these indexes.
    read_back(POWER_GROUP, c.power_idx);
    read_back(MODE_GROUP, c.mode_idx);
    read_back(OPERATOR_GROUP, c.operator_idx);
    if (c.operator_idx == 4 || c.operator_idx == 5) c.tx_no_flag = 1;
    read_back(BAND_GROUP, c.band_idx);
    read_back(TIME_GROUP, c.time_idx);
    read_back(STATION_GROUP, c.station_idx);
    // The transmitter group is not read back: its index is the last click's.
    // The transmitter and station checks come after the operator check and override its
    // presets.
    Option1_Check();
    Option2_Check();
    Option3_Check();
    Option4_Check();
    Option5_Check();
    Option6_Check();
    Option7_Check();
  });
}

}  // namespace kv
