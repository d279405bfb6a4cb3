#pragma once

#include <cstdint>
#include <vector>

#include "readers/zlo/zlo_record.h"

// Which modes and bands a zLog binary log uses, so that a single-mode or single-band entry can
// be proposed and the JIDX CW section split into its low and high bands.
//
// get_mode_band_zlo (declared in app/steps.h) reads in_file, checked whole as the conversion
// checks it (a bad log is told in red in Text1, start_ng set, nothing else changed), and sets
// cnt_mode_cw, cnt_mode_ph, cnt_mode_ry (cnt_mode_fm 0), mode_idx and zlo_mode (0 mixed,
// 1 phone, 2 CW, 3 RTTY), band_idx and zlo_band (1 to 6 one of 1.9 to 28 MHz only, else 0),
// jidx_lf_hf (1 when 1.9, 3.5 or 7 MHz is used, else 2), jidx_band_mode, qso_mode (the last
// QSO's mode word; "RTY" with the box Check2 ticked, when no mode is counted) and cat_band
// (the last QSO's band word among 1.9, 3.5, 7, 10, 14, 21, 28). A log without QSOs gives the
// classes 0.
namespace kv {

struct zlo_mode_band {
  std::int32_t cw = 0, ph = 0, ry = 0;
  std::int32_t bands[7] = {};  // 1 to 6: 1.9, 3.5, 7, 14, 21, 28 MHz
  std::int16_t mode_idx = 0, band_idx = 0, jidx_lf_hf = 2;
};

// The counts and classes of QSOs read_zlo_log accepted; with every QSO taken as RTTY no mode
// is counted.
zlo_mode_band scan_zlo_mode_band(const zlo_qso_list& qsos, bool all_rtty);

}  // namespace kv
