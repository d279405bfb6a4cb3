#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "readers/zlog_all_layout.h"
#include "tests/dialogs/ccc_dialog_fixture.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Two logs in one sitting: what the second one's files say is what this log and its own
// dialogs give, whatever the first log and its dialogs left. Each log has a folder of its own.
class one_log_at_a_time : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // The dialogs pre-select by words in the whole path ("AR", "WW"): a folder of digits.
    for (int n = 0; logs.empty(); ++n) {
      std::string p = "/tmp/kv-one-" + std::to_string(::getpid()) + "-" + std::to_string(n);
      if (fs::create_directory(p)) logs = p + "/";
    }
    fresh();
  }

  void TearDown() override {
    std::error_code ec;
    fs::remove_all(logs, ec);
    app_fixture::TearDown();
  }

  // The program folder as before a first start, and no log folder.
  void fresh() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(logs)) fs::remove_all(e.path(), ec);
    for (const auto& e : fs::directory_iterator(app_dir())) fs::remove_all(e.path(), ec);
    copy_reference_files();
    write_complete_settings();
    write_cp932(app_dir() + "OVERLAY.txt", {"CQ-WPX-CW,TB-WIRES", "CQ-WPX-CW,ROOKIE"});
  }

  std::string dir(const std::string& name) {
    std::string d = logs + name + "/";
    fs::create_directories(d);
    return d;
  }

  // Runs a script from a fresh start; the status must be `want`.
  std::string drive(const std::string& script, int want = 0) {
    std::ostringstream out, err;
    int status = testing::run_drive_script(app_dir(), script, out, err);
    EXPECT_EQ(status, want) << err.str() << "\n" << out.str();
    return out.str();
  }

  // The one line of a driver's output that begins with `prefix`.
  static std::string line(const std::string& out, const std::string& prefix) {
    auto lines = testing::output_lines_with(out, prefix);
    EXPECT_EQ(lines.size(), 1u) << prefix << " in\n" << out;
    return lines.empty() ? std::string() : lines.back();
  }

  // The Cabrillo file a run's "state cbr_file" named.
  static std::string cbr_path(const std::string& out) {
    std::string l = line(out, "cbr_file=\"");
    return l.size() < 11 ? std::string() : l.substr(10, l.size() - 11);
  }

  // The lines of a file that begin with `prefix`.
  std::vector<std::string> file_lines(const std::string& path, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines_of(path)) {
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }

  std::string logs;
};

all_qso qso_of(const char* date, const char* call, const char* sent, const char* band,
               const char* mode = "CW") {
  all_qso q;
  q.date = date;
  q.time = "00:10";
  q.call = call;
  q.rst_sent = q.rst_rcvd = "599";
  q.sent_exch = sent;
  q.rcvd_exch = "05";
  q.multi1 = "05";
  q.new_multi1 = true;
  q.multi2 = "-";
  q.band = band;
  q.mode = mode;
  q.points = "3";
  return q;
}

std::string open_step(const char* menu, const std::string& path) {
  return "answer open " + quote_text(path) + "\nclick main_form " + menu + "\n";
}

std::string write_text(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << testing::cp932_lines(lines);
  return path;
}

std::string write_all(const std::string& path, const std::vector<all_qso>& qsos) {
  std::vector<std::string> lines = {zlog_all_header()};
  for (const auto& q : qsos) lines.push_back(zlog_all_line(q));
  return write_text(path, lines);
}

// An ALL log of one QSO with the logger's summary sheet, started at once.
std::string sheet_road(const std::string& d, const std::string& contest,
                       const std::string& category, const std::string& score, const all_qso& q) {
  write_text(d + "ja1abc.zsm",
             {contest, "Call sign: JA1ABC", "Category: " + category, "Total score : " + score});
  return open_step("mnuOpen_all", write_all(d + "ja1abc.all", {q})) + "click main_form kaishi\n";
}

// A CCC binary ARRL DX log of two QSOs sending KW.
std::string write_arrl_bin(const std::string& d) {
  std::string bytes;
  for (int i = 0; i < 2; ++i) bytes += testing::bin_qso(testing::bin_kind::arrl_dx, 26);
  std::string path = d + "ja1abc.bin";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

// An ALL log through the selection dialog: list row, then OK and start.
std::string all_road(const std::string& all, int row) {
  return open_step("mnuOpen_all", all) + "click select_cont List1 " + std::to_string(row) +
         "\nclick select_cont cmdOK\nclick main_form kaishi\n";
}

// A JIDX road of the selection dialog; its counting pass leaves a JIDX score text.
std::string jidx_road(const std::string& d) {
  std::string all = write_all(d + "ja1abc.all", {qso_of("2023/11/11", "W1AW", "13", "7"),
                                                 qso_of("2023/11/11", "DL1ABC", "13", "7")});
  return all_road(all, 5);
}

// An ARRL DX log sending `power`, through the selection dialog.
std::string arrl_road(const std::string& d, const char* power = "100") {
  std::string all = write_all(d + "ja1abc.all", {qso_of("2023/02/18", "W1AW", power, "14"),
                                                 qso_of("2023/02/18", "K3LR", power, "14")});
  return all_road(all, 0);
}

TEST_F(one_log_at_a_time, TheSelectionDialogCountsByTheContestChosenNow) {
  // A fresh ARRL DX run writes ARRL-DX-CW and its own sheet; after a JIDX log it did not
  // count at all and kept the JIDX sheet and contest.
  const std::string arrl = "state cbr_file\nstate total_score\n";
  std::string alone = drive(arrl_road(dir("b")) + arrl);
  std::string cbr = line(alone, "cbr_file=");
  ASSERT_EQ(cbr, "cbr_file=\"" + logs + "b/JA1ABC.log\"");
  std::vector<std::string> want = lines_of(logs + "b/JA1ABC.log");
  std::string want_sheet = bytes_of(logs + "b/ja1abc_za2c.zsm");
  // No blank after the contest id: a sponsor's robot reads the value whole.
  EXPECT_EQ(file_lines(logs + "b/JA1ABC.log", "CONTEST:"),
            std::vector<std::string>{"CONTEST: ARRL-DX-CW"});

  fresh();
  std::string after = drive(jidx_road(dir("a")) + arrl_road(dir("b")) + arrl);
  EXPECT_EQ(line(after, "total_score="), line(alone, "total_score="));
  EXPECT_EQ(lines_of(logs + "b/JA1ABC.log"), want);
  EXPECT_EQ(bytes_of(logs + "b/ja1abc_za2c.zsm"), want_sheet);
}

TEST_F(one_log_at_a_time, AnArrlDxChoiceTakesThePowerOfThisLog) {
  // The binary log's header names another contest, so its preparation looks for no power;
  // choosing ARRL DX takes it from the log itself, not the 1 kW of the log before.
  auto zlo = [&] {
    std::string zlo_path = dir("b") + "ja1zlo.ZLO";
    std::ofstream(zlo_path, std::ios::binary | std::ios::trunc)
        << testing::zlo_bytes(testing::head_named("CQWW DX Contest", "JA1ZLO"),
                              {testing::qso_with([](auto& q) { q.sent = "100"; }),
                               testing::qso_with([](auto& q) { q.sent = "50"; })});
    return open_step("mnuOpen_zlo", zlo_path) + "click select_cont List1 0\n" +
           "show main_form lblPower\nstate CAT_POWER\nstate power_str\n";
  };
  std::string alone = drive(zlo());
  EXPECT_EQ(line(alone, "power_str="), "power_str=\"100\"");
  EXPECT_EQ(line(alone, "CAT_POWER="), "CAT_POWER=\"LOW\"");

  fresh();
  std::string after = drive(arrl_road(dir("a"), "1K") + zlo());
  EXPECT_EQ(line(after, "power_str="), "power_str=\"100\"");
  EXPECT_EQ(line(after, "CAT_POWER="), "CAT_POWER=\"LOW\"");
  EXPECT_EQ(line(after, "main_form.lblPower"), line(alone, "main_form.lblPower"));
}

// A CCC text log of two CQ WW QSOs on 20 m.
std::string write_ccc_cqww(const std::string& path) {
  std::vector<std::string> lines = {"CCC TXT file for CQWW contest",
                                    testing::text_columns({{1, " 2"},
                                                           {4, "20"},
                                                           {8, "0012"},
                                                           {14, "20"},
                                                           {19, "W1AW"},
                                                           {35, "599"},
                                                           {40, "05"},
                                                           {44, "05"},
                                                           {48, "K"},
                                                           {56, "3"}}),
                                    testing::text_columns({{1, " 2"},
                                                           {4, "20"},
                                                           {8, "0015"},
                                                           {14, "20"},
                                                           {19, "DL1ABC"},
                                                           {35, "599"},
                                                           {40, "14"},
                                                           {44, "14"},
                                                           {48, "DL"},
                                                           {56, "3"}})};
  return write_text(path, lines);
}

TEST_F(one_log_at_a_time, ReSelectIsNeverOfferedForACccLog) {
  std::string txt = write_ccc_cqww(dir("b") + "ja1abc.txt");
  std::string ccc = open_step("mnuOpen_txt", txt) + "show main_form cmdReSelect\n" +
                    "click main_form mnuMake\nclick Make_cfg cmdBack\n" +
                    "show main_form cmdReSelect\n";
  const std::string off = "main_form.cmdReSelect caption=\"再選択\" text=\"\" value=0 enabled=0";
  std::string out = drive(arrl_road(dir("a")) + ccc);
  auto shown = testing::output_lines_with(out, "main_form.cmdReSelect");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].rfind(off, 0), 0u) << shown[0];
  EXPECT_EQ(shown[1].rfind(off, 0), 0u) << "after a reload: " << shown[1];
  // The button cannot be pressed: the zLog pass never runs on the CCC text.
  fresh();
  write_ccc_cqww(dir("b") + "ja1abc.txt");
  drive(arrl_road(dir("a")) + open_step("mnuOpen_txt", txt) + "click main_form cmdReSelect\n", 2);
}

TEST_F(one_log_at_a_time, TheOverlayLineIsTheOverlayWritten) {
  // A CQ WPX log with its sheet opens the overlay dialog; back, the re-set with back, a
  // reload of the main window and a second log leave line and file agreeing.
  auto wpx = [&](const std::string& d) {
    write_cp932(d + "ja1abc.zsm", {"CQ WPX Contest", "Call sign: JA1ABC",
                                   "Category: Single-op 14 MHz CW", "Total score : 12"});
    return write_all(d + "ja1abc.all", {qso_of("2023/05/27", "W1AW", "001", "14"),
                                        qso_of("2023/05/27", "K3LR", "002", "14")});
  };
  const std::string shown = "show main_form Label2\nstate CAT_OVERLAY\n";
  std::string out = drive(
      open_step("mnuOpen_all", wpx(dir("a"))) +
      "click frmOVERLAY Option1 1\nclick frmOVERLAY List1 0\nclick frmOVERLAY cmdOK\n" + shown +
      "click main_form cmdReSet\nclick frmOVERLAY Option1 1\nclick frmOVERLAY List1 1\n"
      "click frmOVERLAY cmdBack\n" +
      shown + "click main_form mnuMake\nclick Make_cfg cmdBack\n" + shown +
      "click main_form kaishi\nstate cbr_file\n" + open_step("mnuOpen_all", wpx(dir("b"))) +
      "click frmOVERLAY cmdBack\n" + shown + "click main_form kaishi\n");
  const std::string line2 = "main_form.Label2 caption=\"CATEGORY-OVERLAY : TB-WIRES\"";
  auto labels = testing::output_lines_with(out, "main_form.Label2");
  auto values = testing::output_lines_with(out, "CAT_OVERLAY=");
  ASSERT_EQ(labels.size(), 4u);
  ASSERT_EQ(values.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(labels[i].rfind(line2, 0), 0u) << i << ": " << labels[i];
    EXPECT_EQ(values[i], "CAT_OVERLAY=\"TB-WIRES\"") << i;
  }
  EXPECT_EQ(file_lines(logs + "a/JA1ABC.cbr", "CATEGORY-OVERLAY:"),
            std::vector<std::string>{"CATEGORY-OVERLAY: TB-WIRES"});
  // The second log starts without an overlay; back keeps none, and none is written.
  EXPECT_EQ(labels[3].rfind("main_form.Label2 caption=\"\"", 0), 0u) << labels[3];
  EXPECT_EQ(values[3], "CAT_OVERLAY=\"\"");
  EXPECT_TRUE(file_lines(logs + "b/JA1ABC.cbr", "CATEGORY-OVERLAY:").empty());
}

// The CCC summary dialog completed and confirmed, then a start.
std::string ccc_summary(const std::string& year = "2023") {
  return "set make_ccc_zsm txtCall JA1ABC\nset make_ccc_zsm txtYear " + quote_text(year) +
         "\nclick make_ccc_zsm cmdOK\nclick main_form kaishi\nstate cbr_file\n";
}

TEST_F(one_log_at_a_time, TheCccSummaryDialogsBoxesAndFieldsAreThisLogs) {
  // A fresh CQ WW text log: the boxes ticked at load give the category words, so no line is
  // empty; a zLog log before it on 7 MHz gives the same file and sheet.
  std::string ccc = open_step("mnuOpen_txt", write_ccc_cqww(dir("b") + "ja1abc.txt")) +
                    "show make_ccc_zsm lblShori\n" + ccc_summary() + "show main_form lblGet_zsm4\n";
  std::string alone = drive(ccc);
  const std::string cbr = logs + "b/JA1ABC.cbr";
  EXPECT_EQ(line(alone, "cbr_file="), "cbr_file=\"" + cbr + "\"");
  EXPECT_EQ(file_lines(cbr, "CATEGORY-OPERATOR:"),
            std::vector<std::string>{"CATEGORY-OPERATOR: SINGLE-OP"});
  EXPECT_EQ(file_lines(cbr, "CATEGORY-BAND:"), std::vector<std::string>{"CATEGORY-BAND: ALL"});
  EXPECT_EQ(file_lines(cbr, "CATEGORY-MODE:"), std::vector<std::string>{"CATEGORY-MODE: CW"});
  std::vector<std::string> want = lines_of(cbr);
  std::string want_sheet = bytes_of(logs + "b/ja1abc_ct2c.zsm");

  fresh();
  std::string seven = write_all(dir("a") + "ja1abc.all", {qso_of("2023/11/25", "W1AW", "25", "7"),
                                                          qso_of("2023/11/25", "K3LR", "25", "7")});
  write_ccc_cqww(dir("b") + "ja1abc.txt");
  std::string after = drive(all_road(seven, 3) + ccc);
  EXPECT_EQ(lines_of(cbr), want);
  EXPECT_EQ(bytes_of(logs + "b/ja1abc_ct2c.zsm"), want_sheet);
  EXPECT_EQ(line(after, "main_form.lblGet_zsm4"), line(alone, "main_form.lblGet_zsm4"));
}

// The ARRL DX binary log through both CCC dialogs.
std::string ccc_arrl_bin(const std::string& d) {
  return open_step("mnuOpen_bin", write_arrl_bin(d)) +
         "click set_contest Option1 0\nclick set_contest cmdOK\n" + ccc_summary();
}

TEST_F(one_log_at_a_time, TheExchangePriorityIsThisDialogsOwn) {
  // A JIDX text log's dialog ticks "優先" with the prefecture; the ARRL DX binary log after it
  // sends the power of its own QSOs on every line, not the prefecture.
  std::string alone = drive(ccc_arrl_bin(dir("b")));
  const std::string log = logs + "b/JA1ABC.log";
  auto qsos = file_lines(log, "QSO:");
  ASSERT_EQ(qsos.size(), 2u);
  EXPECT_NE(qsos[0].find(" 599 KW "), std::string::npos) << qsos[0];
  std::vector<std::string> want = lines_of(log);

  fresh();
  std::string jidx_txt = dir("a") + "ja1abc.txt";
  write_cp932(jidx_txt, {"CCC TXT file for JIDX contest", testing::text_columns({{1, "11"},
                                                                                 {4, "11"},
                                                                                 {8, "0700"},
                                                                                 {14, "40"},
                                                                                 {19, "W1AW"},
                                                                                 {35, "599"},
                                                                                 {40, "05"},
                                                                                 {44, "5"},
                                                                                 {48, "K"},
                                                                                 {56, "3"}})});
  std::string jidx =
      open_step("mnuOpen_txt", jidx_txt) + "set make_ccc_zsm txtKotei 10\n" + ccc_summary();
  drive(jidx + ccc_arrl_bin(dir("b")));
  EXPECT_EQ(lines_of(log), want);
}

TEST_F(one_log_at_a_time, TheCccSummaryDialogTakesAFourDigitYearAndNeedsAContest) {
  std::string txt = write_ccc_cqww(dir("a") + "ja1abc.txt");
  // Blanks around the year go; the dates keep their columns.
  drive(open_step("mnuOpen_txt", txt) + ccc_summary(" 2023 "));
  auto qsos = file_lines(logs + "a/JA1ABC.cbr", "QSO:");
  ASSERT_EQ(qsos.size(), 2u);
  EXPECT_EQ(qsos[0].substr(0, 29), "QSO: 14000 CW 2023-02-20 0012") << qsos[0];

  // A year of two digits, or letters, is refused: OK cannot be pressed.
  for (const char* year : {"23", "2O23"}) {
    SCOPED_TRACE(year);
    std::string out = drive(open_step("mnuOpen_txt", txt) + "set make_ccc_zsm txtYear " +
                                quote_text(year) + "\nshow make_ccc_zsm lblShori\n" +
                                "show make_ccc_zsm cmdOK\nclick make_ccc_zsm cmdOK\n",
                            2);
    EXPECT_EQ(line(out, "make_ccc_zsm.lblShori")
                  .rfind("make_ccc_zsm.lblShori caption=\"開催年度は４桁の半角数字\"", 0),
              0u);
  }

  // A log whose header names no contest of the dialog: OK waits for a choice, so no contest
  // of an earlier log is written.
  std::string other = dir("b") + "ja1abc.txt";
  write_cp932(other, {"CCC TXT file for ALL Asian contest", testing::text_columns({{1, " 2"},
                                                                                   {4, "20"},
                                                                                   {8, "0012"},
                                                                                   {14, "20"},
                                                                                   {19, "W1AW"},
                                                                                   {35, "599"},
                                                                                   {40, "05"}})});
  std::string out = drive(arrl_road(dir("c")) + open_step("mnuOpen_txt", other) +
                              "show make_ccc_zsm lblShori\nclick make_ccc_zsm Option2 3\n" +
                              "show make_ccc_zsm lblShori\n",
                          0);
  auto shori = testing::output_lines_with(out, "make_ccc_zsm.lblShori");
  ASSERT_EQ(shori.size(), 2u);
  EXPECT_EQ(shori[0].rfind("make_ccc_zsm.lblShori caption=\"ｺﾝﾃｽﾄを選択して下さい\"", 0), 0u)
      << shori[0];
  EXPECT_EQ(shori[1].rfind("make_ccc_zsm.lblShori caption=\"作成可能\"", 0), 0u) << shori[1];
}

TEST_F(one_log_at_a_time, TheContestDialogConvertsOnlyAChosenContest) {
  std::string path = write_arrl_bin(dir("b"));
  // No rule of the path holds and nothing is clicked: OK cannot be pressed, nothing is made.
  std::string out = drive(arrl_road(dir("a")) + open_step("mnuOpen_bin", path) +
                              "show set_contest cmdOK\nclick set_contest cmdOK\n",
                          2);
  EXPECT_NE(line(out, "set_contest.cmdOK").find("enabled=0"), std::string::npos);
  EXPECT_FALSE(fs::exists(logs + "b/ja1abc_cb2t.txt"));
  EXPECT_FALSE(fs::exists(logs + "b/in_name.000"));
}

TEST_F(one_log_at_a_time, AJidxSheetClaimsItsOwnScore) {
  // The selection dialog of a JIDX log with its sheet is left open: the run writes the
  // sheet's score, never the score text the JIDX log before it counted.
  auto jidx_sheet = [&] {
    return sheet_road(dir("b"), "JIDX Contest", "Single-op 7 MHz CW", "777",
                      qso_of("2023/11/11", "W1AW", "13", "7")) +
           "state cbr_file\nstate total_score\n";
  };
  std::string alone = drive(jidx_sheet());
  std::string cbr = cbr_path(alone);
  EXPECT_EQ(file_lines(cbr, "CLAIMED-SCORE:"), std::vector<std::string>{"CLAIMED-SCORE: 777"});
  std::vector<std::string> want = lines_of(cbr);

  fresh();
  std::string after = drive(jidx_road(dir("a")) + jidx_sheet());
  EXPECT_EQ(line(after, "total_score="), "total_score=\"777\"");
  EXPECT_EQ(lines_of(cbr), want);
}

TEST_F(one_log_at_a_time, TheTransmitterWordIsNotTheEarlierDialogs) {
  // A multi-operator log through its own sheet after a selection dialog that chose "ONE".
  auto multi = [&] {
    return sheet_road(dir("b"), "CQWW DX Contest", "Multi-Two 14 MHz CW", "9",
                      qso_of("2023/11/25", "W1AW", "25", "14"));
  };
  drive(multi());
  const std::string cbr = logs + "b/JA1ABC.cbr";
  auto want = lines_of(cbr);
  ASSERT_EQ(file_lines(cbr, "CATEGORY-OPERATOR:"),
            std::vector<std::string>{"CATEGORY-OPERATOR: MULTI-OP"});

  fresh();
  drive(arrl_road(dir("a")) + multi());
  EXPECT_EQ(lines_of(cbr), want);
}

// A WAEDC log with its sheet, chosen and not started.
std::string choose_waedc(const std::string& d) {
  write_text(d + "ja1abc.zsm", {"WAEDC Contest", "Call sign: JA1ABC",
                                "Category: Single-op All Band CW", "Total score : 1"});
  return open_step("mnuOpen_all",
                   write_all(d + "ja1abc.all", {qso_of("2026/08/08", "DL1ABC", "001", "14")}));
}

TEST_F(one_log_at_a_time, OnlyTheConvertedLogIsMailedOrViewed) {
  // A CQ WW log converted with its ADIF file, then a WAEDC log chosen: until the WAEDC log is
  // converted nothing of the CQ WW run can be mailed, viewed or edited, also after a reload of
  // the main window; its mail then is the one a fresh program sends, and so after choosing the
  // same log again.
  auto cqww = [&] {
    std::string steps = sheet_road(dir("a"), "CQWW DX Contest", "Single-op All Band CW", "3",
                                   qso_of("2026/11/28", "K1ABC", "25", "14"));
    return steps.insert(steps.find("click main_form kaishi"), "set main_form Check3 1\n");
  };
  const std::string mail =
      "click main_form cmdMail_Send\nset frmSend_Mail Option1 1 1\nclick frmSend_Mail cmdSend\n";
  const std::string run = "click main_form kaishi\n" + mail;
  const char* const off[] = {"cmdMail_Send",  "cmdMail_Send_test", "mnuDisp2_out1", "mnuDisp2_out2",
                             "mnuDisp2_out3", "mnuDisp2_Qtc",      "mnu_mc"};
  std::string shown;
  for (const char* c : off) shown += std::string("show main_form ") + c + "\n";
  shown += "show main_form Text1\nstate send_to\nstate cbr_file\nstate qtc_file\n";
  const std::string reload = "click main_form mnuMake\nclick Make_cfg cmdBack\n";

  std::string alone = drive(choose_waedc(dir("b")) + run);
  auto fresh_mail = testing::output_lines_with(alone, "mail ");
  ASSERT_EQ(fresh_mail.size(), 1u) << alone;
  const std::string b = logs + "b/";
  EXPECT_EQ(fresh_mail[0].rfind(
                "mail \"WAEDC <waecw@dxhf.darc.de>\" \"JA1ABC WAEDC Single-op All Band CW ", 0),
            0u)
      << fresh_mail[0];
  EXPECT_TRUE(fresh_mail[0].ends_with(" " + quote_text(b + "JA1ABC.cbr; " + b + "JA1ABC.sum")))
      << fresh_mail[0];

  fresh();
  const std::string waedc = choose_waedc(dir("b"));
  std::string out = drive(cqww() + waedc + shown + reload + shown + run + waedc + shown + run);
  auto mails = testing::output_lines_with(out, "mail ");
  ASSERT_EQ(mails.size(), 2u) << out;
  EXPECT_EQ(mails[0], fresh_mail[0]);
  EXPECT_EQ(mails[1], fresh_mail[0]);
  auto expect_off = [&](const std::string& shown_out, std::size_t times) {
    for (const char* c : off) {
      auto lines = testing::output_lines_with(shown_out, std::string("main_form.") + c + " ");
      ASSERT_EQ(lines.size(), times) << c;
      for (const auto& l : lines) EXPECT_NE(l.find(" enabled=0 "), std::string::npos) << l;
    }
  };
  expect_off(out, 3);
  for (const auto& l : testing::output_lines_with(out, "main_form.mnu_mc ")) {
    EXPECT_EQ(l.rfind("main_form.mnu_mc caption=\"＊．ｃｂｒ ， ＊．log\"", 0), 0u) << l;
  }
  // No mail summary of the run before stays in the message box.
  for (const auto& l : testing::output_lines_with(out, "main_form.Text1 ")) {
    EXPECT_EQ(l.find("send e-mail to"), std::string::npos) << l;
  }
  for (const char* value : {"send_to=", "cbr_file=", "qtc_file="}) {
    auto lines = testing::output_lines_with(out, value);
    ASSERT_EQ(lines.size(), 3u) << value;
    for (const auto& l : lines) EXPECT_EQ(l, std::string(value) + "\"\"");
  }

  // The buttons cannot be pressed: no mail window opens on the CQ WW run's file.
  for (const char* button : {"cmdMail_Send", "cmdMail_Send_test"}) {
    fresh();
    std::string refused =
        drive(cqww() + choose_waedc(dir("b")) + "click main_form " + button + "\n", 2);
    EXPECT_EQ(refused.find("form frmSend_Mail shown"), std::string::npos) << refused;
  }
  // Nor after a Cabrillo file is chosen for the reverse conversion.
  fresh();
  std::string reverse = drive(cqww() + open_step("mnuOpen_cbr", logs + "a/JA1ABC.cbr") + shown);
  expect_off(reverse, 1);

  // With the editor in use the edit entry opens the chosen log's folder's file, when there is
  // one, never the file the run before wrote.
  fresh();
  const std::string editor = write_text(dir("bin") + "ed", {"x"});
  write_complete_settings({"dir_pad=" + editor, "pad_use_flag=1"});
  EXPECT_NE(
      line(drive(cqww() + choose_waedc(dir("b")) + "show main_form mnu_mc\n"), "main_form.mnu_mc ")
          .find(" enabled=0 "),
      std::string::npos);
  const std::string older = write_text(b + "JA1ABC.cbr", {"START-OF-LOG: 3.0"});
  EXPECT_EQ(line(drive(cqww() + choose_waedc(dir("b")) + "click main_form mnu_mc\n"), "start "),
            "start " + quote_text(editor) + " " + quote_text(older));
}

TEST_F(one_log_at_a_time, QuotesNeverBreakTheCccQsoList) {
  // A double quote typed into the exchange is refused in the dialog; one in a log line is
  // converted as an apostrophe, the QSO kept and the line told.
  std::string txt = dir("a") + "ja1abc.txt";
  write_cp932(txt, {"CCC TXT file for ARRLDX contest", testing::text_columns({{1, " 2"},
                                                                              {4, "18"},
                                                                              {8, "0010"},
                                                                              {14, "20"},
                                                                              {19, "W1\"AW"},
                                                                              {35, "599"},
                                                                              {40, "KW"},
                                                                              {47, "599"},
                                                                              {52, "MA"},
                                                                              {60, "MA"},
                                                                              {68, "3"}})});
  const std::string typed = "set make_ccc_zsm Check13 1\nset make_ccc_zsm txtKotei ";
  std::string out = drive(open_step("mnuOpen_txt", txt) + "show main_form Text1\n" + typed +
                              "\"1\\\"0\"\nshow make_ccc_zsm lblShori\nclick make_ccc_zsm cmdOK\n",
                          2);
  EXPECT_EQ(line(out, "make_ccc_zsm.lblShori")
                .rfind("make_ccc_zsm.lblShori caption=\"「\\\"」は使えません\"", 0),
            0u);
  EXPECT_NE(
      line(out, "main_form.Text1").find("2 行目（計 1 行）の「\\\"」は「'」に置き換えました。"),
      std::string::npos);

  std::string run = drive(open_step("mnuOpen_txt", txt) + typed + "100\n" + ccc_summary());
  auto qsos = file_lines(cbr_path(run), "QSO:");
  ASSERT_EQ(qsos.size(), 1u);
  EXPECT_EQ(qsos[0],
            "QSO: 14000 CW 2023-02-18 0010 JA1ABC        599 100    W1'AW         599 MA     ");
}

}  // namespace
}  // namespace kv
