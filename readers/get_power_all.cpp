/*
 * Scans the sent exchange of a zLog ALL text for the highest power and keeps the text as logged,
 * not the number. power_value makes texts such as "KW" and "100" comparable.
 */
#include "readers/get_power_all.h"

#include <cmath>
#include <string>

#include "app/debug_trace.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "readers/zlog_all_layout.h"

namespace kv {

double power_value(std::string_view power_text) {
  if (contains(ucase(power_text), "K")) return 1000;
  return std::nearbyint(val(power_text));
}

bool get_power_all() {
  return traced("Public Sub get_power_all()", [] {
    auto& st = state();
    line_reader r;
    if (!r.open(st.paths.in_file)) {
      mw::set_text1("ﾌｧｲﾙを読み込めません ： " + st.paths.in_file, mw::RED);
      return false;
    }
    double highest = 0;
    std::string power = "0";
    std::string line;
    r.next(line);  // the header
    while (r.next(line)) {
      st.work.work_text = all_field(line, all_window::power);
      double v = power_value(st.work.work_text);
      // The strict comparison keeps the first of equals: after "100", "KW" and "1K" the result is
      // "KW", as both K texts count 1000.
      if (v > highest) {
        highest = v;
        power = st.work.work_text;
      }
    }
    st.input.power_str = power;
    mw::set_caption("lblPower", "PWR: " + power);
    return true;
  });
}

}  // namespace kv
