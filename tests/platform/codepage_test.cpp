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

// ASCII runs are copied past the converter: what stands next to them must come out the same.
TEST(Codepage, AsciiNextToOtherBytesConvertsAsAWhole) {
  struct row {
    std::string bytes, text;
  } decoded[] = {
      {"JA1ABC \x83\x41\x83\x43 599", "JA1ABC アイ 599"},  // trail bytes 0x41 and 0x43 are ASCII
      {"\xB1\xB2x", "ｱｲx"},                                // half-width kana, one byte each
      {"a\x81"
       " b",
       "a? b"},  // a lead byte before a blank: the blank stays
      {"a\x81\x7F"
       "b",
       "a?\x7F"
       "b"},  // 0x7F is never a trail byte
      {"\x88"
       "abc\x88",
       "?bc?"},  // a lead byte takes "a"; at the very end it is incomplete
  };
  for (const auto& r : decoded) EXPECT_EQ(cp932_to_utf8(r.bytes), r.text) << r.text;

  struct enc_row {
    std::string text, bytes;
  } encoded[] = {
      {"QSO: 14000 ア", "QSO: 14000 \x83\x41"},
      {"\xE3\x81"
       "AB",
       "?B"},  // a cut three-byte character takes the next byte with it
      {"\xF8\x80"
       "A",
       "??A"},              // bytes that start no character, one "?" each
      {"x\xE3\x81", "x?"},  // incomplete at the very end
  };
  for (const auto& r : encoded) EXPECT_EQ(utf8_to_cp932(r.text), r.bytes) << r.bytes;

  std::string appended = "a";
  append_cp932(appended, "ア");
  EXPECT_EQ(appended, "a\x83\x41");
}

TEST(Codepage, CheckedBytesKeepCharactersAndMarkTheRest) {
  struct row {
    const char* stored;
    const char* written;
  } rows[] = {
      // NEC-selected IBM characters stay as stored (through UTF-8 they would not).
      {"\xED\x40\x87\x40 \x82\xA0", "\xED\x40\x87\x40 \x82\xA0"},
      {"\xB1\xB2 ok", "\xB1\xB2 ok"},  // half-width katakana
      {"a\xFF\xFF"
       "b",
       "a??b"},                 // no character at all
      {"\x82\x20x", "?\x20x"},  // a lead byte before a blank
      {"\x85\x40", "?"},        // a pair CP932 has no character for
      {"end\x88", "end?"},      // a lead byte at the end
      {"\xA0\x80\xFD", "???"},
      {"\x82\xA0?\x82\xA2", "\x82\xA0?\x82\xA2"},  // a question mark of its own
      {"?\xFF", "??"},
  };
  for (const auto& r : rows) EXPECT_EQ(cp932_checked(r.stored), r.written) << r.stored;
}

// One byte of 0x80 or above anywhere, in a text of any length, is seen; the checked text of
// ASCII bytes is the bytes.
TEST(Codepage, AsciiBytesSeesAHighByteAnywhere) {
  for (std::size_t size = 0; size <= 20; ++size) {
    std::string text(size, 'a');
    text.insert(0, size % 3, '\x7F');
    EXPECT_TRUE(ascii_bytes(text)) << size;
    EXPECT_EQ(cp932_checked(text), text);
    for (std::size_t at = 0; at < text.size(); ++at) {
      std::string high = text;
      high[at] = '\x80';
      EXPECT_FALSE(ascii_bytes(high)) << size << " " << at;
    }
  }
}

}  // namespace
}  // namespace kv
