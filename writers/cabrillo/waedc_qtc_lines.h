#pragma once

#include <string>
#include <string_view>

#include "readers/zlog_all_layout.h"
#include "writers/cabrillo/waedc_qtc_merge.h"

// The lines the WAEDC merge writes: a "QSO:" line rebuilt from the ALL text's fields and a
// "QTC:" line for each QTC sent.
namespace kv {

// The fields of an ALL line that the lines take, as views into the line and into the room
// the date and time are joined in.
struct merged_qso {
  std::string_view freq, mode;  // as the line before left them where the line has none
  std::string_view date;        // "2016-08-13"
  std::string_view time;        // "1203"
  std::string_view call, rst_sent, sent_exch, rst_rcvd, rcvd_exch;
  bool ascii = false;  // the line, the frequency and the mode
};

// The fields of `line` with `freq` and `mode`; `room` holds the date and time.
merged_qso merged_qso_of(const all_line_view& line, std::string_view freq, std::string_view mode,
                         std::string& room);

// The QSO line of `q` with `my_call` as the own call, into `line`; true when the line is ASCII,
// its bytes then being its CP932 bytes as well.
bool merged_qso_line(std::string& line, const merged_qso& q, std::string_view my_call);
// The same line put piece by piece, the way any value is put, however wide: the line
// merged_qso_line gives.
void merged_qso_line_by_pieces(std::string& line, const merged_qso& q, std::string_view my_call);

// The QTC line of `note` sent on `reported.freq` and `reported.mode`, `reported` being the
// QSO whose time, call and received exchange it passes on. The own call is the settings'
// my_call14.
std::string merged_qtc_line(const qtc_note& note, const merged_qso& reported);

}  // namespace kv
