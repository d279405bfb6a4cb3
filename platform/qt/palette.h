#pragma once

#include <QColor>

class QWidget;

// The sixteen-colour palette the forms name their text colours by.
namespace kv {

inline constexpr int PALETTE_SIZE = 16;

// The colour of a palette index: 0 black, 1 blue (0,0,128), ... 9 light blue (0,0,255),
// 12 light red (255,0,0), 15 bright white. An index outside 0 to 15 gives black.
QColor palette_color(int index);
// Sets the widget's text colour to the palette colour; a disabled widget keeps the grey of the
// desktop style, so a disabled control still looks disabled.
void apply_text_color(QWidget& widget, int index);

}  // namespace kv
