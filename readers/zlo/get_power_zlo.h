#pragma once

#include <string>
#include <vector>

#include "readers/zlo/zlo_record.h"

// The highest transmit power a zLog binary log sends as its exchange (ARRL International DX),
// and the power class it gives the main window.
//
// get_power_zlo (declared in app/steps.h) reads in_file, checked whole as the conversion checks
// it (a bad log is told in red in Text1, start_ng set, nothing else changed). power_str = the
// sent exchange of highest power value ("0" when none is above 0, the earlier of two equal
// ones), work_text = the last record's, lblPower = "PWR: " and power_str; the power button of
// that value is selected (its click handler runs as a user's click does) and coloured 9.
namespace kv {

// The power text of the QSOs' sent exchanges, blanks removed at both ends: "100", "KW",
// "1500" give "1500"; "100", "K" give "K".
std::string zlo_power_text(const zlo_qso_list& qsos);

// The Option1 button of a power value: 2 QRP up to 5 W, 1 LOW up to 150 W, else 0 HIGH.
int zlo_power_button(double watts);

}  // namespace kv
