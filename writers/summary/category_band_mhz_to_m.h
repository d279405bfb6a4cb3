#pragma once

#include <string>
#include <string_view>

// The band of a category text in metres instead of MHz, as the main window shows it.
namespace kv {

// The counting road: when zsm_cat_text contains "MHz", it becomes cat_sum, the metre word of
// band_text and " " and cat_mode ("Single-op " + "14 MHz" + "CW" gives "Single-op 20M CW"), no
// blanks collapsed. A band_text of no known band leaves zsm_cat_text in its MHz form.
void category_band_mhz_to_m();

// A category line as a summary sheet gives it, its band number and "MHz" turned into the metre
// word and the rest kept as read: "Single-op 28 MHz Ph" gives "Single-op 10M Ph". A text
// without a known band in MHz comes back unchanged.
std::string category_line_mhz_to_m(std::string_view category);

}  // namespace kv
