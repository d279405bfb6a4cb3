#pragma once

// The contest id and the one-line category of a log, worked out just before its Cabrillo file
// is written, from the main window's operator and power buttons, the last counting pass and the
// selection dialog's choice.
namespace kv {

// Sets cat_operator and cat_power (from the buttons, unless the program counted a zLog ALL
// log itself), cat_band, sel_band, cat_part_band, cat_mode, cat_operator_sp, cont_name (the
// Cabrillo id: "CQ-WW", "JIDX-CW"), cbr_contest ("CQ-WW-SSB "), cbr_category (upper case, the
// JIDX code for JIDX), jidx_cat_code and jidx_score_text for JIDX, and mail_contest.
void set_category_cbr();

// The JIDX single-operator code by band_idx and the power suffix: 4 with LOW gives "14L".
void zlo_select_ari();

}  // namespace kv
