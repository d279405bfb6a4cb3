#pragma once

#include <stdexcept>
#include <string>

namespace kv {

// A run-time fault with the error number the operator is told (13 type mismatch, 53 file not
// found, 6 overflow, ...). Caught at the event boundary or by the debug error handler.
class vb_error : public std::runtime_error {
 public:
  explicit vb_error(int number, const std::string& description = {})
      : std::runtime_error(description.empty() ? "error " + std::to_string(number) : description),
        m_number(number) {}
  int number() const { return m_number; }

 private:
  int m_number;
};

// Thrown after the end-of-program service has been asked: the program stops at once, and the
// event boundary unwinds to it.
struct program_ended {};

// Ends the program through the platform service and unwinds to the event boundary.
[[noreturn]] void program_end();

}  // namespace kv
