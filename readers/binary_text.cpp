/*
 * Copies a stored text, blanking its control bytes.
 */
#include "readers/binary_text.h"

namespace kv {

std::string logged_text_bytes(std::string_view stored) {
  std::string text(stored.substr(0, stored.find('\0')));
  for (char& c : text) {
    // As signed char, bytes from 0x80 up would test below 0x20.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) c = ' ';
  }
  return text;
}

}  // namespace kv
