#include "readers/binary_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

TEST(BinaryText, ANulEndsTheTextAndOtherControlBytesBecomeBlanks) {
  struct row {
    std::string stored, text;
  } rows[] = {
      {"JA1ABC", "JA1ABC"},
      {std::string("JA1ABC\0\0\0\0", 10), "JA1ABC"},
      {std::string("JA\0\r\n1ABC", 9), "JA"},
      {"JA1\r\nAB", "JA1  AB"},
      {"\x01\x1f\x7f", "   "},
      // 周 is 8E FC; ｱ is one byte, B1: neither is touched.
      {"\x8e\xfc\xb1\t", "\x8e\xfc\xb1 "},
      {"", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(logged_text_bytes(r.stored), r.text) << r.stored;
}

}  // namespace
}  // namespace kv
