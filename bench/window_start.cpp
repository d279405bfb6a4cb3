// How long the program takes until its main window is shown, against an empty Qt 6 Widgets
// window of the same size, each measured from the start of a fresh process to the first turn of
// its event loop after the window was shown. Run: build/bench/window_start [ROUNDS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/forms/form.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/main_window/main_window_view.h"
#include "app/work_folder.h"
#include "platform/qt/app_font.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/view_manager.h"
#include "platform/text_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Tells the parent through the descriptor in KV_SHOWN_FD that the window is up, then quits.
void report_shown_and_quit() {
  QTimer::singleShot(0, [] {
    if (const char* fd = std::getenv("KV_SHOWN_FD")) {
      char c = '1';
      (void)::write(std::atoi(fd), &c, 1);
    }
    QApplication::quit();
  });
}

int show_empty(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(1366, 768);
  window.show();
  report_shown_and_quit();
  return QApplication::exec();
}

int show_main(int argc, char** argv, const std::string& folder) {
  QApplication app(argc, argv);
  kv::use_japanese_font();
  kv::qt_services services;
  kv::set_services(&services);
  kv::start_view_manager();
  kv::register_view(kv::MAIN_FORM,
                    [](kv::form& model) { return kv::make_main_window_view(model); });
  kv::run_event([&] { kv::Main(folder); });
  report_shown_and_quit();
  int code = kv::view_of(kv::MAIN_FORM) ? QApplication::exec() : 1;
  kv::remove_work_folder();
  kv::set_services(nullptr);
  return code;
}

// A program folder with the shipped reference files and complete settings.
std::string make_program_folder() {
  std::string dir =
      (fs::temp_directory_path() / ("kv-window-" + std::to_string(::getpid()))).string() + "/";
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(std::string(KORVANEL_SOURCE_DIR) + "/data")) {
    fs::copy_file(e.path(), dir + e.path().filename().string(),
                  fs::copy_options::overwrite_existing);
  }
  kv::write_file_atomic(dir + "Korvanel.ini",
                        "[Korvanel.ini]\r\nversion=3.09\r\nCALLSIGN=JA1ABC\r\nOPERATORS=JA1ABC\r\n"
                        "Set_in_dir=" +
                            dir +
                            "\r\npad_use_flag=0\r\npower_sel=1\r\n"
                            "operator_sel=0\r\nselect_cont_yusen=0\r\n[Main]\r\nexe_rec=1\r\n");
  return dir;
}

// Seconds from spawning `mode` to its report that the window is shown; negative on failure.
double time_one(const char* mode, const std::string& folder) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<char*> argv = {self.data(), const_cast<char*>(mode),
                             const_cast<char*>(folder.c_str()), nullptr};
  ::setenv("KV_SHOWN_FD", std::to_string(fds[1]).c_str(), 1);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  ::close(fds[1]);
  char c = 0;
  ssize_t got = ::read(fds[0], &c, 1);
  auto t1 = std::chrono::steady_clock::now();
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (got != 1) return -1;
  return std::chrono::duration<double>(t1 - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--empty") == 0) return show_empty(1, argv);
  if (argc == 3 && std::strcmp(argv[1], "--main") == 0) {
    return show_main(1, argv, argv[2]);
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::string folder = make_program_folder();
  std::vector<double> empty, main_window;
  time_one("--empty", folder);  // the first start of each warms the disk cache
  time_one("--main", folder);
  for (int i = 0; i < rounds; ++i) {
    empty.push_back(time_one("--empty", folder));
    main_window.push_back(time_one("--main", folder));
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (std::count_if(empty.begin(), empty.end(), [](double s) { return s < 0; }) ||
      std::count_if(main_window.begin(), main_window.end(), [](double s) { return s < 0; })) {
    std::fprintf(stderr, "a window did not come up\n");
    return 1;
  }
  double e = median(empty), m = median(main_window);
  std::printf("empty window shown   %7.1f ms (median of %d)\n", e * 1e3, rounds);
  std::printf("main window shown    %7.1f ms (median of %d)\n", m * 1e3, rounds);
  std::printf("ratio                %7.2f (target 1.5)%s\n", m / e,
              m / e <= 1.5 ? "" : "  NOT met");
  return 0;
}
