#include "tests/fuzz/fuzz_setup.h"

#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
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

struct harness_world {
  scripted_services services;
  std::string root, app_dir, logs;
  program_state kept;
  std::set<std::string> app_files;  // the program folder's files after the start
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

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path().filename().string());
  return out;
}

void empty_folder(const std::string& folder) {
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
}

void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) finding("cannot write " + path);
}

}  // namespace

void start_once(const std::function<void()>& prepare) {
  auto& w = world();
  if (!w.root.empty()) return;
  // In memory where the machine has it: the program syncs every file it writes, and the
  // private work folder goes there too.
  std::error_code ec;
  if (!::getenv("TMPDIR") && fs::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
  std::string tmpl = fs::temp_directory_path().string() + "/korvanel-fuzz-XXXXXX";
  if (!::mkdtemp(tmpl.data())) finding("cannot make a temporary folder");
  w.root = tmpl + "/";
  w.app_dir = w.root + "app/";
  w.logs = w.root + "logs/";
  fs::create_directories(w.app_dir);
  fs::create_directories(w.logs);
  testing::copy_reference_files_to(w.app_dir);
  write_file(w.app_dir + "Korvanel.ini", testing::cp932_lines(testing::complete_settings_lines(
                                             w.logs, {"jst_to_utc_flag=1", "for_eQSL_flag=1"})));
  set_services(&w.services);
  at_boundary("start", [&] { Main(w.app_dir); });
  if (prepare) at_boundary("prepare", prepare);
  w.services.events.clear();
  forms().keep();
  w.kept = state();
  w.app_files = names_in(w.app_dir);
  // The folders go with the process: each harness run starts from a new one.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(world().root, ec);
    if (!world().kept.paths.app_drive.empty()) fs::remove_all(world().kept.paths.app_drive, ec);
  });
}

const std::string& log_folder() { return world().logs; }

scripted_services& services() { return world().services; }

void reset() {
  auto& w = world();
  close_trace();
  forms().restore_kept();
  state() = w.kept;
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
  empty_folder(w.logs);
  if (!w.kept.paths.app_drive.empty()) empty_folder(w.kept.paths.app_drive);
}

std::string write_log(const std::string& name, std::string_view bytes) {
  std::string path = world().logs + name;
  write_file(path, bytes);
  return path;
}

void at_boundary(const char* what, const std::function<void()>& event) {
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

void expect_unchanged(const std::string& path, std::string_view bytes) {
  auto now = read_file_bytes(path);
  if (!now || *now != bytes) finding("the input " + path + " was changed");
}

void expect_nothing_outside() {
  auto& w = world();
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
