#pragma once

// The WAEDC QTC log (get_qtc, declared in app/steps.h): one row per QTC group sent, with its
// number, its count, the time it was sent and the station it went to, in the ".qlg" file that
// the menu "QTC Log" shows.
namespace kv {

// A local date and time as the system clock gives it.
struct local_date_time {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};
using local_clock = local_date_time (*)();

// The clock the QTC log is stamped from; tests put one of their own in place, nullptr brings
// back the system clock.
void set_qtc_clock(local_clock clock);

// qso_date "yyyy/mm/dd" and qso_hhmm "hh:mm" (local time, JST) become in qso_date the stamp
// of nine hours earlier: "2017/01/01", "08:30" gives "31 Dec 2016  2330z". A date or time that
// is no calendar date and time throws vb_error 13.
void J2U_qtc();

}  // namespace kv
