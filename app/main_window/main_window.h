#pragma once

#include "app/forms/form.h"

// The main window `Korvanel`: its controls, its load and its handlers.
namespace kv {

class Korvanel : public form {
 public:
  Korvanel();
  void Form_Load() override;
};

// The main window instance, loaded on first use.
Korvanel& main_form();
// Loads the main window if it is not loaded (its load re-reads the settings) and shows it.
void show_main_window();

}  // namespace kv
