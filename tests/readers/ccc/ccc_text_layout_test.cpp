#include "readers/ccc/ccc_text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "app/text.h"

namespace kv {
namespace {

// An ASCII line is taken by bytes, a line with wider characters by characters: with each "X"
// made a "ü", every contest takes the same fields, and the same lines are short.
TEST(ccc_text_layout, AnAsciiLineTakesTheFieldsOfItsWideForm) {
  const ccc_contest contests[] = {ccc_contest::ardx, ccc_contest::cqwpx, ccc_contest::cqww,
                                  ccc_contest::iaru, ccc_contest::jidx};
  const std::string lines[] = {
      // Whole lines of each contest's columns.
      " 8 26  0012  20   K1XR          599  100   599  MA    MA      3",
      "11  6  2359  160  DL1ABC/XX     59   0012X  59  0007X  DL    1",
      " 8 26  0012  20   K1AR            599  05  05  K    K     3",
      // Months and days of one digit, none, a letter, and wider than two.
      " X  5  0012  40   W1AW          599  100   599  MA    X       2",
      "    X  0012  40   W1AW          599  100   599  MA",
      "123  X 0012  15   W1AW          599  100   599  MA    MA      X",
      // Lines that end inside a field, at a field's start, and before a required one.
      " 8 26  0012  20   K1XR          599  100   599  MA",
      " 8 26  0012  20   K1XR          599  100   599  MA ",
      " 8 26  0012  20   K1XR          599  1",
      " 8 26  0012  20   K1XR          599",
      " 8 26  0012  20   K1XR",
      " 8 26  0012  X",
      // Lines that end right before a required field: the call, and the first field after it.
      " 8 26  0012  X    ",
      " 8 26  0012  20   K1XR            ",
      " 8 2",
      "",
      "X",
  };
  for (auto contest : contests) {
    for (const std::string& line : lines) {
      const std::string wide = replace_all(line, "X", "\u00fc");
      ccc_line_fields ascii, other;
      const bool taken = take_ccc_line(line, contest, ascii);
      ASSERT_EQ(take_ccc_line(wide, contest, other), taken) << line;
      if (!taken) continue;
      for (std::size_t i = 0; i < CCC_FIELD_COUNT; ++i) {
        EXPECT_EQ(replace_all(ascii.text[i], "X", "\u00fc"), other.text[i])
            << "contest " << static_cast<int>(contest) << " field " << i << ": " << line;
      }
    }
  }
}

}  // namespace
}  // namespace kv
