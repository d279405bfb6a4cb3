/*
 * Finds the strongest power text among the exchanges a log sent and shows it, with its power
 * class, in the main window. The text goes into shared state first, and both the button and the
 * label are then derived from it, so the two agree.
 */
#include "readers/zlo/get_power_zlo.h"

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "readers/get_power_all.h"
#include "readers/main_window_access.h"
#include "readers/zlo/zlo_to_all.h"

namespace kv {
namespace {

// Upper bounds of the power classes, inclusive: 150 W is still LOW.
constexpr double QRP_MOST = 5;
constexpr double LOW_MOST = 150;
constexpr int HIGH_BUTTON = 0, LOW_BUTTON = 1, QRP_BUTTON = 2;

}  // namespace

std::string zlo_power_text(const zlo_qso_list& qsos) {
  double highest = 0;
  std::string power = "0";
  for (const zlo_qso_view q : qsos) {
    std::string text = trim(q.sent_exch);
    double v = power_value(text);
    if (v > highest) {
      highest = v;
      power = text;
    }
  }
  return power;
}

int zlo_power_button(double watts) {
  // The bounds are tested from the lowest up, so the order matters: 100 fails the first test,
  // passes the second and gives 1.
  if (watts <= QRP_MOST) return QRP_BUTTON;
  if (watts <= LOW_MOST) return LOW_BUTTON;
  return HIGH_BUTTON;
}

void get_power_zlo() {
  traced("Public Sub get_power_zlo()", [] {
    auto& st = state();
    zlo_read read = read_zlo_log(st.paths.in_file);
    if (!read.log) {
      report_zlo_fault(read.fault);
      return;
    }
    const auto& qsos = read.log->qsos;
    // back() needs at least one QSO; an empty log leaves work_text as it was.
    if (!qsos.empty()) st.work.work_text = trim(qsos.back().sent_exch);
    st.input.power_str = zlo_power_text(qsos);

    const int button = zlo_power_button(power_value(st.input.power_str));
    mw::select_power(button);
    main_form().ctl("Option1", button).color = COLOR_SELECTED;
    mw::set_caption("lblPower", "PWR: " + st.input.power_str);
  });
}

}  // namespace kv
