#pragma once

#include <string>
#include <string_view>

#include "readers/zlog_all_layout.h"

// One QSO line of a zLog ALL text into the QSO record, as the zLog Cabrillo writers read it.
namespace kv {

// What the "(...)" memo of a line gives as its frequency, with memo frequencies on, on the
// band of its band word: the memo's kHz right-aligned in five when the bracket holds a kHz
// figure within the band ("(7025.5)" on "7" gives " 7025"). Any other bracket ("(7.025)",
// "(op Taro)", "(14025)" on "7", "()") gives no frequency and is refused: the line keeps its
// band's frequency and the operator is told. A line without "(", or of a band written as its
// band word ("1200") or of no band, gives none and is not refused.
struct memo_freq {
  std::string freq;
  bool refused = false;
  std::string bracket;  // "(7.025)" as written
};
memo_freq memo_freq_of(std::string_view line, std::string_view band_word);
// Why a refused memo is not the frequency: memo の "(7.025)" は 7 MHz ﾊﾞﾝﾄﾞの周波数 (kHz)
// ではありません.
std::string memo_refused_why(const memo_freq& memo, std::string_view band_word);

// Fills qso_rec from line_in through the ALL windows: date, time, call (filled to 14), the
// reports (filled to 4), the trimmed exchanges (a blank sent exchange of a JIDX log is the
// station's JIDX number), the multipliers and points, mode and frequency. A mode or band the
// Cabrillo file has no word for gives an empty field. Reads Check2 and Check5 live and the
// setting get_freq_flag (frequency from the "(...)" memo, on HF). Gives what the memo gave
// (all_line_freq).
memo_freq all_line_to_qso();

// The Cabrillo mode of an ALL line's mode window (72-74, untrimmed): "SSB" and "AM " give "PH";
// a word of no mode gives "".
std::string_view cabrillo_mode_of(std::string_view word);

// qso_rec's frequency from an ALL line's band window as all_line_to_qso reads it: the band's
// Cabrillo frequency ("" for a word of no band), or with `memo` the frequency memo_freq_of
// takes from the line's memo; " 1900" written " 1800" with `band_1800`. Gives what the memo
// gave.
memo_freq all_line_freq(std::string_view line, std::string_view band_word, bool memo,
                        bool band_1800);

// The boxes all_line_to_qso reads, as they stand: Check2 (every QSO RTTY) and Check5 (1.9 MHz
// written 1800). A writer reads them once for its lines, as no event runs between them.
struct all_line_boxes {
  bool all_rtty = false;
  bool band_1800 = false;
};
all_line_boxes all_line_boxes_now();

// all_line_to_qso with the boxes as given.
memo_freq all_line_to_qso(const all_line_boxes& boxes);
// The same with line_in's windows read through `line`, a view of the same text.
memo_freq all_line_to_qso(const all_line_boxes& boxes, const all_line_view& line);

}  // namespace kv
