// The start button's whole road through the core, on generated logs of 10k and 100k QSOs, timed
// side by side with one read and one write of the same bytes.
//   build/bench/road_bench                     every road, then the summary against the targets
//   build/bench/road_bench --benchmark_filter=all_sheet
//   KV_BENCH_DIR=/tmp/logs build/bench/road_bench   keeps the generated logs for the next run
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/log_maker.h"
#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "tests/support/drive_script.h"

extern char** environ;

namespace kv::bench {
namespace {

namespace fs = std::filesystem;

struct road {
  const char* name;
  log_kind kind;
  bool with_sheet;
  const char* ext;
  const char* open_menu;
  // What the operator does after choosing the log, up to and with the start button.
  const char* steps;
};

constexpr const char* CHOOSE_CQWW = "click select_cont List1 3\nclick select_cont cmdOK\n";
constexpr const char* START = "click main_form kaishi\n";

const std::vector<road>& roads() {
  static const std::vector<road> r = {
      {"all_sheet", log_kind::all_log, true, ".all", "mnuOpen_all", ""},
      {"all_dialog", log_kind::all_log, false, ".all", "mnuOpen_all", CHOOSE_CQWW},
      {"zlo_dialog", log_kind::zlo_log, false, ".ZLO", "mnuOpen_zlo", CHOOSE_CQWW},
      {"ccc_text", log_kind::ccc_text, false, ".txt", "mnuOpen_txt",
       "set make_ccc_zsm txtKotei 25\nclick make_ccc_zsm cmdOK\n"},
      {"waedc_qtc", log_kind::waedc_all, true, ".all", "mnuOpen_all", ""},
  };
  return r;
}

const road& road_named(const std::string& name) {
  for (const auto& r : roads()) {
    if (name == r.name) return r;
  }
  std::fprintf(stderr, "no road %s\n", name.c_str());
  std::exit(2);
}

// Where the logs are made: KV_BENCH_DIR when set (kept, so the next run reuses its logs),
// else a folder of this run under the temporary folder (removed at the end).
const char* kept_folder() { return std::getenv("KV_BENCH_DIR"); }

std::string root_folder() {
  static const std::string root = [] {
    std::string p =
        kept_folder()
            ? std::string(kept_folder())
            : (fs::temp_directory_path() / ("kv-bench-" + std::to_string(::getpid()))).string();
    fs::create_directories(p);
    return p + "/";
  }();
  return root;
}

// The program folder: the shipped reference files and complete settings, made once.
std::string app_folder() {
  static const std::string dir = [] {
    std::string d = root_folder() + "app/";
    fs::create_directories(d);
    for (const auto& e : fs::directory_iterator(std::string(KORVANEL_SOURCE_DIR) + "/data")) {
      fs::copy_file(e.path(), d + e.path().filename().string(),
                    fs::copy_options::overwrite_existing);
    }
    std::string ini =
        "[Korvanel.ini]\r\nversion=3.09\r\nCALLSIGN=JA1ABC\r\nCLUB=\r\nOPERATORS=JA1ABC\r\n"
        "NAME=Taro Yamada\r\nADDRESS1=1-2-3 Chiyoda\r\nADDRESS2=Tokyo\r\nADDRESS3=Japan\r\n"
        "JIDX_No=13\r\ndir_pad=\r\ne_mail=ja1abc@example.jp\r\nSet_in_dir=" +
        root_folder() +
        "\r\npad_use_flag=0\r\npower_sel=1\r\noperator_sel=0\r\nselect_cont_yusen=0\r\n"
        "[Main]\r\nexe_rec=0\r\n";
    write_file_atomic(d + "Korvanel.ini", ini);
    return d;
  }();
  return dir;
}

struct log_files {
  std::string folder;
  std::string log;
  std::vector<std::string> inputs;  // the log and its sheet
  std::uintmax_t bytes = 0;
};

// The road's log folder with its inputs only; generated on first use.
log_files prepare(const road& r, std::int32_t qsos) {
  log_files f;
  f.folder = root_folder() + r.name + "-" + std::to_string(qsos) + "/";
  f.log = f.folder + "ja1abc" + r.ext;
  if (!fs::exists(f.log)) {
    fs::create_directories(f.folder);
    write_file_atomic(f.log, make_log(r.kind, qsos));
    if (r.with_sheet) write_file_atomic(f.folder + "ja1abc.zsm", make_sheet(r.kind));
  }
  f.inputs.push_back(f.log);
  if (r.with_sheet) f.inputs.push_back(f.folder + "ja1abc.zsm");
  for (const auto& e : fs::directory_iterator(f.folder)) {
    std::string p = e.path().string();
    bool input = false;
    for (const auto& i : f.inputs) input = input || p == i;
    if (!input) fs::remove_all(e.path());
  }
  for (const auto& i : f.inputs) f.bytes += fs::file_size(i);
  return f;
}

std::string script_for(const road& r, const log_files& f, const char* show = "") {
  return "answer open " + quote_text(f.log) + "\nclick main_form " + r.open_menu + "\n" + r.steps +
         show + START + show;
}

// Runs the road once more, showing what the main window says before and after the start.
std::string diagnosis(const road& r, const log_files& f) {
  std::ostringstream out, err;
  int status =
      testing::run_drive_script(app_folder(), script_for(r, f, "show main_form Text1\n"), out, err);
  return "status " + std::to_string(status) + "\n" + out.str() + err.str();
}

// Runs the road once; the driver's output when it did not end with a Cabrillo file.
std::string run_road(const road& r, const log_files& f) {
  std::ostringstream out, err;
  int status = testing::run_drive_script(app_folder(), script_for(r, f), out, err);
  if (status != 0 || !file_exists(f.folder + "JA1ABC.cbr")) return diagnosis(r, f);
  return {};
}

// The physical limit: the inputs read once and their bytes written once, either the safe way
// the program writes every output (a temporary file, flushed to the disk, renamed into place),
// or as `cat` and `cp` do it.
void baseline(const log_files& f, bool safe) {
  for (const auto& in : f.inputs) {
    int fd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    std::string copy = f.folder + "baseline.copy";
    if (safe) {
      write_file_atomic(copy, bytes);
    } else {
      int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      for (std::size_t put = 0; put < bytes.size();) {
        ssize_t n = ::write(out, bytes.data() + put, bytes.size() - put);
        if (n <= 0) break;
        put += static_cast<std::size_t>(n);
      }
      ::close(out);
    }
  }
}

// Peak resident memory (bytes) of a fresh process that runs the road once.
long own_peak_kb();

long peak_of_fresh_run(const road& r, std::int32_t qsos) {
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string n = std::to_string(qsos);
  std::string root = root_folder();
  std::vector<char*> argv = {self.data(),
                             const_cast<char*>("--run-road"),
                             const_cast<char*>(r.name),
                             n.data(),
                             root.data(),
                             nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  auto peak = read_file_bytes(root + "peak.txt");
  return peak ? std::stol(*peak) * 1024L : -1;
}

// The high-water mark of this process's own memory in kB ("VmHWM" of /proc/self/status); the
// rusage of a spawned child would also count its parent's memory from before the exec.
long own_peak_kb() {
  auto status = read_file_bytes("/proc/self/status");
  if (!status) return -1;
  std::size_t at = status->find("VmHWM:");
  return at == std::string::npos ? -1 : std::stol(status->substr(at + 6));
}

struct figures {
  double road_s = 0;
  double base_s = 0;
  double copy_s = 0;
  long peak = 0;
  std::uintmax_t bytes = 0;
};
std::map<std::pair<std::string, std::int32_t>, figures>& results() {
  static std::map<std::pair<std::string, std::int32_t>, figures> m;
  return m;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void road_bench(benchmark::State& state, const road* r) {
  auto qsos = static_cast<std::int32_t>(state.range(0));
  log_files f = prepare(*r, qsos);
  std::string fault = run_road(*r, f);  // the first run checks the road and warms the caches
  auto cbr = read_file_bytes(f.folder + "JA1ABC.cbr");
  const char* want = r->kind == log_kind::waedc_all ? "\r\nQTC: " : "\r\nQSO: ";
  if (fault.empty() && (!cbr || cbr->find(want) == std::string::npos)) {
    fault = std::string("the Cabrillo file has no line ") + (want + 2) + "\n" + diagnosis(*r, f);
  }
  if (!fault.empty()) {
    state.SkipWithError(fault.substr(0, 2000).c_str());
    for (auto _ : state) {
    }
    return;
  }
  std::vector<double> road_s, base_s, copy_s;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    run_road(*r, f);
    auto t1 = std::chrono::steady_clock::now();
    baseline(f, true);
    auto t2 = std::chrono::steady_clock::now();
    baseline(f, false);
    auto t3 = std::chrono::steady_clock::now();
    road_s.push_back(std::chrono::duration<double>(t1 - t0).count());
    base_s.push_back(std::chrono::duration<double>(t2 - t1).count());
    copy_s.push_back(std::chrono::duration<double>(t3 - t2).count());
    state.SetIterationTime(road_s.back());
  }
  // Medians: a flush to the disk now and then takes many times its usual time.
  figures fig;
  fig.road_s = median(road_s);
  fig.base_s = median(base_s);
  fig.copy_s = median(copy_s);
  fig.peak = peak_of_fresh_run(*r, qsos);
  fig.bytes = f.bytes;
  results()[{r->name, qsos}] = fig;
  state.counters["x_base"] = fig.road_s / fig.base_s;
  state.counters["x_copy"] = fig.road_s / fig.copy_s;
  state.counters["ns_per_qso"] = fig.road_s * 1e9 / qsos;
  state.counters["peak_MB"] = static_cast<double>(fig.peak) / 1e6;
  state.counters["log_MB"] = static_cast<double>(fig.bytes) / 1e6;
}

void print_summary() {
  auto& res = results();
  if (res.empty()) return;
  std::printf("\n%-11s %6s %8s %8s %7s %7s %7s %8s %8s %7s %s\n", "road", "QSOs", "road ms",
              "base ms", "x base", "copy ms", "x copy", "peak MB", "limit MB", "per-QSO",
              "targets");
  for (const auto& [key, fig] : res) {
    const auto& [name, qsos] = key;
    double ratio = fig.road_s / fig.base_s;
    double copy_ratio = fig.road_s / fig.copy_s;
    double limit = 1.5 * static_cast<double>(fig.bytes) / 1e6 + 30;
    double peak = static_cast<double>(fig.peak) / 1e6;
    std::string verdict;
    std::string per = "";
    if (qsos > 10000) {
      double want = name == "all_sheet" ? 8 : 12;
      verdict += ratio <= want ? "time ok" : "time NOT met";
      verdict += copy_ratio <= want ? " (copy ok)" : " (copy NOT met)";
      verdict += peak <= limit ? ", memory ok" : ", memory NOT met";
      auto small = res.find({name, 10000});
      if (small != res.end()) {
        double growth = (fig.road_s / qsos) / (small->second.road_s / 10000);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", growth);
        per = buf;
        verdict += growth <= 1.1 ? ", linear ok" : ", linear NOT met";
      }
      char want_text[16];
      std::snprintf(want_text, sizeof want_text, " (%.0fx)", want);
      verdict += want_text;
    }
    std::printf("%-11s %6d %8.1f %8.2f %7.1f %7.2f %7.1f %8.1f %8.1f %7s %s\n", name.c_str(), qsos,
                fig.road_s * 1e3, fig.base_s * 1e3, ratio, fig.copy_s * 1e3, copy_ratio, peak,
                limit, per.c_str(), verdict.c_str());
  }
  std::printf(
      "base: read and safe write (temporary file, fsync, rename); copy: read and plain write\n"
      "per-QSO: cost per QSO of the larger log over that at 10k (target 1.1)\n");
}

}  // namespace
}  // namespace kv::bench

int main(int argc, char** argv) {
  using namespace kv::bench;
  // The memory probe: a fresh process that runs one road once, in the folder the parent made.
  if (argc == 5 && std::strcmp(argv[1], "--run-road") == 0) {
    const road& r = road_named(argv[2]);
    auto qsos = static_cast<std::int32_t>(std::stol(argv[3]));
    log_files f;
    f.folder = std::string(argv[4]) + r.name + "-" + argv[3] + "/";
    f.log = f.folder + "ja1abc" + r.ext;
    (void)qsos;
    std::string app = std::string(argv[4]) + "app/";
    std::ostringstream out, err;
    int status = kv::testing::run_drive_script(app, script_for(r, f), out, err);
    kv::write_file_atomic(std::string(argv[4]) + "peak.txt", std::to_string(own_peak_kb()));
    return status;
  }
  for (const auto& r : roads()) {
    benchmark::RegisterBenchmark(r.name, road_bench, &r)
        ->Arg(10000)
        ->Arg(100000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_summary();
  std::error_code ec;
  if (!kept_folder()) fs::remove_all(root_folder(), ec);
  return 0;
}
