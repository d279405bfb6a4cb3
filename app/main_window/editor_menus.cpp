/*
 * Opens the Cabrillo output and two reference files in an external editor and switches that
 * feature on and off. The three menu entries share one routine, which checks the editor and the
 * file, saves the settings, starts the editor and reads the settings back. Check1_Click turns the
 * menu entries on or off, and check_cfg blocks the opening of logs while no editor is set.
 */
#include "app/main_window/editor_menus.h"

#include <string>

#include "app/debug_trace.h"
#include "app/ini.h"
#include "app/main_window/input_choice.h"
#include "app/main_window/main_window.h"
#include "app/main_window/option_groups.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace kv {
namespace {

// Reads the settings back after the editor was started, but never from a file that is not
// there: that would empty the settings held in memory.
void read_back_settings() {
  if (file_exists(state().paths.app_dir + INI_NAME)) read_ini();
}

void open_in_editor(const char* signature, const std::string& file, bool read_again) {
  const auto& s = state().settings;
  // dir_pad holds the path of the editor program itself, not of its folder: it is tested as a file
  // here and started below.
  if (!file_exists(s.dir_pad)) {
    svc().message_box(msg_icon::plain, msg_buttons::ok, PROGRAM_TITLE,
                      "[ c作成 ] にてエディターの設定をして下さい");
    return;
  }
  // An empty path stops here as well, as when neither a written Cabrillo file nor a call sign name
  // exists.
  if (!has_sep(file) || !file_exists(file)) {
    svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
                      "編集するファイルがありません。\r\n" + file);
    return;
  }
  traced(signature, [&] {
    set_option_controls();
    // Saving comes first because the reads below replace the settings in memory with those of the
    // ini.
    save_settings_guarded();
    if (read_again) read_cfg2();
    // The file goes to the editor as its one argument: no shell ever sees the path.
    bool started = svc().start_program(state().settings.dir_pad, file);
    get_option_controls();
    read_back_settings();
    // Tested only after the read-back, so a failed start leaves the settings in the same state as
    // a successful one.
    if (!started) {
      main_form().ctl("lblShori").caption.clear();
      svc().message_box(
          msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
          "エディターを起動できませんでした。\r\n" + state().settings.dir_pad + "\r\n" + file);
      return;
    }
    main_form().ctl("lblShori").caption = "編集終了";
  });
}

}  // namespace

void read_cfg2() { read_back_settings(); }

void mnu_mc_Click() {
  const auto& p = state().paths;
  // No Cabrillo file written in this sitting: the call sign's file the menu was enabled for.
  const std::string& file = file_exists(p.cbr_file) ? p.cbr_file : p.cbr_by_call2;
  open_in_editor("Private Sub mnu_mc_Click()", file, true);
}

// Main checked this file at the start, but it may have gone since, so open_in_editor tests it
// again.
void mnu_contest_name_Click() {
  open_in_editor("Private Sub mnu_contest_name_Click()", app_file("contest_name.cfg"), false);
}

void mnu_email_add_Click() {
  open_in_editor("Private Sub mnu_email_add_Click()", app_file("e_mail_add.cfg"), false);
}

// Acts only on an empty editor path; a path to a program that is gone is noticed first in
// open_in_editor. Turning mnuOpen_file off keeps a log from being opened until the path is set or
// Check1 is cleared.
void check_cfg() {
  traced("Public Sub check_cfg()", [] {
    auto& s = state().settings;
    if (!s.dir_pad.empty()) return;
    auto& f = main_form();
    f.ctl("Text1").color = COLOR_ERROR;
    state().window.msg_text =
        " WORDPAD.EXE のフォルダが未確定です。\r\n"
        " WORDPAD.EXE のフォルダを確認してから\r\n"
        " [ 環境 ] にて WORDPAD.EXE のフォルダを指定し\r\n"
        " Korvanel.ini を作成して下さい。";
    f.ctl("Text1").text = state().window.msg_text;
    f.ctl("mnuOpen_file").enabled = false;
    f.ctl("lblIn").color = COLOR_ERROR;
    f.ctl("lblIn").caption = "「 環境 」より新 ｉｎｉ を作成して下さい";
  });
}

void Check1_Click() {
  traced("Private Sub Check1_Click()", [] {
    auto& f = main_form();
    auto& st = state();
    auto& s = st.settings;
    if (f.ctl("Check1").value == 1) {
      // The number and the text hold the same choice and are changed together, here and when the
      // box is cleared.
      s.pad_use = 1;
      s.pad_use_flag = "1";
      check_cfg();
      // Needs a chosen log as well as the file. If either is lacking, the entry stays as it was.
      if (file_exists(st.paths.cbr_by_call2) && has_sep(st.paths.in_file)) {
        f.ctl("mnu_mc").enabled = true;
      }
      f.ctl("mnu_edit").enabled = true;
      f.ctl("mnu_contest_name").enabled = true;
      f.ctl("mnu_email_add").enabled = true;
      if (!s.dir_pad.empty()) {
        f.ctl("lblPad_use").color = COLOR_SELECTED;
        f.ctl("lblPad_use").caption = "可能";
      } else {
        f.ctl("lblPad_use").color = COLOR_ERROR;
        f.ctl("lblPad_use").caption = "要設定";
        check_cfg();
      }
      return;
    }
    f.ctl("mnu_mc").enabled = false;
    f.ctl("mnu_edit").enabled = false;
    f.ctl("mnu_contest_name").enabled = false;
    f.ctl("mnu_email_add").enabled = false;
    s.pad_use = 0;
    s.pad_use_flag = "0";
    f.ctl("lblPad_use").color = COLOR_NOTE;
    f.ctl("lblPad_use").caption = "しない";
    f.ctl("Text1").text.clear();
    // A start from the old cfg alone leaves settings_missing at 1 and ini_present at 0, so the
    // user is asked for a new ini and mnuOpen_file is not turned back on.
    if (s.settings_missing != 0 && s.ini_present != 1) {
      f.ctl("lblIn").color = COLOR_ERROR;
      f.ctl("lblIn").caption = "「 環境 」より新 ｉｎｉ を作成して下さい";
      return;
    }
    // Takes back the block that check_cfg may have set while the box was on.
    f.ctl("mnuOpen_file").enabled = true;
    const auto& in = st.paths.in_file;
    // in_file may still hold the menu prompt or blanks; both count as no log chosen. Otherwise
    // Disp_in_name puts the path back over any notice from check_cfg.
    if (starts_with(in, "ﾒﾆｭｰ") || trim(in).empty()) {
      f.ctl("lblIn").color = COLOR_ERROR;
      f.ctl("lblIn").caption = "ﾒﾆｭｰより入力ﾌｧｲﾙを指定して下さい";
    } else {
      Disp_in_name();
    }
  });
}

}  // namespace kv
