/*
 * Holds one trace stream and its path for the whole process in the object trace() returns.
 * start_trace closes any earlier file, opens a new one and only then sets debug_open, the flag
 * that tracing() tests. The other writers go through trace_line, which converts UTF-8 to code page
 * 932 and ends each line with CR LF.
 */
#include "app/debug_trace.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include "app/text.h"
#include "platform/codepage.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace kv {
namespace {

struct trace_file {
  std::unique_ptr<std::ofstream> out;
  std::string path;
};

trace_file& trace() {
  static trace_file t;
  return t;
}

std::string now_text() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

}  // namespace

std::string trace_file_name(std::string_view date_time) {
  // Drops or replaces the characters a file name cannot hold on every system: "/" and ":" vanish,
  // and the blank between date and time becomes "_".
  std::string name = replace_all(date_time, "/", "");
  name = replace_all(name, " ", "_");
  name = replace_all(name, ":", "");
  return name + ".txt";
}

void close_trace() {
  auto& t = trace();
  if (t.out) {
    t.out->close();
    t.out.reset();
  }
}

void trace_line(std::string_view text) {
  auto& t = trace();
  // Tests the stream and not tracing(), because start_trace copies the settings through here
  // before debug_open is set.
  if (!t.out) return;
  *t.out << utf8_to_cp932(text) << "\r\n";
  // Flushed line by line, so the trace keeps its last entries when the program ends abruptly.
  t.out->flush();
}

const std::string& trace_path() { return trace().path; }

void start_trace() {
  auto& t = trace();
  close_trace();
  t.path = state().paths.app_dir + trace_file_name(now_text());
  t.out = std::make_unique<std::ofstream>(t.path, std::ios::binary | std::ios::trunc);
  // A failed open drops the stream and returns before debug_open is set, though trace_path()
  // already gives the new name.
  if (!*t.out) {
    t.out.reset();
    return;
  }
  std::string ini = state().paths.app_dir + "Korvanel.ini";
  if (file_exists(ini)) {
    line_reader r;
    std::string line;
    if (r.open(ini)) {
      while (r.next(line)) trace_line(line);
    }
  }
  trace_line("-----------------------");
  state().debug.debug_open = 1;
}

void trace_normal_end() {
  if (tracing()) trace_line("正常終了");
}

void debug_error(int number) {
  if (!tracing()) return;
  trace_line("エラー発生 ：　" + num_text(number));
  svc().message_box(msg_icon::plain, msg_buttons::ok, PROGRAM_TITLE, "エラー発生、終了します");
  program_end();
}

}  // namespace kv
