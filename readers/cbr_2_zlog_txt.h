#pragma once

#include <string>
#include <string_view>

// The reverse conversion: a Cabrillo file back into the fixed-column zLog TXT layout.
namespace kv {

inline constexpr std::string_view ZLOG_TXT_HEADER =
    "mon day time  callsign      sent         rcvd      multi   MHz mode pts memo";

// The zLog TXT line of one Cabrillo "QSO:" line, read at the columns of the template with RST
// and a six-character exchange; a short line gives blank fields.
std::string cbr_qso_to_zlog_txt(std::string_view qso_line);

// The band column's text of a frequency field (columns 6-10): " 7000" gives "7", " 1800"
// "1.8", " 3500" "3.5", "14000" "14".
std::string cbr_freq_to_zlog_band(std::string_view freq_field);

// Reads in_file and writes cbr_file: the header line, then one line per "QSO:" line; the rest
// of the Cabrillo file is passed over. QSO lines too short for the template are converted and
// reported in red in Text1 with their count and first line number. On success lblShori shows
// "処理終了" in colour 9 and the work files cbr_file & "_?" and cbr_file & "2" are deleted; an
// unreadable input or an unwritable output is reported in red in Text1 and writes nothing.
void cbr_2_zlog_txt();

}  // namespace kv
