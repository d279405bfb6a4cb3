#pragma once

// The Cabrillo writer of the RSGB IOTA contest, zlog_all_za2c_print_iota (declared in
// app/steps.h): set_category_cbr, the settings read again, the IOTA pass, then "<call>.cbr" in
// in_dir: the header with "CONTEST: RSGB-IOTA", CATEGORY-DXPEDITION, CATEGORY-TIME (IOTA_class)
// and IOTA-ISLAND-NAME (op_iota_island), no overlay line, then the pass's "QSO:" lines and
// "END-OF-LOG:". cbr_file names the file once it is written; a pass that stopped or a write
// that failed is told in red in Text1 and leaves no file, the line files included.
namespace kv {

// The one-line category of an IOTA entry, from what set_category_cbr left in cbr_category:
// the selection's mode word appended, "PH" written "SSB", the metre bands, one mode word only
// ("SINGLE-OP ALL LOW CW CW" gives "SINGLE-OP ALL LOW CW"); cat_line in its place when the
// selection has priority. Sets band_text to "ALL" for "All Band", and makes every "--" one "-"
// in cbr_category and cbr_contest.
void settle_iota_category();

}  // namespace kv
