#include "platform/qt/app_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace kv {
namespace {

// In order of preference; the first one installed wins.
const char* const JAPANESE_FAMILIES[] = {"Noto Sans CJK JP", "Source Han Sans JP", "IPAexGothic",
                                         "IPAGothic",        "TakaoGothic",        "VL Gothic"};

// A system "monospace" may be a Latin font whose fallback for kana is proportional.
const char* const FIXED_PITCH_FAMILY = "Noto Sans Mono CJK JP";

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

QFont fixed_pitch_font(const QStringList& installed) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const QString family = QString::fromLatin1(FIXED_PITCH_FAMILY);
  if (!installed.contains(family)) return font;
  // An even pixel size makes a half-width column a whole number of pixels: at 13 px a
  // full-width character rounds to 13 and two half-width ones to 7 + 7 on a hinting desktop.
  const int pixels = QFontInfo(font).pixelSize();
  font.setFamilies({family});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(pixels + pixels % 2);
  return font;
}

QFont fixed_pitch_font() { return fixed_pitch_font(QFontDatabase::families()); }

}  // namespace kv
