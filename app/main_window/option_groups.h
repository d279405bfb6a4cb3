#pragma once

// The main window's option groups and check boxes, and their mirrors in the settings.
namespace kv {

// Derives operator_sel and the Cabrillo operator words from the selected operator button.
void Option3_Check();
void Option3_Click(int index);
void Option1_Click(int index);
// Derives the power words from the selected power button (the writers call it).
void reset_power();
// Shows the settings flags in the controls.
void set_option_controls();
// Copies the controls into the settings flags.
void get_option_controls();
// The handler of Check2 to Check9.
void check_box_Click(int box);

}  // namespace kv
