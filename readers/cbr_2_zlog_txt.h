#pragma once

#include <optional>
#include <string>
#include <string_view>

// The reverse conversion: a Cabrillo file back into the fixed-column zLog TXT layout.
namespace kv {

inline constexpr std::string_view ZLOG_TXT_HEADER =
    "mon day time  callsign      sent         rcvd      multi   MHz mode pts memo";

// The zLog TXT line of one Cabrillo "QSO:" line, read at the columns of the template with RST
// and a six-character exchange when its words stand in them (a short line gives blank fields),
// otherwise word by word, as a line with a value wider than its column, a six-digit frequency,
// an IOTA line or a line of single blanks is written: the sent part starts with `own_call`
// (any call when empty) and has as many words as the received part. Nothing, and `why` in the
// operator's words, when the words give no date, time, worked call and RST.
std::optional<std::string> cbr_qso_to_zlog_txt(std::string_view qso_line,
                                               std::string* why = nullptr,
                                               std::string_view own_call = {});

// The band column's text of a Cabrillo frequency, by the Cabrillo writer's band table: " 7000"
// gives "7", " 1800" and " 1900" "1.8", "14025" "14", "   50" and "50125" "50", "144100"
// "144", "  432" "430", " 1.2G" "1200", "  10G" "10G"; "" for a frequency of no zLog band
// ("222", "3.4G", " 5357").
std::string cbr_freq_to_zlog_band(std::string_view freq_field);

// Reads in_file and writes cbr_file: the header line, then one line per "QSO:" line; the rest
// of the Cabrillo file is passed over. QSO lines too short for the template are converted and
// reported in red in Text1 with their count and first line number; lines whose frequency is of
// no zLog band are written with a blank band and named in red, and lines whose fields cannot
// be read are not written and are named in red with the reason; "X-QSO:" lines are not written
// and their count is told in red. On success lblShori shows
// "処理終了" in colour 9 and the work files cbr_file & "_?" and cbr_file & "2" are deleted; an
// unreadable input or an unwritable output is reported in red in Text1 and writes nothing.
void cbr_2_zlog_txt();

}  // namespace kv
