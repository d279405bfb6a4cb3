/*
 * Writes small logs, summary sheets and Cabrillo files into a temporary folder, steers the program
 * by scripts of answers and clicks, and searches the text it prints. The scripts queue the answer
 * for the file dialog before the click that opens it, then show controls or print state for the
 * checks. The first three tests use an ALL log of one line, so the values they check come from the
 * summary sheet beside it. The last test chains two runs: the Cabrillo file of the first is the
 * input of the second.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/text.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// The summary sheet reader and the reverse conversion, run end to end through the driver; a
// small ALL log on every band made into the program's own Cabrillo file and turned back.
class zlog_summary_drive : public testing::app_fixture {
 protected:
  // The base class goes first: it makes the folders that the reference files, the settings and the
  // logs are written into. The path in logs ends with a slash, so file names are appended to it
  // directly.
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
  }

  // A wrong exit status is a soft failure that prints both streams, and the output is still
  // returned for the caller's own checks.
  std::string drive(const std::string& script, int want_status = 0) {
    std::ostringstream out, err;
    int status = testing::run_drive_script(app_dir(), script, out, err);
    EXPECT_EQ(status, want_status) << err.str() << out.str();
    return out.str();
  }

  // The sheet and the log share folder and stem, so opening the log is enough for the sheet to be
  // found. Returns the path of the .all file, the one a script has to open.
  std::string log_with_summary(const std::string& name, const std::string& contest,
                               const std::string& category, const std::string& score) {
    write_cp932(logs + name + ".zsm",
                {contest, "Call sign: JA1ABC", "Category: " + category, "Total score : " + score});
    return write_cp932(logs + name + ".all", {"zLog ALL"});
  }

  // The blank after the name keeps a control from matching a longer name that starts the same way.
  // The result stops before the newline, and it is empty when the control was not shown, which
  // makes a comparison fail with a readable message.
  static std::string show_line(const std::string& out, const std::string& control) {
    std::size_t at = out.find(control + " ");
    if (at == std::string::npos) return "";
    return out.substr(at, out.find('\n', at) - at);
  }

  std::string logs;
};

TEST_F(zlog_summary_drive, ResultLabelsAfterChoosingALogWithItsSummary) {
  // "28 MHz" with its blank makes the category four items: Single-op, 28, MHz, Ph. The band comes
  // back as 10M, and of the score only the 1200 before the equals sign is kept.
  std::string all = log_with_summary("ja1abc", "CQ World Wide DX Contest", "Single-op 28 MHz Ph",
                                     "1200 = 40 x 30");
  std::string out = drive("answer open " + quote_text(all) +
                          "\nclick main_form mnuOpen_all\n"
                          "show main_form lblGet_zsm1\nshow main_form lblGet_zsm2\n"
                          "show main_form lblGet_zsm3\nshow main_form lblGet_zsm4\n"
                          "show main_form Option3 0\nstate CAT_BAND\nstate total_score\n");
  // Builds the whole line that show prints, so a change of value, enabled, visible or color fails
  // the test as well as a wrong caption.
  auto label = [](const std::string& name, const std::string& caption) {
    return "main_form." + name + " caption=" + quote_text(caption) +
           " text=\"\" value=0 enabled=1 visible=1 color=9";
  };
  EXPECT_EQ(show_line(out, "main_form.lblGet_zsm1"), label("lblGet_zsm1", logs + "ja1abc.zsm"));
  EXPECT_EQ(show_line(out, "main_form.lblGet_zsm2"), label("lblGet_zsm2", "total_score ： 1200"));
  EXPECT_EQ(show_line(out, "main_form.lblGet_zsm3"),
            label("lblGet_zsm3", "Contest  ： CQ World Wide DX Contest"));
  EXPECT_EQ(show_line(out, "main_form.lblGet_zsm4"),
            label("lblGet_zsm4", "Callsign ： JA1ABC\r\nCategory ： Single-op 10M Ph"));
  EXPECT_NE(show_line(out, "main_form.Option3[0]").find("value=1"), std::string::npos);
  EXPECT_NE(out.find("CAT_BAND=\"10M\""), std::string::npos);
  EXPECT_NE(out.find("total_score=\"1200\""), std::string::npos);
}

TEST_F(zlog_summary_drive, CategoryOfThreeItemsEndsTheProgram) {
  // Without the blank in "28MHz" the category has three items, one fewer than in the test above.
  std::string all = log_with_summary("short", "CQ WPX Contest", "Single-op 28MHz Ph", "10");
  std::string out = drive("answer open " + quote_text(all) + "\nclick main_form mnuOpen_all\n");
  std::string want_text = "[　" + logs + "short.zsm ] の Category 項目数が足りません。\r\n\r\n";
  ASSERT_NE(out.find("msgbox critical \"　　Category 項目数が足りません。\" "), std::string::npos)
      << out;
  // Skips the opening quote and compares 20 bytes: the bracket, the wide blank of three bytes in
  // UTF-8, and the first 16 bytes of the folder path.
  EXPECT_NE(out.find(quote_text(want_text).substr(1, 20)), std::string::npos) << out;
  // The assertion on the message box has already proved that the output is longer than four
  // characters, so the subtraction cannot wrap.
  EXPECT_EQ(out.substr(out.size() - 4), "end\n");
}

TEST_F(zlog_summary_drive, SecondLogCarriesNothingOfTheFirst) {
  std::string first = log_with_summary("first", "JIDX Contest", "Single-op 7 MHz CW", "500");
  std::string second =
      log_with_summary("second", "CQ World Wide DX Contest", "Single-op All Band Mixed", "300");
  // Both logs are opened in one script, hence in one run of the program; two calls of drive would
  // not show what the first log leaves behind.
  std::string out = drive("answer open " + quote_text(first) +
                          "\nclick main_form mnuOpen_all\nstate cont_name\n"
                          "show main_form lblPower\n"
                          "answer open " +
                          quote_text(second) +
                          "\nclick main_form mnuOpen_all\n"
                          "state cont_name\nstate total_score\nstate CAT_MODE\nstate CAT_BAND\n"
                          "show main_form lblPower\nshow main_form lblGet_zsm4\n");
  // Finds the second cont_name line by searching from one character past the first. If the first
  // is missing, npos + 1 wraps to 0 and split means nothing, which the next assertion catches
  // before split is used.
  std::size_t split = out.find("cont_name=", out.find("cont_name=\"JIDX-LF\"") + 1);
  ASSERT_NE(out.find("cont_name=\"JIDX-LF\""), std::string::npos) << out;
  ASSERT_NE(split, std::string::npos) << out;
  // The 13 is JIDX_No from the settings that SetUp wrote.
  EXPECT_NE(out.find("main_form.lblPower caption=\"県No 13\""), std::string::npos) << out;
  // From the second cont_name on, the output belongs to the second log alone; the lblPower line of
  // the first lies before the split.
  std::string after = out.substr(split);
  EXPECT_EQ(after.find("JIDX"), std::string::npos) << after;
  EXPECT_NE(after.find("total_score=\"300\""), std::string::npos);
  EXPECT_NE(after.find("CAT_MODE=\"MIXED\""), std::string::npos);
  EXPECT_NE(after.find("CAT_BAND=\"ALL\""), std::string::npos);
  EXPECT_NE(after.find("main_form.lblPower caption=\"\""), std::string::npos) << after;
  EXPECT_NE(after.find("Category ： Single-op All Band Mixed\""), std::string::npos) << after;
}

TEST_F(zlog_summary_drive, ReverseConversionOfACabrilloFile) {
  // A Cabrillo file with no contacts: the conversion must still finish and write its output, named
  // after the input's stem with _c2z.txt added.
  std::string cbr = write_cp932(logs + "ja1abc.cbr", {"START-OF-LOG: 3.0", "END-OF-LOG:"});
  std::string out = drive("answer open " + quote_text(cbr) +
                          "\nclick main_form mnuOpen_cbr\nclick main_form kaishi\n"
                          "show main_form lblShori\n");
  EXPECT_NE(show_line(out, "main_form.lblShori").find("caption=\"処理終了\""), std::string::npos)
      << out;
  auto lines = lines_of(logs + "ja1abc_c2z.txt");
  EXPECT_EQ(lines.size(), 1u);  // the header line alone
}

// The zLog text's band word of each ALL band word.
struct band_row {
  const char* all;
  const char* txt;
};
// Only 1.9 changes its word, to 1.8. The position in this table also gives each contact its
// minute, call and received number, so a line that is lost or out of order shows up.
constexpr band_row BANDS[] = {
    {"1.9", "1.8"}, {"3.5", "3.5"}, {"7", "7"},       {"10", "10"},     {"14", "14"},
    {"18", "18"},   {"21", "21"},   {"24", "24"},     {"28", "28"},     {"50", "50"},
    {"144", "144"}, {"430", "430"}, {"1200", "1200"}, {"2400", "2400"}, {"5600", "5600"},
    {"10G", "10G"},
};

// A memo kHz of each HF band, in the order of BANDS.
constexpr const char* HF_MEMO_KHZ[] = {"1830",  "3525",  "7025",  "10110", "14025",
                                       "18080", "21025", "24900", "28025"};

TEST_F(zlog_summary_drive, TheProgramsOwnCabrilloFileComesBackToItsBandsCallsAndExchanges) {
  // The HF lines carry a memo frequency, which the second run writes as the line's kHz.
  for (const bool memo : {false, true}) {
    SCOPED_TRACE(memo ? "memo kHz" : "band column");
    std::vector<std::string> lines = {zlog_all_header()};
    for (std::size_t i = 0; i < std::size(BANDS); ++i) {
      all_qso q;
      q.date = "2026/11/28";
      // The index becomes the minute, padded to two digits: 5 gives 00:05 and the last row, 15,
      // gives 00:15. More than 60 rows would run past a valid minute.
      q.time = "00:" + std::string(i < 10 ? "0" : "") + num_text(static_cast<std::int64_t>(i));
      q.call = "K" + num_text(static_cast<std::int64_t>(i)) + "ABC";
      q.rst_sent = q.rst_rcvd = "599";
      q.sent_exch = "25";
      q.rcvd_exch = num_text(static_cast<std::int64_t>(i + 1));
      q.multi1 = q.multi2 = "-";
      q.band = BANDS[i].all;
      q.mode = "CW";
      q.points = "1";
      // The memo table is shorter than BANDS: its nine entries end at 28 MHz, so from 50 MHz up
      // the lines carry no memo in either pass.
      if (memo && i < std::size(HF_MEMO_KHZ)) q.memo = std::string("(") + HF_MEMO_KHZ[i] + ")";
      lines.push_back(zlog_all_line(q));
    }
    const std::string all = write_cp932(logs + "ja1abc.all", lines);
    write_cp932(logs + "ja1abc.zsm", {"CQWW DX Contest", "Call sign: JA1ABC",
                                      "Category: Single-op All Band CW", "Total score : 16"});
    // The Cabrillo file is named by the call sign in capitals, while the log's own stem is in
    // small letters.
    const std::string cbr = logs + "JA1ABC.cbr";
    // Check4 is switched on only in the pass whose lines have memo frequencies.
    drive("answer open " + quote_text(all) + "\nclick main_form mnuOpen_all\n" +
          (memo ? "set main_form Check4 1\n" : "") + "click main_form kaishi\n");
    ASSERT_TRUE(file_exists(cbr));
    const std::string out = drive("answer open " + quote_text(cbr) +
                                  "\nclick main_form mnuOpen_cbr\nclick main_form kaishi\n"
                                  "show main_form Text1\nshow main_form lblShori\n");
    EXPECT_NE(out.find("caption=\"処理終了\""), std::string::npos) << out;
    EXPECT_EQ(out.find("color=12"), std::string::npos) << out;
    const auto txt = lines_of(logs + "JA1ABC_c2z.txt");
    // One header line and one line for each band. This must be a fatal check, because the loop
    // below indexes txt[i + 1].
    ASSERT_EQ(txt.size(), std::size(BANDS) + 1);
    for (std::size_t i = 0; i < std::size(BANDS); ++i) {
      const std::string& t = txt[i + 1];
      SCOPED_TRACE(t);
      const std::string n = num_text(static_cast<std::int64_t>(i));
      EXPECT_EQ(trim(mid(t, 58, 5)), BANDS[i].txt);
      // Columns count from 1. Month, day and time fill the first 13 characters: row 5 reads " 11
      // 28 0005 ", with no year.
      EXPECT_EQ(mid(t, 1, 13), " 11  28 00" + std::string(i < 10 ? "0" : "") + n + " ");
      EXPECT_EQ(trim(mid(t, 14, 11)), "K" + n + "ABC");
      EXPECT_EQ(trim(mid(t, 28, 10)), "25");
      EXPECT_EQ(trim(mid(t, 41, 10)), num_text(static_cast<std::int64_t>(i + 1)));
      // Without a length mid takes the rest of the line, so this also proves that nothing follows
      // the points.
      EXPECT_EQ(mid(t, 65), "CW  1");
    }
  }
}

}  // namespace
}  // namespace kv
