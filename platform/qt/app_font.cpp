#include "platform/qt/app_font.h"

#include <dlfcn.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <thread>

namespace kv {
namespace {

// In order of preference; the first one installed wins.
const char* const JAPANESE_FAMILIES[] = {"Noto Sans CJK JP", "Source Han Sans JP", "IPAexGothic",
                                         "IPAGothic",        "TakaoGothic",        "VL Gothic"};

// A system "monospace" may be a Latin font whose fallback for kana is proportional.
const char* const FIXED_PITCH_FAMILY = "Noto Sans Mono CJK JP";

// Joined at the latest when the program ends.
struct font_config_reader {
  std::thread thread;
  ~font_config_reader() { wait(); }
  void wait() {
    if (thread.joinable()) thread.join();
  }
};

font_config_reader& font_config() {
  static font_config_reader reader;
  return reader;
}

}  // namespace

void start_reading_font_config() {
  // Qt finds its fonts through fontconfig on this desktop; fontconfig keeps the configuration
  // for the whole process and reads it at most once. Elsewhere there is no such function.
  using init_function = int (*)();
  auto init = reinterpret_cast<init_function>(::dlsym(RTLD_DEFAULT, "FcInit"));
  if (!init || font_config().thread.joinable()) return;
  font_config().thread = std::thread(init);
}

void use_japanese_font() {
  font_config().wait();
  const QStringList installed = QFontDatabase::families();
  for (const char* family : JAPANESE_FAMILIES) {
    if (!installed.contains(QString::fromLatin1(family))) continue;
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
