/*
 * Wraps the main window's form model in small functions that find a control by name, or by name
 * and index, and then read or change it. Option selections and the message text go through the
 * form's own setters, while colours, captions and the enabled flag are written straight into the
 * control.
 */
#include "readers/main_window_access.h"

#include "platform/services.h"

namespace kv::mw {
namespace {
constexpr int HOURGLASS = 11;
}  // namespace

void select_operator(int index) { main_form().set_value("Option3", index, 1); }

void select_power(int index) { main_form().set_value("Option1", index, 1); }

// The first button with value 1 wins. Callers must test for -1 before using the result as a table
// index.
int selected_power() {
  for (int i = 0; i < POWER_BUTTONS; ++i) {
    if (main_form().ctl("Option1", i).value == 1) return i;
  }
  return -1;
}

void operator_colors_0() { Korvanel_op3_color_0(); }

void set_operator_color(int index, int color) { main_form().ctl("Option3", index).color = color; }

void set_label(std::string_view name, std::string_view caption, int color) {
  control& c = main_form().ctl(name);
  c.caption = std::string(caption);
  c.color = color;
}

void set_caption(std::string_view name, std::string_view caption) {
  main_form().ctl(name).caption = std::string(caption);
}

void set_color(std::string_view name, int color) { main_form().ctl(name).color = color; }

void set_text1(std::string_view text, int color) {
  auto& f = main_form();
  f.ctl("Text1").color = color;
  f.set_text("Text1", text);
}

void set_enabled(std::string_view name, bool enabled) { main_form().ctl(name).enabled = enabled; }

bool ticked(std::string_view check_box) { return main_form().ctl(check_box).value == 1; }

void set_busy(bool busy) {
  // Pointer 0 puts the default pointer back, so a caller that sets busy must also clear it.
  main_form().mouse_pointer = busy ? HOURGLASS : 0;
  svc().busy(busy);
}

void repaint() { main_form().notify(); }

}  // namespace kv::mw
