#include <QApplication>
#include <QMainWindow>

#include "app/state.h"
#include "platform/qt/qt_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kv::qt_services services;
  kv::set_services(&services);
  QMainWindow window;
  window.setWindowTitle(QString::fromUtf8("Korvanel.exe ver ") + kv::PROGRAM_VERSION);
  services.owner = &window;
  window.resize(800, 560);
  window.show();
  return app.exec();
}
