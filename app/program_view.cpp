/*
 * Ties the program's forms to the functions that build their Qt windows. start_program_views sets
 * the font and the services and starts the view manager before it registers the main window's
 * builder, then adds the dialogs through register_dialog_views. The main window's builder holds
 * the services by reference, so that object must outlive both the registration and the window.
 */
#include "app/program_view.h"

#include <QObject>
#include <QWidget>

#include "app/forms/form.h"
#include "app/main_window/main_window.h"
#include "app/main_window/main_window_view.h"
#include "app/settings_editor/make_cfg.h"
#include "app/settings_editor/make_cfg_view.h"
#include "delivery/frm_disp2.h"
#include "delivery/frm_disp2_view.h"
#include "delivery/frm_send_mail_view.h"
#include "delivery/frm_ver.h"
#include "delivery/frm_ver_view.h"
#include "delivery/frm_web_url.h"
#include "delivery/frm_web_url_view.h"
#include "delivery/mail_words.h"
#include "dialogs/frm_overlay.h"
#include "dialogs/frm_overlay_view.h"
#include "dialogs/make_ccc_zsm.h"
#include "dialogs/make_ccc_zsm_view.h"
#include "dialogs/select_cont_view.h"
#include "dialogs/set_contest.h"
#include "dialogs/set_contest_view.h"
#include "platform/qt/app_font.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/view_manager.h"

namespace kv {

void start_program_views(qt_services& services) {
  use_japanese_font();
  set_services(&services);
  start_view_manager();
  register_view(MAIN_FORM, [&services](form& model) {
    QWidget* window = make_main_window_view(model);
    // Dialogs open over the main window while it exists.
    services.owner = window;
    // The owner is cleared only while it still is this window. If another main window has become
    // the owner before this one is destroyed, its pointer has to stay. Without the clearing,
    // dialogs would be given a destroyed widget as owner.
    QObject::connect(window, &QObject::destroyed, [&services, window] {
      if (services.owner == window) services.owner = nullptr;
    });
    return window;
  });
  register_dialog_views();
}

void register_dialog_views() {
  register_view(MAKE_CFG_FORM, make_Make_cfg_view);
  register_view(SELECT_CONT_FORM, make_select_cont_view);
  register_view(MAKE_CCC_ZSM_FORM, make_make_ccc_zsm_view);
  register_view(SET_CONTEST_FORM, make_set_contest_view);
  register_view(FRM_OVERLAY_FORM, make_frmOVERLAY_view);
  register_view(FRM_DISP2_FORM, make_frmDisp2_view);
  register_view(FRM_SEND_MAIL_FORM, make_frmSend_Mail_view);
  register_view(FRM_VER_FORM, make_frmVer_view);
  register_view(FRM_WEB_URL_FORM, make_frmWeb_URL_view);
}

}  // namespace kv
