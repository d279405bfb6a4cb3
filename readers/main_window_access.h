#pragma once

#include <string_view>

#include "app/main_window/main_window.h"

// What the readers do to the main window, in one place: they select its option buttons, set
// its labels, message box and start button. Everything goes through the form model, so that a
// selection runs the button's click handler as a user's click does.
namespace kv::mw {

// The status colours by what the readers use them for.
inline constexpr int BLUE = COLOR_SELECTED;
inline constexpr int RED = COLOR_ERROR;

// Option3 button `index` (0 to 6) selected; its click handler runs when it was not selected.
void select_operator(int index);
// Option1 button `index` (0 to 2) selected, the same way.
void select_power(int index);
// The selected Option1 button, -1 when none is.
int selected_power();
// All seven operator buttons in colour 0 (Korvanel_op3_color_0).
void operator_colors_0();
void set_operator_color(int index, int color);

void set_label(std::string_view name, std::string_view caption, int color);
void set_caption(std::string_view name, std::string_view caption);
void set_color(std::string_view name, int color);
// The message box Text1 shows `text` in `color`.
void set_text1(std::string_view text, int color);
void set_enabled(std::string_view name, bool enabled);
bool ticked(std::string_view check_box);
// The hourglass pointer on the main window while a conversion runs.
void set_busy(bool busy);
void repaint();

}  // namespace kv::mw
