/*
 * Starts Qt, connects the form models to their views and runs the program. The services and the
 * view manager are set up first, then a view factory is registered for each form name, and only
 * then does Main() run, since it shows the main window. The event loop is entered only if that
 * window exists. Afterwards the work folder is removed and the services pointer is cleared.
 */
#include <QApplication>
#include <QObject>
#include <QWidget>
#include <string>

#include "app/forms/form.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/main_window/main_window_view.h"
#include "app/settings_editor/make_cfg.h"
#include "app/settings_editor/make_cfg_view.h"
#include "app/work_folder.h"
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

int main(int argc, char** argv) {
  // Qt needs the application object before fonts or widgets are used, so it is created first.
  QApplication app(argc, argv);
  kv::use_japanese_font();
  kv::qt_services services;
  kv::set_services(&services);
  kv::start_view_manager();
  kv::register_view(kv::MAIN_FORM, [&services](kv::form& model) {
    QWidget* window = kv::make_main_window_view(model);
    // Dialogs open over the main window while it exists.
    services.owner = window;
    QObject::connect(window, &QObject::destroyed, [&services, window] {
      // Clears the owner only if it is still this window, so the late destruction of an old window
      // does not remove the owner set for a newer one.
      if (services.owner == window) services.owner = nullptr;
    });
    return window;
  });
  kv::register_view(kv::MAKE_CFG_FORM, kv::make_Make_cfg_view);
  kv::register_view(kv::SELECT_CONT_FORM, kv::make_select_cont_view);
  kv::register_view(kv::MAKE_CCC_ZSM_FORM, kv::make_make_ccc_zsm_view);
  kv::register_view(kv::SET_CONTEST_FORM, kv::make_set_contest_view);
  kv::register_view(kv::FRM_OVERLAY_FORM, kv::make_frmOVERLAY_view);
  kv::register_view(kv::FRM_DISP2_FORM, kv::make_frmDisp2_view);
  kv::register_view(kv::FRM_SEND_MAIL_FORM, kv::make_frmSend_Mail_view);
  kv::register_view(kv::FRM_VER_FORM, kv::make_frmVer_view);
  kv::register_view(kv::FRM_WEB_URL_FORM, kv::make_frmWeb_URL_view);

  // The path is passed on as UTF-8. Qt gives it without a closing separator, which Main() adds.
  const std::string folder = QCoreApplication::applicationDirPath().toUtf8().toStdString();
  kv::run_event([&] { kv::Main(folder); });
  // Remains the exit code when the event loop is not entered.
  int code = 0;
  // A missing reference file ends the program during the start: no window is left to run.
  if (kv::view_of(kv::MAIN_FORM)) code = QApplication::exec();
  // The close box ends the program without the quit steps; the private work folder goes anyway.
  kv::remove_work_folder();
  // The services object is local to this function, so the global pointer to it is cleared before
  // the object is destroyed.
  kv::set_services(nullptr);
  return code;
}
