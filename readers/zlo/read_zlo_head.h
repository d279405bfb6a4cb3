#pragma once

#include <cstdint>
#include <string>

// The header record of a zLog binary log: the own call and the contest, turned into the
// Cabrillo contest id that every later step branches on.
//
// read_zlo_head (declared in app/steps.h) reads in_file, checked whole as the conversion
// checks it (a bad log is told in red in Text1, start_ng set, nothing else changed). It sets
// my_call (the own call without surrounding blanks), zlo_contest (the contest name without
// surrounding blanks; any name with "CQWW160" becomes "CQWW160 Contest") and cont_name (the
// id, zlo_contest_id, with the JIDX section of this log's own QSOs). Without the logger's summary
// sheet it also converts the log (Make_zlo2all), counts it (Make_zlo2_za2c_zsm1, or _WAEDC), builds
// the category line (set_category_za2c_zsm), writes the program's summary sheet
// (Make_zlo2_za2c_zsm2, when zsm_kind is "zz2c_zsm") and enables all_Disp_z2a. Text1 then shows the
// contest and score in green. A header without a contest name falls back on cont_sel for
// cbr_contest, or says "ｺﾝﾃｽﾄ名　取得不可能".
namespace kv {

// The contest id of a header's contest name by its first 12 characters ("CQWW DX Contest"
// gives "CQ-WW"); the JIDX sections by the log's mode and band classes (jidx_band_mode 2, CW
// only: jidx_lf_hf 1 "JIDX-LF", 2 "JIDX-HF"; else "JIDX"). Empty when the name is none of the
// table's: the contest list decides.
struct zlo_contest_match {
  std::string id;
  bool power_scan = false;  // the ARRL International DX Contest: the power is scanned
};
zlo_contest_match zlo_contest_id(const std::string& contest, std::int16_t jidx_band_mode,
                                 std::int16_t jidx_lf_hf);

}  // namespace kv
