/*
 * Checks the helpers that cut, pad, search, convert and measure UTF-8 text, mostly with tables of
 * input and wanted result walked by one loop. Two measures are kept apart: positions counted in
 * characters from 1, and widths counted in code page bytes, where a kanji takes two and a
 * half-width katakana one. Helpers that write into a string or buffer given by the caller are run
 * over one that already holds other text, so leftovers would show. The cases share no state and
 * can run in any order.
 */
#include "app/text.h"

#include <gtest/gtest.h>

#include "app/vb_error.h"

namespace kv {
namespace {

TEST(Text, CharacterHelpersCountCharactersNotBytes) {
  // A line with full-width characters before column 18 gives the same field as an ASCII one.
  const std::string ascii = "2024/05/18 12:34 JA1ABC       599 13M";
  // Ten full-width characters stand in for the ten of the ASCII date, so the call starts at
  // character 18 in both lines although it lies 20 bytes further on here.
  const std::string japanese = "２０２４年０５月１８ 12:34 JA1ABC       599 13M";
  ASSERT_EQ(len(left(ascii, 17)), 17u);
  ASSERT_EQ(len(left(japanese, 17)), 17u);
  EXPECT_EQ(mid(ascii, 18, 13), "JA1ABC       ");
  EXPECT_EQ(mid(japanese, 18, 13), "JA1ABC       ");

  // trim takes off plain spaces only: a tab at either end stops it. Too long a text loses its end
  // in pad_right ("JA1ABCDEF" at 4 gives "JA1A") but its start in align_right ("123456" at 5 gives
  // "23456"). ucase leaves full-width letters as they are.
  struct row {
    std::string got, want;
  } rows[] = {
      {mid("処理終了です", 3, 2), "終了"},
      {mid("abc", 5, 2), ""},
      {mid("abc", 2), "bc"},
      {left("日本語", 2), "日本"},
      {right("日本語", 2), "本語"},
      {right("ab", 5), "ab"},
      {trim("\t 　ａ \t"), "\t 　ａ \t"},
      {trim("  JA1ABC  "), "JA1ABC"},
      {ucase("ja1abcｊａ"), "JA1ABCｊａ"},
      {replace_all("a.b.c", ".", "_"), "a_b_c"},
      {replace_all("ALL all", "all", "x"), "ALL x"},
      {pad_right("ＪＡ", 4), "ＪＡ  "},
      {pad_right("JA1ABCDEF", 4), "JA1A"},
      {align_right("7000", 5), " 7000"},
      {align_right("123456", 5), "23456"},
      {num_text(-42), "-42"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want);

  EXPECT_EQ(len("処理終了"), 4u);
  // Long ASCII runs before and after other characters, and a stray continuation byte, which
  // counts with the character before it.
  const std::string log_line = "2016/08/13 12:00 OH2AAA        599 001   ｱｲｳ  14 CW";
  EXPECT_EQ(mid(log_line, 42, 3), "ｱｲｳ");
  EXPECT_EQ(mid(log_line, 47, 2), "14");
  EXPECT_EQ(right(log_line, 5), "14 CW");
  // The three katakana take nine bytes but count as three, so this 57-byte line has 51 characters
  // and "CW" starts at 50.
  EXPECT_EQ(len(log_line), 51u);
  EXPECT_EQ(instr(log_line, "CW"), 50);
  // The literal is split after \x80 because c and d are hex digits and would be read as part of
  // the escape.
  EXPECT_EQ(left("ab\x80"
                 "cd",
                 2),
            "ab\x80");
  EXPECT_EQ(mid("ab\x80"
                "cd",
                3, 1),
            "c");
  EXPECT_EQ(mid_view(log_line, 18, 13), "OH2AAA       ");
  EXPECT_EQ(trim_view(mid_view(log_line, 18, 13)), "OH2AAA");
  EXPECT_EQ(mid_view("abc", 4, 1), "");
  EXPECT_EQ(instr("ｺﾝﾃｽﾄ CQ", "CQ"), 7);
  EXPECT_EQ(instr("abc", "x"), 0);
  // The search starts at character 3 and passes over the dot at 2, but the answer still counts
  // from the start of the string: 4.
  EXPECT_EQ(instr(3, "a.b.c", "."), 4);
}

TEST(Text, AllAsciiLooksAtEveryByte) {
  // Every length up to a few words, with a byte of 0x80 or more at each place, or none.
  for (std::size_t n = 0; n <= 70; ++n) {
    const std::string ascii(n, 'a');
    EXPECT_TRUE(all_ascii(ascii)) << n;
    for (std::size_t at = 0; at < n; ++at) {
      // Both ends of the range outside ASCII: 0x80 has just the top bit set, 0xFF has all eight.
      for (char high : {'\x80', '\xFF'}) {
        std::string other = ascii;
        other[at] = high;
        EXPECT_FALSE(all_ascii(other)) << n << " " << at;
      }
    }
  }
  EXPECT_FALSE(all_ascii("2016/11/26 00:12 ＪＡ１ABC"));
}

TEST(Text, ValTakesTheLeadingNumber) {
  // Blanks, tabs and line ends inside a number are skipped, so "1 2" is 12. The letter d marks an
  // exponent as e does ("12d2" is 1200), but with no digits after it the letter is dropped and
  // "3D" is 3. Text with no leading number gives 0.
  struct row {
    const char* text;
    double want;
  } rows[] = {{"12abc", 12},
              {"abc", 0},
              {"", 0},
              {" 2.5", 2.5},
              {"-3", -3},
              {"1 2", 12},
              {"1e3x", 1000},
              {"7.", 7},
              {"+5", 5},
              {"  3", 3},
              {"007", 7},
              {"\t1\r\n2", 12},
              {"14 CW", 14},
              {"12d2", 1200},
              {"3D", 3},
              {"5-", 5},
              {"1.9", 1.9},
              {"123456789012345", 123456789012345.0},
              {"12345678901234567", 12345678901234567.0},
              {"99999999999999999999", 1e20}};
  for (const auto& r : rows) EXPECT_DOUBLE_EQ(val(r.text), r.want) << r.text;
}

TEST(Text, PadRightToGivesPadRightInTheStringGiven) {
  struct row {
    const char* text;
    std::int64_t n;
  } rows[] = {
      {"JA1ABC", 14}, {"JA1ABCDEFGHIJKLMNOP", 14}, {"599", 4}, {"", 4}, {"ab", 0}, {"ab", -1},
      {"ＪＡ１", 14}, {"ＪＡ１ＡＢＣ", 2},         {"ｱｲｳ", 4}};
  for (const auto& r : rows) {
    // What the string held before is no part of the result.
    std::string out = "an earlier, longer value of the field";
    pad_right_to(out, r.text, r.n);
    // pad_right is the measure here, so the two must change together.
    EXPECT_EQ(out, pad_right(r.text, r.n)) << r.text << " " << r.n;
  }
  // A width of 0 or below gives nothing, ASCII or not.
  for (const char* text : {"ab", "ＪＡ"}) EXPECT_EQ(pad_right(text, -1), "") << text;
}

TEST(Text, CopyTextCopiesEveryByteAndNoMore) {
  const std::string source = "0123456789ABCDEFGHIJ東京";
  for (std::size_t n = 0; n <= source.size(); ++n) {
    // The copy starts at index 1, leaving a dot before it and 39 - n dots after it as guards: a
    // byte written outside the range changes one of them. The length steps by bytes, so 21 and 22
    // end inside a kanji and must still be copied as they are.
    std::string room(40, '.');
    char* end = copy_text(room.data() + 1, std::string_view(source).substr(0, n));
    EXPECT_EQ(end, room.data() + 1 + n) << n;
    EXPECT_EQ(room, "." + source.substr(0, n) + std::string(39 - n, '.')) << n;
  }
}

TEST(Text, SetTextGivesTheTextWhateverTheStringHeld) {
  const std::string before[] = {"", "599", "an earlier value longer than the room of a short one",
                                "ＪＡ１"};
  const std::string texts[] = {
      "", "5", "59", "599 ", "JA1ABC/JD1XYZ1", "東京都千代田区", std::string(40, 'x')};
  for (const auto& b : before) {
    for (const auto& t : texts) {
      std::string out = b;
      set_text(out, t);
      EXPECT_EQ(out, t) << b;
      EXPECT_EQ(out.size(), t.size()) << b;
    }
  }
}

TEST(Text, CintRoundsHalfToEvenAndReportsOverflow) {
  EXPECT_EQ(cint(2.5), 2);
  EXPECT_EQ(cint(3.5), 4);
  EXPECT_EQ(cint(-2.5), -2);
  EXPECT_EQ(clng(100000.4), 100000);
  try {
    // 40000 is above 32767, the top of a 16-bit VB Integer, so cint throws number 6, VB's
    // Overflow. The wider clng takes 100000.4 without trouble.
    cint(40000);
    FAIL() << "no overflow";
  } catch (const vb_error& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

TEST(Text, AnsiWidthsCountCodePageBytes) {
  EXPECT_EQ(ansi_len("JA1ABC"), 6);
  EXPECT_EQ(ansi_mid("JA1ABC", 3, 10), "1ABC");
  EXPECT_EQ(ansi_mid("JA1ABC", 7, 1), "");
  EXPECT_EQ(ansi_len("処理終了"), 8);
  EXPECT_EQ(ansi_len("ﾃﾞﾊﾞｯｸﾞ"), 7);  // half-width katakana are one byte each
  EXPECT_EQ(ansi_len(""), 0);
  EXPECT_EQ(ansi_mid("ab処理cd", 3, 4), "処理");
  // A cut through a double-byte character leaves that character out.
  EXPECT_EQ(ansi_mid("ab処理cd", 4, 4), "理c");
  // The kanji fill bytes 3-4 and 5-6. Bytes 3 to 5 hold the first whole and half of the second, so
  // the result is one character, two bytes wide, though three were asked for.
  EXPECT_EQ(ansi_mid("ab処理cd", 3, 3), "処");
  EXPECT_EQ(ansi_left("処理終了", 3), "処");
  EXPECT_EQ(ansi_right("処理終了", 5), "終了");
  // Positions start at 1; a start of 0 gives an empty result and no error.
  EXPECT_EQ(ansi_mid("abc", 0, 2), "");
}

}  // namespace
}  // namespace kv
