/*
 * Switches debug tracing on and off from the menu and opens the help file if it is there. The menu
 * entry's own value holds the on or off state, and debug_flag carries it to kaishi_1.
 */
#include "app/main_window/debug_menu.h"

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace kv {

void mnuDebug_mode_Click() {
  auto& f = main_form();
  auto& d = state().debug;
  control& entry = f.ctl("mnuDebug_mode");
  entry.value = entry.value == 1 ? 0 : 1;
  if (entry.value == 1) {
    f.ctl("mnuDebug").caption = "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ ON";
    entry.caption = "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ ON";
    // An earlier trace is closed and the flags are set before start_trace, so the new trace begins
    // from a known state.
    close_trace();
    d.debug_open = 0;
    d.debug_flag = 1;
    start_trace();
    trace_line(state().paths.in_file);
  } else {
    f.ctl("mnuDebug").caption = "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ OFF";
    entry.caption = "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ OFF";
    d.debug_flag = 0;
    d.debug_open = 0;
  }
}

void mnuDispHelp_Click() {
  traced("Private Sub mnuDispHelp_Click()", [] {
    std::string help = state().paths.app_dir + "Korvanel.HLP";
    if (!file_exists(help)) {
      svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
                        "ヘルプファイルがありません。\r\n" + help);
      return;
    }
    svc().show_help(help);
  });
}

}  // namespace kv
