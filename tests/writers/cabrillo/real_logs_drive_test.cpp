#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/text.h"
#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

// Logs as the zLog logger writes them, converted end to end through the main window: bands
// above 28 MHz, lines that are no QSO, empty logs.
namespace kv {
namespace {

using testing::head_named;
using testing::qso_with;
using testing::zlo_bytes;

class real_logs_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
  }

  static all_qso qso(int n, const std::string& band, const std::string& mode = "CW") {
    all_qso q;
    q.date = "2016/11/26";
    q.time = "00:" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    q.call = "K" + std::to_string(n) + "AR";
    q.rst_sent = "599";
    q.sent_exch = "25";
    q.rst_rcvd = "599";
    q.rcvd_exch = "05";
    q.multi1 = "-";
    q.multi2 = "-";
    q.band = band;
    q.mode = mode;
    q.points = "3";
    return q;
  }

  void summary_sheet(const std::string& path, const std::string& contest,
                     const std::string& category) {
    write_cp932(path,
                {contest, "Call sign: JA1ABC", "Category: " + category, "Total score : 1200"});
  }

  // Chooses the log by the menu entry, runs the script's further steps and start.
  std::string run(const std::string& log, const std::string& menu, const std::string& more = "") {
    std::ostringstream out, err;
    int status = testing::run_drive_script(app_dir(),
                                           "answer open " + quote_text(log) + "\nclick main_form " +
                                               menu + "\n" + more +
                                               "click main_form kaishi\n"
                                               "show main_form Text1\nshow main_form lblShori\n",
                                           out, err);
    EXPECT_EQ(status, 0) << err.str() << out.str();
    return out.str();
  }

  std::vector<std::string> qso_lines(const std::string& cbr) {
    std::vector<std::string> out;
    for (const auto& l : lines_of(cbr)) {
      if (l.rfind("QSO:", 0) == 0) out.push_back(l);
    }
    return out;
  }

  std::string logs;
};

struct band_case {
  const char* all_band;  // band word of the ALL line
  int zlo_code;          // the binary log's band code; -1: none (a text only an ALL line has)
  const char* freq;      // the QSO line's frequency
};

// A 50 MHz line after a 7 MHz line, and a text that is no band after a 14 MHz line.
constexpr band_case BANDS[] = {
    {"7", 2, " 7000"},     {"50", 9, "   50"},    {"144", 10, "  144"},  {"430", 11, "  432"},
    {"1200", 12, " 1.2G"}, {"2400", 13, " 2.3G"}, {"5600", 14, " 5.7G"}, {"10G", 15, "  10G"},
    {"14", 4, "14000"},    {"99", -1, "     "},   {"1.9", 0, " 1900"},   {"3.5", 1, " 3500"},
    {"10", 3, "10100"},    {"18", 5, "18068"},    {"21", 6, "21000"},    {"24", 7, "24890"},
    {"28", 8, "28000"},
};

TEST_F(real_logs_drive, EveryBandOnTheAllAndTheBinaryRoad) {
  std::vector<all_qso> all;
  std::vector<testing::zlo_qso_fields> zlo;
  for (int i = 0; i < static_cast<int>(std::size(BANDS)); ++i) {
    all.push_back(qso(i + 1, BANDS[i].all_band));
    if (BANDS[i].zlo_code >= 0) {
      zlo.push_back(qso_with([&](auto& q) {
        q.band = static_cast<std::uint8_t>(BANDS[i].zlo_code);
        q.when = testing::ole_date(2016, 11, 26, 0, i + 1);
      }));
    }
  }
  std::vector<std::string> lines = {zlog_all_header()};
  for (const auto& q : all) lines.push_back(zlog_all_line(q));
  const std::string all_log = write_cp932(logs + "ja1abc.all", lines);
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op All Band CW");
  const std::string all_out = run(all_log, "mnuOpen_all");

  auto got = qso_lines(logs + "JA1ABC.cbr");
  ASSERT_EQ(got.size(), std::size(BANDS)) << all_out;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(mid(got[i], 6, 5), BANDS[i].freq) << BANDS[i].all_band << ": " << got[i];
  }
  // The band that is none is the tenth QSO, on line 11: told in red and listed by the check.
  const std::string note = "11 行目 ： " + trim(lines[10]) +
                           "\r\n    ﾊﾞﾝﾄﾞ \"99\" は Cabrillo の"
                           "ﾊﾞﾝﾄﾞ表にありません。";
  EXPECT_NE(all_out.find(quote_text(note).substr(1, quote_text(note).size() - 2)),
            std::string::npos)
      << all_out;
  EXPECT_NE(all_out.find("color=12"), std::string::npos) << all_out;
  const std::string report = bytes_of(app_dir() + "check_Cabrillo.txt");
  EXPECT_NE(cp932_to_utf8(report).find("11 行目 ： " + trim(lines[10])), std::string::npos);

  std::filesystem::remove_all(logs);
  logs = folder("logs");
  const std::string zlo_log =
      write_bytes(logs + "ja1abc.ZLO", zlo_bytes(head_named("CQWW DX Contest", "JA1ABC"), zlo));
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op All Band CW");
  const std::string zlo_out = run(zlo_log, "mnuOpen_zlo");
  got = qso_lines(logs + "JA1ABC.cbr");
  ASSERT_EQ(got.size(), zlo.size()) << zlo_out;
  std::size_t z = 0;
  for (const auto& b : BANDS) {
    if (b.zlo_code < 0) continue;
    EXPECT_EQ(mid(got[z], 6, 5), b.freq) << b.all_band << ": " << got[z];
    ++z;
  }
  EXPECT_EQ(zlo_out.find("color=12"), std::string::npos) << zlo_out;
}

}  // namespace
}  // namespace kv
