#include "writers/summary/count_passes.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "app/debug_trace.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "readers/zlog_all_layout.h"
#include "writers/cabrillo/all_qso_record.h"
#include "writers/summary/category_setters.h"
#include "writers/summary/summary_notes.h"
#include "writers/summary/summary_words.h"

namespace kv {
namespace {

constexpr std::int32_t MOST_16 = std::numeric_limits<std::int16_t>::max();
constexpr std::int32_t LEAST_16 = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t MOST_32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t LEAST_32 = std::numeric_limits<std::int32_t>::min();

// The order is that of the counters array in count_all_lines, which is indexed by these values;
// change both together.
enum class mode_counter { cw, ph, ry, fm };

// Columns 72-74 compared exactly.
struct mode_row {
  // Three characters with the padding blank kept, because the column is compared untrimmed.
  std::string_view columns;
  std::string_view qso_mode;
  mode_counter counter;
};
constexpr mode_row MODE_ROWS[] = {
    {"CW ", "CW", mode_counter::cw}, {"SSB", "PH", mode_counter::ph},
    {"RY ", "RY", mode_counter::ry}, {"RTY", "RY", mode_counter::ry},
    {"RTT", "RY", mode_counter::ry}, {"FM ", "FM", mode_counter::fm},
};
constexpr std::string_view MODE_ALL_RTTY = "RY";

// Band limits in kHz, both inclusive, by band index 1 to 6.
struct band_row {
  // The array starts at 0 while bands are numbered from 1, so band b is row b - 1.
  std::string_view qso_freq;
  std::int32_t general_low, general_high;
  std::int32_t waedc_low, waedc_high;
  // What one new multiplier adds in the WAEDC pass: 4 on 3.5 MHz but 2 on 14 MHz. The general pass
  // adds 1 on each band.
  std::int32_t waedc_mult1_weight;
};
constexpr band_row BAND_ROWS[BANDS] = {
    {" 1900", 1800, 2000, 1900, 2000, 4},     {" 3500", 3500, 4000, 3500, 3600, 4},
    {" 7000", 7000, 7500, 7000, 7500, 3},     {"14000", 14000, 14500, 14000, 14500, 2},
    {"21000", 21000, 21500, 21000, 21500, 2}, {"28000", 28000, 30000, 28000, 30000, 2},
};
constexpr std::string_view NOT_A_MULTIPLIER = "-";
constexpr std::string_view QTC_MARK = "[QTC";

struct contest_row {
  // Compared for equality, so a shorter name has to be padded to 12 characters, as "CQWW160     "
  // is.
  std::string_view first12;
  bool whole_text;  // the whole of cont_sel2, not its first 12 characters
  contest_score score;
};

// All Asian DX and the Asia Pacific Sprint count as every contest without a rule of its own.
const contest_row CONTEST_ROWS[] = {
    {"ARRL 10m Con", false, {std::string(CONTEST_ID_ARRL10), false, false}},
    {"ARRL Interna", false, {"ARRL-DX", false, false}},
    {"CQ WPX Conte", false, {std::string(CONTEST_ID_CQWPX), false, false}},
    {"CQWW DX Cont", false, {std::string(CONTEST_ID_CQWW), true, false}},
    {"IARU HF Worl", false, {"IARU-HF", false, false}},
    {"ARRL 160m Co", false, {"ARRL-160", false, false}},
    {"CQWW160     ", false, {"CQ-160", true, false}},
    {"JIDX Contest", false, {std::string(CONTEST_ID_JIDX), true, true}},
    {"All Asian DX", false, {"AA-DX", false, false}},
    {"Asia Pacific", false, {"AA-SP", false, false}},
    {"JIDX", true, {std::string(CONTEST_ID_JIDX), true, true}},
};

// A sum that does not wrap: it stops at the 32-bit limit and says so.
void add_to(std::int32_t& total, std::int64_t value, bool& over) {
  // Added in 64 bits, so the limit can be tested before narrowing: 2147483647 plus 1 stays
  // 2147483647 and sets `over`. The flag is not cleared here, so one flag can gather the overflows
  // of a whole pass.
  std::int64_t sum = std::int64_t{total} + value;
  if (sum > MOST_32 || sum < LEAST_32) {
    over = true;
    sum = sum > 0 ? MOST_32 : LEAST_32;
  }
  total = static_cast<std::int32_t>(sum);
}

// Gives the band number, or 0 between the bands. The pass matters: 3700 kHz is band 2 in the
// general pass but has no band in the WAEDC pass, which ends at 3600.
int band_of(std::int64_t khz, count_pass pass) {
  for (int b = 0; b < BANDS; ++b) {
    const band_row& r = BAND_ROWS[b];
    std::int32_t low = pass == count_pass::waedc ? r.waedc_low : r.general_low;
    std::int32_t high = pass == count_pass::waedc ? r.waedc_high : r.general_high;
    if (khz >= low && khz <= high) return b + 1;
  }
  return 0;
}

// A frequency in whole kHz; one beyond 32 bits ("(1e99)" in a memo) lies in no band and must
// not overflow.
std::int64_t whole_khz(double khz) {
  // Written as a negated "less than" so that a value that is not a number lands here too. The
  // result lies above each band limit and is not 0, so the line is left out without being reported
  // as one whose frequency could not be read.
  if (!(std::fabs(khz) < static_cast<double>(MOST_32))) return MOST_32 + 1;
  return clng(khz);
}

// The kHz of a line: with memo frequencies on, the memo's "(14025)" when it lies in the band of
// the MHz column, else the MHz column times 1000 ("3.5" gives 3500). `refused` is set for a
// memo that is no kHz of that band: it is the MHz column that counts.
std::int64_t khz_of(std::string_view line, std::string_view mhz, bool memo, bool& refused) {
  auto& qso = state().qso;
  if (memo && contains(line, "(")) {
    memo_freq m = memo_freq_of(line, mhz);
    refused = m.refused;
    if (!m.freq.empty()) {
      qso.qso_freq = std::move(m.freq);
      return whole_khz(val(qso.qso_freq));
    }
  }
  qso.qso_freq.assign(mhz);
  return whole_khz(val(mhz) * 1000);
}

// Gathers the values that did not fit, so that store_counts can tell them in one note instead of
// one for each cell.
struct count_store {
  std::vector<std::string> over;  // "14 MHz Points 36000"
};

// A value out of range is stored as the nearest 16-bit limit and its true size is noted: 36000
// points on 14 MHz are stored as 32767 and listed as "14 MHz Points 36000".
std::int16_t to_16(std::int32_t value, const std::string& what, count_store& store) {
  if (value > MOST_16 || value < LEAST_16) {
    store.over.push_back(what + " " + num_text(value));
    return static_cast<std::int16_t>(value > 0 ? MOST_16 : LEAST_16);
  }
  return static_cast<std::int16_t>(value);
}

// The pass's 32-bit counts into the shared tables, whose band and mode fields are 16 bits.
void store_counts(const all_count& a, count_pass pass) {
  auto& c = state().counts;
  const sheet_counts& s = a.counts;
  count_store store;
  for (int b = 1; b <= BANDS; ++b) {
    std::string band(CATEGORY_BANDS[b].mhz);
    c.cnt_qso[b] = to_16(s.qso[b], band + " QSOs", store);
    c.cnt_pts[b] = to_16(s.pts[b], band + " Points", store);
    c.cnt_mult1[b] = to_16(s.mult1[b], band + " Mult1", store);
    c.cnt_mult2[b] = to_16(s.mult2[b], band + " Mult2", store);
    // QTCs are written in the WAEDC pass alone; the general pass leaves the QTC fields untouched.
    if (pass == count_pass::waedc) c.cnt_qtc[b] = to_16(s.qtc[b], band + " QTCs", store);
  }
  c.cnt_mode_cw = to_16(a.mode_cw, "CW QSOs", store);
  c.cnt_mode_ph = to_16(a.mode_ph, "Phone QSOs", store);
  c.cnt_mode_ry = to_16(a.mode_ry, "RTTY QSOs", store);
  c.cnt_mode_fm = to_16(a.mode_fm, "FM QSOs", store);
  // The totals are copied as they are and add up the true band counts, so they can be larger than
  // the sum of capped table cells.
  c.tot_qso = s.tot_qso;
  c.tot_pts = s.tot_pts;
  c.tot_mult1 = s.tot_mult1;
  c.tot_mult2 = s.tot_mult2;
  if (pass == count_pass::waedc) c.tot_qtc = s.tot_qtc;
  if (store.over.empty()) return;
  std::string note = "集計値が集計表の上限 " + num_text(MOST_16) + " を超えました。表には " +
                     num_text(MOST_16) + " を記録し、ｻﾏﾘｰ ﾌｧｲﾙには正しい値を書きます ：";
  for (const auto& o : store.over) note += "\r\n    " + o;
  add_red_note(note);
}

// Opens the ALL text and passes its header line, or tells that it cannot be read.
bool open_qso_lines(line_reader& r, std::string& path) {
  path = state().paths.z2a_file;
  std::string found = find_file_ci(path);
  if (found.empty() || !r.open(found)) {
    add_red_note("集計する ALL ﾌｧｲﾙを読み込めません ： " + path + "\r\nｻﾏﾘｰ ﾌｧｲﾙは作成しません。");
    return false;
  }
  path = found;
  std::string header;
  r.next(header);
  return true;
}

void tell_memo_refused(const all_count& a, const std::string& path) {
  if (a.memo_refused_lines == 0) return;
  std::string where = "[ " + path + " ] の " + num_text(a.first_memo_refused_line) + " 行目";
  if (a.memo_refused_lines > 1) where += "ほか " + num_text(a.memo_refused_lines - 1) + " 行";
  add_red_note(where +
               "は memo の (...) が Band 欄のﾊﾞﾝﾄﾞの周波数 (kHz) ではないため、"
               "Band 欄の周波数で集計しました。");
}

void tell_bandless(const all_count& a, const std::string& path) {
  if (a.bandless_lines == 0) return;
  std::string where = "[ " + path + " ] の " + num_text(a.first_bandless_line) + " 行目";
  if (a.bandless_lines > 1) where += "ほか " + num_text(a.bandless_lines - 1) + " 行";
  add_red_note(where + "は周波数 (Band 欄) が読み取れず、集計に入れていません。");
}

// The score in 64 bits; one beyond the 32-bit field is told and gives 0.
bool set_score(std::int64_t score) {
  auto& c = state().counts;
  if (score > MOST_32 || score < LEAST_32) {
    add_red_note("Total score " + num_text(score) + " は記録できる上限 " + num_text(MOST_32) +
                 " を超えています。ｻﾏﾘｰ ﾌｧｲﾙは作成しません。");
    c.total_score = 0;
    return false;
  }
  c.total_score = static_cast<std::int32_t>(score);
  return true;
}

// Counts z2a_file into the shared tables; false when it could not be read.
bool count_z2a_file(count_pass pass, all_count& a) {
  zero_clear();
  line_reader r;
  std::string path;
  if (!open_qso_lines(r, path)) {
    state().counts.total_score = 0;
    return false;
  }
  // Line by line: a large log is not held a second time as a list of lines.
  all_line_counter counter(pass);
  std::string_view line;
  while (r.next(line)) counter.add(line);
  a = counter.finish();
  store_counts(a, pass);
  tell_memo_refused(a, path);
  tell_bandless(a, path);
  auto& in = state().input;
  if (in.in_type == "zlog_zlo") in.cont_sel2 = in.zlo_contest;
  return true;
}

}  // namespace

all_line_counter::all_line_counter(count_pass pass)
    : m_pass(pass),
      m_all_rtty(mw::ticked("Check2")),
      m_memo(state().settings.get_freq_flag == "1") {}

void all_line_counter::add(std::string_view line) {
  all_count& a = m_count;
  sheet_counts& s = a.counts;
  auto& qso = state().qso;
  bool& over = m_over;
  ++m_lines;
  const all_line_view view(line);
  std::string_view mode = view.field(all_window::mode);
  if (m_all_rtty) {
    qso.qso_mode = MODE_ALL_RTTY;
  } else {
    for (const auto& m : MODE_ROWS) {
      if (mode != m.columns) continue;
      qso.qso_mode = m.qso_mode;
      std::int32_t* counters[] = {&a.mode_cw, &a.mode_ph, &a.mode_ry, &a.mode_fm};
      add_to(*counters[static_cast<int>(m.counter)], 1, over);
      break;
    }
  }
  std::string_view multi1 = view.field(all_window::multi1);
  std::string_view multi2 = view.field(all_window::multi2);
  std::string_view points = view.field(all_window::points);
  std::string_view mhz = view.field(all_window::band);

  bool refused = false;
  std::int64_t khz = khz_of(line, mhz, m_memo, refused);
  if (refused) {
    if (a.memo_refused_lines == 0) {
      a.first_memo_refused_line = static_cast<std::int32_t>(m_lines + 1);
    }
    add_to(a.memo_refused_lines, 1, over);
  }
  int band = band_of(khz, m_pass);
  if (band == 0) {
    if (khz == 0 && !trim_view(line).empty()) {
      // The header is file line 1: the first QSO line is line 2.
      if (a.bandless_lines == 0) a.first_bandless_line = static_cast<std::int32_t>(m_lines + 1);
      add_to(a.bandless_lines, 1, over);
    }
    return;
  }
  qso.qso_freq = BAND_ROWS[band - 1].qso_freq;
  add_to(s.pts[band], cint(val(points)), over);
  std::int32_t weight = m_pass == count_pass::waedc ? BAND_ROWS[band - 1].waedc_mult1_weight : 1;
  if (!multi1.empty() && multi1 != NOT_A_MULTIPLIER) add_to(s.mult1[band], weight, over);
  if (!multi2.empty() && multi2 != NOT_A_MULTIPLIER) add_to(s.mult2[band], 1, over);
  add_to(s.qso[band], 1, over);
  if (m_pass == count_pass::waedc && contains(line, QTC_MARK)) add_to(s.qtc[band], 1, over);
}

all_count all_line_counter::finish() {
  sheet_counts& s = m_count.counts;
  bool& over = m_over;
  for (int b = 1; b <= BANDS; ++b) {
    add_to(s.tot_qso, s.qso[b], over);
    add_to(s.tot_pts, s.pts[b], over);
    add_to(s.tot_qtc, s.qtc[b], over);
    add_to(s.tot_mult1, s.mult1[b], over);
    add_to(s.tot_mult2, s.mult2[b], over);
  }
  if (over) add_red_note("集計値が 32 ビットの上限を超えたため、上限で止めました。");
  return m_count;
}

all_count count_all_lines(const std::vector<std::string>& lines, count_pass pass) {
  all_line_counter counter(pass);
  for (const auto& line : lines) counter.add(line);
  return counter.finish();
}

contest_score contest_score_of(const std::string& cont_sel2) {
  std::string first12 = left(cont_sel2, 12);
  for (const auto& r : CONTEST_ROWS) {
    if ((r.whole_text ? cont_sel2 : first12) == r.first12) return r.score;
  }
  // An empty cont_name tells the caller that the contest has no rule of its own.
  return {};
}

void Make_zlo2_za2c_zsm1() {
  traced("Public Sub Make_zlo2_za2c_zsm1()", [] {
    auto& st = state();
    auto& c = st.counts;
    auto& in = st.input;
    all_count a;
    if (!count_z2a_file(count_pass::general, a)) return;

    contest_score rule = contest_score_of(in.cont_sel2);
    if (rule.cont_name.empty()) {
      // The chosen contest is what is looked up: cont_name may still hold an earlier log's id.
      in.cont_name = in.cont_sel2;
      get_contest_name();
    } else {
      in.cont_name = rule.cont_name;
    }
    // Widened to 64 bits before adding, so neither the sum nor the product wraps. With 100 points
    // and 20 and 5 multipliers the score is 2500 when both kinds count, else 2000.
    std::int64_t mults = rule.both_mults ? std::int64_t{c.tot_mult1} + c.tot_mult2 : c.tot_mult1;
    // The result is kept rather than acted on at once, because the category must still be set and
    // a WAEDC log gets its score from its own pass.
    bool score_ok = set_score(mults * c.tot_pts);
    if (rule.jidx) {
      // For 60 QSOs, 100 points and 25 multipliers this gives "2500 60-100-25";
      // score_from_jidx_text takes the score back from the first word.
      c.jidx_score_text = num_text(c.total_score) + " " + num_text(c.tot_qso) + "-" +
                          num_text(c.tot_pts) + "-" +
                          num_text(std::int64_t{c.tot_mult1} + c.tot_mult2);
    }
    // Needs the counts, contest name and score in place, since it builds the category and the
    // labels from them.
    set_category_za2c_zsm();

    const std::string& id = in.cont_name;
    if (id == CONTEST_ID_WAEDC) {
      Make_zlo2_za2c_zsm1_WAEDC();
      // The labels were set with this pass's score; the WAEDC pass has the contest's own.
      st.window.get_zsm2 = std::string(LABEL_SCORE) + num_text(c.total_score);
      mw::set_caption("lblGet_zsm2", st.window.get_zsm2);
      return;
    }
    if (!score_ok) return;
    if (id == CONTEST_ID_CQWW || id == CONTEST_ID_JIDX) {
      // The sheets get the pass's own 32-bit counts, not the shared tables, where a band value may
      // have been capped at 32767.
      make_za2c_zsm_CQWW(a.counts);
    } else if (id == CONTEST_ID_CQWPX) {
      make_za2c_zsm_CQWPX(a.counts);
    } else {
      make_za2c_zsm(a.counts);
    }
  });
}

// Counts z2a_file afresh, replacing the tables of the general pass.
void Make_zlo2_za2c_zsm1_WAEDC() {
  traced("Public Sub Make_zlo2_za2c_zsm1_WAEDC()", [] {
    auto& st = state();
    auto& c = st.counts;
    all_count a;
    if (!count_z2a_file(count_pass::waedc, a)) return;
    st.input.cont_name = CONTEST_ID_WAEDC;
    // QTCs count like points, and tot_mult1 is already weighted by band: 50 QTCs, 200 points and
    // 30 weighted multipliers give 7500. A score that does not fit ends here, before the sheet is
    // made.
    if (!set_score((std::int64_t{c.tot_qtc} + c.tot_pts) * c.tot_mult1)) return;
    make_za2c_zsm_WAEDC(a.counts);
  });
}

}  // namespace kv
