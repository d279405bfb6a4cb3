/*
 * Sets the application's default font to the first listed Japanese family that Qt finds installed,
 * and leaves the font untouched when none is.
 */
#include "platform/qt/app_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace kv {
namespace {

// In order of preference; the first one installed wins.
const char* const JAPANESE_FAMILIES[] = {"Noto Sans CJK JP", "Source Han Sans JP", "IPAexGothic",
                                         "IPAGothic",        "TakaoGothic",        "VL Gothic"};

}  // namespace

void use_japanese_font() {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : JAPANESE_FAMILIES) {
    if (!installed.contains(QString::fromLatin1(family))) continue;
    // Starting from a copy of the current font keeps its size and weight; only the family list is
    // replaced.
    QFont font = QApplication::font();
    font.setFamilies({QString::fromLatin1(family)});
    QApplication::setFont(font);
    return;
  }
}

}  // namespace kv
