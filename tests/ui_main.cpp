#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/app_font.h"

int main(int argc, char** argv) {
  // The window tests need no desktop: the offscreen platform unless the caller chose another.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  kv::use_japanese_font();
  return RUN_ALL_TESTS();
}
