#include "writers/cabrillo/waedc_qtc_merge.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <numeric>
#include <unordered_map>

#include "app/debug_trace.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/codepage.h"
#include "platform/column_sort.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "readers/zlog_all_layout.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/qso_line.h"
#include "writers/summary/summary_notes.h"

namespace kv {
namespace {

// Names the merge's work files had in older runs; a leftover of any of them is removed.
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

// The sort key of a record: 25 characters after its opening quote, the QSO's
// "2016-08-13:1203_000_0042" and the quote after it.
constexpr int KEY_FIRST_COLUMN = 2;
constexpr int KEY_WIDTH = 25;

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

// A piece of one of the run's texts.
struct span {
  std::size_t at = 0;
  std::size_t size = 0;
  std::string_view in(const std::string& text) const { return {text.data() + at, size}; }
};

// What the matching needs of a QSO, in merge_run::qso_text.
struct qso_brief {
  span call_band;  // call cut to 13 and band code: "DL1ABC       14"
  span freq, mode;
};

// The records are kept as the sort's work file held them, one after the other in CP932: a
// record is "KEY","LINE" with its quotes, QSO lines first, then QTC lines.
struct merge_run {
  std::string all_path;
  std::string cbr_path;
  std::string qso_text;
  std::vector<qso_brief> qsos;
  std::string last_mode;  // of the last QSO
  std::vector<merge_qtc> qtcs;
  std::string records;
  std::vector<span> record_spans;
  std::vector<std::uint32_t> order;      // the records in key order
  std::vector<std::string_view> sorted;  // their lines, in that order
  std::vector<std::string> header;
};

span keep(std::string& text, std::string_view piece) {
  span s{text.size(), piece.size()};
  text += piece;
  return s;
}

void add_record(merge_run& run, std::string_view key, std::string_view line) {
  const std::size_t at = run.records.size();
  run.records += '"';
  append_cp932(run.records, key);
  run.records += "\",\"";
  append_cp932(run.records, line);
  run.records += '"';
  run.record_spans.push_back({at, run.records.size() - at});
}

// "0042" for line 42; above 9999 only the last four digits remain.
std::string four_digits(std::int32_t n) { return right("000" + num_text(n), 4); }

std::string band_code_of(std::string_view freq) {
  return trim(left(right("    " + std::string(freq), 5), 2));
}

// The QSO fields of one ALL line into qso_rec, as the counting pass reads them.
void read_qso_fields(std::string_view line) {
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

std::string qso_piece_text(const qso_rec& q, std::string_view my_call, const qso_piece& p) {
  const int width = qso_piece_width(p, MERGE_LAYOUT);
  switch (p.field) {
    case qso_field::tag:
      return std::string(QSO_TAG);
    case qso_field::blank:
      return space(width);
    case qso_field::freq:
      return fit_right(q.qso_freq, width);
    case qso_field::mode:
      return fit_left(q.qso_mode, width);
    case qso_field::date:
      return fit_left(q.qso_date, width);
    case qso_field::time:
      return fit_left(q.qso_time, width);
    case qso_field::my_call:
      return fit_left(my_call, width);
    case qso_field::rst_sent:
      return fit_left(q.qso_rst_sent, width);
    case qso_field::sent_exch:
      return fit_left(fit_right(q.qso_sent_exch, MERGE_EXCH_WIDTH), width);
    case qso_field::call:
      return fit_left(trim(q.qso_call), width);
    case qso_field::rst_rcvd:
      return fit_left(q.qso_rst_rcvd, width);
    case qso_field::rcvd_exch:
      return fit_left(fit_right(q.qso_rcvd_exch, MERGE_EXCH_WIDTH), width);
  }
  return {};
}

std::string merged_qso_line(const qso_rec& q, std::string_view my_call) {
  std::string line;
  for (const auto& p : QSO_LINE_PIECES) add_apart(line, qso_piece_text(q, my_call, p));
  return line;
}

// Each ALL line's QSO becomes its record at once; a QTC waits for the match.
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
  all_text_for_qtc in;
  if (!in.open(run.all_path, &why)) {
    tell_qtc_not_done(MERGE_NOT_DONE, why);
    return false;
  }
  const std::string my_call = trim(st.settings.my_call14);
  std::vector<line_problem> problems;
  std::string group_prev, send_time, band_code;
  std::int32_t index = 0;
  std::int32_t qso_no = 0;  // the ALL lines after the first, from 1
  const auto& q = st.qso;
  std::string_view text;
  while (in.next(text)) {
    const std::int32_t n = ++qso_no;
    const std::int32_t line_no = in.line_no();
    // An empty line holds no QSO; a note after it starts its group's count again.
    if (trim_view(text).empty()) {
      index = 0;
      continue;
    }
    if (static_cast<int>(len(text)) < MIN_QSO_LINE) {
      problems.push_back({line_no, "行が短すぎます (" + num_text(len(text)) + " 文字。QSO の行は " +
                                       num_text(MIN_QSO_LINE) + " 桁目まで必要です)。"});
      continue;
    }
    auto scan = scan_qtc_note(text);
    // A note that cannot be used costs only itself: the QSO of its line is merged all the same.
    if (scan.found && !scan.note) problems.push_back({line_no, scan.problem});
    read_qso_fields(text);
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
      t.line_no = line_no;
      run.qtcs.push_back(std::move(t));
    } else {
      index = 0;
    }
    band_code = band_code_of(q.qso_freq);
    add_record(run, q.qso_date + ":" + q.qso_time + "_000_" + four_digits(n),
               merged_qso_line(q, my_call));
    qso_brief b;
    b.call_band = keep(run.qso_text, pad_right(q.qso_call, 13) + band_code);
    b.freq = keep(run.qso_text, q.qso_freq);
    b.mode = keep(run.qso_text, q.qso_mode);
    run.qsos.push_back(b);
    run.last_mode = q.qso_mode;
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
  // The call-band keys the QTCs ask for, each with the first QSO that has it: the QSOs are
  // looked through once, and only the keys asked for are held.
  constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  std::vector<std::size_t> first(run.qtcs.size(), NONE);
  {
    std::unordered_map<std::string_view, std::size_t> first_of;
    first_of.reserve(run.qtcs.size());
    for (const auto& t : run.qtcs) first_of.try_emplace(t.call_band, NONE);
    for (std::size_t i = 0; i < run.qsos.size() && !first_of.empty(); ++i) {
      auto it = first_of.find(run.qsos[i].call_band.in(run.qso_text));
      if (it != first_of.end() && it->second == NONE) it->second = i;
    }
    for (std::size_t k = 0; k < run.qtcs.size(); ++k) first[k] = first_of.at(run.qtcs[k].call_band);
  }
  std::vector<line_problem> by_band, skipped;
  std::vector<merge_qtc> kept;
  kept.reserve(run.qtcs.size());
  for (std::size_t k = 0; k < run.qtcs.size(); ++k) {
    merge_qtc& t = run.qtcs[k];
    if (first[k] != NONE) {
      t.freq = run.qsos[first[k]].freq.in(run.qso_text);
      t.mode = run.qsos[first[k]].mode.in(run.qso_text);
      kept.push_back(std::move(t));
      continue;
    }
    if (!run.qsos.empty()) t.mode = run.last_mode;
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

// What only the matching needed.
void drop_match_stage(merge_run& run) {
  std::string().swap(run.qso_text);
  std::vector<qso_brief>().swap(run.qsos);
}

// The QTC lines after the QSO lines, each with its sort key.
void qtc_lines_stage(merge_run& run) {
  for (const auto& t : run.qtcs) add_record(run, t.key, merged_qtc_line(t));
  run.qtcs.clear();
  run.qtcs.shrink_to_fit();
}

// Stable, by the key's CP932 bytes: records of one key keep their order.
void sort_stage(merge_run& run) {
  std::vector<std::string_view> keys;
  keys.reserve(run.record_spans.size());
  for (const auto& s : run.record_spans) {
    keys.push_back(
        column_key(s.in(run.records), KEY_FIRST_COLUMN, KEY_WIDTH, sort_columns::characters));
  }
  run.order.resize(run.record_spans.size());
  std::iota(run.order.begin(), run.order.end(), 0);
  std::stable_sort(run.order.begin(), run.order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
}

// The line of a record: what follows its first "," up to the last quote.
std::string_view record_line(std::string_view rec) {
  const std::size_t sep = rec.find("\",\"");
  return rec.substr(sep + 3, rec.size() - sep - 4);
}

void sorted_lines_stage(merge_run& run) {
  run.sorted.reserve(run.order.size());
  for (std::uint32_t i : run.order)
    run.sorted.push_back(record_line(run.record_spans[i].in(run.records)));
  std::vector<std::uint32_t>().swap(run.order);
  std::vector<span>().swap(run.record_spans);
}

// The header ends at the first QSO, QTC or end-of-log line.
bool ends_header(std::string_view line) {
  return starts_with(line, CBR_QSO) || starts_with(line, CBR_QTC) ||
         starts_with(line, CBR_END_OF_LOG);
}

// The Cabrillo header as the writer left it, read from the head of the file only. A line
// starts after a CR or LF byte, and CP932 has neither inside a character, so the bytes up to
// the first QSO, QTC or end-of-log line read as the same lines as the whole file would.
bool header_stage(merge_run& run) {
  std::ifstream in(run.cbr_path, std::ios::binary);
  if (!in) {
    tell_qtc_not_done(MERGE_NOT_DONE, "Cabrillo ファイルを読めません。\r\n" + run.cbr_path);
    return false;
  }
  constexpr std::size_t CHUNK = 1 << 16;
  std::string bytes;
  std::size_t line_start = 0;
  std::size_t header_end = std::string::npos;
  bool more = true;
  while (header_end == std::string::npos) {
    std::size_t end = bytes.find_first_of("\r\n", line_start);
    if (end == std::string::npos && more) {
      const std::size_t had = bytes.size();
      bytes.resize(had + CHUNK);
      in.read(bytes.data() + had, CHUNK);
      bytes.resize(had + static_cast<std::size_t>(in.gcount()));
      more = static_cast<std::size_t>(in.gcount()) == CHUNK;
      continue;
    }
    std::string_view head(bytes.data() + line_start, bytes.size() - line_start);
    if (line_start >= bytes.size() || ends_header(head)) {
      header_end = std::min(line_start, bytes.size());
      break;
    }
    if (end == std::string::npos) {
      header_end = bytes.size();
      break;
    }
    line_start = end + 1;
  }
  const std::string text = cp932_to_utf8(std::string_view(bytes).substr(0, header_end));
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    run.header.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return true;
}

// The Cabrillo file replaced in one step: an interrupted run leaves the writer's file.
bool commit_stage(const merge_run& run) {
  text_writer out(run.cbr_path);
  for (const auto& l : run.header) out.line(l);
  for (std::string_view l : run.sorted) {
    out.raw(l);
    out.raw("\r\n");
  }
  out.line(CBR_END_OF_LOG);
  if (!out.commit()) {
    tell_qtc_not_done(MERGE_NOT_DONE, "Cabrillo ファイルを書けませんでした。\r\n" + out.error());
    return false;
  }
  return true;
}

// Removes the work files of older runs however the merge ends.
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

void WAEDC_put() {
  merge_run run;
  work_files_removal removal;
  // The QSO lines are made as the ALL text is read.
  if (!traced("Public Sub WAEDC_put()_1", [&] { return read_stage(run); })) return;
  traced("Public Sub WAEDC_put()_2", [&] { match_stage(run); });
  traced("Public Sub WAEDC_put()_3", [&] { drop_match_stage(run); });
  traced("Public Sub WAEDC_put()_4", [&] { qtc_lines_stage(run); });
  traced("Public Sub WAEDC_put()_5_sort", [&] { sort_stage(run); });
  traced("Public Sub WAEDC_put()_6", [&] { sorted_lines_stage(run); });
  if (!traced("Public Sub WAEDC_put()_7", [&] { return header_stage(run); })) return;
  traced("Public Sub WAEDC_put()_8", [&] { return commit_stage(run); });
}

}  // namespace kv
