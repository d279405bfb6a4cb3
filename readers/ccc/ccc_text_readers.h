#pragma once

#include <string>

#include "app/steps.h"

// The CCC text log readers ccc_ardx, ccc_cqwpx, ccc_cqww, ccc_iaru and ccc_jidx (declared in
// app/steps.h). Each makes one pass over the log named by cb2t_file: it zeroes the count
// tables, writes every QSO line to the CCC QSO list, counts QSOs, points and multipliers per
// band and QSOs per mode, sets the totals, total_score and cont_sel2, and ends in its contest's
// summary sheet writer.
//
// What the operator is told, in red in Text1, naming the log and the line numbers:
// - a line that ends before its received exchange is skipped; blank lines are passed over;
// - a double quote in a field, which would break the list's quoted fields, becomes "'";
// - a QSO whose band is none of the six is kept with an empty frequency and counted on no band;
// - a log without QSO lines;
// - a count beyond the 16-bit count tables: the table keeps 32767, the totals, the score and
//   the summary sheet the count itself.
// A log that cannot be read, a total beyond 32 bits, or a list that cannot be written refuses
// the pass: told in Text1, start_ng 1 and the start button disabled, counts
// and total_score 0, the list of an earlier pass removed, no summary sheet written.
namespace kv {

// The CCC QSO list "in_name.000" in the current folder (the folder of cb2t_file while no log
// was chosen through the open menu).
std::string ccc_qso_list_path();

// qso_freq from band_text: "160" " 1900" (" 1800" while Check5 is ticked), "80" " 3500", "40"
// " 7000", "20" "14000", "15" "21000", "10" "28000"; any other band text leaves it as it was.
void band_henkan();

// The power text of the largest power the ARRL DX log cb2t_file sends (columns 40-43); the
// earlier of two equal ones wins; "0" when no line sends more than 0 or the log cannot be read.
// A power text containing "K" in any letter case counts as 1000.
std::string get_power_ccc_ardx();

}  // namespace kv
