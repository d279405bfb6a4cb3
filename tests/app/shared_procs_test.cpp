#include "app/shared_procs.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/state.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using shared_procs = testing::app_fixture;

// The counters and points go to zero while total_score survives. The number held as text is reset
// to "0", not to an empty string.
TEST_F(shared_procs, ZeroClearKeepsTheClaimedScore) {
  auto& c = state().counts;
  c.cnt_qso[3] = 12;
  c.cnt_mult2[6] = 4;
  c.tot_pts = 99;
  c.cnt_mode_ry = 2;
  c.total_score = 12345;
  state().qso.qso_tx_no = "1";
  zero_clear();
  EXPECT_EQ(c.cnt_qso[3], 0);
  EXPECT_EQ(c.cnt_mult2[6], 0);
  EXPECT_EQ(c.tot_pts, 0);
  EXPECT_EQ(c.cnt_mode_ry, 0);
  EXPECT_EQ(c.total_score, 12345);
  EXPECT_EQ(state().qso.qso_tx_no, "0");
}

// The bracket of a memo and the kHz figure in it; whether the figure is the line's frequency
// is the band's to say.
TEST_F(shared_procs, MemoFrequency) {
  constexpr std::int64_t NONE = -1;
  struct row {
    const char* line;
    const char* bracket;
    std::int64_t khz;
  } rows[] = {
      {"JA1ABC 599 13 (7012)", "(7012)", 7012},
      {"x ( 7000 ) y", "( 7000 )", 7000},
      {"(7000.5)", "(7000.5)", 7000},
      {"(14025.1)", "(14025.1)", 14025},
      {"(07025)", "(07025)", 7025},
      // A megahertz figure is a few kHz, which no band holds.
      {"(7.025)", "(7.025)", 7},
      {"(123456)", "(123456)", 123456},
      {"(99999999999999)", "(99999999999999)", NONE},
      {"(ﾒﾓ)", "(ﾒﾓ)", NONE},
      {"(op Taro)", "(op Taro)", NONE},
      {"(14.025 MHz)", "(14.025 MHz)", NONE},
      {"()", "()", NONE},
      {"(7025.)", "(7025.)", NONE},
      {"(.5)", "(.5)", NONE},
      {"(7 025)", "(7 025)", NONE},
      {"(７０２５)", "(７０２５)", NONE},
      {"no close (7000  ", "(7000", NONE},
      {") before (", "(", NONE},
      {"no bracket 7025", "", NONE},
      {"（7025）", "", NONE},
  };
  for (const auto& r : rows) {
    paren_freq got = get_paren_freq(r.line);
    EXPECT_EQ(got.bracket, r.bracket) << r.line;
    EXPECT_EQ(got.khz.value_or(NONE), r.khz) << r.line;
  }
}

TEST_F(shared_procs, ContestIdFromTheFirstMatchingRecord) {
  write_cp932(app_dir() + "contest_name.cfg",
              {"CQ World Wide,CQ-WW-CW,x", "World,WRONG,x", "\"JIDX, CW\",JIDX-CW,"});
  state().input.cont_name = "CQ World Wide DX Contest";
  get_contest_name();
  EXPECT_EQ(state().input.cont_name, "CQ-WW-CW");
  EXPECT_EQ(state().input.contest_cfg_count, 3);
  // The table counts from 1, so index 3 is the third record.
  EXPECT_EQ(state().input.contest_cfg_key[3], "JIDX, CW");

  state().input.cont_name = "Unknown Party";
  get_contest_name();
  EXPECT_EQ(state().input.cont_name, "Unknown Party");
}

TEST_F(shared_procs, ContestTableHoldsFiftyRecords) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 51; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "K%02d", i);
    lines.push_back(std::string(key) + ",ID" + std::to_string(i) + ",f");
  }
  write_cp932(app_dir() + "contest_name.cfg", lines);
  read_contest_name();
  EXPECT_EQ(state().input.contest_cfg_count, 50);
  EXPECT_EQ(state().input.contest_cfg_name[50], "ID50");
  state().input.cont_name = "K51";
  get_contest_name();
  EXPECT_EQ(state().input.cont_name, "K51");

  write_bytes(app_dir() + "contest_name.cfg", "");
  read_contest_name();
  EXPECT_EQ(state().input.contest_cfg_count, 0);
}

TEST_F(shared_procs, ContestTableIsReadRecordByRecord) {
  // An empty last field keeps its line end; a short record is skipped and named, not joined to
  // the next line; the last record is read without its line end.
  write_bytes(app_dir() + "contest_name.cfg",
              "X Contest,XID,\r\nY Contest,YID,y\r\nShort,ZID\r\n\r\n\"Q, Contest\",QID,q\r\n"
              "Last Contest,LID,last");
  read_contest_name();
  const auto& in = state().input;
  ASSERT_EQ(in.contest_cfg_count, 4);
  const char* const want[][3] = {{"X Contest", "XID", ""},
                                 {"Y Contest", "YID", "y"},
                                 {"Q, Contest", "QID", "q"},
                                 {"Last Contest", "LID", "last"}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(in.contest_cfg_key[i], want[i - 1][0]) << i;
    EXPECT_EQ(in.contest_cfg_name[i], want[i - 1][1]) << i;
    EXPECT_EQ(in.contest_cfg_field3[i], want[i - 1][2]) << i;
  }
  EXPECT_EQ(
      in.contest_cfg_note,
      "[ contest_name.cfg ] の 3 行目は項目が足りないため読み飛ばしました（1 行に 3 項目）。");
  state().input.cont_name = "Y Contest";
  get_contest_name();
  EXPECT_EQ(state().input.cont_name, "YID");

  write_cp932(app_dir() + "contest_name.cfg", {"A,B,C"});
  read_contest_name();
  EXPECT_EQ(in.contest_cfg_count, 1);
  EXPECT_EQ(in.contest_cfg_note, "");
}

TEST_F(shared_procs, ContestTableReadAgainGivesTheFileAsItIsNow) {
  const std::string cfg = app_dir() + "contest_name.cfg";
  write_bytes(cfg, "A Contest,AID,a\r\nShort,S\r\n");
  read_contest_name();
  // The state emptied between two reads of the same file (a new log): the table comes back whole.
  reset_state();
  state().paths.app_dir = app_dir();
  read_contest_name();
  const auto& in = state().input;
  EXPECT_EQ(in.contest_cfg_count, 1);
  EXPECT_EQ(in.contest_cfg_name[1], "AID");
  EXPECT_NE(in.contest_cfg_note.find("2 行目"), std::string::npos);
  // The same size with other bytes: the new records, none of the old.
  write_bytes(cfg, "B Contest,BID,b\r\nShort,T\r\n");
  read_contest_name();
  EXPECT_EQ(in.contest_cfg_name[1], "BID");
  remove_file(cfg);
  read_contest_name();
  EXPECT_EQ(in.contest_cfg_count, 0);
  EXPECT_EQ(in.contest_cfg_name[1], "");
  // A name in other letters is the same file; the file under its own name again wins.
  const std::string upper = app_dir() + "CONTEST_NAME.CFG";
  write_bytes(upper, "C Contest,CID,c\r\n");
  read_contest_name();
  EXPECT_EQ(in.contest_cfg_count, 1);
  EXPECT_EQ(in.contest_cfg_name[1], "CID");
  write_bytes(cfg, "D Contest,DID,d\r\n");
  read_contest_name();
  EXPECT_EQ(in.contest_cfg_name[1], "DID");
  remove_file(cfg);
  read_contest_name();
  EXPECT_EQ(in.contest_cfg_name[1], "CID");
}

TEST_F(shared_procs, ShortenPath) {
  auto& p = state().paths;
  p.disp_path_src = "/home/op/my logs/ja1abc.all";  // 27 bytes
  shorten_path(44);
  EXPECT_EQ(p.disp_path, p.disp_path_src);

  // 60 bytes, last element the 10-byte ja1abc.all: the first 30 bytes, ".../" and the name.
  p.disp_path_src = "/home/operator/contest logs/2024 spring/all/xx/ja1abc.all";
  // The path is 57 bytes, so three letters go in after the first slash. At width 44, the 10-byte
  // name and the 4 bytes of ".../" leave 30 for the front.
  p.disp_path_src.insert(1, std::string(60 - p.disp_path_src.size(), 'a'));
  ASSERT_EQ(p.disp_path_src.size(), 60u);
  shorten_path(44);
  EXPECT_EQ(p.disp_path, "/aaahome/operator/contest_logs.../ja1abc.all");
  EXPECT_EQ(p.disp_path.size(), 44u);

  // Japanese folder names count two bytes a character, and no character is cut in half.
  p.disp_path_src = "/ログ/コンテスト記録/二千二十四年春/ja1abc.all";
  // 30 less 14 leaves 16 bytes: two slashes, two characters, then five more at two bytes each.
  // Width 29 leaves 15, where the fifth would need byte 16, so it is dropped and the result is
  // only 28 bytes wide.
  shorten_path(30);
  EXPECT_EQ(p.disp_path, "/ログ/コンテスト.../ja1abc.all");
  shorten_path(29);
  EXPECT_EQ(p.disp_path, "/ログ/コンテス.../ja1abc.all");

  // A last element wider than the width keeps its end.
  p.disp_path_src = "/logs/a_very_long_log_file_name_from_the_contest_weekend.all";
  // "..." takes 3 of the 20 bytes, leaving the last 17 of the name. In the next case 9 bytes
  // remain, but the end that fits without splitting a character has 8.
  shorten_path(20);
  EXPECT_EQ(p.disp_path, "...ntest_weekend.all");
  p.disp_path_src = "/logs/山田の長い長い長いログ.all";
  shorten_path(12);
  EXPECT_EQ(p.disp_path, "...ログ.all");
}

TEST_F(shared_procs, SplitFilePath) {
  // The dot in the folder name shows that the extension is taken from the file name, not from the
  // first dot in the path.
  std::string dir = folder("my.logs");
  std::string p = write_bytes(dir + "ja1abc.all", "x");
  split_file_path(p);
  auto& s = state().paths;
  EXPECT_EQ(s.in_file_name, "ja1abc.all");
  EXPECT_EQ(s.in_file_ext, "all");
  EXPECT_EQ(s.in_file_dir, dir);
  EXPECT_EQ(s.in_file_stem_dot, dir + "ja1abc.");

  split_file_path(dir + "missing.zlo");
  // Neither a path with no file behind it nor an empty path touches the fields, so the parts of
  // the last good path remain.
  EXPECT_EQ(s.in_file_ext, "all");
  split_file_path("");
  EXPECT_EQ(s.in_file_dir, dir);
}

TEST_F(shared_procs, CountFileLines) {
  count_file_lines(write_cp932(folder("c") + "a.txt", {"1", "2", "3"}));
  // The count is one more than the three lines written, which code using it as a loop bound has to
  // allow for.
  EXPECT_EQ(state().work.file_line_count, 4);
}

}  // namespace
}  // namespace kv
