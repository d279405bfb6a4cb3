/*
 * Sets up the About box's labels and button, writes the version into them at load and unloads the
 * form on OK.
 */
#include "delivery/frm_ver.h"

#include <string>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"

namespace kv {

frmVer::frmVer() : form(FRM_VER_FORM) {
  add("Label1", control_kind::label);
  add("Label2", control_kind::label);
  add("cmdOK", control_kind::button, "Ｏ　Ｋ");
  on_click("cmdOK", [this](int) { cmdOK_Click(); });
}

void frmVer::Form_Load() {
  // Title and label both take the version from PROGRAM_VERSION, so a new version is entered in one
  // place.
  caption = std::string("　Korvanel.exe  ") + PROGRAM_VERSION;
  ctl("Label1").caption = std::string("Korvanel.exe  ") + PROGRAM_VERSION;
  ctl("Label2").caption = "コンテストのログを Cabrillo 形式に変換して、提出までをお手伝いします。";
}

void frmVer::cmdOK_Click() { forms().unload(FRM_VER_FORM); }

void show_frmVer() {
  traced("Private Sub mnuVer_Click()", [] { forms().show(forms().get<frmVer>(FRM_VER_FORM)); });
}

}  // namespace kv
