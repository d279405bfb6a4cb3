#pragma once

namespace kv {

// Makes a font that shows Japanese the application's font, when the desktop has one; the point
// size stays the desktop's.
void use_japanese_font();

}  // namespace kv
