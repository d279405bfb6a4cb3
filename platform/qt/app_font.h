#pragma once

#include <QFont>
#include <QStringList>

namespace kv {

// Makes a font that shows Japanese the application's font, when the desktop has one; the point
// size stays the desktop's.
void use_japanese_font();

// The viewer's font, in which a full-width character is exactly two half-width columns, so the
// ruler lines of a check report and the columns of a JARL sheet line up: "Noto Sans Mono CJK JP"
// when it is among the installed families, at the even pixel size next to the system's fixed
// font; else the system's fixed font.
QFont fixed_pitch_font(const QStringList& installed);
// The same over the families installed on this machine.
QFont fixed_pitch_font();

}  // namespace kv
