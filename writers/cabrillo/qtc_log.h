#pragma once

#include <chrono>

// The WAEDC QTC log (get_qtc, declared in app/steps.h): one row per QTC group sent, with its
// number, its count, the time it was sent and the station it went to, in the ".qlg" file that
// the menu "QTC Log" shows.
namespace kv {

// The time now in UTC, to the minute; tests put a clock of their own in place, nullptr brings
// back the system's UTC clock. The local time zone is never read.
using utc_clock = std::chrono::sys_time<std::chrono::minutes> (*)();
void set_qtc_clock(utc_clock clock);

// qso_date "yyyy/mm/dd" and qso_hhmm "hh:mm" (UTC) become in qso_date the stamp
// "2016/12/31", "23:30" gives "31 Dec 2016  2330z". A date or time that is no calendar date and
// time throws vb_error 13.
void J2U_qtc();

}  // namespace kv
