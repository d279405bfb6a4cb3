#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "readers/zlog_all_layout.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// The re-select button in one sitting: OK without a change writes the file the run before
// wrote, a change is taken, and the next log starts from its own pre-selection.
class reselect_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
  }

  // From the settings of a first start: a sitting saves the operator and power it chose.
  std::string drive(const std::string& script) {
    write_complete_settings();
    std::ostringstream out, err;
    EXPECT_EQ(testing::run_drive_script(app_dir(), script, out, err), 0) << err.str() << "\n"
                                                                         << out.str();
    return out.str();
  }

  // One CQ WW CW QSO on 14 MHz as a zLog ALL export.
  std::string cqww_all(const std::string& path) {
    all_qso q;
    q.date = "2026/11/28";
    q.time = "09:01";
    q.call = "K1ABC";
    q.rst_sent = q.rst_rcvd = "599";
    q.sent_exch = "25";
    q.rcvd_exch = "05";
    q.multi1 = "05";
    q.new_multi1 = true;
    q.multi2 = "K";
    q.band = "14";
    q.mode = "CW";
    q.points = "3";
    return write_cp932(path, {zlog_all_header(), zlog_all_line(q)});
  }

  std::vector<std::string> lines_from(const std::string& path, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines_of(path)) {
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }
};

std::string open_step(const char* menu, const std::string& path) {
  return "answer open " + quote_text(path) + "\nclick main_form " + menu + "\n";
}

const std::string START = "click main_form kaishi\nshow main_form Text1\n";
const std::string RESELECT = "click main_form cmdReSelect\nshow select_cont List1\n";

TEST_F(reselect_drive, OkWithoutAChangeWritesTheSameFileAndAChangeIsTaken) {
  // The folder "ar" pre-selects ARRL DX; the operator chose CQ WW, Multi-One and High.
  const std::string d = folder("ar");
  const std::string once = open_step("mnuOpen_all", cqww_all(d + "ja1abc.all")) +
                           "click select_cont List1 3\nclick select_cont Option3 3\n"
                           "click select_cont Option1 0\nclick select_cont cmdOK\n" +
                           START;
  const auto texts = testing::output_lines_with(drive(once), "main_form.Text1");
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_NE(texts[0].find("send e-mail to : cw@cqww.com"), std::string::npos) << texts[0];
  const std::vector<std::string> first = lines_of(d + "JA1ABC.cbr");
  const std::string sheet = bytes_of(d + "ja1abc_za2c.zsm");
  ASSERT_EQ(lines_from(d + "JA1ABC.cbr", "CONTEST:"),
            std::vector<std::string>{"CONTEST: CQ-WW-CW"});

  const std::string plain_ok = once + RESELECT + "click select_cont cmdOK\n" + START;
  std::string out = drive(plain_ok);
  EXPECT_EQ(lines_of(d + "JA1ABC.cbr"), first);
  EXPECT_EQ(bytes_of(d + "ja1abc_za2c.zsm"), sheet);
  const auto runs = testing::output_lines_with(out, "main_form.Text1");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1], texts[0]);
  const auto lists = testing::output_lines_with(out, "select_cont.List1");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_NE(lists[0].find("text=\"CQWW DX Contest\""), std::string::npos) << lists[0];

  // A re-select that chooses CQ WPX: its file, in the category chosen before.
  out = drive(plain_ok + RESELECT + "click select_cont List1 2\nclick select_cont cmdOK\n" + START);
  EXPECT_EQ(lines_from(d + "JA1ABC.cbr", "CONTEST:"),
            std::vector<std::string>{"CONTEST: CQ-WPX-CW"});
  std::vector<std::string> category;
  for (const auto& l : first) {
    if (l.rfind("CATEGORY-", 0) == 0) category.push_back(l);
  }
  EXPECT_EQ(lines_from(d + "JA1ABC.cbr", "CATEGORY-"), category);
  EXPECT_EQ(lines_from(d + "JA1ABC.cbr", "CATEGORY-OPERATOR: MULTI-OP").size(), 1u);
  const auto last = testing::output_lines_with(out, "main_form.Text1");
  ASSERT_EQ(last.size(), 3u);
  EXPECT_NE(last[2].find("CQ-WPX"), std::string::npos) << last[2];
}

TEST_F(reselect_drive, ABinaryLogStartedAgainKeepsTheModeOfItsContest) {
  // The mode tally of the log outlives the first run: a second start and a re-select with a
  // plain OK write CQ-WW-CW again, not CQ-WW-MIXED over CW lines.
  const std::string d = folder("j");
  const std::string zlo = write_bytes(
      d + "ja1abc.ZLO", testing::zlo_bytes(testing::head_named("CQWW DX Contest", "JA1ABC"),
                                           {testing::qso_with([](auto& q) { q.call = "K1ABC"; })}));
  const std::string once = open_step("mnuOpen_zlo", zlo) + "click select_cont cmdOK\n" + START;
  drive(once);
  const std::vector<std::string> first = lines_of(d + "JA1ABC.cbr");
  ASSERT_EQ(lines_from(d + "JA1ABC.cbr", "CONTEST:"),
            std::vector<std::string>{"CONTEST: CQ-WW-CW"});
  for (const std::string& again : {START, RESELECT + "click select_cont cmdOK\n" + START}) {
    std::string out = drive(once + again);
    EXPECT_EQ(lines_of(d + "JA1ABC.cbr"), first) << again;
    EXPECT_EQ(out.find("color=12"), std::string::npos) << out;
  }
  // The ALL road started twice.
  const std::string all = cqww_all(folder("l") + "ja1abc.all");
  drive(open_step("mnuOpen_all", all) + "click select_cont List1 3\nclick select_cont cmdOK\n" +
        START + START);
  EXPECT_EQ(lines_from(folder("l") + "JA1ABC.cbr", "CONTEST:"),
            std::vector<std::string>{"CONTEST: CQ-WW-CW"});
}

TEST_F(reselect_drive, TheNextLogDoesNotTakeTheContestChosenBefore) {
  // A second log whose path pre-selects nothing writes what it writes alone, after a first
  // log with CQ WW chosen and re-selected.
  const std::string second = cqww_all(folder("k") + "ja1abc.all");
  const std::string alone = open_step("mnuOpen_all", second) + "show select_cont List1\n" +
                            "click select_cont cmdOK\n" + START;
  drive(alone);
  const std::vector<std::string> want = lines_of(folder("k") + "JA1ABC.cbr");
  EXPECT_EQ(lines_from(folder("k") + "JA1ABC.cbr", "CONTEST: CQ-WW").size(), 0u);

  const std::string first = cqww_all(folder("l") + "ja1abc.all");
  std::string out = drive(open_step("mnuOpen_all", first) +
                          "click select_cont List1 3\nclick select_cont cmdOK\n" + START +
                          RESELECT + "click select_cont cmdOK\n" + START + alone);
  const auto lists = testing::output_lines_with(out, "select_cont.List1");
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_NE(lists[1].find("text=\"\""), std::string::npos) << lists[1];
  EXPECT_EQ(lines_of(folder("k") + "JA1ABC.cbr"), want);
}

// The sheet road: a zLog ALL log with the logger's summary sheet, converted without the dialog.
// Re-select and OK write the run before again, for a contest whose id carries the mode; a
// re-select choosing another contest writes that contest's file.
struct sheet_case {
  const char* title;  // the sheet's first line
  const char* category;
  const char* mode;  // of the ALL lines
  const char* band;
  const char* contest;  // the CONTEST line written
};

TEST_F(reselect_drive, OnTheSheetRoadOkWithoutAChangeWritesTheSameFile) {
  const sheet_case cases[] = {
      {"CQWW DX Contest", "Single-op 14 MHz CW", "CW", "14", "CONTEST: CQ-WW-CW"},
      {"CQ WPX Contest", "Single-op All Band SSB", "SSB", "21", "CONTEST: CQ-WPX-SSB"},
  };
  int n = 0;
  for (const auto& k : cases) {
    const std::string d = folder("s" + std::to_string(n++));
    all_qso q;
    q.date = "2026/11/28";
    q.time = "09:01";
    q.call = "K1ABC";
    q.rst_sent = q.rst_rcvd = std::string(k.mode) == "CW" ? "599" : "59";
    q.sent_exch = "25";
    q.rcvd_exch = "05";
    q.multi1 = "05";
    q.new_multi1 = true;
    q.multi2 = "K";
    q.band = k.band;
    q.mode = k.mode;
    q.points = "3";
    write_cp932(d + "ja1abc.zsm", {k.title, "Call sign: JA1ABC",
                                   std::string("Category: ") + k.category, "Total score : 3"});
    const std::string all = write_cp932(d + "ja1abc.all", {zlog_all_header(), zlog_all_line(q)});
    const std::string once = open_step("mnuOpen_all", all) + START;
    const auto texts = testing::output_lines_with(drive(once), "main_form.Text1");
    ASSERT_EQ(texts.size(), 1u) << k.title;
    const std::string cbr = bytes_of(d + "JA1ABC.cbr");
    const std::string sheet = bytes_of(d + "ja1abc.zsm");
    ASSERT_EQ(lines_from(d + "JA1ABC.cbr", "CONTEST:"), std::vector<std::string>{k.contest});

    std::string out = drive(once + RESELECT + "click select_cont cmdOK\n" + START);
    EXPECT_EQ(bytes_of(d + "JA1ABC.cbr"), cbr) << k.title;
    // The logger's sheet is never written; the program's own one names the same contest.
    EXPECT_EQ(bytes_of(d + "ja1abc.zsm"), sheet) << k.title;
    const auto own = lines_of(d + "ja1abc_za2c.zsm");
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own[0], k.title);
    const auto runs = testing::output_lines_with(out, "main_form.Text1");
    ASSERT_EQ(runs.size(), 2u) << out;
    // The subject's contest and the address; the category line follows the program's sheet.
    auto mail = [](const std::string& text) {
      const std::size_t to = text.find(" send e-mail to");
      return text.substr(0, text.find("\\r\\n")) + text.substr(to);
    };
    EXPECT_EQ(mail(runs[1]), mail(texts[0]));
    const auto lists = testing::output_lines_with(out, "select_cont.List1");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_NE(lists[0].find(std::string("text=\"") + k.title + "\""), std::string::npos)
        << lists[0];
  }
  // The operator picks ARRL DX at re-select: its file, CW from the log.
  const std::string d = folder("s0");
  drive(open_step("mnuOpen_all", d + "ja1abc.all") + START + RESELECT +
        "click select_cont List1 0\nclick select_cont cmdOK\n" + START);
  EXPECT_EQ(lines_from(d + "JA1ABC.cbr", "CONTEST:"),
            std::vector<std::string>{"CONTEST: ARRL-DX-CW"});
}

}  // namespace
}  // namespace kv
