#include <QApplication>
#include <string>

#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/program_view.h"
#include "app/work_folder.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/view_manager.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kv::qt_services services;
  kv::start_program_views(services);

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
