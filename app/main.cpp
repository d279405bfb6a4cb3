#include <string>

#include <QApplication>
#include <QObject>
#include <QWidget>

#include "app/forms/form.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/main_window/main_window_view.h"
#include "app/settings_editor/make_cfg.h"
#include "app/settings_editor/make_cfg_view.h"
#include "app/work_folder.h"
#include "platform/qt/app_font.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/view_manager.h"

int main(int argc, char** argv) {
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
      if (services.owner == window) services.owner = nullptr;
    });
    return window;
  });
  kv::register_view(kv::MAKE_CFG_FORM, kv::make_Make_cfg_view);

  const std::string folder = QCoreApplication::applicationDirPath().toUtf8().toStdString();
  kv::run_event([&] { kv::Main(folder); });
  int code = 0;
  // A missing reference file ends the program during the start: no window is left to run.
  if (kv::view_of(kv::MAIN_FORM)) code = QApplication::exec();
  // The close box ends the program without the quit steps; the private work folder goes anyway.
  kv::remove_work_folder();
  kv::set_services(nullptr);
  return code;
}
