#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/state.h"
#include "platform/text_file.h"

// The program's own summary sheet ("_za2c.zsm", "_zz2c.zsm", "_ct2c.zsm", "_cb2c.zsm"): the
// contest, call sign and category, a table of counts per band with totals, the claimed score
// and the tail with the certification, name, address and mail address. Written to zsm_use in
// one atomic write; a sheet that cannot be made is told in red in Text1 and nothing is written.
namespace kv {

// The counts a sheet prints, in 32 bits: a counting pass hands over what it counted, so that a
// band beyond the 16-bit tables is still printed right.
struct sheet_counts {
  std::array<std::int32_t, BANDS + 1> qso{}, pts{}, qtc{}, mult1{}, mult2{};
  std::int32_t tot_qso = 0, tot_pts = 0, tot_qtc = 0, tot_mult1 = 0, tot_mult2 = 0;
};

// The count tables and totals as the shared state holds them (a CCC reader left them there).
sheet_counts sheet_counts_from_state();

// The table variants. Each writer without arguments (app/steps.h) prints the shared count
// tables; these overloads print the counts a pass hands over and tell whether the sheet was
// written.
bool make_za2c_zsm_CQWW(const sheet_counts& counts);
bool make_za2c_zsm_CQWPX(const sheet_counts& counts);
bool make_za2c_zsm_WAEDC(const sheet_counts& counts);
bool make_za2c_zsm(const sheet_counts& counts);
bool Make_zlo2_za2c_zsm2(const sheet_counts& counts);

// The tail of every sheet, then the sheet committed and the summary viewer menus refreshed.
// False when the settings file cannot give the tail (missing, fewer than nine lines) or the
// sheet cannot be written; the problem is then told in Text1 and the sheet is not written.
bool make_za2c_zsm_etc(text_writer& sheet);

// While one lives, the sheet a count pass makes is kept in memory, not written: the sheet of
// the chosen-contest file (Make_zlo2_za2c_zsm2) comes next and replaces it. A kept sheet is
// still written when that sheet is not (its tail cannot be read, its write fails, or it never
// comes), so the disk ends as the two writes leave it. With the debug trace on, every sheet is
// written as it is made.
class replaced_sheet_scope {
 public:
  replaced_sheet_scope();
  ~replaced_sheet_scope();
  replaced_sheet_scope(const replaced_sheet_scope&) = delete;
  replaced_sheet_scope& operator=(const replaced_sheet_scope&) = delete;
};

// my_call = the settings file's CALLSIGN, blanks removed at both ends; kept when there is none.
void get_call_from_cfg();

// A number in a field `width` wide, right-aligned: (0, 5) gives "    0". A number wider than
// its field is written whole, never cut.
std::string sheet_number(std::int64_t value, int width);

// Every pair of blanks made one, in one pass from the left: three blanks leave two.
std::string collapse_blank_pairs(const std::string& text);

}  // namespace kv
