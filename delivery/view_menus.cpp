// The main window's view menus ("環境" 確認, "表示", "ｻﾏﾘｰ"): each chooses the file the text
// viewer shows next (disp_file) and shows the viewer.
#include <string>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/ini.h"
#include "app/main_window/main_window.h"
#include "app/main_window/option_groups.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "app/vb_error.h"

namespace kv {
namespace {

// What an entry shows; false when it has no file to show (the viewer then stays closed).
using chooser = bool (*)();

struct view_entry {
  const char* menu;
  const char* signature;
  chooser choose;
};

std::string& disp_file() { return state().window.disp_file; }

bool show_input() {
  const auto& type = state().input.in_type;
  // A binary log is no text to read: the viewer shows what it showed last.
  if (type == "ccc_txt" || type == "zlog_all") disp_file() = state().paths.in_file;
  return true;
}

bool show_converted() {
  disp_file() = state().paths.z2a_file;
  return true;
}

// After a run cbr_file and log_file name the log and its twin in either order: the entry of
// an extension shows whichever carries it. ("/a/JA1ABC.log", "/a/JA1ABC.cbr", ".cbr") shows
// "/a/JA1ABC.cbr".
bool show_with_ext(const char* ext) {
  const auto& p = state().paths;
  if (contains(path_name(p.log_file), ext)) {
    disp_file() = p.log_file;
  } else if (contains(path_name(p.cbr_file), ext)) {
    disp_file() = p.cbr_file;
  } else {
    return false;
  }
  return true;
}

bool show_cbr() { return show_with_ext(".cbr"); }
bool show_log() { return show_with_ext(".log"); }

bool show_adi() {
  disp_file() = state().paths.adi_file;
  return true;
}

bool show_qtc() {
  disp_file() = state().paths.qtc_file;
  return true;
}

bool show_zsm_in_use() {
  disp_file() = state().paths.zsm_use;
  return true;
}

// The program's own summary sheet becomes the one in use: "/a/test.zsm" with "_za2c.zsm"
// gives "/a/test_za2c.zsm".
bool use_own_summary(const char* suffix) {
  auto& p = state().paths;
  p.zsm_use = replace_in_name(p.zsm_file, ".zsm", suffix);
  disp_file() = p.zsm_use;
  return true;
}

bool show_za2c() { return use_own_summary("_za2c.zsm"); }
bool show_zz2c() { return use_own_summary("_zz2c.zsm"); }
bool show_ct2c() { return use_own_summary("_ct2c.zsm"); }
bool show_cb2c() { return use_own_summary("_cb2c.zsm"); }

const view_entry VIEW_ENTRIES[] = {
    {"mnuDisp2_in", "Private Sub mnuDisp2_in_Click()", show_input},
    {"all_Disp_z2a", "Private Sub all_Disp_z2a_Click()", show_converted},
    {"txt_Disp_c2t", "Private Sub txt_Disp_c2t_Click()", show_converted},
    {"mnuDisp2_out1", "Private Sub mnuDisp2_out1_Click()", show_cbr},
    {"mnuDisp2_out3", "Private Sub mnuDisp2_out3_Click()", show_log},
    {"mnuDisp2_out2", "Private Sub mnuDisp2_out2_Click()", show_adi},
    {"mnuDisp2_Qtc", "Private Sub mnuDisp2_qtc_Click()", show_qtc},
    {"zsm_Disp_zsm", "Private Sub zsm_Disp_zsm_Click()", show_zsm_in_use},
    {"zsm_Disp_za2c", "Private Sub zsm_Disp_za2c_Click()", show_za2c},
    {"zsm_Disp_zz2c", "Private Sub zsm_Disp_zz2c_Click()", show_zz2c},
    {"zsm_Disp_ct2c", "Private Sub zsm_Disp_ct2c_Click()", show_ct2c},
    {"zsm_Disp_cb2c", "Private Sub zsm_Disp_cb2c_Click()", show_cb2c},
};

// The settings entry copies the controls into the settings but writes no file.
void mnuDisp_Click() {
  traced("Private Sub mnuDisp_Click()", [] {
    auto& st = state();
    get_option_controls();
    main_form().ctl("lblShori").caption.clear();
    st.window.in_file_keep = st.paths.in_file;
    Option3_Check();
    disp_file() = st.settings.ini_file;
    show_frmDisp2();
  });
}

}  // namespace

void view_menu_Click(const char* menu) {
  const std::string name = menu ? menu : "";
  if (name == "mnuDisp") {
    mnuDisp_Click();
    return;
  }
  for (const auto& e : VIEW_ENTRIES) {
    if (name != e.menu) continue;
    traced(e.signature, [&] {
      get_option_controls();
      save_settings_guarded();
      if (e.choose()) show_frmDisp2();
    });
    return;
  }
  throw vb_error(340, "no view menu named \"" + name + "\"");
}

}  // namespace kv
