/*
 * Swaps the main window for the settings editor and back. Option3_Check runs before the main form
 * is unloaded, because it reads the operator button selected there.
 */
#include "app/settings_editor/open_settings_editor.h"

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/main_window/option_groups.h"
#include "app/settings_editor/make_cfg.h"

namespace kv {

void open_settings_editor() {
  traced("Private Sub mnuMake_Click()", [] {
    main_form().ctl("lblShori").caption.clear();
    Option3_Check();
    forms().unload(MAIN_FORM);
    forms().show(forms().get<Make_cfg>(MAKE_CFG_FORM));
  });
}

void close_settings_editor() {
  forms().unload(MAKE_CFG_FORM);
  show_main_window();
}

}  // namespace kv
