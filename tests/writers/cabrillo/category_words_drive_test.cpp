#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "readers/zlog_all_layout.h"
#include "tests/dialogs/ccc_dialog_fixture.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// The CATEGORY-MODE, CONTEST and CATEGORY-TRANSMITTER lines a sponsor's robot reads, as the
// operator gets them through the main window: by the logger's sheet or the selection dialog,
// from a zLog ALL export or a binary log.
class category_words_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
  }

  struct contest {
    const char* title;  // the sheet's first line and the binary log's contest
    int row;            // the selection dialog's list row
    const char* id;
  };

  enum class road { all_sheet, all_dialog, zlo_sheet, zlo_dialog };

  static all_qso all_qso_of(int n, const char* mode) {
    all_qso q;
    q.date = "2026/09/26";
    q.time = n == 0 ? "09:01" : "09:02";
    q.call = n == 0 ? "K1ABC" : "DL2ABC";
    q.rst_sent = q.rst_rcvd = "599";
    q.sent_exch = "25";
    q.rcvd_exch = n == 0 ? "05" : "14";
    q.multi1 = q.rcvd_exch;
    q.new_multi1 = true;
    q.multi2 = "-";
    q.band = "14";
    q.mode = mode;
    q.points = "3";
    return q;
  }

  // Two 14 MHz QSOs in `mode` ("CW", "RTY"), on the road, in a folder of its own; the steps
  // that choose the log and start the run, with `dialog` clicked in the selection dialog.
  std::string log_on(road r, const contest& c, const char* mode, const std::string& dialog = "") {
    const std::string d = folder("log" + std::to_string(++m_logs));
    const bool zlo = r == road::zlo_sheet || r == road::zlo_dialog;
    const std::string mhz = mode == std::string("CW") ? "CW" : "RTTY";
    std::string path;
    if (zlo) {
      const std::uint8_t zlo_mode = mode == std::string("CW") ? 0 : 4;
      path = d + "ja1abc.ZLO";
      std::ofstream(path, std::ios::binary | std::ios::trunc) << testing::zlo_bytes(
          testing::head_named(c.title, "JA1ABC"),
          {testing::qso_with([&](auto& q) { q.mode = zlo_mode; }), testing::qso_with([&](auto& q) {
             q.mode = zlo_mode;
             q.call = "DL2ABC";
             q.when += 0.001;
           })});
    } else {
      path = write_cp932(d + "ja1abc.all", {zlog_all_header(), zlog_all_line(all_qso_of(0, mode)),
                                            zlog_all_line(all_qso_of(1, mode))});
    }
    if (r == road::all_sheet || r == road::zlo_sheet) {
      write_cp932(d + "ja1abc.zsm", {c.title, "Call sign: JA1ABC",
                                     "Category: Single-op 14 MHz " + mhz, "Total score : 12"});
    }
    std::string steps = "answer open " + quote_text(path) + "\nclick main_form " +
                        (zlo ? "mnuOpen_zlo" : "mnuOpen_all") + "\n";
    if (r == road::all_dialog || r == road::zlo_dialog) {
      steps += "click select_cont List1 " + std::to_string(c.row) + "\n" + dialog +
               "click select_cont cmdOK\n";
    }
    return steps + "click main_form kaishi\nstate cbr_file\n";
  }

  std::string drive(const std::string& script) {
    std::ostringstream out, err;
    int status = testing::run_drive_script(app_dir(), script, out, err);
    EXPECT_EQ(status, 0) << err.str() << "\n" << out.str();
    return out.str();
  }

  // The header lines of each Cabrillo file the runs of one sitting wrote, in order.
  struct header {
    std::string contest, mode, transmitter, score;
    std::vector<std::string> qso_modes;  // the mode field of every QSO line
  };
  std::vector<header> headers(const std::string& out) {
    std::vector<header> all;
    for (const auto& l : testing::output_lines_with(out, "cbr_file=\"")) {
      header h;
      for (const auto& line : lines_of(l.substr(10, l.size() - 11))) {
        auto value = [&](const char* tag) { return line.substr(std::string(tag).size()); };
        if (line.starts_with("CONTEST: ")) h.contest = value("CONTEST: ");
        if (line.starts_with("CATEGORY-MODE: ")) h.mode = value("CATEGORY-MODE: ");
        if (line.starts_with("CATEGORY-TRANSMITTER: ")) {
          h.transmitter = value("CATEGORY-TRANSMITTER: ");
        }
        if (line.starts_with("CLAIMED-SCORE: ")) h.score = value("CLAIMED-SCORE: ");
        if (line.starts_with("QSO: ")) h.qso_modes.push_back(line.substr(11, 2));
      }
      all.push_back(h);
    }
    return all;
  }

  static constexpr contest CONTESTS[] = {
      {"CQWW DX Contest", 3, "CQ-WW"},
      {"CQ WPX Contest", 2, "CQ-WPX"},
      {"WAEDC Contest", 6, "WAEDC"},
      {"ARRL International DX Contest", 0, "ARRL-DX"},
  };
  static constexpr road ROADS[] = {road::all_sheet, road::all_dialog, road::zlo_sheet,
                                   road::zlo_dialog};
  static constexpr const char* ROAD_NAMES[] = {"ALL and sheet", "ALL and dialog",
                                               "binary log and sheet", "binary log and dialog"};

  int m_logs = 0;
};

TEST_F(category_words_drive, AnRttyLogIsCategoryModeRtty) {
  // The dialog's RTTY button and the sheet's "RTTY" are "RTY" inside; the file says RTTY.
  for (const auto& c : CONTESTS) {
    for (std::size_t r = 0; r < std::size(ROADS); ++r) {
      SCOPED_TRACE(std::string(c.id) + ", " + ROAD_NAMES[r]);
      auto h = headers(drive(log_on(ROADS[r], c, "RTY", "click select_cont Option2 3\n")));
      ASSERT_EQ(h.size(), 1u);
      EXPECT_EQ(h[0].contest, std::string(c.id) + "-RTTY");
      EXPECT_EQ(h[0].mode, "RTTY");
      EXPECT_EQ(h[0].qso_modes, (std::vector<std::string>{"RY", "RY"}));
    }
  }
}

TEST_F(category_words_drive, EveryQsoAsRttyMakesTheContestAndCategoryRtty) {
  // With "Mode 及びｺﾝﾃｽﾄ名を　RTTY に変更" a CW log is written as RTTY: the CONTEST id and
  // CATEGORY-MODE say what its QSO lines say, and the claimed score is the CW run's.
  for (const auto& c : CONTESTS) {
    for (std::size_t r = 0; r < std::size(ROADS); ++r) {
      SCOPED_TRACE(std::string(c.id) + ", " + ROAD_NAMES[r]);
      // The box is kept in the settings file: each run sets it.
      auto cw = headers(drive("set main_form Check2 0\n" + log_on(ROADS[r], c, "CW")));
      auto ry = headers(drive("set main_form Check2 1\n" + log_on(ROADS[r], c, "CW")));
      ASSERT_EQ(cw.size(), 1u);
      ASSERT_EQ(ry.size(), 1u);
      EXPECT_EQ(cw[0].contest, std::string(c.id) + "-CW");
      EXPECT_EQ(cw[0].mode, "CW");
      EXPECT_EQ(ry[0].contest, std::string(c.id) + "-RTTY");
      EXPECT_EQ(ry[0].mode, "RTTY");
      EXPECT_EQ(ry[0].qso_modes, (std::vector<std::string>{"RY", "RY"}));
      EXPECT_EQ(ry[0].score, cw[0].score);
    }
  }
  // A contest whose id the table holds without a mode keeps the id it has without the box
  // (JIDX knows no RTTY); its CATEGORY-MODE is RTTY all the same.
  const contest iaru = {"IARU HF World Championship", 4, "IARU-HF"};
  const contest jidx = {"JIDX Contest", 5, "JIDX"};
  const std::tuple<const contest*, road, const char*> kept[] = {
      {&iaru, road::all_sheet, "IARU-HF"},
      {&iaru, road::all_dialog, "IARU-HF"},
      {&jidx, road::all_sheet, "JIDX-CW"},
  };
  for (const auto& [c, r, id] : kept) {
    SCOPED_TRACE(id);
    auto h = headers(drive("set main_form Check2 1\n" + log_on(r, *c, "CW")));
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].contest, id);
    EXPECT_EQ(h[0].mode, "RTTY");
    EXPECT_EQ(h[0].qso_modes, (std::vector<std::string>{"RY", "RY"}));
  }
}

TEST_F(category_words_drive, EveryQsoAsRttyIsTheModeOfTheMailSubjectAndTheSheet) {
  // The subject's category and the program's own summary sheet name the mode the Cabrillo
  // file has: "Rtty" with the box, the log's own "CW" without it.
  const contest& ww = CONTESTS[0];
  for (std::size_t r = 0; r < std::size(ROADS); ++r) {
    for (const char* box : {"0", "1"}) {
      SCOPED_TRACE(std::string(ROAD_NAMES[r]) + ", box " + box);
      const std::string out =
          drive(std::string("set main_form Check2 ") + box + "\n" + log_on(ROADS[r], ww, "CW") +
                "show main_form Text1\nstate zsm_use\n");
      const std::string mode = box == std::string("1") ? "Rtty" : "CW";
      auto text = testing::output_lines_with(out, "main_form.Text1");
      ASSERT_EQ(text.size(), 1u);
      // "Single-op 14 MHz CW 2027" from a sheet, "Single-op 20M CW 2027" from the dialog.
      EXPECT_NE(text[0].find(" " + mode + " 20"), std::string::npos) << text[0];
      if (ROADS[r] == road::all_dialog || ROADS[r] == road::zlo_dialog) {
        auto sheet = testing::output_lines_with(out, "zsm_use=\"");
        ASSERT_EQ(sheet.size(), 1u);
        const auto lines = lines_of(sheet[0].substr(9, sheet[0].size() - 10));
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Category: Single-op 14 MHz " + mode),
                  lines.end())
            << sheet[0];
      }
    }
  }
}

TEST_F(category_words_drive, TheRttyBoxCountsForTheLogItIsTickedFor) {
  // One sitting, a log a folder: CW with the box, CW without it, an RTTY log through the
  // dialog, then binary logs with and without the box; no log keeps a word of the one before.
  const contest& ww = CONTESTS[0];
  std::string script = "set main_form Check2 1\n" + log_on(road::all_dialog, ww, "CW") +
                       "set main_form Check2 0\n" + log_on(road::all_sheet, ww, "CW") +
                       log_on(road::all_dialog, ww, "RTY", "click select_cont Option2 3\n") +
                       "set main_form Check2 1\n" + log_on(road::zlo_sheet, ww, "CW") +
                       "set main_form Check2 0\n" + log_on(road::zlo_dialog, ww, "CW") +
                       log_on(road::all_dialog, ww, "CW");
  auto h = headers(drive(script));
  ASSERT_EQ(h.size(), 6u);
  const std::pair<const char*, const char*> want[] = {
      {"CQ-WW-RTTY", "RTTY"}, {"CQ-WW-CW", "CW"}, {"CQ-WW-RTTY", "RTTY"},
      {"CQ-WW-RTTY", "RTTY"}, {"CQ-WW-CW", "CW"}, {"CQ-WW-CW", "CW"},
  };
  for (std::size_t i = 0; i < h.size(); ++i) {
    EXPECT_EQ(h[i].contest, want[i].first) << "log " << i + 1;
    EXPECT_EQ(h[i].mode, want[i].second) << "log " << i + 1;
  }
}

TEST_F(category_words_drive, ACccLogWrittenAsRttyIsAnRttyEntry) {
  // The CQ WW reader of CCC text logs takes the box: its QSOs, CONTEST id and CATEGORY-MODE
  // are RTTY with it, CW without it (the summary dialog has no RTTY word).
  const std::string txt = write_cp932(folder("ccc") + "ja1abc.txt",
                                      {"CCC TXT file for CQWW contest", testing::cqww_text_qso()});
  const std::pair<const char*, header> cases[] = {
      {"1", {"CQ-WW-RTTY", "RTTY", "ONE", "", {"RY"}}},
      {"0", {"CQ-WW-CW", "CW", "ONE", "", {"CW"}}},
  };
  for (const auto& [box, want] : cases) {
    auto h = headers(drive(std::string("set main_form Check2 ") + box + "\nanswer open " +
                           quote_text(txt) +
                           "\nclick main_form mnuOpen_txt\n"
                           "set make_ccc_zsm txtCall JA1ABC\nset make_ccc_zsm txtYear 2023\n"
                           "click make_ccc_zsm cmdOK\nclick main_form kaishi\nstate cbr_file\n"));
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].contest, want.contest) << box;
    EXPECT_EQ(h[0].mode, want.mode) << box;
    EXPECT_EQ(h[0].qso_modes, want.qso_modes) << box;
  }
}

TEST_F(category_words_drive, AnIotaLogWrittenAsRttyIsAnRttyEntry) {
  // The IOTA contest id has no mode; the IOTA pass writes every QSO RTTY with the box.
  all_qso q = all_qso_of(0, "CW");
  q.sent_exch = "001AS206";
  q.rcvd_exch = "002EU005";
  q.multi1 = "EU005";
  q.tx_no = "0";
  const std::string all = write_cp932(folder("iota") + "ja1abc_iota.all",
                                      {zlog_all_header(), zlog_all_line(q, all_variant::iota)});
  for (const char* box : {"1", "0"}) {
    auto h = headers(drive(std::string("set main_form Check2 ") + box + "\nanswer open " +
                           quote_text(all) +
                           "\nclick main_form mnuOpen_all\nclick select_cont List1 7\n"
                           "click select_cont cmdOK\nclick main_form kaishi\nstate cbr_file\n"));
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].contest, "RSGB-IOTA");
    EXPECT_EQ(h[0].mode, box == std::string("1") ? "RTTY" : "CW");
    EXPECT_EQ(h[0].qso_modes, std::vector<std::string>{box == std::string("1") ? "RY" : "CW"});
  }
}

TEST_F(category_words_drive, ASwlChoiceIsWrittenForASingleOperator) {
  // The listener's choice in the dialog's transmitter group is a Cabrillo word of its own;
  // the other words of a single operator stay ONE, and the next log starts from ONE.
  const contest& ww = CONTESTS[0];
  const std::pair<const char*, const char*> cases[] = {
      {"", "ONE"},
      {"click select_cont Option6 4\n", "SWL"},
      {"click select_cont Option6 1\n", "ONE"},
      {"click select_cont Option6 4\nclick select_cont Option3 4\n", "SWL"},
  };
  for (const auto& [clicks, word] : cases) {
    SCOPED_TRACE(clicks);
    auto h = headers(drive(log_on(road::all_dialog, ww, "CW", clicks)));
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].transmitter, word);
  }
  auto h = headers(drive(log_on(road::all_dialog, ww, "CW", "click select_cont Option6 4\n") +
                         log_on(road::all_sheet, ww, "CW")));
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].transmitter, "SWL");
  EXPECT_EQ(h[1].transmitter, "ONE");
}

}  // namespace
}  // namespace kv
