// How long the program takes until its main window is painted, against an empty Qt 6 Widgets
// window of the same size, each measured from the start of a fresh process to the first turn of
// its event loop after the window's first paint. Also shown: the same empty window with one line
// of Japanese in the program's font (what any text costs here), and when the main window's start
// reaches each of its steps. Run: build/bench/window_start [ROUNDS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/program_view.h"
#include "app/work_folder.h"
#include "platform/qt/app_font.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/view_manager.h"
#include "platform/text_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Times of a child's steps on the system's monotonic clock, which the parent reads as well.
std::string g_steps;

void step(const char* name) {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  g_steps += ";" + std::string(name) + "=" +
             std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// Tells the parent through the descriptor in KV_SHOWN_FD the size of the first window painted
// and the times of the steps, on the turn of the event loop after its paint, then quits. A window
// is shown on the screen's next turn, so a report right after show() would come before any paint.
class report_first_paint : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(object);
    if (m_done || event->type() != QEvent::Paint || !w || !w->isWindow()) return false;
    m_done = true;
    step("first paint begun");
    const std::string size = std::to_string(w->width()) + "x" + std::to_string(w->height());
    QTimer::singleShot(0, [size] {
      step("painted");
      const std::string report = size + g_steps;
      if (const char* fd = std::getenv("KV_SHOWN_FD")) {
        (void)::write(std::atoi(fd), report.c_str(), report.size());
      }
      QApplication::quit();
    });
    return false;
  }

 private:
  bool m_done = false;
};

// An empty window of the given size; with `line`, one label in it in the program's font showing
// the input file line of the first start.
int show_empty(int argc, char** argv, const char* size, bool line) {
  step("main() entered");
  QApplication app(argc, argv);
  step("application object made");
  report_first_paint report;
  app.installEventFilter(&report);
  int width = 0, height = 0;
  if (std::sscanf(size, "%dx%d", &width, &height) != 2) return 1;
  // The font before the window, as the program sets it: a window made before takes the
  // desktop's font, and its Japanese then goes through the fallback search.
  if (line) {
    kv::use_japanese_font();
    step("font list read");
  }
  QWidget window;
  window.resize(width, height);
  if (line) {
    auto* label = new QLabel(QString::fromUtf8("ﾒﾆｭｰより入力ﾌｧｲﾙを指定して下さい"), &window);
    label->move(90, 35);
  }
  window.show();
  step("window made and shown");
  return QApplication::exec();
}

// The program's own start, as app/main.cpp makes it, from a given program folder.
int show_main(int argc, char** argv, const std::string& folder) {
  step("main() entered");
  QApplication app(argc, argv);
  step("application object made");
  report_first_paint report;
  app.installEventFilter(&report);
  kv::qt_services services;
  // The views' start reads the font list, to give Japanese text a font that has it.
  kv::start_program_views(services);
  step("font list read");
  kv::run_event([&] { kv::Main(folder); });
  step("window made and shown");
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
  double seconds = -1;                  // negative on failure
  std::string size;                     // the painted window's size
  std::map<std::string, double> steps;  // seconds from the spawn to each step of the child
};

// The child's report, "960x600;step=ns;...", against the spawn's time on the same clock.
void read_report(const std::string& report, std::chrono::steady_clock::time_point t0,
                 start_time& r) {
  std::size_t at = report.find(';');
  r.size = report.substr(0, at);
  while (at != std::string::npos) {
    std::size_t next = report.find(';', at + 1);
    std::string item = report.substr(at + 1, next == std::string::npos ? next : next - at - 1);
    std::size_t eq = item.find('=');
    if (eq != std::string::npos) {
      std::chrono::steady_clock::time_point t{
          std::chrono::nanoseconds(std::stoll(item.substr(eq + 1)))};
      r.steps[item.substr(0, eq)] = std::chrono::duration<double>(t - t0).count();
    }
    at = next;
  }
}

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
  std::string report;
  char buf[512];
  ssize_t got = ::read(fds[0], buf, sizeof buf);
  auto t1 = std::chrono::steady_clock::now();
  while (got > 0) {
    report.append(buf, static_cast<std::size_t>(got));
    got = ::read(fds[0], buf, sizeof buf);
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (report.empty()) return r;
  read_report(report, t0, r);
  r.seconds = std::chrono::duration<double>(t1 - t0).count();
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--empty") == 0) return show_empty(1, argv, argv[2], false);
  if (argc == 3 && std::strcmp(argv[1], "--line") == 0) return show_empty(1, argv, argv[2], true);
  if (argc == 3 && std::strcmp(argv[1], "--main") == 0) return show_main(1, argv, argv[2]);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::string folder = make_program_folder();
  // The first start of each warms the disk cache; the main window's gives the others' size.
  const std::string size = time_one("--main", folder).size;
  time_one("--empty", size);
  time_one("--line", size);
  std::vector<start_time> empty, line, main_window;
  bool failed = size.empty();
  for (int i = 0; i < rounds && !failed; ++i) {
    empty.push_back(time_one("--empty", size));
    line.push_back(time_one("--line", size));
    main_window.push_back(time_one("--main", folder));
    for (const auto* runs : {&empty, &line, &main_window}) failed |= runs->back().seconds < 0;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (failed) {
    std::fprintf(stderr, "a window did not come up\n");
    return 1;
  }
  auto seconds = [](const std::vector<start_time>& runs) {
    std::vector<double> v;
    for (const auto& r : runs) v.push_back(r.seconds);
    return median(v);
  };
  double e = seconds(empty), l = seconds(line), m = seconds(main_window);
  std::printf("window size          %s\n", size.c_str());
  std::printf("empty window painted %7.1f ms (median of %d)\n", e * 1e3, rounds);
  std::printf("main window painted  %7.1f ms (median of %d)\n", m * 1e3, rounds);
  std::printf("ratio                %7.2f (target 1.5)%s\n", m / e,
              m / e <= 1.5 ? "" : "  NOT met");
  std::printf("with one line of Japanese %5.1f ms (ratio %.2f): the empty window, one label\n",
              l * 1e3, l / e);
  std::printf("steps from the spawn (medians, ms)   empty  one line  main\n");
  for (const char* name : {"main() entered", "application object made", "font list read",
                           "window made and shown", "first paint begun", "painted"}) {
    std::printf("  %-32s", name);
    for (const auto* runs : {&empty, &line, &main_window}) {
      std::vector<double> v;
      for (const auto& r : *runs) {
        auto it = r.steps.find(name);
        if (it != r.steps.end()) v.push_back(it->second);
      }
      if (v.empty()) {
        std::printf("  %7s", "-");
      } else {
        std::printf("  %7.1f", median(v) * 1e3);
      }
    }
    std::printf("\n");
  }
  return 0;
}
