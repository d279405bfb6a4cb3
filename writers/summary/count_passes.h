#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "writers/summary/summary_sheet.h"

// The counting passes over a zLog ALL text (z2a_file): QSOs, points and multipliers per band,
// QSOs per mode and for WAEDC the QTC lines; then the contest id, the claimed score, the
// category and the program's own summary sheet. Declared for the road in app/steps.h:
//   Make_zlo2_za2c_zsm1        every contest; a WAEDC log ends in the WAEDC pass
//   Make_zlo2_za2c_zsm1_WAEDC  WAEDC band limits, band-weighted multipliers, QTCs
// Counting is done in 32 bits. A count beyond the 16-bit band tables is kept there as 32767
// and told in red in Text1; the sheet prints the full count. A score beyond 32 bits is told,
// the score becomes 0 and no sheet is written. An unreadable ALL text is told and counts 0.
namespace kv {

enum class count_pass { general, waedc };

// What one pass counted.
struct all_count {
  sheet_counts counts;
  std::int32_t mode_cw = 0, mode_ph = 0, mode_ry = 0, mode_fm = 0;
  // Lines that are not blank but carry no frequency at all (too short, band field empty):
  // they are in no band and so in no count.
  std::int32_t bandless_lines = 0;
  std::int32_t first_bandless_line = 0;
  // Lines whose "(...)" memo is no kHz of their band, with memo frequencies on: they count on
  // the band of their MHz column.
  std::int32_t memo_refused_lines = 0;
  std::int32_t first_memo_refused_line = 0;
};

// Counts the QSO lines of an ALL text (line 1, the header, is not among `lines`; the first
// QSO line is file line 2). Reads Check2 and get_freq_flag, and leaves qso_mode and qso_freq
// of the last line as working values, as the readers of the line do.
all_count count_all_lines(const std::vector<std::string>& lines, count_pass pass);

// The same count fed one line at a time, so that a file's lines need not be held together.
class all_line_counter {
 public:
  explicit all_line_counter(count_pass pass);
  void add(std::string_view line);
  // The totals, with the red note when a count stopped at the 32-bit limit.
  all_count finish();

 private:
  count_pass m_pass;
  bool m_all_rtty;
  bool m_memo;
  bool m_over = false;
  std::int32_t m_lines = 0;
  all_count m_count;
};

// The contest id and the score rule by the first 12 characters of cont_sel2 ("CQWW DX Contest"
// gives "CQ-WW", multipliers 1 and 2 times the points).
struct contest_score {
  std::string cont_name;    // empty: cont_sel2 is looked up in "contest_name.cfg"
  bool both_mults = false;  // (mult1 + mult2) x points, else mult1 x points
  bool jidx = false;        // jidx_score_text is made too
};
contest_score contest_score_of(const std::string& cont_sel2);

}  // namespace kv
