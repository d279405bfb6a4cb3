#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A "QSO:" or "QTC:" line of a written Cabrillo file read back as its fields stand, split on
// blanks: a value wider than its column pushes the rest of the line to the right, so the passes
// that read a written file (time shift, ADIF) never look at fixed columns past the head.
namespace kv {

// One blank-separated field of a line: its text and the byte offset where it starts.
struct written_field {
  std::string text;
  std::size_t at;
};

// "QSO: 14000 CW  2016-01-01" gives "QSO:" at 0, "14000" at 5, "CW" at 11, the date at 15.
std::vector<written_field> fields_as_written(std::string_view line);

// 29 for February 2016, 28 for February 1900.
int days_in_month(std::int64_t year, int month);

// "2016-01-01" and "0530"-like texts that are a calendar date and a time of day.
bool is_written_date(std::string_view text);
bool is_written_time(std::string_view text);

// Where the date stands among the fields: the first of fields 2 to 4 that is a date, so an
// empty frequency or mode before it does not move the fields after it. Nothing when none is.
std::optional<std::size_t> date_field_index(const std::vector<written_field>& fields);

// The two QSO line layouts the ADIF pass reads: the sent exchange is one field, or (IOTA) a
// serial and a reference.
enum class written_layout { standard, iota };

// The fields of a QSO line the ADIF pass uses, as written.
struct written_qso {
  std::string freq;  // "14000", "50", "1.2G", or empty
  std::string mode;  // "CW", "PH", ..., or empty
  std::string date;  // "2016-01-01"
  std::string time;  // "0530"
  std::string rst_sent;
  std::string call;  // the worked call, whole
};

// A line that begins with "QSO:" read as written; nothing, with `why` in the operator's words,
// when its date, time or worked call cannot be found.
std::optional<written_qso> read_written_qso(std::string_view line, written_layout layout,
                                            std::string* why);

}  // namespace kv
