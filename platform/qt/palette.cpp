#include "platform/qt/palette.h"

#include <QPalette>
#include <QWidget>

namespace kv {
namespace {

const QRgb PALETTE[PALETTE_SIZE] = {
    qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
};

}  // namespace

QColor palette_color(int index) {
  // Index 16 is the first one past the table; it and negative numbers fall back to entry 0.
  if (index < 0 || index >= PALETTE_SIZE) return QColor(PALETTE[0]);
  return QColor(PALETTE[index]);
}

void apply_text_color(QWidget& widget, int index) {
  const QColor color = palette_color(index);
  // Labels, check boxes and option buttons draw with WindowText, buttons with ButtonText, text
  // boxes with Text.
  const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive};
  const QPalette::ColorRole roles[] = {QPalette::WindowText, QPalette::ButtonText, QPalette::Text};
  QPalette pal = widget.palette();
  // Every refresh comes here for every control: a colour this widget already set stays set.
  bool same = widget.testAttribute(Qt::WA_SetPalette);
  for (QPalette::ColorGroup group : groups) {
    for (QPalette::ColorRole role : roles) same = same && pal.color(group, role) == color;
  }
  if (same) return;
  for (QPalette::ColorGroup group : groups) {
    for (QPalette::ColorRole role : roles) pal.setColor(group, role, color);
  }
  widget.setPalette(pal);
}

}  // namespace kv
