#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ini.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"

namespace kv::testing {

// A program folder with complete settings (read back into the state, so that a save from an
// option button writes the same lines), the main window loaded with an empty message box, and
// a log folder "logs/" with the summary sheet names of a log "ja1abc".
class summary_fixture : public app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    main_form();
    write_complete_settings();
    read_ini();
    auto& st = state();
    st.settings.ini_file = app_dir() + INI_NAME;
    logs = folder("logs");
    st.paths.in_dir = logs;
    st.paths.current_dir = logs;
    st.paths.in_file = logs + "ja1abc.ALL";
    st.paths.z2a_file = st.paths.in_file;
    st.paths.zsm_file = logs + "ja1abc.zsm";
    st.paths.zsm_use = logs + "ja1abc_za2c.zsm";
    st.input.in_type = "zlog_all";
    st.input.in_type_zsm = "zlog_all_zsm0";
    clear_text1();
  }

  void clear_text1() {
    main_form().ctl("Text1").text.clear();
    main_form().ctl("Text1").color = 0;
  }
  std::string text1() { return main_form().ctl("Text1").text; }
  int text1_color() { return main_form().ctl("Text1").color; }
  const control& ctl(const std::string& name, int index = -1) {
    return main_form().ctl(name, index);
  }

  // One QSO line of the ALL text; a multiplier given is a new one, "" is none.
  static std::string qso(const std::string& band, const std::string& mode, const std::string& call,
                         const std::string& multi1, const std::string& multi2,
                         const std::string& points, const std::string& memo = "") {
    all_qso q;
    q.date = "2023/10/28";
    q.time = "00:01";
    q.call = call;
    q.rst_sent = mode == "SSB" ? "59" : "599";
    q.sent_exch = "25";
    q.rst_rcvd = q.rst_sent;
    q.rcvd_exch = "05";
    q.multi1 = multi1;
    q.new_multi1 = !multi1.empty();
    q.multi2 = multi2;
    q.new_multi2 = !multi2.empty();
    q.band = band;
    q.mode = mode;
    q.points = points;
    q.memo = memo;
    return zlog_all_line(q);
  }

  // The ALL text at z2a_file: the header, then the QSO lines.
  void write_all(const std::vector<std::string>& qso_lines) {
    std::vector<std::string> lines = {zlog_all_header()};
    lines.insert(lines.end(), qso_lines.begin(), qso_lines.end());
    write_cp932(state().paths.z2a_file, lines);
  }

  static std::string golden(const std::string& name) {
    auto bytes =
        read_file_bytes(std::string(KORVANEL_SOURCE_DIR) + "/tests/golden/writers/summary/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
  }

  std::string logs;
};

}  // namespace kv::testing
