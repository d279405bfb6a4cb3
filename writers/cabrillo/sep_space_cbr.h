#pragma once

// The category of a zLog log as its logger's summary sheet gives it, in the Cabrillo words.
namespace kv {

// Splits zsm_cat_text ("Single-op 14 MHz CW") into band and mode: cat_band "20M ", CAT_BAND
// "20M", cat_mode "CW ", CAT_MODE "CW"; an empty cat_operator becomes SINGLE-OP. Maps cont_name
// to its id ("CQWW DX Contest" gives "CQ-WW-"), takes the power from the main window and sets
// cbr_contest, cbr_category, zsm_category and for a JIDX single operator the JIDX code.
void sep_space_cbr();

}  // namespace kv
