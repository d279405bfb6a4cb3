#include "writers/summary/category_band_mhz_to_m.h"

#include <vector>

#include "app/state.h"
#include "app/text.h"

namespace kv {
namespace {

struct metre_band {
  const char* mhz;
  const char* metres;
};

constexpr metre_band METRE_BANDS[] = {
    {"1.9", "160M"}, {"3.5", "80M"}, {"7", "40M"}, {"14", "20M"}, {"21", "15M"}, {"28", "10M"},
};

const char* metres_of(std::string_view mhz) {
  for (const auto& b : METRE_BANDS) {
    if (mhz == b.mhz) return b.metres;
  }
  return nullptr;
}

// Split at every single blank, so that a run of blanks leaves empty items and joining the
// items with single blanks gives the text back.
std::vector<std::string> split_blanks(std::string_view text) {
  std::vector<std::string> items;
  std::size_t from = 0;
  while (true) {
    std::size_t blank = text.find(' ', from);
    if (blank == std::string_view::npos) {
      items.emplace_back(text.substr(from));
      return items;
    }
    items.emplace_back(text.substr(from, blank - from));
    from = blank + 1;
  }
}

std::string join_blanks(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ' ';
    out += items[i];
  }
  return out;
}

}  // namespace

void category_band_mhz_to_m() {
  auto& c = state().category;
  if (!contains(c.zsm_cat_text, "MHz")) return;
  std::string mhz = trim(replace_all(trim(c.band_text), "MHz", ""));
  const char* metres = metres_of(mhz);
  // A band we have no metre word for ("All Band", "50 MHz") would leave a hole or the metre
  // word of an earlier log; the MHz form is right, so it stays.
  if (metres == nullptr) return;
  c.zsm_cat_text = c.cat_sum + metres + " " + c.cat_mode;
}

std::string category_line_mhz_to_m(std::string_view category) {
  std::vector<std::string> items = split_blanks(category);
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string number;
    std::size_t first = i;
    if (items[i] == "MHz") {
      // "28 MHz", or "28  MHz" with the empty items of a blank run between
      std::size_t j = i;
      while (j > 0 && items[j - 1].empty()) --j;
      if (j == 0) continue;
      first = j - 1;
      number = items[first];
    } else if (items[i].size() > 3 && items[i].ends_with("MHz")) {
      number = items[i].substr(0, items[i].size() - 3);
    } else {
      continue;
    }
    const char* metres = metres_of(number);
    if (metres == nullptr) return std::string(category);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    items[first] = metres;
    return join_blanks(items);
  }
  return std::string(category);
}

}  // namespace kv
