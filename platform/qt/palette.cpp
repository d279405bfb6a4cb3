/*
 * Maps the forms' colour numbers to fixed RGB values and applies them to a widget's text.
 */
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
  QColor color = palette_color(index);
  // Working on a copy of the widget's palette keeps its other roles and its disabled group
  // unchanged.
  QPalette pal = widget.palette();
  // Labels, check boxes and option buttons draw with WindowText, buttons with ButtonText, text
  // boxes with Text.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      pal.setColor(group, role, color);
    }
  }
  widget.setPalette(pal);
}

}  // namespace kv
