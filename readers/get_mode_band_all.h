#pragma once

// Which modes and bands a zLog ALL text uses, so that a single-mode or single-band entry can be
// proposed and the JIDX CW section split into its low and high bands.
namespace kv {

// Reads in_file as an ALL text (a CCC binary log "x.bin" through its text "x_cb2t.txt", which
// then stays in in_file) and sets mode_idx (0 mixed, 1 phone, 2 CW, 3 RTTY), band_idx (1 to 6
// one band only, else 0), jidx_lf_hf (1 when 1.9, 3.5 or 7 MHz is used, else 2) and
// jidx_band_mode. With the box Check2 ticked every QSO is RTTY and nothing is counted. A log
// without QSO lines gives mode_idx and band_idx 0. An unreadable file is reported in red in
// Text1 and changes nothing; then false.
bool get_mode_band_all();

}  // namespace kv
