#pragma once

#include <string_view>

// The highest transmit power a zLog ALL text sends as its exchange (ARRL International DX).
namespace kv {

// The power value of a power text: 1000 when it contains "K" in any letter case ("KW", "1K"),
// else its leading number rounded half to even ("100W" gives 100, "abc" 0).
double power_value(std::string_view power_text);

// Reads in_file as an ALL text; the sent exchange (columns 35-38) of highest power value wins,
// the earlier of two equal ones. power_str = that text ("0" when no line has a value above 0),
// work_text = the last line's text, lblPower = "PWR: " and power_str. An unreadable file is
// reported in red in Text1 and changes nothing; then false.
bool get_power_all();

}  // namespace kv
