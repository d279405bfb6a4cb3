#include "app/main_window/main_window.h"

#include "app/forms/form_set.h"

namespace kv {

Korvanel::Korvanel() : form("main_form") {}

void Korvanel::Form_Load() {}

Korvanel& main_form() { return forms().get<Korvanel>("main_form"); }

void show_main_window() { forms().show(main_form()); }

}  // namespace kv
