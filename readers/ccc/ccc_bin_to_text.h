#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/steps.h"
#include "readers/ccc/ccc_bin_layout.h"

// The CCC binary log to the CCC text log ("_cb2t.txt"), so that the text readers then read it.
// The seven converters are declared in app/steps.h: read_ccc_bin_26_arrldx,
// read_ccc_bin_27_arrldx, read_ccc_bin_26_iaru, read_ccc_bin_27_iaru, read_ccc_bin_33_cqww,
// read_ccc_bin_33_jidx, read_ccc_bin_35_cqwpx.
//
// Each reads in_file as records of its size and writes z2a_file (also cb2t_file): in_file with
// "_cb2t.txt" in place of the last element's "." and extension. Line 1 is the contest's header,
// then one line per record; the ARRL DX sent exchange is kotei_in while kotei_yusen is 1, else
// the record's power. On success the menu txt_Disp_c2t is enabled and the result is true.
//
// A record whose band, mode or (ARRL DX without the typed power) power code is outside its
// table, and a cut last record, are left out and the rest converted; the records left out are
// named in red in Text1 (in_damage). Refused, told in red in Text1 with the file and the record
// number, with start_ng 1, the start button disabled, nothing written and the result false: a
// file that cannot be read, a log of which half the records or more are unreadable (another
// contest's log), a text that cannot be written. Text fields end at a zero byte, the rest of
// the field written as blanks; other control bytes become blanks.
namespace kv {

// How the bytes of a binary log fit records of `size` bytes of `contest`: the whole records,
// the bytes of a cut last record, and the whole records whose band or mode code is outside its
// table (a record of another size shows as such: its codes fall on other bytes).
struct ccc_bin_fit {
  std::size_t records = 0, cut_bytes = 0, bad = 0;
};
ccc_bin_fit ccc_bin_fit_of(ccc_bin_contest contest, int size, std::string_view bytes);

// "CCC TXT file for ARRLDX contest from bin     by Korvanel 3.09"
std::string ccc_cb2t_header(const ccc_bin_converter& converter);

}  // namespace kv
