#pragma once

// One QSO line of a zLog ALL text into the QSO record, as the zLog Cabrillo writers read it.
namespace kv {

// Fills qso_rec from line_in through the ALL windows: date, time, call (filled to 14), the
// reports (filled to 4), the trimmed exchanges (a blank sent exchange of a JIDX log is the
// station's JIDX number), the multipliers and points, mode and frequency. A mode or band the
// Cabrillo file has no word for gives an empty field. Reads Check2 and Check5 live and the
// setting get_freq_flag (frequency from the "(...)" memo, on HF).
void all_line_to_qso();

}  // namespace kv
