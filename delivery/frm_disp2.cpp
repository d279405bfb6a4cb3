#include "delivery/frm_disp2.h"

#include <string>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "platform/text_file.h"

namespace kv {

frmDisp2::frmDisp2() : form(FRM_DISP2_FORM) {
  add("List1", control_kind::list_box);
  add("mnuBack", control_kind::menu, "戻る");
  on_click("mnuBack", [this](int) { mnuBack_Click(); });
}

void frmDisp2::Form_Load() {
  traced("Private Sub Form_Load()_frmDisp2", [this] {
    const std::string& file = state().window.disp_file;
    caption = file;
    control& list = ctl("List1");
    list.items.clear();
    list.list_index = -1;
    line_reader r;
    if (!file_exists(file) || !r.open(file)) return;
    std::string line;
    while (r.next(line)) list.items.push_back(line);
  });
}

void frmDisp2::mnuBack_Click() {
  traced("Private Sub mnuBack_Click()", [] { forms().unload(FRM_DISP2_FORM); });
}

void show_frmDisp2() {
  // An open viewer reads the file asked for now: a report shown after a run must not hide
  // behind the file shown before.
  if (form* open = forms().find(FRM_DISP2_FORM)) open->Form_Load();
  forms().show(forms().get<frmDisp2>(FRM_DISP2_FORM));
}

}  // namespace kv
