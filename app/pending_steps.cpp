#include "app/steps.h"

#include <string>

#include "app/step_log.h"

// Outlines of the steps not built yet. They are weak, so that a real definition in its own
// file takes their place; delete an outline when its step is built.
namespace kv {

#define KV_OUTLINE(name) \
  __attribute__((weak)) void name() { note_step(#name); }

KV_OUTLINE(read_zlo_head)
KV_OUTLINE(get_mode_band_zlo)
KV_OUTLINE(mnuMake_z2a_Click)
KV_OUTLINE(Make_zlo2all)
KV_OUTLINE(Make_zlo2all_iota)
KV_OUTLINE(ccc_cqww)
KV_OUTLINE(ccc_jidx)
KV_OUTLINE(ccc_iaru)
KV_OUTLINE(ccc_cqwpx)
KV_OUTLINE(ccc_ardx)
KV_OUTLINE(zlog_all_za2c_print)
KV_OUTLINE(zlog_all_zsm_print)
KV_OUTLINE(zlog_all_za2c_print_iota)
KV_OUTLINE(ccc_txt)
KV_OUTLINE(conv_J2U)
KV_OUTLINE(conv_eqsl)
KV_OUTLINE(conv_eqsl_iota)
KV_OUTLINE(send_add)
KV_OUTLINE(WAEDC_put)
KV_OUTLINE(get_qtc)
KV_OUTLINE(check_Cabrillo_sub)
KV_OUTLINE(cmdRe_write_zlog_zsm_Click)
KV_OUTLINE(show_select_cont)
KV_OUTLINE(show_frmOVERLAY)
KV_OUTLINE(show_make_ccc_zsm)
KV_OUTLINE(show_set_contest)
KV_OUTLINE(show_frmVer)
KV_OUTLINE(mnuWeb_Click)

__attribute__((weak)) void show_frmSend_Mail(bool test_send) {
  note_step(test_send ? "show_frmSend_Mail test" : "show_frmSend_Mail");
}

__attribute__((weak)) void view_menu_Click(const char* menu) {
  note_step(std::string("view ") + menu);
}

}  // namespace kv
