#pragma once

#include <optional>
#include <string>
#include <string_view>

// The JST-to-UTC pass: every "QSO:" and "QTC:" line of the written Cabrillo file gets its times
// moved back nine hours.
namespace kv {

inline constexpr int JST_OFFSET_MINUTES = 9 * 60;

// A "QSO:" or "QTC:" line with its date and time shifted to UTC, the fields found as written;
// a QTC line's reported QSO time too. Nothing when they are not a valid date ("yyyy-mm-dd") and
// time ("hhmm"), or the line begins otherwise:
// "QSO: 14000 CW 2016-01-01 0530 JA1ABC ..." gives "QSO: 14000 CW 2015-12-31 2030 JA1ABC ...".
std::optional<std::string> jst_to_utc_line(std::string_view line);

// A time of day "hhmm" nine hours back, without a date: "0830" gives "2330". Anything that is
// no time is returned as it is.
std::string jst_to_utc_hhmm(std::string_view hhmm);

// The logger kept this log in UTC (a binary log whose header says so): nothing is shifted.
bool log_kept_in_utc();

// line_in shifted in place (unchanged when its date or time is not valid); the new date and
// time are left in qso_date and qso_time_col.
void J2U();

// Rewrites cbr_file in one atomic replacement. A file that cannot be read or replaced stays
// as it was, and the operator is told; so are QSO and QTC lines whose times cannot be read,
// which are left as they were.
void conv_J2U();

}  // namespace kv
