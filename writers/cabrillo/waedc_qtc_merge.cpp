#include "writers/cabrillo/waedc_qtc_merge.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/column_sort.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "readers/zlog_all_layout.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/qso_line.h"
#include "writers/summary/summary_notes.h"

namespace kv {
namespace {

constexpr std::size_t QTC_NOTE_WORDS = 5;
constexpr std::size_t PROBLEMS_LISTED = 10;

// The work files of the merge in the private work folder: the sort reads csv0 and writes csv1.
// The others are names older runs used; a leftover of any of them is removed too.
constexpr const char* SORT_IN = "qso_qtc.csv0";
constexpr const char* SORT_OUT = "qso_qtc.csv1";
constexpr const char* WORK_FILES[] = {"qso_qtc.csv0", "qso_qtc.csv1", "qso_qtc.csv2",
                                      "qso_201.csv",  "qtc_201.csv",  "qtc_202.csv"};

// The ALL windows the merge reads; a QSO line must reach the end of each.
constexpr all_window MERGE_WINDOWS[] = {
    all_window::year,     all_window::month,
    all_window::day,      all_window::hour,
    all_window::minute,   all_window::call,
    all_window::sent_rst, all_window::count_sent_exch,
    all_window::rcvd_rst, all_window::count_rcvd_exch,
    all_window::band,     all_window::mode,
};

constexpr int merge_line_length() {
  int end = 0;
  for (auto w : MERGE_WINDOWS) {
    const auto& c = ALL_WINDOWS[static_cast<std::size_t>(w)];
    end = std::max(end, c.start + c.length - 1);
  }
  return end;
}
constexpr int MIN_QSO_LINE = merge_line_length();
static_assert(MIN_QSO_LINE == 74, "the mode window ends in column 74");

struct word_map {
  std::string_view from;
  std::string_view to;
};

// The mode window (72-74) as a Cabrillo mode; anything else keeps the previous line's.
constexpr word_map MODES[] = {{"CW ", CBR_MODE_CW}, {"SSB", CBR_MODE_PH}, {"RY ", CBR_MODE_RY},
                              {"RTY", CBR_MODE_RY}, {"RTT", CBR_MODE_RY}, {"FM ", CBR_MODE_FM}};
// The band window (67-69, trimmed) as the frequency; anything else keeps the previous line's.
constexpr word_map FREQUENCIES[] = {{"1.9", " 1900"}, {"3.5", " 3500"}, {"7", " 7000"},
                                    {"14", "14000"},  {"21", "21000"},  {"28", "28000"},
                                    {"29", "28000"}};
constexpr std::string_view FREQ_19 = " 1900";
constexpr std::string_view FREQ_18 = " 1800";
// The band word of a note as the band code of a call-band key.
constexpr word_map NOTE_BANDS[] = {{"160m", "1"}, {"80m", "3"},  {"40m", "7"},
                                   {"20m", "14"}, {"15m", "21"}, {"10m", "28"}};

template <std::size_t N>
std::optional<std::string> look_up(const word_map (&table)[N], std::string_view word) {
  for (const auto& m : table) {
    if (m.from == word) return std::string(m.to);
  }
  return std::nullopt;
}

// The rebuilt "QSO:" line has the columns of the layout whose sent exchange is 7 wide and
// received exchange 6: both exchanges right-aligned in 6, the sent one followed by a blank.
constexpr qso_layout MERGE_LAYOUT = qso_layout::arrl_10;
constexpr int MERGE_EXCH_WIDTH = 6;
static_assert(qso_column(qso_field::call, MERGE_LAYOUT).start == 56);
static_assert(qso_column(qso_field::rcvd_exch, MERGE_LAYOUT).start == 74);
static_assert(qso_column(qso_field::rcvd_exch, MERGE_LAYOUT).width == MERGE_EXCH_WIDTH);

enum class qtc_field {
  tag,
  freq,
  mode,
  date,
  time,
  partner,
  group,
  my_call,
  qso_time,
  qso_call,
  qso_rcvd_exch
};
enum class qtc_fill { literal, right_align, pad_cut };

struct qtc_column {
  qtc_field field;
  int start;
  int width;
  qtc_fill fill;
};

// "QTC:" line: the blanks between fields come from the gaps between one column's end and the
// next one's start. The group is "  3/10" and blanks: number right-aligned in 3, "/", count.
constexpr qtc_column QTC_COLUMNS[] = {
    {qtc_field::tag, 1, 5, qtc_fill::literal},
    {qtc_field::freq, 6, 5, qtc_fill::right_align},
    {qtc_field::mode, 12, 2, qtc_fill::pad_cut},
    {qtc_field::date, 15, 10, qtc_fill::pad_cut},
    {qtc_field::time, 26, 4, qtc_fill::pad_cut},
    {qtc_field::partner, 31, 14, qtc_fill::pad_cut},
    {qtc_field::group, 45, 11, qtc_fill::pad_cut},
    {qtc_field::my_call, 56, 14, qtc_fill::pad_cut},
    {qtc_field::qso_time, 70, 4, qtc_fill::pad_cut},
    {qtc_field::qso_call, 75, 14, qtc_fill::pad_cut},
    {qtc_field::qso_rcvd_exch, 89, 4, qtc_fill::right_align},
};

constexpr bool qtc_columns_in_order() {
  for (std::size_t i = 1; i < std::size(QTC_COLUMNS); ++i) {
    if (QTC_COLUMNS[i].start < QTC_COLUMNS[i - 1].start + QTC_COLUMNS[i - 1].width) return false;
  }
  return true;
}
static_assert(qtc_columns_in_order(), "QTC_COLUMNS are in column order");
constexpr int QTC_GROUP_NUMBER_WIDTH = 3;

// One QSO of the ALL text, as the merge rebuilds its line.
struct merge_qso {
  std::string key;  // "2016-08-13:1203_000_0042"
  std::string freq, mode, date, time, call, rst_sent, sent_exch, rst_rcvd, rcvd_exch;
  std::string call_band;  // call cut to 13 and band code: "DL1ABC       14"
};

// One QTC: the note and the reported QSO of its line.
struct merge_qtc {
  std::string key;  // "2016-08-13:1203_01_0042"
  qtc_note note;
  std::string freq = "  ";
  std::string mode;
  std::string qso_time, qso_call, qso_rcvd_exch;
  std::string call_band;
  std::string band_code;  // the band part of call_band: "14"
  std::int32_t line_no = 0;
};

struct keyed_line {
  std::string key;
  std::string line;
};

struct merge_run {
  std::string all_path;
  std::string cbr_path;
  std::vector<merge_qso> qsos;
  std::vector<merge_qtc> qtcs;
  std::vector<keyed_line> unsorted;
  std::vector<std::string> sorted;
  std::vector<std::string> new_cbr;
};

// "0042" for line 42; above 9999 only the last four digits remain.
std::string four_digits(std::int32_t n) { return right("000" + num_text(n), 4); }

std::string band_code_of(std::string_view freq) {
  return trim(left(right("    " + std::string(freq), 5), 2));
}

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_date(std::string_view w) {
  return w.size() == 10 && digits(w.substr(0, 4)) && w[4] == '-' && digits(w.substr(5, 2)) &&
         w[7] == '-' && digits(w.substr(8, 2));
}

std::vector<std::string> split_single_blanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (true) {
    std::size_t blank = text.find(' ', pos);
    words.emplace_back(text.substr(pos, blank == std::string_view::npos ? blank : blank - pos));
    if (blank == std::string_view::npos) return words;
    pos = blank + 1;
  }
}

// The QSO fields of one ALL line into qso_rec, as the counting pass reads them.
void read_qso_fields(const std::string& line) {
  auto& st = state();
  auto& q = st.qso;
  st.work.line_in = line;
  if (mw::ticked("Check2")) {
    q.qso_mode = CBR_MODE_RY;
  } else if (auto m = look_up(MODES, all_field(line, all_window::mode))) {
    q.qso_mode = *m;
  }
  q.qso_year = all_field(line, all_window::year);
  q.qso_month = all_field(line, all_window::month);
  q.qso_day = all_field(line, all_window::day);
  q.qso_date = q.qso_year + "-" + q.qso_month + "-" + q.qso_day;
  q.qso_time = all_field(line, all_window::hour) + all_field(line, all_window::minute);
  q.qso_call = pad_right(all_field(line, all_window::call), 14);
  q.qso_rst_sent = pad_right(all_field(line, all_window::sent_rst), 4);
  q.qso_sent_exch = all_field(line, all_window::count_sent_exch);
  q.qso_rst_rcvd = pad_right(all_field(line, all_window::rcvd_rst), 4);
  q.qso_rcvd_exch = all_field(line, all_window::count_rcvd_exch);
  if (st.settings.get_freq_flag == "1" && contains(line, "(")) {
    get_paren_freq();
  } else if (auto f = look_up(FREQUENCIES, all_field(line, all_window::band))) {
    q.qso_freq = (*f == FREQ_19 && mw::ticked("Check5")) ? std::string(FREQ_18) : *f;
  }
}

bool read_stage(merge_run& run) {
  if (!set_qtc_file(MERGE_NOT_DONE)) return false;
  auto& st = state();
  run.all_path = ucase(st.input.in_ext_u) == "ALL" ? st.paths.in_file : st.paths.z2a_file;
  run.cbr_path = st.paths.cbr_file;
  if (run.cbr_path.empty() || !file_exists(run.cbr_path)) {
    tell_qtc_not_done(MERGE_NOT_DONE, "Cabrillo ファイルがありません。\r\n" + run.cbr_path);
    return false;
  }
  std::string why;
  auto lines = read_all_for_qtc(run.all_path, &why);
  if (!lines) {
    tell_qtc_not_done(MERGE_NOT_DONE, why);
    return false;
  }
  std::vector<line_problem> problems;
  std::string group_prev, send_time, band_code;
  std::int32_t index = 0;
  std::int32_t qso_no = 0;  // the ALL lines after the first, from 1
  const auto& q = st.qso;
  for (const auto& l : *lines) {
    const std::int32_t n = ++qso_no;
    // An empty line holds no QSO; a note after it starts its group's count again.
    if (trim(l.text).empty()) {
      index = 0;
      continue;
    }
    if (static_cast<int>(len(l.text)) < MIN_QSO_LINE) {
      problems.push_back({l.line_no, "行が短すぎます (" + num_text(len(l.text)) +
                                         " 文字。QSO の行は " + num_text(MIN_QSO_LINE) +
                                         " 桁目まで必要です)。"});
      continue;
    }
    auto scan = scan_qtc_note(l.text);
    // A note that cannot be used costs only itself: the QSO of its line is merged all the same.
    if (scan.found && !scan.note) problems.push_back({l.line_no, scan.problem});
    read_qso_fields(l.text);
    if (scan.note) {
      const qtc_note& note = *scan.note;
      ++index;
      if (note.group_word != group_prev) {
        group_prev = note.group_word;
        index = 1;
      }
      if (index == 1) send_time = note.time;
      // An unknown band word keeps the previous line's band code.
      if (auto code = look_up(NOTE_BANDS, note.band)) band_code = *code;
      merge_qtc t;
      t.key = note.date + ":" + send_time + "_" + right("00" + num_text(index), 2) + "_" +
              four_digits(n);
      t.note = note;
      t.mode = q.qso_mode;
      t.qso_time = q.qso_time;
      t.qso_call = q.qso_call;
      t.qso_rcvd_exch = q.qso_rcvd_exch;
      t.call_band = pad_right(note.partner, 13) + band_code;
      t.band_code = band_code;
      t.line_no = l.line_no;
      run.qtcs.push_back(std::move(t));
    } else {
      index = 0;
    }
    band_code = band_code_of(q.qso_freq);
    run.qsos.push_back({q.qso_date + ":" + q.qso_time + "_000_" + four_digits(n), q.qso_freq,
                        q.qso_mode, q.qso_date, q.qso_time, q.qso_call, q.qso_rst_sent,
                        q.qso_sent_exch, q.qso_rst_rcvd, q.qso_rcvd_exch,
                        pad_right(q.qso_call, 13) + band_code});
  }
  if (!problems.empty()) {
    add_red_note(std::string(MERGE_SKIPPED) + "\r\n" + line_problem_list(run.all_path, problems));
  }
  return true;
}

// The band's frequency of a band code, as the QSO lines write it: "14" gives "14000", "1"
// " 1900" (" 1800" with 1.9 MHz written as 1.8); nothing for a code of no band.
std::optional<std::string> band_code_freq(std::string_view code) {
  if (code.empty()) return std::nullopt;
  for (const auto& m : FREQUENCIES) {
    if (band_code_of(m.to) != code) continue;
    return (m.to == FREQ_19 && mw::ticked("Check5")) ? std::string(FREQ_18) : std::string(m.to);
  }
  return std::nullopt;
}

// "[QTC3/1 G4XXX 2016-08-13 1240 40m]" as the operator wrote it.
std::string note_text(const qtc_note& n) {
  return "[" + n.group_word + " " + n.partner + " " + n.date + " " + n.time + " " + n.band + "]";
}

// Each QTC takes the frequency and mode of the first QSO with its call on its band. Without
// one the mode is the last QSO's and the frequency the band's, and Text1 names the QTC; a QTC
// whose band gives no frequency is named and left out, since a line without its first field
// would be read one field off.
void match_stage(merge_run& run) {
  // The first QSO of each call-band key, found once for all QTCs.
  std::unordered_map<std::string_view, std::size_t> first_of;
  first_of.reserve(run.qsos.size());
  for (std::size_t i = 0; i < run.qsos.size(); ++i) first_of.try_emplace(run.qsos[i].call_band, i);
  std::vector<line_problem> by_band, skipped;
  std::vector<merge_qtc> kept;
  kept.reserve(run.qtcs.size());
  for (auto& t : run.qtcs) {
    auto it = first_of.find(t.call_band);
    if (it != first_of.end()) {
      t.freq = run.qsos[it->second].freq;
      t.mode = run.qsos[it->second].mode;
      kept.push_back(std::move(t));
      continue;
    }
    if (!run.qsos.empty()) t.mode = run.qsos.back().mode;
    const std::string shown = "QTC の記入 " + note_text(t.note) + " ";
    if (auto f = band_code_freq(t.band_code)) {
      t.freq = *f;
      by_band.push_back({t.line_no, shown + "の相手局 " + t.note.partner +
                                        " とは同じバンドの QSO がないため、周波数はバンドの " +
                                        trim(*f) + " としました。"});
      kept.push_back(std::move(t));
    } else {
      skipped.push_back({t.line_no, shown + "はバンドがわからず、周波数を書けません。"});
    }
  }
  run.qtcs = std::move(kept);
  if (!by_band.empty()) {
    add_red_note(std::string(MERGE_FREQ_OF_BAND) + "\r\n" +
                 line_problem_list(run.all_path, by_band));
  }
  if (!skipped.empty()) {
    add_red_note(std::string(MERGE_SKIPPED) + "\r\n" + line_problem_list(run.all_path, skipped));
  }
}

// A value in its column; one as wide as the column or wider is kept whole, never cut, and the
// line builder puts a blank after it.
std::string fit_left(std::string_view v, int width) {
  return static_cast<int>(len(v)) >= width ? std::string(v) : pad_right(v, width);
}
std::string fit_right(std::string_view v, int width) {
  return static_cast<int>(len(v)) >= width ? std::string(v) : align_right(v, width);
}

// Every field is followed by at least one blank: "599 010103PJR8VSE" never happens.
void add_apart(std::string& line, const std::string& piece) {
  if (!piece.empty() && piece.front() != ' ' && !line.empty() && line.back() != ' ') line += ' ';
  line += piece;
}

std::string qso_piece_text(const merge_qso& q, const qso_piece& p) {
  const int width = qso_piece_width(p, MERGE_LAYOUT);
  switch (p.field) {
    case qso_field::tag:
      return std::string(QSO_TAG);
    case qso_field::blank:
      return space(width);
    case qso_field::freq:
      return fit_right(q.freq, width);
    case qso_field::mode:
      return fit_left(q.mode, width);
    case qso_field::date:
      return fit_left(q.date, width);
    case qso_field::time:
      return fit_left(q.time, width);
    case qso_field::my_call:
      return fit_left(trim(state().settings.my_call14), width);
    case qso_field::rst_sent:
      return fit_left(q.rst_sent, width);
    case qso_field::sent_exch:
      return fit_left(fit_right(q.sent_exch, MERGE_EXCH_WIDTH), width);
    case qso_field::call:
      return fit_left(trim(q.call), width);
    case qso_field::rst_rcvd:
      return fit_left(q.rst_rcvd, width);
    case qso_field::rcvd_exch:
      return fit_left(fit_right(q.rcvd_exch, MERGE_EXCH_WIDTH), width);
  }
  return {};
}

std::string merged_qso_line(const merge_qso& q) {
  std::string line;
  for (const auto& p : QSO_LINE_PIECES) add_apart(line, qso_piece_text(q, p));
  return line;
}

std::string qtc_value(const merge_qtc& t, qtc_field f) {
  switch (f) {
    case qtc_field::tag:
      return std::string(QTC_TAG);
    case qtc_field::freq:
      return t.freq;
    case qtc_field::mode:
      return t.mode;
    case qtc_field::date:
      return t.note.date;
    case qtc_field::time:
      return t.note.time;
    case qtc_field::partner:
      return t.note.partner;
    case qtc_field::group:
      return align_right(t.note.group, QTC_GROUP_NUMBER_WIDTH) + "/" + t.note.count;
    case qtc_field::my_call:
      return state().settings.my_call14;
    case qtc_field::qso_time:
      return t.qso_time;
    case qtc_field::qso_call:
      return t.qso_call;
    case qtc_field::qso_rcvd_exch:
      return t.qso_rcvd_exch;
  }
  return {};
}

std::string merged_qtc_line(const merge_qtc& t) {
  std::string line;
  for (const auto& c : QTC_COLUMNS) {
    // Up to the column's start; a line pushed past it by a wide value goes on after a blank.
    const int at = static_cast<int>(len(line)) + 1;
    if (c.start > at) line += space(c.start - at);
    std::string v = qtc_value(t, c.field);
    add_apart(line, c.fill == qtc_fill::right_align ? fit_right(v, c.width) : fit_left(v, c.width));
  }
  return line;
}

// QSO lines first, then QTC lines, each with its sort key, into the sort's input file.
bool lines_stage(merge_run& run, bool qtc_lines) {
  if (!qtc_lines) {
    for (const auto& q : run.qsos) run.unsorted.push_back({q.key, merged_qso_line(q)});
    return true;
  }
  for (const auto& t : run.qtcs) run.unsorted.push_back({t.key, merged_qtc_line(t)});
  text_writer out(state().paths.app_drive + SORT_IN);
  for (const auto& k : run.unsorted) out.line("\"" + k.key + "\",\"" + k.line + "\"");
  if (!out.commit()) {
    tell_qtc_not_done(MERGE_NOT_DONE, "作業ファイルを書けませんでした。\r\n" + out.error());
    return false;
  }
  return true;
}

bool sort_stage() {
  auto& st = state();
  const std::string& d = st.paths.app_drive;
  // 25 columns from column 2: the key after the opening quote ("2016-08-13:1203_000_0042").
  st.work.ksort_param = "/k(2:25)  '" + d + SORT_IN + "'  " + d + SORT_OUT + "'";
  std::string error;
  if (run_ksort(&error) != KSORT_DONE) {
    tell_qtc_not_done(MERGE_NOT_DONE, "QSO と QTC を並べ替えられませんでした。\r\n" + error);
    return false;
  }
  return true;
}

// The sorted records back: "KEY","LINE" each, the line taken whole up to the last quote.
bool read_sorted_stage(merge_run& run) {
  const std::string path = state().paths.app_drive + SORT_OUT;
  line_reader in;
  bool ok = in.open(path);
  std::string rec;
  while (ok && in.next(rec)) {
    std::size_t sep = rec.find("\",\"");
    ok = sep != std::string::npos && rec.size() >= sep + 4 && rec.front() == '"' &&
         rec.back() == '"';
    if (ok) run.sorted.push_back(rec.substr(sep + 3, rec.size() - sep - 4));
  }
  if (!ok || run.sorted.size() != run.unsorted.size()) {
    tell_qtc_not_done(MERGE_NOT_DONE, "並べ替えた作業ファイルが壊れています (" +
                                          num_text(run.sorted.size()) + " / " +
                                          num_text(run.unsorted.size()) + " 行)。\r\n" + path);
    return false;
  }
  return true;
}

// The header ends at the first QSO, QTC or end-of-log line.
bool ends_header(std::string_view line) {
  return starts_with(line, CBR_QSO) || starts_with(line, CBR_QTC) ||
         starts_with(line, CBR_END_OF_LOG);
}

// The Cabrillo header as the writer left it, the sorted lines and the end of the log.
bool build_stage(merge_run& run) {
  line_reader in;
  if (!in.open(run.cbr_path)) {
    tell_qtc_not_done(MERGE_NOT_DONE, "Cabrillo ファイルを読めません。\r\n" + run.cbr_path);
    return false;
  }
  std::string line;
  while (in.next(line) && !ends_header(line)) run.new_cbr.push_back(line);
  run.new_cbr.insert(run.new_cbr.end(), run.sorted.begin(), run.sorted.end());
  run.new_cbr.emplace_back(CBR_END_OF_LOG);
  return true;
}

// The Cabrillo file replaced in one step: an interrupted run leaves the writer's file.
bool commit_stage(const merge_run& run) {
  text_writer out(run.cbr_path);
  for (const auto& l : run.new_cbr) out.line(l);
  if (!out.commit()) {
    tell_qtc_not_done(MERGE_NOT_DONE, "Cabrillo ファイルを書けませんでした。\r\n" + out.error());
    return false;
  }
  return true;
}

// Removes the work files however the merge ends.
struct work_files_removal {
  ~work_files_removal() {
    if (state().paths.app_drive.empty()) return;
    for (const char* name : WORK_FILES) {
      const std::string path = state().paths.app_drive + name;
      if (file_exists(path)) remove_file(path);
    }
  }
};

}  // namespace

qtc_note_scan scan_qtc_note(std::string_view line) {
  qtc_note_scan s;
  const std::int64_t open = instr(ucase(line), "[QTC");
  if (open == 0) return s;
  s.found = true;
  const std::int64_t close = instr(open + 1, line, "]");
  const std::string shown = close == 0 ? mid(line, open) : mid(line, open, close - open + 1);
  auto problem = [&](const std::string& what) {
    s.problem = "QTC の記入 " + shown + " " + what;
    return s;
  };
  if (close == 0) return problem("に閉じ括弧 \"]\" がありません。");
  const std::string text = mid(line, open + 1, close - open - 1);
  if (contains(text, "\"")) return problem("に \" があります。");
  auto words = split_single_blanks(text);
  if (words.size() < QTC_NOTE_WORDS) {
    return problem("は 5 語 (QTC番号/数、相手局、日付、時刻、バンド) に足りません。");
  }
  for (std::size_t i = 0; i < QTC_NOTE_WORDS; ++i) {
    if (words[i].empty()) return problem("の語の間に空白が続いています。");
  }
  auto group = split_group_word(words[0]);
  if (!group) return problem("の 1 語目が QTC番号/数 (例 QTC3/10) ではありません。");
  if (!is_date(words[2])) return problem("の 3 語目が日付 (yyyy-mm-dd) ではありません。");
  if (words[3].size() != 4 || !digits(words[3])) {
    return problem("の 4 語目が時刻 (hhmm) ではありません。");
  }
  s.note = qtc_note{words[0], group->first, group->second, words[1], words[2], words[3], words[4]};
  return s;
}

std::optional<std::pair<std::string, std::string>> split_group_word(std::string_view word) {
  if (word.size() < 3 || ucase(word.substr(0, 3)) != "QTC") return std::nullopt;
  std::string_view rest = word.substr(3);
  std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view group = rest.substr(0, slash);
  std::string_view count = rest.substr(slash + 1);
  if (!digits(group) || group.size() > 3 || !digits(count) || count.size() > 3) {
    return std::nullopt;
  }
  return std::pair{std::string(group), std::string(count)};
}

std::optional<std::vector<all_line>> read_all_for_qtc(const std::string& path, std::string* why) {
  line_reader in;
  if (path.empty() || !in.open(path)) {
    if (why) *why = "ALL ファイルを読めません。\r\n" + path;
    return std::nullopt;
  }
  std::string line;
  if (!in.next(line) || !starts_with(line, ZLOG_ALL_MARK)) {
    if (why) {
      *why = path + "\r\n1 行目が \"" + std::string(ZLOG_ALL_MARK) +
             "\" で始まっていないため、zLog の ALL 形式として QTC を読めません。";
    }
    return std::nullopt;
  }
  std::vector<all_line> lines;
  while (in.next(line)) lines.push_back({in.line_no(), line});
  return lines;
}

std::string line_problem_list(const std::string& path, const std::vector<line_problem>& problems) {
  std::string text = path;
  for (std::size_t i = 0; i < problems.size() && i < PROBLEMS_LISTED; ++i) {
    text += "\r\n" + num_text(problems[i].line_no) + " 行目: " + problems[i].what;
  }
  if (problems.size() > PROBLEMS_LISTED) {
    text += "\r\nほか " + num_text(problems.size() - PROBLEMS_LISTED) + " 行。";
  }
  return text;
}

void tell_qtc_not_done(const std::string& headline, const std::string& details) {
  svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
                    headline + "\r\n\r\n" + details);
}

bool set_qtc_file(const std::string& headline) {
  auto& st = state();
  const std::string call = trim(st.settings.my_call14);
  if (call.empty()) {
    mw::set_text1(
        headline + "\r\nコールサインが設定されていません。設定の CALLSIGN を確認して下さい。",
        mw::RED);
    return false;
  }
  st.paths.qtc_file = st.paths.in_dir + call_file_name(call) + std::string(QTC_LOG_EXT);
  return true;
}

std::int16_t run_ksort(std::string* error) { return ksort(state().work.ksort_param, error); }

void WAEDC_put() {
  merge_run run;
  work_files_removal removal;
  if (!traced("Public Sub WAEDC_put()_1", [&] { return read_stage(run); })) return;
  traced("Public Sub WAEDC_put()_2", [&] { match_stage(run); });
  traced("Public Sub WAEDC_put()_3", [&] { lines_stage(run, false); });
  if (!traced("Public Sub WAEDC_put()_4", [&] { return lines_stage(run, true); })) return;
  if (!traced("Public Sub WAEDC_put()_5_sort", [] { return sort_stage(); })) return;
  if (!traced("Public Sub WAEDC_put()_6", [&] { return read_sorted_stage(run); })) return;
  if (!traced("Public Sub WAEDC_put()_7", [&] { return build_stage(run); })) return;
  traced("Public Sub WAEDC_put()_8", [&] { return commit_stage(run); });
}

}  // namespace kv
