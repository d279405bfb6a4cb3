// How long the program takes until its main window is painted, against an empty Qt 6 Widgets
// window of the same size, each measured from the start of a fresh process to the first turn of
// its event loop after the window's first paint. Run: build/bench/window_start [ROUNDS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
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

#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/program_view.h"
#include "app/work_folder.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/view_manager.h"
#include "platform/text_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Tells the parent through the descriptor in KV_SHOWN_FD the size of the first window painted,
// on the turn of the event loop after its paint, then quits. A window is shown on the screen's
// next turn, so a report right after show() would come before any paint.
class report_first_paint : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(object);
    if (m_done || event->type() != QEvent::Paint || !w || !w->isWindow()) return false;
    m_done = true;
    const std::string size = std::to_string(w->width()) + "x" + std::to_string(w->height());
    QTimer::singleShot(0, [size] {
      if (const char* fd = std::getenv("KV_SHOWN_FD")) {
        (void)::write(std::atoi(fd), size.c_str(), size.size());
      }
      QApplication::quit();
    });
    return false;
  }

 private:
  bool m_done = false;
};

int show_empty(int argc, char** argv, const char* size) {
  QApplication app(argc, argv);
  report_first_paint report;
  app.installEventFilter(&report);
  int width = 0, height = 0;
  if (std::sscanf(size, "%dx%d", &width, &height) != 2) return 1;
  QWidget window;
  window.resize(width, height);
  window.show();
  return QApplication::exec();
}

// The program's own start, as app/main.cpp makes it, from a given program folder.
int show_main(int argc, char** argv, const std::string& folder) {
  QApplication app(argc, argv);
  report_first_paint report;
  app.installEventFilter(&report);
  kv::qt_services services;
  kv::start_program_views(services);
  kv::run_event([&] { kv::Main(folder); });
  int code = kv::view_of(kv::MAIN_FORM) ? QApplication::exec() : 1;
  kv::remove_work_folder();
  kv::set_services(nullptr);
  return code;
}

// A program folder with the shipped reference files and complete settings, as an operator's
// program folder is after the first start; no editor is set.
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
                        "NAME=Taro Yamada\r\nADDRESS1=1-2-3 Chuo Tokyo\r\nJIDX_No=13\r\n"
                        "e_mail=ja1abc@example.jp\r\nSet_in_dir=" +
                            dir +
                            "\r\npad_use_flag=0\r\npower_sel=1\r\n"
                            "operator_sel=0\r\nselect_cont_yusen=0\r\n[Main]\r\nexe_rec=1\r\n");
  return dir;
}

struct start_time {
  double seconds = -1;  // negative on failure
  std::string report;   // what the child sent: the window's size
};

// From spawning `mode` with its argument to its report that the window is painted.
start_time time_one(const char* mode, const std::string& arg) {
  start_time r;
  int fds[2];
  if (::pipe(fds) != 0) return r;
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<char*> argv = {self.data(), const_cast<char*>(mode), const_cast<char*>(arg.c_str()),
                             nullptr};
  ::setenv("KV_SHOWN_FD", std::to_string(fds[1]).c_str(), 1);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return r;
  }
  ::close(fds[1]);
  char buf[64];
  ssize_t got = ::read(fds[0], buf, sizeof buf);
  auto t1 = std::chrono::steady_clock::now();
  while (got > 0) {
    r.report.append(buf, static_cast<std::size_t>(got));
    got = ::read(fds[0], buf, sizeof buf);
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!r.report.empty()) r.seconds = std::chrono::duration<double>(t1 - t0).count();
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--empty") == 0) return show_empty(1, argv, argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--main") == 0) return show_main(1, argv, argv[2]);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::string folder = make_program_folder();
  // The first start of each warms the disk cache; the main window's gives the empty one's size.
  const std::string size = time_one("--main", folder).report;
  time_one("--empty", size);
  std::vector<double> empty, main_window;
  for (int i = 0; i < rounds && !size.empty(); ++i) {
    empty.push_back(time_one("--empty", size).seconds);
    main_window.push_back(time_one("--main", folder).seconds);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  auto failed = [](double s) { return s < 0; };
  if (size.empty() || std::any_of(empty.begin(), empty.end(), failed) ||
      std::any_of(main_window.begin(), main_window.end(), failed)) {
    std::fprintf(stderr, "a window did not come up\n");
    return 1;
  }
  double e = median(empty), m = median(main_window);
  std::printf("window size          %s\n", size.c_str());
  std::printf("empty window painted %7.1f ms (median of %d)\n", e * 1e3, rounds);
  std::printf("main window painted  %7.1f ms (median of %d)\n", m * 1e3, rounds);
  std::printf("ratio                %7.2f (target 1.5)%s\n", m / e,
              m / e <= 1.5 ? "" : "  NOT met");
  return 0;
}
