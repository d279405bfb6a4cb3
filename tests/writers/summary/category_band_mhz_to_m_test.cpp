/*
 * Checks the change of a category's band from MHz to metres by two roads. category_band_mhz_to_m
 * works on the shared state: it joins cat_sum, the metre word for band_text and cat_mode, and puts
 * the result back in zsm_cat_text. category_line_mhz_to_m needs no state and rewrites the band
 * inside the string it is given. On both roads a band without a metre word, such as 50 MHz, leaves
 * the text as it came.
 */
#include "writers/summary/category_band_mhz_to_m.h"

#include <gtest/gtest.h>

#include "app/state.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using category_band_mhz_to_m_test = testing::app_fixture;

TEST_F(category_band_mhz_to_m_test, CountingRoadBuildsTheMetreForm) {
  struct row {
    const char* zsm_cat_text;
    const char* cat_sum;
    const char* band_text;
    const char* cat_mode;
    const char* want;
  } rows[] = {
      {"Single-op 14 MHz CW", "Single-op ", "14 MHz", "CW", "Single-op 20M CW"},
      {"Single-op 1.9 MHz Ph", "Single-op ", " 1.9 MHz ", "Ph", "Single-op 160M Ph"},
      // A second setter call has added a blank to cat_sum; nothing collapses it here.
      {"Single-op 14 MHz CW", "Single-op  ", "14 MHz", "CW", "Single-op  20M CW"},
      {"Single-op All Band CW", "Single-op ", "All Band", "CW", "Single-op All Band CW"},
      // ARRL-10 across several bands: no metre word fits, so the sheet's MHz form stays.
      {"Single-op 28 MHz CW", "Single-op ", "All Band", "CW", "Single-op 28 MHz CW"},
      {"Multi-One 50 MHz Ph", "Multi-One ", "50 MHz", "Ph", "Multi-One 50 MHz Ph"},
  };
  // The call overwrites zsm_cat_text, which is also its input, so a row has to fill the fields
  // again before the next call.
  for (const auto& r : rows) {
    auto& c = state().category;
    c.zsm_cat_text = r.zsm_cat_text;
    c.cat_sum = r.cat_sum;
    c.band_text = r.band_text;
    c.cat_mode = r.cat_mode;
    category_band_mhz_to_m();
    EXPECT_EQ(c.zsm_cat_text, r.want) << r.zsm_cat_text << " / " << r.band_text;
  }
}

TEST_F(category_band_mhz_to_m_test, UnknownBandDoesNotReuseAnEarlierLogsMetres) {
  auto& c = state().category;
  c.zsm_cat_text = "Single-op 21 MHz CW";
  c.cat_sum = "Single-op ";
  c.band_text = "21 MHz";
  c.cat_mode = "CW";
  category_band_mhz_to_m();
  ASSERT_EQ(c.zsm_cat_text, "Single-op 15M CW");
  // cat_sum and cat_mode stay from the first call. Had its 15M stayed too, the text would now read
  // "Single-op 15M CW".
  c.zsm_cat_text = "Single-op 28 MHz CW";
  c.band_text = "All Band";
  category_band_mhz_to_m();
  EXPECT_EQ(c.zsm_cat_text, "Single-op 28 MHz CW");
}

// Blanks between the number and MHz may be missing or several, and go with the band; those before
// the number stay. "MHz Single-op" has no number ahead of MHz, so it is left alone.
TEST(CategoryLineMhzToM, TheLinesOwnItems) {
  struct row {
    const char* in;
    const char* want;
  } rows[] = {
      {"Single-op 28 MHz Ph", "Single-op 10M Ph"},
      {"Single-op Assisted 14 MHz CW", "Single-op Assisted 20M CW"},
      {"Single-op-Assisted 3.5 MHz CW", "Single-op-Assisted 80M CW"},
      {"Multi-One 1.9 MHz Mixed", "Multi-One 160M Mixed"},
      {"Single-op  7  MHz CW", "Single-op  40M CW"},
      {"Single-op 21MHz CW", "Single-op 15M CW"},
      {"Single-op All Band Mixed", "Single-op All Band Mixed"},
      {"Multi-One 50 MHz Ph", "Multi-One 50 MHz Ph"},
      {"MHz Single-op", "MHz Single-op"},
      {"", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(category_line_mhz_to_m(r.in), r.want) << r.in;
}

}  // namespace
}  // namespace kv
