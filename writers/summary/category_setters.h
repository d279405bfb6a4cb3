#pragma once

#include <string>

#include "app/state.h"

// The entry category in the summary sheet's words ("Single-op 14 MHz CW"), built from the count
// tables and the dialog's choices after a log has been counted; the main window's result labels
// and its operator (and for zLog its power) buttons are set to match.
namespace kv {

// zLog logs: band_text, cat_band, sel_band, cat_part_band, cat_mode, cat_sum, cont_sel,
// zsm_cat_text (metre form), zsm_category (MHz form), tot_qso_bands, the labels in green.
void set_category_za2c_zsm();
// CCC text and binary logs: cat_band, sel_band, cat_part_band, cat_mode, cat_sum, cont_sel and
// cont_name_ccc (JIDX split by mode, and for binary logs by band), jidx_band_mode, jidx_lf_hf,
// zsm_cat_text, zsm_category, tot_qso_bands, the labels in black. The power buttons stay.
void set_category_ct2c_zsm();
void set_category_cb2c_zsm();

// The one band (1 to 6) that has QSOs, or 0 when none or several have.
int only_band_with_qsos(const band_table& cnt_qso);
// "CW", "Ph", "Rtty" or "Fm" when only that mode was counted, else "Mixed".
std::string counted_mode(const count_tab& counts);
// The Option3 index of an operator word ("multi-one " gives 3), -1 when it is none of the seven.
int operator_index(const std::string& word);

}  // namespace kv
