#include "writers/cabrillo/iota_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/writers/cabrillo/iota_fixture.h"

namespace kv {
namespace {

class iota_pass_test : public testing::iota_fixture {
 protected:
  // The frequency column and the band a one-QSO log was counted on (0: none).
  struct counted_qso {
    std::string freq;
    int band = 0;
  };
  // Finds the band by looking for a count of exactly 1, which works over repeated calls only
  // because the pass clears the counts of the run before. The frequency is columns 6 to 10 of the
  // QSO line, counted from 1. It stays empty unless the pass wrote exactly one line.
  counted_qso one_qso(const all_qso& q) {
    write_iota_log({q});
    zlog_all_za2c_print_iota_Make_zsm_2();
    counted_qso out;
    auto lines = lines_of(line_file());
    if (lines.size() == 1) out.freq = mid(lines[0], 6, 5);
    for (int b = 1; b <= BANDS; ++b) {
      if (state().counts.cnt_qso[b] == 1) out.band = b;
    }
    return out;
  }
};

TEST_F(iota_pass_test, CountsAndLinesOfASmallLog) {
  write_iota_log(five_qsos());
  zlog_all_za2c_print_iota_Make_zsm_2();

  const auto& c = state().counts;
  // Bands are numbered from 1 in order of frequency, so 7 MHz is 3, 14 MHz is 4 and 21 MHz is 5.
  // Band 4 has 15 + 3 = 18 points; the total is 15 + 18 + 30 = 63, times 2 multipliers is 126.
  struct band_row {
    int band, qso, pts, mult1;
  } bands[] = {{1, 0, 0, 0},  {2, 0, 0, 0},  {3, 1, 15, 1},
               {4, 2, 18, 1}, {5, 2, 30, 0}, {6, 0, 0, 0}};
  for (const auto& b : bands) {
    EXPECT_EQ(c.cnt_qso[b.band], b.qso) << b.band;
    EXPECT_EQ(c.cnt_pts[b.band], b.pts) << b.band;
    EXPECT_EQ(c.cnt_mult1[b.band], b.mult1) << b.band;
  }
  EXPECT_EQ(c.tot_qso, 5);
  EXPECT_EQ(c.tot_pts, 63);
  EXPECT_EQ(c.tot_mult1, 2);
  EXPECT_EQ(c.tot_mult2, 0);
  EXPECT_EQ(c.total_score, 126);
  EXPECT_EQ(c.cnt_mode_cw, 3);
  EXPECT_EQ(c.cnt_mode_ph, 2);
  EXPECT_EQ(main_form().ctl("lblGet_zsm2").caption, "total_score ： 126");

  // A received word of 13 characters (serial, reference, reference) is a new multiplier; one
  // of 3 characters carries no reference; a phone QSO's report has two characters.
  std::vector<std::string> want = {
      "QSO: 14000 CW 2016-07-30 1200 JA1ABC        599 0001 AS-007 G3ABC         599 0002 EU-005",
      "QSO: 14000 CW 2016-07-30 1205 JA1ABC        599 0002 AS-007 DL1AAA        599 0010 ------",
      "QSO:  7000 CW 2016-07-30 1210 JA1ABC        599 0003 AS-007 GM3XYZ        599 0005 EU-008",
      "QSO: 21000 PH 2016-07-30 1220 JA1ABC        59  0004 AS-007 EA6ZZ         59  0011 EU-004",
      "QSO: 21000 PH 2016-07-30 1230 JA1ABC        59  0005 AS-007 F5XYZ         59  0012 EU-005",
  };
  EXPECT_EQ(lines_of(line_file()), want);
  EXPECT_EQ(bytes_of(copy_file()), bytes_of(line_file()));
  // Comparing bytes also pins the encoding and line ends, which a comparison of split lines does
  // not show.
  EXPECT_EQ(bytes_of(line_file()), testing::cp932_lines(want));
  EXPECT_FALSE(file_exists(logs + "JA1ABC.cbr")) << "the pass writes no Cabrillo file";
  // The Cabrillo path is the writer's to set, once it has written the file.
  EXPECT_TRUE(state().paths.cbr_file.empty());
}

TEST_F(iota_pass_test, SummarySheetOnlyWhenTheLoggersIsMissing) {
  write_iota_log(five_qsos());
  zlog_all_za2c_print_iota_Make_zsm_2();
  auto sheet = lines_of(state().paths.zsm_use);
  ASSERT_FALSE(sheet.empty());
  EXPECT_EQ(sheet[0], "IOTA Contest");
  EXPECT_NE(std::find(sheet.begin(), sheet.end(), "Total score :        126"), sheet.end());

  // The sheet of the first run has to go, or the check below could find that one instead of a
  // newly written one.
  remove_file(state().paths.zsm_use);
  // The extension is in capitals here while the fixture's paths end in ".zsm", so the logger's
  // sheet has to be found in this spelling too.
  write_cp932(logs + "JA1ABC.ZSM", {"logger's own sheet"});
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_FALSE(file_exists(state().paths.zsm_use));
  EXPECT_EQ(state().counts.total_score, 126);
  // The contest id stays; the program's own sheet would have put the chosen name back.
  EXPECT_EQ(state().input.cont_name, "RSGB-IOTA");
}

TEST_F(iota_pass_test, ReceivedWords) {
  struct row {
    const char* word;
    bool parts;
    const char* serial;
    const char* ref;
    bool multiplier;
  } rows[] = {
      {"002", true, "002", "------", false},
      {"002EU005EU005", true, "002", "EU-005", true},  // 13: serial and the new multiplier
      {"1EU005EU005", true, "1", "EU-005", true},
      {"002EU005", true, "002", "EU-005", false},
      {"0002EU005", true, "0002", "EU-005", false},
      {"002EU005-", true, "002", "EU-005", false},  // the logger's own export: "-" run on
      // A new multiplier typed with the hyphen counts as one typed without.
      {"002-EU005EU005", true, "002", "EU-005", true},
      {"002EU-005EU-005", true, "002", "EU-005", true},
      {"5--", true, "5", "------", false},
      {"12345EU005", false, "", "", false},  // ten characters: serial or reference unclear
      {"-", false, "", "", false},           // no received exchange at all
      {"02-5", false, "", "", false},
  };
  for (const auto& r : rows) {
    auto parts = split_iota_received(r.word);
    ASSERT_EQ(parts.has_value(), r.parts) << r.word;
    if (!parts) continue;
    EXPECT_EQ(parts->serial, r.serial) << r.word;
    EXPECT_EQ(parts->ref, r.ref) << r.word;
    EXPECT_EQ(parts->multiplier, r.multiplier) << r.word;
  }
}

// The sent word has the received report run onto its end, and the mode tells how much to cut: two
// characters on phone, three otherwise. "159AS00759" on phone loses "59", then "AS007" is taken as
// the reference and "159" is left as the serial. The serial may be empty, but "001599" leaves only
// "001", too short for a reference, and is refused.
TEST_F(iota_pass_test, SentWords) {
  struct row {
    const char* word;
    bool phone;
    bool parts;
    const char* serial;
    const char* ref;
    const char* rst;
  } rows[] = {
      {"001AS007599", false, true, "001", "AS-007", "599"},
      {"001AS00759", true, true, "001", "AS-007", "59"},
      // Serials holding the report's digits keep them: the report is cut from the end only.
      {"599AS007599", false, true, "599", "AS-007", "599"},
      {"159AS00759", true, true, "159", "AS-007", "59"},
      {"AS007599", false, true, "", "AS-007", "599"},
      {"001599", false, false, "", "", ""},  // no reference
  };
  for (const auto& r : rows) {
    auto parts = split_iota_sent(r.word, r.phone);
    ASSERT_EQ(parts.has_value(), r.parts) << r.word;
    if (!parts) continue;
    EXPECT_EQ(parts->serial, r.serial) << r.word;
    EXPECT_EQ(parts->ref, r.ref) << r.word;
    EXPECT_EQ(parts->rst_rcvd, r.rst) << r.word;
  }
}

TEST_F(iota_pass_test, FrequencyFromTheBandOrTheMemo) {
  struct row {
    const char* band;
    const char* memo;
    bool from_memo;
    bool check5;
    const char* freq;
    int counted_band;
    bool memo_refused;  // told, and the band's frequency written
  } rows[] = {
      {"14", "(14025)", true, false, "14025", 4, false},
      {"14", "", true, false, "14000", 4, false},
      {"14", "(0)", true, false, "14000", 4, true},
      {"14", "(14025)", false, false, "14000", 4, false},
      {"7", "(7025.5)", true, false, " 7025", 3, false},
      {"7", "(7025) QSB", true, false, " 7025", 3, false},
      {"7", "(7.025)", true, false, " 7000", 3, true},
      {"7", "(14025)", true, false, " 7000", 3, true},
      {"14", "(abc)", true, false, "14000", 4, true},
      {"1.9", "", false, true, " 1800", 1, false},
      {"1.9", "(1900)", true, true, " 1800", 1, false},
      {"3.5", "", false, false, " 3500", 2, false},
      {"29", "", false, false, "28000", 6, false},
      {"28", "(50000)", true, false, "28000", 6, true},
      {"50", "", false, false, "   50", 0, false},  // as the writer prints it, counted on no band
      {"50", "(50100)", true, false, "   50", 0, false},
      {"10", "", false, false, "10100", 0, false},
  };
  for (const auto& r : rows) {
    main_form().ctl("Text1").text.clear();
    state().settings.get_freq_flag = r.from_memo ? "1" : "0";
    main_form().set_value("Check5", r.check5 ? 1 : 0);
    auto q = iota("12:00", "G3ABC", "001", "002EU005", true, r.band, "CW", "15");
    q.memo = r.memo;
    counted_qso got = one_qso(q);
    const std::string what = std::string(r.band) + " " + r.memo;
    EXPECT_EQ(got.freq, r.freq) << what;
    EXPECT_EQ(got.band, r.counted_band) << what;
    const std::string& told = main_form().ctl("Text1").text;
    if (r.counted_band == 0) {
      EXPECT_NE(told.find("2 行目"), std::string::npos) << what;
    }
    EXPECT_EQ(told.find("2 行目 ： memo の \"(") != std::string::npos, r.memo_refused)
        << what << " " << told;
  }
}

// The same log file passed again after a box, a setting or the own call changed: each pass
// takes the change, none gives the lines of the pass before.
TEST_F(iota_pass_test, APassAgainOverTheSameLogTakesEveryChangedOption) {
  auto q = iota("12:00", "G3ABC", "001", "002EU005", true, "1.9", "CW", "15");
  q.memo = "(1835)";
  write_iota_log({q});
  auto pass = [&] {
    zlog_all_za2c_print_iota_Make_zsm_2();
    // The line file is named after the own call.
    auto lines = lines_of(iota_cabrillo_path() + std::string(IOTA_LINE_FILE_SUFFIX));
    return lines.size() == 1 ? lines[0] : std::string("(none)");
  };
  auto& s = state().settings;
  s.get_freq_flag = "0";
  const std::string plain = pass();
  EXPECT_EQ(left(plain, 13), "QSO:  1900 CW") << plain;
  main_form().set_value("Check5", 1);
  EXPECT_EQ(left(pass(), 13), "QSO:  1800 CW");
  main_form().set_value("Check5", 0);
  s.get_freq_flag = "1";
  EXPECT_EQ(left(pass(), 13), "QSO:  1835 CW");
  s.get_freq_flag = "0";
  main_form().set_value("Check2", 1);
  EXPECT_EQ(left(pass(), 13), "QSO:  1900 RY");
  EXPECT_EQ(state().counts.cnt_mode_cw, 0);
  main_form().set_value("Check2", 0);
  s.my_call14 = "JA9ZZZ        ";
  EXPECT_NE(pass().find(" JA9ZZZ "), std::string::npos);
  s.my_call14 = "JA1ABC        ";
  EXPECT_EQ(pass(), plain);
  EXPECT_EQ(state().counts.cnt_mode_cw, 1);
}

// Check2 prints RY for each QSO, phone and CW alike, yet no mode counter moves, not even the RTTY
// one. The QSOs themselves are still counted.
TEST_F(iota_pass_test, EveryQsoAsRttyCountsNoMode) {
  main_form().set_value("Check2", 1);
  write_iota_log(five_qsos());
  zlog_all_za2c_print_iota_Make_zsm_2();
  for (const auto& l : lines_of(line_file())) EXPECT_EQ(mid(l, 12, 2), "RY") << l;
  const auto& c = state().counts;
  EXPECT_EQ(c.cnt_mode_cw + c.cnt_mode_ph + c.cnt_mode_ry + c.cnt_mode_fm, 0);
  EXPECT_EQ(c.tot_qso, 5);
}

// A line takes nothing of the line before: one whose mode word stands in none of the places
// (an AM line) is told and left out, not written on the 21 MHz phone QSO's band and mode.
TEST_F(iota_pass_test, ALineWithoutModeOrBandWordsTakesNothingOfThePreviousLine) {
  auto a = iota("12:00", "G3ABC", "001", "002EU005", false, "21", "SSB", "15");
  auto b = iota("12:05", "G4ABC", "002", "003EU005", false, "AM", "AM", "15");
  write_iota_log({a, b});
  zlog_all_za2c_print_iota_Make_zsm_2();
  auto lines = lines_of(line_file());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(left(lines[0], 13), "QSO: 21000 PH");
  EXPECT_EQ(state().counts.cnt_qso[5], 1);
  EXPECT_EQ(state().counts.cnt_mode_ph, 1);
  const std::string& told = main_form().ctl("Text1").text;
  EXPECT_NE(told.find("3 行目"), std::string::npos) << told;
  EXPECT_NE(told.find("周波数が分かりません"), std::string::npos) << told;
}

TEST_F(iota_pass_test, ReceivedWordSplitByDoubleDashesIsJoined) {
  // " -- " twice: the two words after the sent word are one received word.
  write_raw_log({"2016/07/30 12:00 G3ABC 599 001AS007599 002EU 005 -- -- 14 CW 15"});
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_EQ(lines_of(line_file()),
            std::vector<std::string>{"QSO: 14000 CW 2016-07-30 1200 JA1ABC        599 0001 "
                                     "AS-007 G3ABC         599 0002 EU-005"});
  // The points are still read from the right word although the split exchange adds one to the
  // line.
  EXPECT_EQ(state().counts.cnt_pts[4], 15);
}

TEST_F(iota_pass_test, AMalformedLineIsToldAndLeftOut) {
  const std::string good = zlog_all_line(
      iota("12:00", "G3ABC", "001", "002EU005", true, "14", "CW", "15"), all_variant::iota);
  struct row {
    std::string line;
    const char* says;
  } rows[] = {
      {"2016/07/30 12:05 G4ABC 599 002AS007599", "語が足りません"},
      {"2016/07/30 12:05 G4ABC 599 002AS007599 12345EU005 - 14 CW 15", "受信ｴｸｽﾁｪﾝｼﾞ"},
      {"2016/07/30 12:05 G4ABC 599 002599 003EU005 - - 14 CW 3", "送信ｴｸｽﾁｪﾝｼﾞ"},
      {"2016/07/30 12:05 G4ABC 599 002AS007599 003EU005 - - 50 CW 3", ""},  // kept on no band
      {"2016/07/30 12:05 G4ABC 599 002AS007599 003EU005 - - 999 CW 3", "周波数が分かりません"},
      {"2016/07/30 12:05 G4ABC 599 002AS007599 003EU005 - - 14 CW 1234", "得点"},
  };
  for (const auto& r : rows) {
    // A stale line file of an earlier pass must go as well.
    write_cp932(line_file(), {"QSO: stale"});
    remove_file(state().paths.zsm_use);
    state().counts.total_score = 99;
    main_form().ctl("Text1").text.clear();
    write_raw_log({good, r.line});
    zlog_all_za2c_print_iota_Make_zsm_2();
    if (std::string(r.says).empty()) {
      EXPECT_EQ(lines_of(line_file()).size(), 2u) << r.line;
      continue;
    }
    // Told by its number and left out; the good line is written and counted.
    const auto& box = main_form().ctl("Text1");
    EXPECT_EQ(box.color, COLOR_ERROR) << r.line;
    EXPECT_NE(box.text.find("3 行目"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(r.says), std::string::npos) << box.text;
    EXPECT_EQ(lines_of(line_file()).size(), 1u) << r.line;
    EXPECT_TRUE(file_exists(copy_file())) << r.line;
    EXPECT_EQ(state().counts.tot_qso, 1) << r.line;
  }
}

// Up to 64 blanks in a row part two words as one blank does; a 65th leaves an empty word
// between them. The notes of several lines follow an earlier red note, one after the other.
TEST_F(iota_pass_test, BlankRunsAndTheNotesOfSeveralLines) {
  const std::string b64(64, ' ');
  write_raw_log({"2016/07/30 12:00 G3ABC" + b64 + "599 001AS007599" + b64 + "002EU005 - - 14 CW 15",
                 "2016/07/30 12:05 G4ABC" + b64 + " 599 002AS007599 003EU005 - - 14 CW 3",
                 "2016/07/30 12:10 G5ABC 599 003AS007599"});
  auto& box = main_form().ctl("Text1");
  box.color = COLOR_ERROR;
  box.text = "earlier";
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_EQ(lines_of(line_file()),
            std::vector<std::string>{"QSO: 14000 CW 2016-07-30 1200 JA1ABC        599 0001 "
                                     "AS-007 G3ABC         599 0002 EU-005"});
  const std::string& text = box.text;
  ASSERT_EQ(text.rfind("earlier\r\n[ ", 0), 0u) << text;
  const std::size_t third = text.find("3 行目"), fourth = text.find("4 行目");
  ASSERT_NE(third, std::string::npos) << text;
  ASSERT_NE(fourth, std::string::npos) << text;
  EXPECT_LT(third, fourth);
  EXPECT_NE(text.find("送信ｴｸｽﾁｪﾝｼﾞ"), std::string::npos) << text;
  EXPECT_NE(text.find("語が足りません"), std::string::npos) << text;
  EXPECT_NE(text.find("G4ABC" + b64 + " 599 002AS007599 003EU005 - - 14 CW 3\r\n[ "),
            std::string::npos)
      << text;
  EXPECT_TRUE(text.ends_with("\r\n2016/07/30 12:10 G5ABC 599 003AS007599")) << text;
}

// The same "AM" words that are accepted on a later line fail here, because there is no earlier QSO
// to take a frequency from.
TEST_F(iota_pass_test, FirstLineWithoutAnyFrequencyIsMalformed) {
  write_raw_log({"2016/07/30 12:05 G4ABC 599 002AS007599 003EU005 - - AM AM 3"});
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_NE(main_form().ctl("Text1").text.find("2 行目"), std::string::npos);
  EXPECT_FALSE(file_exists(line_file()));
}

// Two passes over one log leave the line files the second made; a pass over the log changed to
// one without a readable QSO leaves none of the earlier pass's.
TEST_F(iota_pass_test, LineFilesAreThoseOfTheLastPass) {
  write_iota_log(five_qsos());
  zlog_all_za2c_print_iota_Make_zsm_2();
  const auto first = lines_of(line_file());
  ASSERT_EQ(first.size(), 5u);
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_EQ(lines_of(line_file()), first);
  EXPECT_EQ(lines_of(copy_file()), first);

  write_iota_log({five_qsos()[0]});
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_EQ(lines_of(line_file()), std::vector<std::string>{first[0]});
  EXPECT_EQ(lines_of(copy_file()), std::vector<std::string>{first[0]});

  write_raw_log({"2016/07/30 12:05 G4ABC 599 002AS007599 003EU005 - - AM AM 3"});
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_FALSE(file_exists(line_file()));
  EXPECT_FALSE(file_exists(copy_file()));
}

// Empty lines and lines of blanks are skipped before and after a QSO; they neither stop the pass
// nor add to the counts.
TEST_F(iota_pass_test, BlankLinesAreNoQsos) {
  write_raw_log({"", zlog_all_line(five_qsos()[0], all_variant::iota), "   "});
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_EQ(lines_of(line_file()).size(), 1u);
  EXPECT_EQ(state().counts.tot_qso, 1);
}

TEST_F(iota_pass_test, UnreadableLogAndEmptyCallAreTold) {
  state().paths.in_file = logs + "missing.all";
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
  EXPECT_NE(main_form().ctl("Text1").text.find("missing.all"), std::string::npos);
  EXPECT_FALSE(file_exists(line_file()));

  // Set back before the log is written, since write_iota_log writes to whatever path in_file
  // holds.
  state().paths.in_file = logs + "ja1abc.all";
  write_iota_log(five_qsos());
  // Fourteen blanks are an empty call, which would leave the output files with nothing but an
  // extension for a name.
  state().settings.my_call14 = std::string(14, ' ');
  main_form().ctl("Text1").text.clear();
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
  EXPECT_FALSE(file_exists(logs + ".cbr_2"));
  EXPECT_EQ(state().counts.tot_qso, 0);
}

// For a binary log the pass reads the text at z2a_file and records that path in in_file_used; the
// .ZLO file itself is never created here. The emptied cont_sel2 must be filled again by the pass.
// The one QSO is the 7 MHz one, hence band 3.
TEST_F(iota_pass_test, BinaryLogIsReadThroughItsAllText) {
  auto& st = state();
  st.input.in_type = "zlog_zlo";
  st.input.zlo_contest = "IOTA Contest";
  st.paths.in_file = logs + "ja1abc.ZLO";
  st.paths.z2a_file = logs + "ja1abc_z2a.all";
  write_cp932(st.paths.z2a_file,
              {zlog_all_header(), zlog_all_line(five_qsos()[2], all_variant::iota)});
  st.input.cont_sel2.clear();
  zlog_all_za2c_print_iota_Make_zsm_2();
  EXPECT_EQ(st.paths.in_file_used, st.paths.z2a_file);
  EXPECT_EQ(st.input.cont_sel2, "IOTA Contest");
  EXPECT_EQ(st.counts.cnt_qso[3], 1);
}

TEST_F(iota_pass_test, PrepareAddsTheSelectionsModeToTheCategoryLine) {
  write_iota_log(five_qsos());
  state().category.sel_mode = "MIXED";
  // A leftover count from an earlier run, which must not be added to the five QSOs of this log.
  state().counts.cnt_qso[4] = 7;
  zlog_all_za2c_print_iota_Make_zsm_1();
  // set_category_cbr ran on the zeroed counts, then the pass counted.
  EXPECT_EQ(state().category.cbr_category, "SINGLE-OP ALL LOW MIXED");
  EXPECT_EQ(state().counts.tot_qso, 5);
  EXPECT_TRUE(file_exists(copy_file()));
}

}  // namespace
}  // namespace kv
