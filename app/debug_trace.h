#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/state.h"
#include "app/vb_error.h"

// The debug trace: a text file in the program folder with a copy of the settings, the input
// path and one signature line per traced procedure; and the debug error handler.
namespace kv {

// True when the debug mode is on and the trace file is open.
inline bool tracing() { return state().debug.debug_flag == 1 && state().debug.debug_open == 1; }

// Creates the trace file named from the current date and time in the program folder, copies
// the settings file into it, writes the separator line and sets debug_open.
void start_trace();
// Closes the trace file if one is open (nothing written).
void close_trace();
// Appends one line to the open trace file.
void trace_line(std::string_view text);
// Path of the trace file last started (empty before the first).
const std::string& trace_path();
// The name a trace started at this date and time gets: "2016/05/18 12:34:56" ->
// "20160518_123456.txt".
std::string trace_file_name(std::string_view date_time);

// Writes "正常終了" when the debug mode is on and the trace is open.
void trace_normal_end();

// The debug error handler of a procedure that armed it: with the trace still open it writes
// "エラー発生 ：　" and the number, tells the operator and ends the program; otherwise the
// procedure ends quietly.
void debug_error(int number);

// Runs a procedure's body under the entry convention: when tracing, the signature line is
// written and the debug error handler is armed for errors in the body and what it calls.
template <class F>
auto traced(std::string_view signature, F&& body) -> decltype(body()) {
  using result = decltype(body());
  if (!tracing()) return std::forward<F>(body)();
  trace_line(signature);
  try {
    return std::forward<F>(body)();
  } catch (const vb_error& e) {
    debug_error(e.number());
    if constexpr (!std::is_void_v<result>) return result{};
  }
}

}  // namespace kv
