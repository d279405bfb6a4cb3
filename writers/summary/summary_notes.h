#pragma once

#include <string>

#include "app/main_window/main_window.h"
#include "readers/main_window_access.h"

// What the summary passes and writers tell the operator: a red note in the main window's Text1.
// A note is added below the red notes already shown, so that two problems of one log are both
// seen; a note already shown is not shown twice; any other text (a green hint) gives way to it.
namespace kv {

inline void add_red_note(const std::string& text) {
  const control& box = main_form().ctl("Text1");
  if (box.color == mw::RED && !box.text.empty()) {
    // A pass run again over the same log (the WAEDC pass after the general one) tells its note
    // once.
    const std::string& shown = box.text;
    if (shown == text || shown.starts_with(text + "\r\n") || shown.ends_with("\r\n" + text) ||
        shown.find("\r\n" + text + "\r\n") != std::string::npos) {
      return;
    }
    mw::set_text1(box.text + "\r\n" + text, mw::RED);
  } else {
    mw::set_text1(text, mw::RED);
  }
}

}  // namespace kv
