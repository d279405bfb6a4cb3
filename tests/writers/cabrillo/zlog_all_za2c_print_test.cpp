/*
 * Runs the Cabrillo writer zlog_all_za2c_print on small logs and checks the file it produces, the
 * name it picks and what it does to the main window. Input reaches the writer through shared
 * state, not arguments: a test writes the log, sets the contest, form options and totals, and only
 * then makes the call. The result comes back the same way, since state().paths.cbr_file names the
 * file that the checks read. Whole files are compared with golden copies, while narrower rules are
 * checked by column position within the QSO lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/writers/cabrillo/cabrillo_fixture.h"

namespace kv {
namespace {

class zlog_all_za2c_print_test : public testing::cabrillo_fixture {
 protected:
  // The counts a counting pass left for a log on one band (index 1 to 6) in one mode.
  void counted(int band, const char* mode, int qsos, int score) {
    // Only the entries for this band and this mode change; the others keep their values, so a test
    // with a second band adds that entry itself after the call.
    auto& c = state().counts;
    c.cnt_qso[band] = static_cast<std::int16_t>(qsos);
    // The std::string makes == compare text; two const char pointers would compare addresses. Any
    // mode other than "CW" or "PH" lands in cnt_mode_ry.
    std::string m = mode;
    (m == "CW"   ? c.cnt_mode_cw
     : m == "PH" ? c.cnt_mode_ph
                 : c.cnt_mode_ry) = static_cast<std::int16_t>(qsos);
    c.total_score = score;
    // This overwrites band_idx, so a test that wants 0 there has to set it after calling counted.
    state().category.band_idx = static_cast<std::int16_t>(band);
  }

  std::vector<std::string> qso_lines() {
    std::vector<std::string> out;
    for (const auto& l : lines_of(state().paths.cbr_file)) {
      // Searching backwards from position 0 can match only at the start of the line, so this is a
      // prefix test that leaves the header lines out.
      if (l.rfind("QSO:", 0) == 0) out.push_back(l);
    }
    return out;
  }
};

TEST_F(zlog_all_za2c_print_test, Arrl10) {
  auto a = qso("00:01", "W1AW", "001", "CT");
  auto b = qso("00:05", "DL1ABC", "002", "0012");
  auto c = qso("00:07", "K1AR", "", "MA");
  // The loop goes through pointers so that the edits reach a, b and c themselves; write_all_log
  // copies them into its list afterwards.
  for (auto* q : {&a, &b, &c}) {
    q->band = "28";
    q->mode = "SSB";
    q->rst_sent = "59";
    q->rst_rcvd = "59";
  }
  write_all_log({a, b, c});
  state().input.cont_sel = "ARRL 10m Contest";
  chosen("10M", "SSB");
  counted(6, "PH", 3, 24);
  zlog_all_za2c_print();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.log");
  expect_golden(state().paths.cbr_file, "za2c_arrl_10.log");
}

TEST_F(zlog_all_za2c_print_test, ArrlDx) {
  auto a = qso("00:01", "W1AW", "100", "CT");
  auto b = qso("00:05", "VE3ABC", "100", "ON");
  b.band = "7";
  write_all_log({a, b});
  state().input.cont_sel = "ARRL International DX Contest";
  counted(4, "CW", 2, 36);
  state().counts.cnt_qso[3] = 1;
  state().category.band_idx = 0;
  zlog_all_za2c_print();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.log");
  expect_golden(state().paths.cbr_file, "za2c_arrl_dx.log");
}

TEST_F(zlog_all_za2c_print_test, WaedcWithQtcFields) {
  auto a = qso("00:01", "DL1ABC", "001", "023");
  a.memo = "[QTC3/10 DL1ABC x 1234]";
  auto b = qso("00:05", "OK1AB", "002", "114");
  write_all_log({a, b});
  main_form().set_value("Check8", 1);
  state().input.cont_sel = "WAEDC Contest";
  counted(4, "CW", 2, 24);
  zlog_all_za2c_print();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.cbr");
  expect_golden(state().paths.cbr_file, "za2c_waedc.cbr");
}

TEST_F(zlog_all_za2c_print_test, CqWwDropsLinesWithoutReport) {
  auto a = qso("00:01", "K1AR", "25", "05");
  // An empty row: no call, no exchanges and, with the next line, no reports. The totals below
  // therefore give 2 phone contacts for three rows.
  auto b = qso("00:02", "", "", "");
  b.rst_sent = b.rst_rcvd = "";
  auto c = qso("00:03", "DL1ABC", "25", "14");
  c.band = "1.9";
  for (auto* q : {&a, &b, &c}) q->mode = "SSB";
  write_all_log({a, b, c});
  main_form().set_value("Check5", 1);
  state().input.cont_sel = "CQWW DX Contest";
  chosen("ALL", "SSB");
  counted(4, "PH", 2, 20);
  state().counts.cnt_qso[1] = 1;
  state().category.band_idx = 0;
  zlog_all_za2c_print();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.cbr");
  expect_golden(state().paths.cbr_file, "za2c_cq_ww.cbr");
  // The writer leaves the header values in the state: the chosen contest and the SSB mode together
  // give CQ-WW-SSB.
  EXPECT_EQ(state().category.cbr_contest, "CQ-WW-SSB");
  EXPECT_EQ(state().category.cbr_category, "SINGLE-OP ALL LOW");
}

// Lines read by characters (full-width and half-width kana in the columns and the memo) give
// the QSO lines their ASCII twins give, each "X" of the twin standing for one such character.
TEST_F(zlog_all_za2c_print_test, LinesWithOtherCharactersGiveTheLinesOfTheirAsciiTwins) {
  // Each call writes a new log and returns its QSO lines by value, so the ASCII result survives
  // the later runs.
  auto lines_of_log = [&](const std::string& wide) {
    auto a = qso("00:01", "JA1" + wide + "B", "25", "0" + wide);
    a.memo = "TX#1  " + wide + " (14025)";
    // "ＸＸ1234" fills the exchange's 8 columns.
    auto b = qso("00:02", "K1AR", wide + wide + "1234", "05");
    b.memo = wide;
    auto c = qso("00:03", "DL1ABC", "25", "14");
    c.operator_name = wide + wide;
    c.band = "7";
    write_all_log({a, b, c});
    state().input.cont_sel = "CQWW DX Contest";
    chosen("ALL", "CW");
    counted(4, "CW", 3, 30);
    zlog_all_za2c_print();
    return qso_lines();
  };
  const std::vector<std::string> ascii = lines_of_log("X");
  // Stops the test if the twin has no lines, as the comparison loop below would then pass without
  // checking anything.
  ASSERT_EQ(ascii.size(), 3u);
  // Each of these is one character but three bytes in UTF-8. "JA1東B" has 5 characters like
  // "JA1XB", yet 7 bytes, so padding counted in bytes would shift the columns after it.
  for (const std::string wide : {"Ｘ", "ｱ", "東"}) {
    const std::vector<std::string> other = lines_of_log(wide);
    ASSERT_EQ(other.size(), ascii.size()) << wide;
    for (std::size_t i = 0; i < ascii.size(); ++i) {
      // Every X in the twin line is replaced, so the line may hold no other X. The "TX#1" of the
      // memo would break the match if it were copied out.
      EXPECT_EQ(other[i], replace_all(ascii[i], "X", wide)) << wide;
    }
  }
}

TEST_F(zlog_all_za2c_print_test, CqWpxMultiTwoWithTransmitters) {
  auto a = qso("00:01", "K1AR", "001", "123");
  a.operator_name = "JA1XYZ";
  a.tx_no = "1";
  auto b = qso("00:02", "W1AW", "002", "045");
  b.tx_no = "2";
  auto c = qso("00:03", "DL1ABC", "003", "017");
  write_all_log({a, b, c});
  main_form().set_value("Option3", 4, 1);
  state().category.cat_part_tx = "TWO";
  state().input.cont_sel = "CQ WPX Contest";
  chosen("20M", "CW");
  counted(4, "CW", 3, 27);
  zlog_all_za2c_print();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.cbr");
  expect_golden(state().paths.cbr_file, "za2c_cq_wpx.cbr");
}

TEST_F(zlog_all_za2c_print_test, OutputNames) {
  struct row {
    const char* contest;
    const char* name;
  };
  // The extension follows the contest: the JIDX and ARRL rows expect .log, the CQ WPX row and the
  // empty contest .cbr.
  const row rows[] = {
      {"JIDX Contest", "JA1ABC-14L.log"},
      {"ARRL 160m Contest", "JA1ABC.log"},
      {"CQ WPX Contest", "JA1ABC.cbr"},
      {"", "JA1ABC.cbr"},
  };
  write_all_log({qso("00:01", "K1AR", "", "05")});
  for (const auto& r : rows) {
    auto& st = state();
    st.input.cont_sel = r.contest;
    // Values left by the row before must not pass for this row's result. The last two rows expect
    // the same name, so the cleared cbr_file is what shows that the last call set it.
    st.category.cbr_contest.clear();
    st.category.jidx_cat_code.clear();
    st.paths.cbr_file.clear();
    counted(4, "CW", 1, 3);
    zlog_all_za2c_print();
    EXPECT_EQ(st.paths.cbr_file, logs + r.name) << r.contest;
    EXPECT_TRUE(file_exists(logs + r.name)) << r.contest;
  }
  // The JIDX log's blank sent exchange is the station's JIDX number.
  std::string jidx_qso;
  for (const auto& l : lines_of(logs + "JA1ABC-14L.log")) {
    if (l.rfind("QSO:", 0) == 0) jidx_qso = l;
  }
  // mid counts from 1, so this takes characters 49 to 55: "13" padded with five spaces.
  EXPECT_EQ(mid(jidx_qso, 49, 7), "13     ") << jidx_qso;
}

TEST_F(zlog_all_za2c_print_test, EmptyCallSignIsRefusedBeforeAnythingIsWritten) {
  auto& st = state();
  write_all_log({qso("00:01", "K1AR", "25", "05")});
  // Both copies of the call sign are blanked, so neither can stand in for the other. They hold
  // spaces, so a check for a zero-length string alone would not refuse them.
  st.settings.CALLSIGN = "  ";
  st.settings.my_call14 = std::string(14, ' ');
  st.input.cont_sel = "CQWW DX Contest";
  for (void (*writer)() : {&zlog_all_za2c_print, &zlog_all_zsm_print, &ccc_txt}) {
    // Cleared for each writer, so the message found below comes from this call and not from the
    // one before.
    main_form().ctl("Text1").text.clear();
    writer();
    EXPECT_EQ(st.paths.cbr_file, "");
    EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
    EXPECT_NE(main_form().ctl("Text1").text.find("コールサイン (CALLSIGN) が設定されていません。"),
              std::string::npos);
  }
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(logs)) {
    EXPECT_EQ(e.path().filename(), "ja1abc.all");
    ++files;
  }
  // The count also catches a missing input log, for which the loop above would check nothing.
  EXPECT_EQ(files, 1);
}

TEST_F(zlog_all_za2c_print_test, FailuresLeaveNoFileAndNoCabrilloName) {
  auto& st = state();
  auto& f = main_form();
  const std::string caption = f.ctl("mnu_mc").caption;
  // No log has been written yet, so the first call finds no input.
  st.input.cont_sel = "CQWW DX Contest";
  // The input cannot be read.
  zlog_all_za2c_print();
  EXPECT_EQ(st.paths.cbr_file, "");
  EXPECT_NE(f.ctl("Text1").text.find("入力ファイルを読めません。"), std::string::npos);
  EXPECT_FALSE(file_exists(logs + "JA1ABC.cbr"));

  // The folder cannot be written.
  write_all_log({qso("00:01", "K1AR", "25", "05")});
  // The log has to be in the folder before it is locked. Where locking does not work, the test
  // ends here as skipped, with the checks above already done.
  if (!make_read_only(logs)) GTEST_SKIP() << "no read-only folders here";
  zlog_all_za2c_print();
  EXPECT_EQ(st.paths.cbr_file, "");
  EXPECT_EQ(f.ctl("Text1").color, COLOR_ERROR);
  EXPECT_NE(f.ctl("Text1").text.find("Cabrillo ファイルを書き込めませんでした。"),
            std::string::npos);
  EXPECT_EQ(f.ctl("mnu_mc").caption, caption);
  EXPECT_FALSE(file_exists(logs + "JA1ABC.cbr"));
}

TEST_F(zlog_all_za2c_print_test, ModeAndFrequencyRules) {
  auto& st = state();
  auto first = qso("00:01", "K1AR", "25", "05");
  first.band = "50";
  first.mode = "AM";
  auto low = qso("00:02", "W1AW", "25", "05");
  low.band = "1.9";
  // The 50 MHz contact follows one on 1.9, so a frequency carried over would show as 1800 instead
  // of 50.
  auto kept = qso("00:03", "DL1ABC", "25", "14");
  kept.band = "50";
  kept.mode = "AM";
  auto memo = qso("00:04", "OK1AB", "25", "15");
  memo.band = "1.9";
  // The memo's figure replaces the 1800 that the other 1.9 contact gets; 1908.5 comes out as 1908,
  // not rounded up to 1909.
  memo.memo = "(1908.5)";
  auto rtty = qso("00:05", "G3ABC", "25", "14");
  rtty.band = "21";
  rtty.mode = "RTY";
  write_all_log({first, low, kept, memo, rtty});
  // A word a dialog left in the record is no mode of this log.
  st.qso.qso_mode = "SSB";
  // A leftover frequency too: if it were used, the first line would show 21000 instead of 50.
  st.qso.qso_freq = "21000";
  main_form().set_value("Check5", 1);
  st.settings.get_freq_flag = "1";
  st.input.cont_sel = "CQ WPX Contest";
  zlog_all_za2c_print();
  auto lines = qso_lines();
  // Keeps the index within the five entries of freq_mode.
  ASSERT_EQ(lines.size(), 5u);
  // AM is phone; 50 MHz is the band word, never the band of the line before.
  const char* const freq_mode[] = {"   50 PH", " 1800 CW", "   50 PH", " 1908 CW", "21000 RY"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Characters 6 to 13 hold the frequency in five columns, a space and the two-letter mode, as
    // in "21000 RY". Trimming ignores the padding, so the next check compares line lengths to
    // catch a shifted column.
    EXPECT_EQ(trim(mid(lines[i], 6, 8)), trim(freq_mode[i])) << lines[i];
    EXPECT_EQ(len(lines[i]), len(lines[4])) << lines[i];
  }

  // With Check2 set, the same log gives RY on every line, even for the AM and CW contacts.
  main_form().set_value("Check2", 1);
  zlog_all_za2c_print();
  for (const auto& l : qso_lines()) EXPECT_EQ(mid(l, 12, 2), "RY") << l;
}

TEST_F(zlog_all_za2c_print_test, TitleLineOnlyWritesNoFile) {
  write_all_log({});
  auto& f = main_form();
  // Enabled beforehand so that the last check means something: a written file disables this item,
  // a refused run must leave it as it was.
  f.ctl("mnuDisp2_out3").enabled = true;
  state().input.cont_sel = "CQWW DX Contest";
  zlog_all_za2c_print();
  EXPECT_EQ(state().paths.cbr_file, "");
  EXPECT_FALSE(std::filesystem::exists(logs + "JA1ABC.cbr"));
  EXPECT_EQ(f.ctl("Text1").text, "[ " + logs + "ja1abc.all ] に交信の行が 1 行もありません。");
  EXPECT_EQ(f.ctl("Text1").color, COLOR_ERROR);
  EXPECT_FALSE(f.ctl("cmdMail_Send").enabled);
  EXPECT_TRUE(f.ctl("mnuDisp2_out3").enabled);
}

TEST_F(zlog_all_za2c_print_test, WindowEffectsOfAWrittenFile) {
  write_all_log({qso("00:01", "K1AR", "25", "05")});
  auto& f = main_form();
  // Switched on first, so finding it off at the end is the writer's doing.
  f.ctl("mnuDisp2_out3").enabled = true;
  state().input.cont_sel = "CQWW DX Contest";
  zlog_all_za2c_print();
  EXPECT_EQ(qso_lines().size(), 1u);
  EXPECT_EQ(f.ctl("mnu_mc").caption, "JA1ABC.cbr");
  EXPECT_TRUE(f.ctl("cmdMail_Send").enabled);
  EXPECT_TRUE(f.ctl("cmdMail_Send_test").enabled);
  EXPECT_TRUE(f.ctl("mnuDisp2_out1").enabled);
  EXPECT_FALSE(f.ctl("mnuDisp2_out3").enabled);
}

}  // namespace
}  // namespace kv
