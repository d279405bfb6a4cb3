#include "writers/cabrillo/iota_pass.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "app/debug_trace.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "readers/zlog_all_layout.h"
#include "writers/cabrillo/all_qso_record.h"
#include "writers/cabrillo/cabrillo_output.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/category_tables.h"
#include "writers/cabrillo/qso_line_formatters.h"
#include "writers/cabrillo/set_category_cbr.h"
#include "writers/summary/summary_notes.h"
#include "writers/summary/summary_sheet.h"

namespace kv {
namespace {

// Words 0 to 5: date, time, call, RST sent, the sent word and the received word.
constexpr std::size_t WORDS_NEEDED = 6;
// Six halvings make a run of up to 64 blanks one blank.
constexpr std::size_t BLANK_HALVINGS = 6;
// A line holding this twice has its received word split in two (joined again).
constexpr std::string_view SPLIT_RECEIVED_MARK = " -- ";
constexpr std::int64_t REF_CHARS = 5;
constexpr std::string_view NO_REF = "------";
constexpr std::string_view PHONE_WORD = "SSB";
// The points column of an ALL line is three characters wide.
constexpr double POINTS_MOST = 999;

// Where the mode word stands tells where the MHz and points words stand; first match wins.
struct mode_place {
  std::size_t mode_word;
  std::string_view mode;
  std::size_t mhz_word, points_word;
};
// Word numbers count from 0 in the line as split, before a divided received word is joined. "CW"
// as word 9 puts the MHz word at 8 and the points at 10.
constexpr mode_place MODE_PLACES[] = {
    {10, "CW", 9, 11}, {10, "SSB", 9, 11}, {9, "CW", 8, 10},   {9, "SSB", 8, 10},
    {8, "CW", 7, 9},   {8, "SSB", 7, 9},   {10, "RTY", 9, 11},
};

// Indexes iota_counts::modes and the name and field tables in store_counts, so all of them must
// keep this order.
enum class mode_counter { cw, ph, ry, fm };

struct mode_row {
  std::string_view word;
  std::string_view qso_mode;
  mode_counter counter;
};
// Several spellings of RTTY share one Cabrillo mode and one counter.
constexpr mode_row MODE_ROWS[] = {
    {"CW", CBR_MODE_CW, mode_counter::cw},  {"SSB", CBR_MODE_PH, mode_counter::ph},
    {"RY", CBR_MODE_RY, mode_counter::ry},  {"RTY", CBR_MODE_RY, mode_counter::ry},
    {"RTT", CBR_MODE_RY, mode_counter::ry}, {"FM", CBR_MODE_FM, mode_counter::fm},
};

// The band words by band index 1 to 6.
constexpr std::string_view BAND_WORDS[] = {"1.9", "3.5", "7", "14", "21", "28"};
static_assert(std::size(BAND_WORDS) == BANDS);
constexpr std::string_view FREQ_1900 = " 1900", FREQ_1800 = " 1800";

// Band limits in MHz, both inclusive, by band index 1 to 6.
struct band_limits {
  double low, high;
};
constexpr band_limits BAND_LIMITS[BANDS] = {{1, 2}, {3, 4}, {7, 8}, {14, 15}, {21, 22}, {28, 30}};

const char* const NOTHING_DONE = "集計も IOTA の作業ﾌｧｲﾙの作成もしていません。";

// What one pass counted, in 64 bits; stored into the 16-bit band tables at the end.
struct iota_counts {
  // Indexed by band number 1 to BANDS; slot 0 stays unused.
  std::array<std::int64_t, BANDS + 1> qso{}, pts{}, mult1{};
  std::array<std::int64_t, 4> modes{};  // by mode_counter
  // first_outside_line has a meaning only when outside_bands is above 0.
  std::int32_t outside_bands = 0, first_outside_line = 0;
};

// Why a line could not be read; the text is shown to the operator with the line itself.
struct line_fault {
  std::string reason;
};

// The line with each run of blanks halved six times over, in one walk: a run of n blanks
// becomes n / 64 blanks rounded up, so "a" + 65 blanks + "b" gives "a  b".
std::string halved_blanks(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] != ' ') {
      out += line[i++];
      continue;
    }
    std::size_t run = 0;
    while (i < line.size() && line[i] == ' ') ++run, ++i;
    out.append((run + (std::size_t{1} << BLANK_HALVINGS) - 1) >> BLANK_HALVINGS, ' ');
  }
  return out;
}

std::vector<std::string_view> split_at_blanks(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) {
      words.push_back(text.substr(start));
      return words;
    }
    words.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
}

// The second search starts one character after the first match, so two marks may share a blank: "
// -- -- " counts as twice.
bool holds_twice(const std::string& text, std::string_view mark) {
  std::int64_t first = instr(text, mark);
  return first > 0 && instr(first + 1, text, mark) > 0;
}

// "AS007" is written "AS-007".
std::string written_ref(std::string_view ref) { return left(ref, 2) + "-" + right(ref, 3); }

// Gives the band number 1 to 6, or 0 when no range fits: " 1900" is 1.9 MHz and band 1, "14025" is
// band 4, "10100" is 0.
int band_of(const std::string& freq) {
  const double mhz = val(freq) / 1000;
  for (int b = 0; b < BANDS; ++b) {
    if (mhz >= BAND_LIMITS[b].low && mhz <= BAND_LIMITS[b].high) return b + 1;
  }
  return 0;
}

// What a reading looks at besides the log: the RTTY box, the memo frequency setting, the box
// that writes 1.9 MHz as 1.8 MHz and the own call.
struct iota_options {
  bool all_rtty = false, memo = false, to_1800 = false;
  std::string my_call;
  bool operator==(const iota_options&) const = default;
};

iota_options current_iota_options() {
  return {mw::ticked("Check2"), state().settings.get_freq_flag == "1", mw::ticked("Check5"),
          state().settings.my_call14};
}

// One QSO line taken apart into the IOTA "QSO:" line's fields and counted.
class iota_reader {
 public:
  explicit iota_reader(const iota_options& o) : m_options(o) {}

  // A line taken with a memo that is no kHz of its band leaves why in `memo_note`.
  std::optional<line_fault> take(const std::string& line, std::int32_t line_no, iota_qso& q,
                                 std::string& memo_note);
  const iota_counts& counts() const { return m_counts; }

 private:
  iota_options m_options;
  iota_counts m_counts;
};

std::optional<line_fault> iota_reader::take(const std::string& line, std::int32_t line_no,
                                            iota_qso& q, std::string& memo_note) {
  const std::string joined = halved_blanks(line);
  const std::vector<std::string_view> words = split_at_blanks(joined);
  const bool split_received = holds_twice(joined, SPLIT_RECEIVED_MARK);
  if (words.size() < WORDS_NEEDED + (split_received ? 1 : 0)) {
    return line_fault{"語が足りません (日付から受信ｴｸｽﾁｪﾝｼﾞまでの " + num_text(WORDS_NEEDED) +
                      " 語が必要です)。"};
  }
  auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string_view(); };
  // Fields 0 to 10: the words, with a received word split by " -- " joined again.
  std::array<std::string, 11> field;
  for (std::size_t i = 0; i <= 4; ++i) field[i] = word(i);
  if (split_received) {
    field[5] = std::string(word(5)) + std::string(word(6));
    for (std::size_t i = 6; i <= 10; ++i) field[i] = word(i + 1);
  } else {
    for (std::size_t i = 5; i <= 10; ++i) field[i] = word(i);
  }

  // The line's own mode, MHz and points words: a line whose mode word stands in none of the
  // places has none, and is told, never given the mode, band and points of the line before.
  std::string_view mode_word, mhz_word, points_word;
  for (const auto& place : MODE_PLACES) {
    if (word(place.mode_word) != place.mode) continue;
    mode_word = word(place.mode_word);
    mhz_word = word(place.mhz_word);
    points_word = word(place.points_word);
    break;
  }
  const double points = std::nearbyint(val(points_word));
  if (points < 0 || points > POINTS_MOST) {
    return line_fault{"得点 (Points) が読み取れません ： " + std::string(points_word)};
  }

  std::optional<iota_sent_parts> sent =
      split_iota_sent(field[4], field[8] == PHONE_WORD || field[9] == PHONE_WORD);
  if (!sent) return line_fault{"送信ｴｸｽﾁｪﾝｼﾞ (番号・IOTA 番号・RST) が短すぎます ： " + field[4]};
  std::optional<iota_rcvd_parts> rcvd = split_iota_received(field[5]);
  if (!rcvd) {
    return line_fault{"受信ｴｸｽﾁｪﾝｼﾞを番号と IOTA 番号に分けられません ： " + field[5]};
  }

  // A band word as the Cabrillo writer writes it: "50" gives "   50", printed and counted on
  // no band; a word of no band gives no frequency.
  const cbr_band* band = cbr_band_of(mhz_word);
  std::string freq = band ? std::string(band->freq) : std::string();
  memo_freq memo;
  if (m_options.memo) {
    memo = memo_freq_of(line, mhz_word);
    if (!memo.freq.empty()) freq = memo.freq;
  }
  if (freq.empty()) return line_fault{"周波数が分かりません (Band の語がﾊﾞﾝﾄﾞではありません)。"};
  if (m_options.to_1800 && freq == FREQ_1900) freq = FREQ_1800;
  if (memo.refused) {
    memo_note = memo_refused_why(memo, mhz_word) + "。Band の周波数 " + trim(freq) +
                " で書き出し、集計しました。";
  }

  std::string mode(mode_word);
  if (mode.empty() && !m_options.all_rtty) {
    return line_fault{"モード (CW, SSB, RTY) の語がありません。"};
  }
  if (m_options.all_rtty) {
    mode = CBR_MODE_RY;
  } else {
    for (const auto& m : MODE_ROWS) {
      if (mode != m.word) continue;
      mode = m.qso_mode;
      ++m_counts.modes[static_cast<std::size_t>(m.counter)];
      break;
    }
  }

  q.freq = freq;
  q.mode = mode;
  q.date = all_field(line, all_window::year) + "-" + all_field(line, all_window::month) + "-" +
           all_field(line, all_window::day);
  q.time = all_field(line, all_window::hour) + all_field(line, all_window::minute);
  q.my_call = m_options.my_call;
  q.rst_sent = field[3];
  q.sent_serial = sent->serial;
  q.sent_ref = sent->ref;
  q.call = field[2];
  q.rst_rcvd = sent->rst_rcvd;
  q.rcvd_serial = rcvd->serial;
  q.rcvd_ref = rcvd->ref;

  if (int band = band_of(freq); band > 0) {
    ++m_counts.qso[band];
    m_counts.pts[band] += static_cast<std::int64_t>(points);
    if (rcvd->multiplier) ++m_counts.mult1[band];
  } else {
    if (m_counts.outside_bands == 0) m_counts.first_outside_line = line_no;
    ++m_counts.outside_bands;
  }
  return std::nullopt;
}

// A count kept in a narrower field: beyond it the field holds its limit and the note says so.
template <class T>
T fitted(std::int64_t value, const std::string& what, std::vector<std::string>& over) {
  constexpr std::int64_t most = std::numeric_limits<T>::max();
  if (value <= most) return static_cast<T>(value);
  over.push_back(what + " " + num_text(value));
  return static_cast<T>(most);
}

// The pass's counts into the shared tables and the 32-bit counts the summary sheet prints.
sheet_counts store_counts(const iota_counts& a) {
  auto& c = state().counts;
  sheet_counts s;
  std::vector<std::string> over;
  std::int64_t tot_qso = 0, tot_pts = 0, tot_mult1 = 0;
  for (int b = 1; b <= BANDS; ++b) {
    std::string band = std::string(BAND_WORDS[b - 1]) + " MHz";
    s.qso[b] = fitted<std::int32_t>(a.qso[b], band + " QSOs", over);
    s.pts[b] = fitted<std::int32_t>(a.pts[b], band + " Points", over);
    s.mult1[b] = fitted<std::int32_t>(a.mult1[b], band + " Multis", over);
    std::vector<std::string> over_16;
    c.cnt_qso[b] = fitted<std::int16_t>(a.qso[b], band + " QSOs", over_16);
    c.cnt_pts[b] = fitted<std::int16_t>(a.pts[b], band + " Points", over_16);
    c.cnt_mult1[b] = fitted<std::int16_t>(a.mult1[b], band + " Multis", over_16);
    over.insert(over.end(), over_16.begin(), over_16.end());
    tot_qso += a.qso[b];
    tot_pts += a.pts[b];
    tot_mult1 += a.mult1[b];
  }
  const char* const mode_names[] = {"CW QSOs", "Phone QSOs", "RTTY QSOs", "FM QSOs"};
  std::int16_t* const mode_fields[] = {&c.cnt_mode_cw, &c.cnt_mode_ph, &c.cnt_mode_ry,
                                       &c.cnt_mode_fm};
  for (std::size_t m = 0; m < a.modes.size(); ++m) {
    *mode_fields[m] = fitted<std::int16_t>(a.modes[m], mode_names[m], over);
  }
  s.tot_qso = c.tot_qso = fitted<std::int32_t>(tot_qso, "Total QSOs", over);
  s.tot_pts = c.tot_pts = fitted<std::int32_t>(tot_pts, "Total Points", over);
  s.tot_mult1 = c.tot_mult1 = fitted<std::int32_t>(tot_mult1, "Total Multis", over);
  s.tot_mult2 = c.tot_mult2 = 0;
  if (!over.empty()) {
    std::string note = "集計値が集計表の上限を超えました。表には上限の値を記録しています ：";
    for (const auto& o : over) note += "\r\n    " + o;
    add_red_note(note);
  }
  return s;
}

// Names the first such line and the number of further ones: with three lines outside, the note
// gives the first and "2" more.
void tell_outside_bands(const iota_counts& a, const std::string& path) {
  if (a.outside_bands == 0) return;
  std::string where = "[ " + path + " ] の " + num_text(a.first_outside_line) + " 行目";
  if (a.outside_bands > 1) where += "ほか " + num_text(a.outside_bands - 1) + " 行";
  add_red_note(where + "は 1.9 ～ 28 MHz のどのﾊﾞﾝﾄﾞでもないため、集計に入れていません。");
}

// True when either summary path leads to a file; run_iota_pass then does not make a summary of its
// own.
bool logger_summary_exists() {
  const auto& p = state().paths;
  for (const std::string* f : {&p.zsm_file, &p.zsm_file_u}) {
    if (!f->empty() && !find_file_ci(*f).empty()) return true;
  }
  return false;
}

// The pass stopped before anything was counted or written: line files of an earlier pass go.
bool stopped(const std::string& note) {
  remove_iota_line_files();
  state().counts.total_score = 0;
  add_red_note(note + "\r\n" + NOTHING_DONE);
  return false;
}

// What one reading of the log made: its "QSO:" lines, each ended by "\n", the counts and the
// notes on the lines left out (one text, "" for none).
struct iota_reading {
  std::string qso_lines;
  iota_counts counts;
  std::string line_notes;
};

// Reads the log at `path` line by line; false when it cannot be opened.
bool read_iota_log(const std::string& path, const iota_options& options, iota_reading& out) {
  line_reader r;
  if (!r.open(path)) return false;
  iota_reader reader(options);
  std::string line;
  r.next(line);  // the header
  while (r.next(line)) {
    if (trim(line).empty()) continue;
    iota_qso q;
    std::string memo_note;
    // One line that cannot be taken apart is told and left out; the rest is counted.
    if (auto fault = reader.take(line, r.line_no(), q, memo_note)) {
      if (!out.line_notes.empty()) out.line_notes += "\r\n";
      out.line_notes += "[ " + path + " ] の " + num_text(r.line_no()) +
                        " 行目を読み取れないため、書き出しも集計もしていません ： " +
                        fault->reason + "\r\n" + line;
      continue;
    }
    if (!memo_note.empty()) {
      if (!out.line_notes.empty()) out.line_notes += "\r\n";
      out.line_notes +=
          "[ " + path + " ] の " + num_text(r.line_no()) + " 行目 ： " + memo_note + "\r\n" + line;
    }
    out.qso_lines += iota_qso_line(q);
    out.qso_lines += '\n';
  }
  out.counts = reader.counts();
  return true;
}

// The last reading, with what it was made from.
struct kept_reading {
  std::string path;
  file_stamp stamp;
  std::uint64_t generation = 0;
  iota_options options;
  iota_reading reading;
};

std::optional<kept_reading>& last_reading() {
  static std::optional<kept_reading> last;
  return last;
}

// The reading of the log as it is now. OK reads one log twice and the start button once more:
// while the file (path and stamp), the log chosen and the options are those of the last
// reading, that reading is the answer. Null when the log cannot be read.
const iota_reading* reading_of(const std::string& path) {
  auto& last = last_reading();
  const iota_options options = current_iota_options();
  // Stamped before the read: a file changed meanwhile is read again next time.
  const auto stamp = file_stamp_of(path);
  if (stamp && last && last->path == path && last->stamp == *stamp &&
      last->generation == read_files_generation() && last->options == options) {
    return &last->reading;
  }
  last.reset();
  iota_reading reading;
  if (!stamp || !read_iota_log(path, options, reading)) return nullptr;
  last = kept_reading{path, *stamp, read_files_generation(), options, std::move(reading)};
  return &last->reading;
}

}  // namespace

std::string iota_cabrillo_path() { return cabrillo_path(CBR_EXT_CBR); }

void forget_iota_reading() { last_reading().reset(); }

// Also used by the Cabrillo writer when its own output fails, so the work files do not outlive a
// failed run.
void remove_iota_line_files() {
  const std::string cabrillo = iota_cabrillo_path();
  for (auto suffix : {IOTA_LINE_FILE_SUFFIX, IOTA_COPY_FILE_SUFFIX}) {
    const std::string path = cabrillo + std::string(suffix);
    if (file_exists(path)) remove_file(path);
  }
}

// "001AS007599" with phone false gives report "599", reference "AS-007" and serial "001". The
// shortest word accepted holds only reference and report, and its serial is then empty.
std::optional<iota_sent_parts> split_iota_sent(std::string_view word, bool phone) {
  const std::int64_t rst_chars = phone ? 2 : 3;
  const auto length = static_cast<std::int64_t>(len(word));
  if (length < rst_chars + REF_CHARS) return std::nullopt;
  // Cut from the end: a serial 599 or 159 also holds the report's digits.
  const std::string rest = left(word, length - rst_chars);
  iota_sent_parts parts;
  parts.rst_rcvd = right(word, rst_chars);
  parts.ref = written_ref(right(rest, REF_CHARS));
  parts.serial = left(rest, length - rst_chars - REF_CHARS);
  return parts;
}

std::optional<iota_rcvd_parts> split_iota_received(std::string_view word) {
  const auto length = static_cast<std::int64_t>(len(word));
  const bool dash = contains(word, "-");
  iota_rcvd_parts parts;
  auto serial_and_ref = [&](std::string_view w) {
    const std::string ref = right(w, REF_CHARS);
    parts.serial = replace_all(w, ref, "");
    parts.ref = written_ref(ref);
  };
  if (!dash && length < 7) {
    parts.serial = word;
    parts.ref = NO_REF;
  } else if (!dash && length >= 11) {
    serial_and_ref(word);
    parts.multiplier = true;
  } else if (!dash && length >= 7 && length <= 9) {
    serial_and_ref(word);
  } else if (dash && length >= 7) {
    // "001AS-007AS-007": a new multiplier typed with its hyphens, as "001AS007AS007" is.
    const std::string plain = replace_all(word, "-", "");
    serial_and_ref(plain);
    parts.multiplier = len(plain) >= 11;
  } else if (dash && word.ends_with("--")) {
    parts.serial = replace_all(word, "-", "");
    parts.ref = NO_REF;
  } else {
    return std::nullopt;
  }
  return parts;
}

bool run_iota_pass() {
  auto& st = state();
  auto& p = st.paths;
  auto& in = st.input;
  if (in.in_type == "zlog_all") {
    p.in_file_used = p.in_file;
  } else if (in.in_type == "zlog_zlo") {
    p.in_file_used = p.z2a_file;
  }
  zero_clear();
  if (refuse_empty_call()) {
    st.counts.total_score = 0;
    return false;
  }
  // The line files of an earlier pass are replaced, or removed when this pass stops: a pass
  // that makes the same lines again finds them written already.
  const std::string cabrillo = iota_cabrillo_path();
  const std::string& path = p.in_file_used;
  const iota_reading* reading = path.empty() ? nullptr : reading_of(path);
  if (!reading) return stopped("IOTA の ALL ﾌｧｲﾙを読み込めません ： " + path);

  text_writer lines(cabrillo + std::string(IOTA_LINE_FILE_SUFFIX));
  std::string_view rest = reading->qso_lines;
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
    lines.line(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  if (!reading->line_notes.empty()) add_red_note(reading->line_notes);
  if (reading->qso_lines.empty()) {
    return stopped("[ " + path + " ] に IOTA の交信の行が 1 行もありません。");
  }

  const sheet_counts counts = store_counts(reading->counts);
  tell_outside_bands(reading->counts, path);
  if (in.in_type == "zlog_zlo") in.cont_sel2 = in.zlo_contest;
  get_contest_name();
  auto& c = st.counts;
  const std::int64_t score = std::int64_t{c.tot_mult1} * c.tot_pts;
  bool score_ok = score <= std::numeric_limits<std::int32_t>::max();
  c.total_score = score_ok ? static_cast<std::int32_t>(score) : 0;
  if (!score_ok) {
    add_red_note("Total score " + num_text(score) + " は記録できる上限 " +
                 num_text(std::numeric_limits<std::int32_t>::max()) +
                 " を超えています。ｻﾏﾘｰ ﾌｧｲﾙは作成しません。");
  }
  if (score_ok && !logger_summary_exists() && in.in_type != "ccc_txt") Make_zlo2_za2c_zsm2(counts);

  std::string error;
  const std::string copy = cabrillo + std::string(IOTA_COPY_FILE_SUFFIX);
  bool written = lines.commit() && copy_lines_crlf(lines.path(), copy, &error);
  if (!written) {
    add_red_note("IOTA の作業ﾌｧｲﾙを書き込めません ： " + lines.path() + "\r\n" + lines.error() +
                 error);
    remove_iota_line_files();
  }
  mw::set_caption("lblGet_zsm2", "total_score ： " + num_text(c.total_score));
  return written;
}

void zlog_all_za2c_print_iota_Make_zsm_2() {
  traced("Public Sub zlog_all_za2c_print_iota_Make_zsm_2()", [] {
    // An IOTA entry's pass: a CQ WW log has no IOTA exchange to find fault with.
    if (!contains(ucase(state().input.cont_sel), "IOTA")) return;
    run_iota_pass();
  });
}

void zlog_all_za2c_print_iota_Make_zsm_1() {
  traced("Public Sub zlog_all_za2c_print_iota_Make_zsm_1()", [] {
    auto& c = state().category;
    zero_clear();
    set_category_cbr();
    // Appends to the category that set_category_cbr has just left, so it must follow that call.
    c.cbr_category = halve_blanks(c.cbr_category) + " " + c.sel_mode;
    run_iota_pass();
  });
}

}  // namespace kv
