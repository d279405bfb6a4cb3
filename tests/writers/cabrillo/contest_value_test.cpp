#include <gtest/gtest.h>

#include <string>

#include "writers/cabrillo/category_tables.h"

namespace kv {
namespace {

// The CONTEST value of the catch-all row: the mode is added once, also to an id that came
// from a summary sheet with its mode already ("CQ-WW-CW" read back is no "CQ-WW-CW-CW").
TEST(contest_value, TheModeIsAddedOnce) {
  const category_row& row = category_row_for(CATEGORY_ROWS, "CQ-WW");
  struct {
    const char* id;
    const char* mode;
    const char* want;
  } const cases[] = {
      {"CQ-WW", "CW ", "CQ-WW-CW"},         {"CQ-WW-CW", "CW ", "CQ-WW-CW"},
      {"CQ-WPX-SSB", "SSB ", "CQ-WPX-SSB"}, {"CQ-WPX", "SSB ", "CQ-WPX-SSB"},
      {"CQ-WW-RTTY", "RTY ", "CQ-WW-RTTY"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(contest_value(row, k.id, k.mode, ""), k.want) << k.id << " " << k.mode;
  }
}

}  // namespace
}  // namespace kv
