#include "tests/fuzz/fuzz_setup.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/step_log.h"
#include "app/steps.h"
#include "dialogs/select_cont.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"

namespace kv::fuzz {
namespace {

namespace fs = std::filesystem;

struct kept_start {
  program_state state;
  form_set::kept_forms forms;
};

struct harness_world {
  scripted_services services;
  std::string root, app_dir, logs;
  // Watches the root and program folders for any entry made, moved or removed: while it tells
  // of none, neither folder needs listing (-1: no watch, they are listed every time).
  int watch = -1;
  // The settings file as the start left it, and its stamp now: a save by one input is put back
  // before the next, which would otherwise read that input's settings.
  std::string settings_path, settings_bytes;
  std::optional<file_stamp> settings_stamp;
  kept_start started;              // the program just started
  std::vector<kept_start> starts;  // what reset() goes back to
  bool preparing = false;
  std::set<std::string> app_files;  // the program folder's files after the start
  // expect_sound put everything back to start 0 at the end of the last input and nothing has
  // run since (any event, any log written clears it): a reset to start 0 has nothing to do.
  bool at_start = false;
};

harness_world& world() {
  static harness_world w;
  return w;
}

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// By getdents64 into a kept buffer: std::filesystem's iterator costs several times as much, and
// opendir allocates a buffer, on every input.
std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> out;
  each_name_in(folder, [&](std::string_view name) {
    out.emplace(name);
    return false;
  });
  return out;
}

void empty_folder(const std::string& folder, const std::set<std::string>& names) {
  for (const auto& name : names) {
    const std::string path = folder + name;
    std::error_code ec;
    if (::unlink(path.c_str()) != 0) fs::remove_all(path, ec);
  }
}

void write_file(const std::string& path, std::string_view bytes) {
  world().at_start = false;
  // By write(2): a stream allocates its buffer on every input.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool written = fd >= 0;
  for (std::size_t done = 0; written && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written) finding("cannot write " + path);
}

}  // namespace

void start_once(const std::function<void()>& prepare) {
  auto& w = world();
  if (!w.root.empty()) return;
  // In memory where the machine has it: the program syncs every file it writes, and the
  // private work folder goes there too.
  std::error_code ec;
  if (!::getenv("TMPDIR") && fs::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
  // Of digits: a random name's letters would make an input take another road from one run to
  // the next.
  w.root = testing::make_digits_folder(fs::temp_directory_path().string() + "/korvanel-fuzz-");
  if (w.root.empty()) finding("cannot make a temporary folder");
  w.app_dir = w.root + "app/";
  w.logs = w.root + "logs/";
  fs::create_directories(w.app_dir);
  fs::create_directories(w.logs);
  // Watched from the first file on, so what the start and the preparing road write beside the
  // two folders is seen by the first input's check; the reference files copied below make the
  // first check list both folders.
  w.watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  constexpr std::uint32_t any_entry = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                      IN_DELETE_SELF | IN_MOVE_SELF;
  for (const std::string* folder : {&w.root, &w.app_dir}) {
    if (w.watch >= 0 && ::inotify_add_watch(w.watch, folder->c_str(), any_entry) < 0) {
      ::close(w.watch);
      w.watch = -1;
    }
  }
  // A file written under a bare name lands beside the two folders, where the check sees it.
  if (::chdir(w.root.c_str()) != 0) finding("cannot enter " + w.root);
  testing::copy_reference_files_to(w.app_dir);
  write_file(w.app_dir + "Korvanel.ini", testing::cp932_lines(testing::complete_settings_lines(
                                             w.logs, {"jst_to_utc_flag=1", "for_eQSL_flag=1"})));
  set_services(&w.services);
  at_boundary("start", [&] { Main(w.app_dir); });
  w.services.events.clear();
  w.started = {state(), forms().keep()};
  w.preparing = true;
  if (prepare) at_boundary("prepare", prepare);
  w.preparing = false;
  if (w.starts.empty()) keep_start();
  w.app_files = names_in(w.app_dir);
  w.settings_path = w.app_dir + "Korvanel.ini";
  w.settings_bytes = read_file_bytes(w.settings_path).value_or("");
  w.settings_stamp = file_stamp_of(w.settings_path);
  // The folders go with the process: each harness run starts from a new one.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(world().root, ec);
    const std::string& drive = world().started.state.paths.app_drive;
    if (!drive.empty()) fs::remove_all(drive, ec);
  });
}

const std::string& log_folder() { return world().logs; }

scripted_services& services() { return world().services; }

int keep_start() {
  auto& w = world();
  w.services.events.clear();
  w.starts.push_back({state(), forms().keep()});
  return static_cast<int>(w.starts.size()) - 1;
}

namespace {

// The state and the forms as `to` kept them, the trace closed, the services' queues and records
// cleared.
void restore(const kept_start& to) {
  auto& w = world();
  close_trace();
  forms().restore(to.forms);
  state() = to.state;
  step_log().clear();
  auto& s = w.services;
  s.events.clear();
  s.open_answers.clear();
  s.pick_answers.clear();
  s.msgbox_answers.clear();
  s.mails.clear();
  s.open_requests.clear();
  s.pick_requests.clear();
  s.ended = false;
}

}  // namespace

void reset(int start) {
  auto& w = world();
  const bool done = w.at_start && start == 0 && !w.preparing;
  w.at_start = false;
  if (done) return;
  const kept_start& to = w.preparing ? w.started : w.starts.at(static_cast<std::size_t>(start));
  restore(to);
  empty_folder(w.logs, names_in(w.logs));
  const std::string& drive = to.state.paths.app_drive;
  if (!drive.empty()) empty_folder(drive, names_in(drive));
}

std::string write_log(const std::string& name, std::string_view bytes) {
  std::string path = world().logs + name;
  write_file(path, bytes);
  return path;
}

void at_boundary(const char* what, const std::function<void()>& event) {
  world().at_start = false;
  try {
    event();
  } catch (const program_ended&) {
    // The program asked to end (a summary sheet it cannot use): the event is over.
  } catch (const vb_error& e) {
    finding(std::string(what) + ": run-time error " + std::to_string(e.number()) + " " + e.what());
  } catch (const std::exception& e) {
    finding(std::string(what) + ": " + e.what());
  }
  forms().release_unloaded();
}

void click_main(const char* control, const std::string& path) {
  if (!path.empty()) world().services.open_answers.push_back(path);
  at_boundary(control, [&] { main_form().click(control); });
}

void choose_log(const char* menu, const std::string& name, std::string_view bytes) {
  click_main(menu, write_log(name, bytes));
}

void select_contest(int row) {
  at_boundary("select_cont", [row] {
    form* dialog = forms().find(SELECT_CONT_FORM);
    if (!dialog) {
      show_select_cont();
      dialog = forms().find(SELECT_CONT_FORM);
    }
    if (!dialog) return;
    auto rows = static_cast<int>(dialog->ctl("List1").items.size());
    if (rows > 0) dialog->set_list_index("List1", -1, row % rows);
    dialog->click("cmdOK");
  });
}

void run_all_log(const std::string& name, int row) {
  all_qso q;
  q.date = "2016/08/13";
  q.time = "12:03";
  q.call = "DL1ABC";
  q.rst_sent = q.rst_rcvd = "599";
  q.sent_exch = "001";
  q.rcvd_exch = "078";
  q.band = "14";
  q.mode = "CW";
  q.points = "1";
  std::string text = zlog_all_header() + "\r\n" + zlog_all_line(q) + "\r\n";
  choose_log("mnuOpen_all", name, utf8_to_cp932(text));
  select_contest(row);
  click_main("kaishi");
  const std::string& cbr = state().paths.cbr_file;
  if (cbr.rfind(world().logs, 0) != 0 || !file_exists(cbr))
    finding("the run wrote no Cabrillo file");
}

std::string write_run_cabrillo(std::string_view bytes) {
  return write_log(state().paths.cbr_file.substr(world().logs.size()), bytes);
}

namespace {

// A program's temporary file beside its target: ".NAME.xxxxxxxx.tmp".
bool temporary_name(const std::string& name) {
  return name.size() > 14 && name[0] == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

void expect_sound_text(const std::string& path, const std::string& bytes) {
  // Each CR and each LF found by memchr: a loop over every byte costs more than the rest of
  // the check on a small file.
  const char* begin = bytes.data();
  const char* end = begin + bytes.size();
  for (const char* p = begin;
       (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p))));
       ++p) {
    if (p + 1 == end || p[1] != '\n') finding("a line end other than CR LF in " + path);
  }
  for (const char* p = begin;
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
       ++p) {
    if (p == begin || p[-1] != '\r') finding("a line end other than CR LF in " + path);
  }
  // ASCII bytes are CP932 characters as they stand.
  if (!ascii_bytes(bytes) && cp932_checked(bytes) != bytes) {
    finding("bytes that are not CP932 in " + path);
  }
}

// A folder's files, each read once: what the checks of one input look at.
struct folder_files {
  std::set<std::string> names;
  std::vector<std::pair<std::string, std::optional<std::string>>> files;  // path, bytes
};

folder_files read_folder(const std::string& folder) {
  folder_files out;
  out.names = names_in(folder);
  for (const auto& name : out.names) {
    std::string path = folder + name;
    auto bytes = read_file_bytes(path);
    out.files.emplace_back(std::move(path), std::move(bytes));
  }
  return out;
}

const std::optional<std::string>* bytes_read(const folder_files& folder, const std::string& path) {
  for (const auto& [p, bytes] : folder.files) {
    if (p == path) return &bytes;
  }
  return nullptr;
}

void expect_sound_folder(const folder_files& folder, const std::vector<input_file>& inputs) {
  for (const auto& [path, bytes] : folder.files) {
    if (temporary_name(path.substr(path.rfind(path_sep) + 1))) {
      finding("a temporary file left behind: " + path);
    }
    if (!bytes) continue;
    bool input = false;
    for (const auto& in : inputs) input = input || (in.path == path && *bytes == in.bytes);
    if (!input) expect_sound_text(path, *bytes);
  }
}

// Whether an entry of the root or program folder may have come or gone since the last check
// (the queue's overflow is an event too); the events are read out.
bool changed_root_or_app() {
  const int watch = world().watch;
  if (watch < 0) return true;
  alignas(inotify_event) char events[4096];
  bool any = false;
  for (;;) {
    ssize_t n = ::read(watch, events, sizeof events);
    if (n > 0) {
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EAGAIN: nothing more to read. Any other failure: list them, as without a watch.
    return any || n == 0 || errno != EAGAIN;
  }
}

}  // namespace

void expect_sound(const std::vector<input_file>& inputs) {
  auto& w = world();
  const std::string& drive = w.started.state.paths.app_drive;
  const folder_files logs = read_folder(w.logs);
  const folder_files work = drive.empty() ? folder_files{} : read_folder(drive);
  for (const auto& in : inputs) {
    if (in.rewritten_by_rule) continue;
    const std::optional<std::string>* kept = bytes_read(logs, in.path);
    if (!kept) kept = bytes_read(work, in.path);
    const auto now = kept ? *kept : read_file_bytes(in.path);
    if (!now || *now != in.bytes) finding("the input " + in.path + " was changed");
  }
  if (changed_root_or_app()) {
    if (names_in(w.root) != std::set<std::string>{"app", "logs"}) {
      finding("a file was written beside the program and log folders");
    }
    for (const auto& name : names_in(w.app_dir)) {
      // The check report is the program folder's by its rules.
      if (!w.app_files.count(name) && name != "check_Cabrillo.txt") {
        finding("a file was written in the program folder: " + name);
      }
    }
  }
  expect_sound_folder(logs, inputs);
  expect_sound_folder(work, inputs);
  // The input is over: the folders are emptied by the listing just made and the program goes
  // back to start 0 here, not at the next reset, so that what the input made is let go within
  // it. An input that ends holding more than the one before is run again by libFuzzer to look
  // for a leak. What the readers remember of files stays: the next input is a file changed
  // since, which they must read again.
  empty_folder(w.logs, logs.names);
  if (!drive.empty()) empty_folder(drive, work.names);
  if (file_stamp_of(w.settings_path) != w.settings_stamp) {
    // As a new file, as the program's saves make it: a stamp of the same size and time step
    // must not pass for the one the program read.
    ::unlink(w.settings_path.c_str());
    write_file(w.settings_path, w.settings_bytes);
    w.settings_stamp = file_stamp_of(w.settings_path);
  }
  restore(w.starts.at(0));
  w.at_start = true;
}

std::pair<std::string_view, std::string_view> split_two(std::string_view bytes) {
  for (std::string_view mark : {"\r\n=====\r\n", "\n=====\n"}) {
    auto at = bytes.find(mark);
    if (at != std::string_view::npos) {
      return {bytes.substr(0, at + (mark[0] == '\r' ? 2 : 1)), bytes.substr(at + mark.size())};
    }
  }
  return {bytes, {}};
}

}  // namespace kv::fuzz
