#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ini.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"

namespace kv::testing {

// A program folder with the shipped reference files and complete settings (JA1ABC, low power,
// single operator), the main window loaded, and a zLog ALL log of the program's own counting
// chosen in the folder "logs".
class cabrillo_fixture : public app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    // As the start does: the settings first, then the window's load sets the buttons by them.
    read_ini();
    main_form();
    auto& st = state();
    logs = folder("logs");
    st.paths.in_dir = logs;
    st.paths.current_dir = logs;
    st.paths.in_file = logs + "ja1abc.all";
    st.input.in_type = "zlog_all";
    st.input.zsm_kind = "za2c_zsm";
    st.work.work_text = "all";
    // The Cabrillo words as the selection dialog leaves them for a single operator.
    chosen("ALL", "CW");
    st.category.CAT_OPERATOR = "SINGLE-OP";
    st.category.CAT_STATION = "FIXED";
    st.category.CAT_TRANSMITTER = "ONE";
  }

  static void chosen(const char* band, const char* mode) {
    state().category.CAT_BAND = band;
    state().category.CAT_MODE = mode;
  }

  // The ALL text of the chosen log: the program's header line, then one line per QSO.
  void write_all_log(const std::vector<all_qso>& qsos) {
    std::vector<std::string> lines = {zlog_all_header()};
    for (const auto& q : qsos) lines.push_back(zlog_all_line(q));
    write_cp932(state().paths.in_file, lines);
  }

  // A QSO on 14 MHz CW with the usual reports; tests change what they look at.
  static all_qso qso(const std::string& time, const std::string& call, const std::string& sent,
                     const std::string& rcvd) {
    all_qso q;
    q.date = "2016/11/26";
    q.time = time;
    q.call = call;
    q.rst_sent = "599";
    q.sent_exch = sent;
    q.rst_rcvd = "599";
    q.rcvd_exch = rcvd;
    q.multi1 = "-";
    q.multi2 = "-";
    q.band = "14";
    q.mode = "CW";
    q.points = "3";
    return q;
  }

  // A written file against its golden bytes. KORVANEL_WRITE_GOLDEN=1 writes the golden file
  // instead (then read it through before keeping it).
  void expect_golden(const std::string& written, const std::string& golden_name) {
    const std::string golden =
        std::string(KORVANEL_SOURCE_DIR) + "/tests/golden/writers/cabrillo/" + golden_name;
    const std::string bytes = bytes_of(written);
    ASSERT_FALSE(bytes.empty()) << written;
    if (std::getenv("KORVANEL_WRITE_GOLDEN")) write_file_atomic(golden, bytes);
    auto want = read_file_bytes(golden);
    ASSERT_TRUE(want) << golden;
    EXPECT_EQ(bytes, *want) << golden_name;
  }

  std::string logs;
};

}  // namespace kv::testing
