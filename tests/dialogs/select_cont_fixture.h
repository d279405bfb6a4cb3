#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/file_names.h"
#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/step_log.h"
#include "app/steps.h"
#include "dialogs/select_cont.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"

namespace kv::testing {

// One QSO of a test log: band and mode words as the ALL text writes them, and the sent
// exchange (where an ARRL DX log sends its power).
struct test_qso {
  test_qso(std::string b, std::string m, std::string s = "25")
      : band(std::move(b)), mode(std::move(m)), sent(std::move(s)) {}
  std::string band;
  std::string mode;
  std::string sent;
};

// The program started with complete settings, a contest list of the eight contests the
// pre-selection rules count on, and a log folder whose path matches none of those rules: the
// rules read the whole path, and a temporary folder's random letters could hold "AR" or "WW".
class select_cont_fixture : public app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    write_contest_list(EIGHT_CONTESTS);
    Main(app_dir());
    // Stand-ins note the passes OK runs, as an outline does.
    ok_passes() = {[] { note_step("zlog_all_za2c_print_iota_Make_zsm_2"); },
                   [] { note_step("zlog_all_za2c_print_iota_Make_zsm_1"); },
                   [] { note_step("set_category_za2c_zsm"); },
                   [] { note_step("Make_zlo2_za2c_zsm1_WAEDC"); },
                   [] { note_step("Make_zlo2_za2c_zsm1"); }};
    for (int n = 0; logs.empty(); ++n) {
      std::string p = "/tmp/kv-sel-" + std::to_string(::getpid()) + "-" + std::to_string(n);
      if (std::filesystem::create_directory(p)) logs = p + "/";
    }
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(logs, ec);
    ok_passes() = select_cont_passes{};
    app_fixture::TearDown();
  }

  static inline const std::vector<std::string> EIGHT_CONTESTS = {
      "ARRL International DX Contest,ARRL-DX,x",
      "ARRL 10m Contest,ARRL-10,x",
      "CQ WPX Contest,CQ-WPX,x",
      "CQWW DX Contest,CQ-WW,x",
      "IARU HF World Championship,IARU-HF,x",
      "JIDX Contest,JIDX,x",
      "WAEDC Contest,WAEDC,x",
      "IOTA Contest,RSGB-IOTA,x"};

  void write_contest_list(const std::vector<std::string>& records) {
    write_cp932(app_dir() + "contest_name.cfg", records);
  }

  // An ALL text in the log folder: the header, then one line per QSO.
  std::string write_log(const std::string& name, const std::vector<test_qso>& qsos) {
    std::vector<std::string> lines = {zlog_all_header()};
    for (const auto& t : qsos) {
      all_qso q;
      q.date = "2023/11/25";
      q.time = "01:02";
      q.call = "K1ABC";
      q.rst_sent = q.rst_rcvd = "599";
      q.sent_exch = t.sent;
      q.rcvd_exch = "05";
      q.band = t.band;
      q.mode = t.mode;
      q.points = "3";
      lines.push_back(zlog_all_line(q));
    }
    return write_cp932(logs + name, lines);
  }

  // A log chosen as the open menu leaves it (the input type and the names derived from the
  // path), then the dialog shown as the preparation shows it.
  select_cont& open_dialog(const std::string& in_file, const std::string& in_type = "zlog_all") {
    auto& p = state().paths;
    p.in_file = in_file;
    p.current_dir = path_folder(in_file);
    p.zsm_file = replace_ext(in_file, ".zsm");
    state().input.in_type = in_type;
    main_form().ctl("lblIn").caption = in_file;
    show_select_cont();
    return dialog();
  }

  select_cont& dialog() {
    auto* d = dynamic_cast<select_cont*>(forms().find(SELECT_CONT_FORM));
    EXPECT_NE(d, nullptr) << "the selection dialog is not loaded";
    return *d;
  }

  // The steps noted since the log was last cleared that are among `names`, in order.
  static std::vector<std::string> noted(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& s : step_log()) {
      if (std::find(names.begin(), names.end(), s) != names.end()) out.push_back(s);
    }
    return out;
  }

  std::string logs;
};

}  // namespace kv::testing
