#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Codepage, RoundTripsJapaneseAndAscii) {
  const std::string text = "処理終了 ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ ＪＳＴ を ＵＴＣ \\ ~";
  std::string bytes = utf8_to_cp932(text);
  EXPECT_EQ(bytes.substr(0, 2), "\x8f\x88");  // 処
  EXPECT_EQ(cp932_to_utf8(bytes), text);
}

TEST(Codepage, UnmappableCharactersBecomeQuestionMarks) {
  // U+1F600 and the Hangul syllable have no CP932 form.
  EXPECT_EQ(utf8_to_cp932("a\xF0\x9F\x98\x80"
                          "b한c"),
            "a?b?c");
}

TEST(Codepage, BytesThatAreNotCp932ReadAsQuestionMarks) {
  // 0xA0 and 0xFD are no CP932 characters; a lead byte at the very end is incomplete.
  EXPECT_EQ(cp932_to_utf8("A\xA0"
                          "B\xFD"
                          "C"),
            "A?B?C");
  EXPECT_EQ(cp932_to_utf8("OK\x88"), "OK?");
  EXPECT_EQ(cp932_to_utf8(""), "");
}

}  // namespace
}  // namespace kv
