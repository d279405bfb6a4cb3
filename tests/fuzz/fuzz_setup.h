#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scripted_services.h"

// What every harness shares: the program started once in a temporary program folder with the
// shipped reference files and complete settings, and for each input a cheap reset (the state
// and the forms as the start left them, no settings file read again), the input written as a
// log in a folder of its own, the road run at the event boundary, and the checks that turn a
// quiet fault into a finding.
namespace kv::fuzz {

// The harness's view of one run: the input's bytes as the log `log_name` in the log folder.
struct fuzz_input {
  const std::uint8_t* data;
  std::size_t size;
  std::string_view bytes() const { return {reinterpret_cast<const char*>(data), size}; }
};

// The program's start, once per process; `prepare` runs after it and before the state and the
// forms are kept as start 0 (a harness that needs a chosen log or a contest sets it there).
// A `prepare` that keeps starts of its own (keep_start) makes those the starts instead.
void start_once(const std::function<void()>& prepare = {});
// Keeps the state and the forms as they are now as the next start; its number.
int keep_start();

// The folder logs are written in, ending with the separator.
const std::string& log_folder();
// The scripted platform services the program runs with.
scripted_services& services();

// State and forms back to start `start` (or, inside `prepare`, to the program just started),
// the log and work folders emptied, the services' queues and records cleared.
void reset(int start = 0);

// Writes `bytes` as `name` in the log folder; the path.
std::string write_log(const std::string& name, std::string_view bytes);

// Runs `event` as the event boundary does: the end of the program ends the event; any other
// fault escaping it (a run-time error from an outside file) is a finding and aborts.
void at_boundary(const char* what, const std::function<void()>& event);

// A menu or button of the main window clicked, at the event boundary. An open menu gets
// `path` as the file dialog's answer.
void click_main(const char* control, const std::string& path = {});
// For start_once's `prepare`: `bytes` written as the log `name` and chosen in the open menu
// `menu`, so that the state holds the names the dispatcher derives for it. Each input is then
// written under the same name and read by the steps themselves.
void choose_log(const char* menu, const std::string& name, std::string_view bytes);

// The selection dialog (shown when the road has not shown it) with the contest of row
// `row` modulo the list's length chosen, and its OK, at the event boundary.
void select_contest(int row);

// For start_once's `prepare` of a pass that reads a written Cabrillo file back: a small zLog
// ALL log `name` chosen, the contest of `row` selected and the start button pressed, so that
// the state names the run's Cabrillo file (cbr_file) as a run leaves it.
void run_all_log(const std::string& name, int row);
// Writes `bytes` as the run's Cabrillo file that run_all_log left named; the path.
std::string write_run_cabrillo(std::string_view bytes);

// A file the road read from outside, with the bytes the harness wrote; one the program may
// rewrite by its rules (the run's Cabrillo file) is `rewritten_by_rule`.
struct input_file {
  std::string path;
  std::string_view bytes;
  bool rewritten_by_rule = false;
};

// After the road: aborts when an input changed, something was written outside the log, work
// and program folders, a temporary file was left behind, or a text file the program wrote in
// the log or work folder has a line end other than CR LF or bytes its code page does not make.
void expect_sound(const std::vector<input_file>& inputs);

// Splits an input in two at the first line "=====" (CR LF or LF): the first part and the
// rest. Without such a line the whole input is the first part.
std::pair<std::string_view, std::string_view> split_two(std::string_view bytes);

}  // namespace kv::fuzz
