#pragma once

#include <string>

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
// Refused, told in red in Text1 with the file and the record number, with start_ng 1, the start
// button disabled, nothing written and the result false: a file that cannot be read, a size
// that is no whole number of records (the last one cut short), a band, mode or (ARRL DX without
// the typed power) power code outside its table, a text that cannot be written. Text fields
// end at a zero byte, the rest of the field written as blanks.
namespace kv {

// "CCC TXT file for ARRLDX contest from bin     by Korvanel 3.09"
std::string ccc_cb2t_header(const ccc_bin_converter& converter);

}  // namespace kv
