#include "writers/cabrillo/waedc_qtc_merge.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <numeric>
#include <optional>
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
#include "writers/cabrillo/all_qso_record.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/waedc_qtc_lines.h"
#include "writers/cabrillo/zlog_all_cabrillo.h"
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

// Window starts count from 1, so the last column of a window is start + length - 1; the largest of
// these is the shortest line that fills all the windows.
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

// The HF bands' frequencies, as a QTC's band code gives them.
constexpr word_map FREQUENCIES[] = {{"1.9", " 1900"}, {"3.5", " 3500"}, {"7", " 7000"},
                                    {"14", "14000"},  {"21", "21000"},  {"28", "28000"},
                                    {"29", "28000"}};
constexpr std::string_view FREQ_19 = " 1900";
constexpr std::string_view FREQ_18 = " 1800";

// The ALL line's number in a key, wide enough for any line: "0000010042" for line 10042, so
// that QSOs of one minute keep the log's order past line 9999.
constexpr int LINE_DIGITS = 10;
// The sort key of a record "KEY","LINE": 31 characters after its opening quote, a QSO's
// "2016-08-13:1203_000_0000000042" and the quote after it.
constexpr int KEY_FIRST_COLUMN = 2;
constexpr int KEY_WIDTH = 31;

// One QTC, until its line is made: where it stands and what the match needs.
struct merge_qtc {
  std::string_view all_line;
  qtc_note note;
  std::string key;  // "2016-08-13:1203_01_0000000042"
  std::string call_band;
  std::string band_code;  // the band part of call_band: "14"
  std::string freq = "  ";
  std::string mode;
  std::int32_t line_no = 0;
};

// One line of the merged file. Its sort key, and for a QSO its frequency and mode, stand one
// after the other in merge_run::texts, then the line's CP932 bytes where they are kept: a QSO
// line is made again from its ALL line when it is written.
struct merge_record {
  std::string_view all_line;  // of a QSO
  std::size_t at = 0;
  std::uint32_t key = 0, freq = 0, mode = 0, bytes = 0;  // sizes
  std::uint8_t band = 0;  // the size of the band code of the frequency, after the mode
  bool kept = false;      // the bytes are kept
  bool qtc = false;       // in merge_run::qtc_texts
  bool ascii = false;     // the ALL line
};

// The records in the order the sort's work file held them: QSO lines, then QTC lines.
struct merge_run {
  std::string all_path;
  std::string cbr_path;
  all_text_for_qtc all;  // open to the end: the records' ALL lines are views into it
  std::string texts;
  // The QTC lines' keys and bytes, apart: the QSOs' texts are never moved to make room.
  std::string qtc_texts;
  std::vector<merge_record> records;
  // In blocks: a log of many QTCs is never copied to grow.
  std::deque<merge_qtc> qtcs;
  std::size_t qso_records = 0;       // the QSO lines' records, before the QTC lines'
  std::vector<std::uint32_t> order;  // the records in key order
  std::vector<std::string> header;
  std::optional<text_writer> out;
  bool ry = false, freq_18 = false;  // Check2, Check5
  bool paren_freq = false;           // a memo's "(kHz)" gives the frequency
};

const char* texts_of(const merge_run& run, const merge_record& r) {
  return (r.qtc ? run.qtc_texts : run.texts).data() + r.at;
}
std::string_view key_of(const merge_run& run, const merge_record& r) {
  return {texts_of(run, r), r.key};
}
std::string_view freq_of(const merge_run& run, const merge_record& r) {
  return {texts_of(run, r) + r.key, r.freq};
}
std::string_view mode_of(const merge_run& run, const merge_record& r) {
  return {texts_of(run, r) + r.key + r.freq, r.mode};
}
std::string_view band_of(const merge_run& run, const merge_record& r) {
  return {texts_of(run, r) + r.key + r.freq + r.mode, r.band};
}
std::string_view bytes_of(const merge_run& run, const merge_record& r) {
  return {texts_of(run, r) + r.key + r.freq + r.mode + r.band, r.bytes};
}

// A key too short to fill its characters with the "," after it, or that holds a quote: its
// sort key is taken from the quoted record's head, and its line is kept. An ASCII key's
// characters are its bytes.
bool odd_key(std::string_view key, bool ascii) {
  const std::size_t chars = ascii ? key.size() : len(key);
  return chars + 3 < KEY_WIDTH || key.find('"') != std::string_view::npos;
}

// A record of `key` with a QSO's `freq` and `mode`; the bytes of `line` (UTF-8) are kept when
// it is given, which it must be for an odd key. The kept bytes are the line's alone: a quote
// in the key never moves where the line starts. `ascii_key` when the key is known to be ASCII.
merge_record make_record(merge_run& run, std::string_view key, std::string_view freq,
                         std::string_view mode, std::string_view band, const std::string* line,
                         bool qtc = false, bool ascii_key = false) {
  merge_record r;
  r.qtc = qtc;
  std::string& texts = qtc ? run.qtc_texts : run.texts;
  r.at = texts.size();
  r.freq = static_cast<std::uint32_t>(freq.size());
  r.mode = static_cast<std::uint32_t>(mode.size());
  r.band = static_cast<std::uint8_t>(band.size());
  // A QSO's key without its line is no odd key.
  if ((ascii_key || all_ascii(key)) && (!line || !odd_key(key, true))) {
    // The 31 characters are the key's bytes and those of the "," after it.
    constexpr std::string_view AFTER_KEY = "\",\"";
    const std::size_t from_key = std::min<std::size_t>(key.size(), KEY_WIDTH);
    texts.append(key.substr(0, from_key));
    texts.append(AFTER_KEY.substr(0, KEY_WIDTH - from_key));
    r.key = static_cast<std::uint32_t>(texts.size() - r.at);
  } else {
    std::string head = "\"";
    append_cp932(head, key);
    head += "\",\"";
    const std::string_view k =
        column_key(head, KEY_FIRST_COLUMN, KEY_WIDTH, sort_columns::characters);
    texts += k;
    r.key = static_cast<std::uint32_t>(k.size());
  }
  texts.append(freq).append(mode).append(band);
  if (line) {
    const std::size_t from = texts.size();
    append_cp932(texts, *line);
    r.bytes = static_cast<std::uint32_t>(texts.size() - from);
    r.kept = true;
  }
  return r;
}

// The number of an ALL line as ten digits, counted up line by line: "0000000042" for line
// 42, "0000010042" for line 10042.
class line_digits {
 public:
  void next() {
    for (std::size_t i = LINE_DIGITS; i-- > 0;) {
      if (m_digits[i] != '9') {
        ++m_digits[i];
        return;
      }
      m_digits[i] = '0';
    }
  }
  std::string_view text() const { return {m_digits, LINE_DIGITS}; }

 private:
  char m_digits[LINE_DIGITS] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
};

// The sort key of a QSO's line into `key`: "2016-08-13:1203_000_0000000042" for line 42.
void qso_key(std::string& key, const all_line_view& v, const line_digits& n) {
  constexpr std::string_view QSO_PART = "_000_";
  if (v.ascii() && v.text().size() >= ALL_DATE_TIME_END) {
    char room[12 + 8 + LINE_DIGITS];
    char* at = put_ascii_window<all_window::year>(room, v.text());
    *at++ = '-';
    at = put_ascii_window<all_window::month>(at, v.text());
    *at++ = '-';
    at = put_ascii_window<all_window::day>(at, v.text());
    *at++ = ':';
    at = put_ascii_window<all_window::hour>(at, v.text());
    at = put_ascii_window<all_window::minute>(at, v.text());
    std::memcpy(at, QSO_PART.data(), QSO_PART.size());
    at += QSO_PART.size();
    std::memcpy(at, n.text().data(), LINE_DIGITS);
    key.assign(room, static_cast<std::size_t>(at - room) + LINE_DIGITS);
    return;
  }
  key.assign(v.field(all_window::year)).append(1, '-').append(v.field(all_window::month));
  key.append(1, '-').append(v.field(all_window::day)).append(1, ':');
  key.append(v.field(all_window::hour)).append(v.field(all_window::minute)).append(QSO_PART);
  key.append(n.text());
}

// The band part of a frequency: the first two of its last five characters (blanks in front of
// a shorter one), trimmed: " 7000" gives "7", "14000" "14".
// An ASCII frequency's is a view into it; another's is made in `room`.
std::string_view band_code_of(std::string_view freq, std::string& room) {
  if (!all_ascii(freq)) return room = trim(left(right("    " + std::string(freq), 5), 2));
  const std::size_t n = freq.size();
  if (n >= 5) return trim_view(freq.substr(n - 5, 2));
  return n == 4 ? trim_view(freq.substr(0, 1)) : std::string_view();
}

// The fields of an ALL line that do not carry over from the line before.
void read_line_fields(qso_rec& q, const all_line_view& v) {
  q.qso_year.assign(v.field(all_window::year));
  q.qso_month.assign(v.field(all_window::month));
  q.qso_day.assign(v.field(all_window::day));
  q.qso_date.assign(q.qso_year).append("-").append(q.qso_month).append("-").append(q.qso_day);
  q.qso_time.assign(v.field(all_window::hour)).append(v.field(all_window::minute));
  pad_right_to(q.qso_call, v.field(all_window::call), 14);
  pad_right_to(q.qso_rst_sent, v.field(all_window::sent_rst), 4);
  q.qso_sent_exch.assign(v.field(all_window::count_sent_exch));
  pad_right_to(q.qso_rst_rcvd, v.field(all_window::rcvd_rst), 4);
  q.qso_rcvd_exch.assign(v.field(all_window::count_rcvd_exch));
}

// The mode and frequency of an ALL line into qso_rec, as the Cabrillo writer reads them: a band
// or mode of no Cabrillo word gives an empty field, never the line before's ("50" gives "   50",
// "AM" "PH", "999" nothing).
void read_mode_and_freq(const merge_run& run, const all_line_view& v) {
  auto& st = state();
  auto& q = st.qso;
  set_text(q.qso_mode, run.ry ? CBR_MODE_RY : cabrillo_mode_of(v.field<all_window::mode>()));
  const bool memo = run.paren_freq && contains(v.text(), "(");
  all_line_freq(v.text(), v.field<all_window::band>(), memo, run.freq_18);
}

// The QSO fields of an ALL line into qso_rec, as the counting pass reads them. Read for every
// line, they are left as the last QSO line gives them; reading its mode and frequency again
// changes neither.
void read_qso_fields(const merge_run& run, std::string_view line) {
  state().work.line_in = line;
  const all_line_view v(line);
  read_mode_and_freq(run, v);
  read_line_fields(state().qso, v);
}

// The call-band key of a QSO into `key`: its call cut to 13 and the band code of its
// frequency, "DL1ABC       14".
void qso_call_band(std::string& key, const merge_run& run, const merge_record& r) {
  pad_right_to(key, all_line_view(r.all_line, r.ascii).field<all_window::call>(), 13);
  key += band_of(run, r);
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
  if (!run.all.open(run.all_path, &why)) {
    tell_qtc_not_done(MERGE_NOT_DONE, why);
    return false;
  }
  // The check boxes stay as they are while the merge runs.
  run.ry = mw::ticked("Check2");
  run.freq_18 = mw::ticked("Check5");
  run.paren_freq = st.settings.get_freq_flag == "1";
  // Room for a record to each 60 bytes of the text (a QSO line has about 90): room that is
  // never used costs no memory.
  if (auto stamp = file_stamp_of(run.all_path); stamp && stamp->size > 0) {
    const auto size = static_cast<std::size_t>(stamp->size);
    run.records.reserve(size / 60);
    run.texts.reserve(size / 2);
  }
  const std::string my_call = trim(st.settings.my_call14);
  const all_lines_checked& checked = zlog_all_lines_checked();
  std::string key, line;  // a QSO's key, and its line where it is made at once
  std::string room;       // its date and time
  std::string_view last_qso;
  std::vector<line_problem> problems;
  std::string group_prev, send_time, band_code;
  std::string band_room;
  std::int32_t index = 0;
  line_digits digits;  // of the ALL lines after the first, from 1
  const auto& q = st.qso;
  std::string_view text;
  while (run.all.next(text)) {
    digits.next();
    const std::int32_t line_no = run.all.line_no();
    // An empty line holds no QSO; a note after it starts its group's count again.
    if (trim_view(text).empty()) {
      index = 0;
      continue;
    }
    const all_line_view v(text);
    const std::size_t chars = v.ascii() ? text.size() : len(text);
    if (static_cast<int>(chars) < MIN_QSO_LINE) {
      problems.push_back({line_no, "行が短すぎます (" + num_text(chars) + " 文字。QSO の行は " +
                                       num_text(MIN_QSO_LINE) + " 桁目まで必要です)。"});
      continue;
    }
    // A line the writer leaves out and names (a date or time that does not parse, no call, no
    // band or mode) is named here too, with its note: "x\",\"/08/13" makes no QSO line. A line
    // of the very text the writer read that passed its check there is not checked again.
    if (!checked.passed_line(run.all.text(), line_no)) {
      if (std::string fault = all_line_fault(v); !fault.empty()) {
        problems.push_back({line_no, trim(text) + " ： " + fault});
        continue;
      }
    }
    auto scan = scan_qtc_note(text);
    // A note that cannot be used costs only itself: the QSO of its line is merged all the same.
    if (scan.found && !scan.note) problems.push_back({line_no, scan.problem});
    read_mode_and_freq(run, v);
    last_qso = text;
    if (scan.note) {
      const qtc_note& note = *scan.note;
      ++index;
      if (note.group_word != group_prev) {
        group_prev = note.group_word;
        index = 1;
      }
      if (index == 1) send_time = note.time;
      // A usable note has a band word of a band.
      band_code.assign(qtc_note_band_code(note.band));
      merge_qtc t;
      t.all_line = text;
      t.key = note.date + ":" + send_time + "_" + right("00" + num_text(index), 2) + "_";
      t.key += digits.text();
      t.mode = q.qso_mode;
      t.call_band = pad_right(note.partner, 13) + band_code;
      t.band_code = band_code;
      t.line_no = line_no;
      t.note = std::move(*scan.note);
      run.qtcs.push_back(std::move(t));
    } else {
      index = 0;
    }
    if (const auto code = band_code_of(q.qso_freq, band_room); band_code != code) {
      band_code.assign(code);
    }
    qso_key(key, v, digits);
    const bool odd = odd_key(key, v.ascii());
    if (odd) merged_qso_line(line, merged_qso_of(v, q.qso_freq, q.qso_mode, room), my_call);
    merge_record r = make_record(run, key, q.qso_freq, q.qso_mode, band_code, odd ? &line : nullptr,
                                 false, v.ascii());
    r.all_line = text;
    r.ascii = v.ascii();
    run.records.push_back(r);
  }
  if (!last_qso.empty()) read_qso_fields(run, last_qso);
  if (!problems.empty()) {
    add_red_note(std::string(MERGE_SKIPPED) + "\r\n" + line_problem_list(run.all_path, problems));
  }
  return true;
}

// The band's frequency of a band code, as the QSO lines write it: "14" gives "14000", "1"
// " 1900" (" 1800" with 1.9 MHz written as 1.8); nothing for a code of no band.
std::optional<std::string> band_code_freq(const merge_run& run, std::string_view code) {
  if (code.empty()) return std::nullopt;
  for (const auto& m : FREQUENCIES) {
    std::string room;
    if (band_code_of(m.to, room) != code) continue;
    return (m.to == FREQ_19 && run.freq_18) ? std::string(FREQ_18) : std::string(m.to);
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
    // Most QSOs' keys are asked for by no QTC: a filter of a few bits a key, small enough to
    // stay in the cache, turns them away before the table is looked in. A key asked for always
    // passes it.
    std::size_t bits = 64;
    while (bits < 16 * first_of.size()) bits *= 2;
    std::vector<std::uint64_t> filter(bits / 64);
    const auto bit_of = [&](std::size_t hash, int which) {
      const std::size_t at = (which == 0 ? hash : hash >> 32 | hash << 32) & (bits - 1);
      return std::pair{at / 64, std::uint64_t{1} << (at % 64)};
    };
    const std::hash<std::string_view> hash_of;
    for (const auto& [k, first] : first_of) {
      const std::size_t h = hash_of(k);
      for (int which : {0, 1}) {
        const auto [word, bit] = bit_of(h, which);
        filter[word] |= bit;
      }
    }
    const auto may_be_asked = [&](std::string_view k) {
      const std::size_t h = hash_of(k);
      for (int which : {0, 1}) {
        const auto [word, bit] = bit_of(h, which);
        if (!(filter[word] & bit)) return false;
      }
      return true;
    };
    std::string key;
    for (std::size_t i = 0; i < run.records.size() && !first_of.empty(); ++i) {
      const merge_record& r = run.records[i];
      qso_call_band(key, run, r);
      if (!may_be_asked(key)) continue;
      auto it = first_of.find(key);
      if (it != first_of.end() && it->second == NONE) it->second = i;
    }
    for (std::size_t k = 0; k < run.qtcs.size(); ++k) first[k] = first_of.at(run.qtcs[k].call_band);
  }
  std::vector<line_problem> by_band, skipped;
  // The QTCs kept move up in place over those left out.
  std::size_t kept = 0;
  const auto keep = [&](merge_qtc& t) {
    if (&run.qtcs[kept] != &t) run.qtcs[kept] = std::move(t);
    ++kept;
  };
  for (std::size_t k = 0; k < run.qtcs.size(); ++k) {
    merge_qtc& t = run.qtcs[k];
    if (first[k] != NONE) {
      t.freq = freq_of(run, run.records[first[k]]);
      t.mode = mode_of(run, run.records[first[k]]);
      keep(t);
      continue;
    }
    // The last QSO's: the QTCs' own records come after the match.
    if (!run.records.empty()) t.mode = mode_of(run, run.records.back());
    const qtc_note& note = t.note;
    const std::string shown = "QTC の記入 " + note_text(note) + " ";
    if (auto f = band_code_freq(run, t.band_code)) {
      t.freq = *f;
      by_band.push_back({t.line_no, shown + "の相手局 " + note.partner +
                                        " とは同じバンドの QSO がないため、周波数はバンドの " +
                                        trim(*f) + " としました。"});
      keep(t);
    } else {
      skipped.push_back({t.line_no, shown + "はバンドがわからず、周波数を書けません。"});
    }
  }
  run.qtcs.resize(kept);
  if (!by_band.empty()) {
    add_red_note(std::string(MERGE_FREQ_OF_BAND) + "\r\n" +
                 line_problem_list(run.all_path, by_band));
  }
  if (!skipped.empty()) {
    add_red_note(std::string(MERGE_SKIPPED) + "\r\n" + line_problem_list(run.all_path, skipped));
  }
}

// The QTC lines after the QSO lines, each with its sort key; their notes and reported QSOs
// are read again from their ALL lines.
void qtc_lines_stage(merge_run& run) {
  run.qso_records = run.records.size();
  run.qtc_texts.reserve(run.qtcs.size() * (KEY_WIDTH + 100));
  std::string room;
  for (const auto& t : run.qtcs) {
    const qtc_note& note = t.note;
    const std::string line =
        merged_qtc_line(note, merged_qso_of(all_line_view(t.all_line), t.freq, t.mode, room));
    run.records.push_back(make_record(run, t.key, {}, {}, {}, &line, true));
  }
  std::deque<merge_qtc>().swap(run.qtcs);
}

// Stable, by the key's CP932 bytes: records of one key keep their order. The QSO lines and
// the QTC lines are each sorted, then merged with a QSO line first among equal keys, which
// is the order of one stable sort of them all; a log's QSOs mostly stand in time order
// already.
void sort_stage(merge_run& run) {
  run.order.resize(run.records.size());
  std::iota(run.order.begin(), run.order.end(), 0);
  auto before = [&](std::uint32_t a, std::uint32_t b) {
    return key_of(run, run.records[a]) < key_of(run, run.records[b]);
  };
  const auto qtcs = run.order.begin() + static_cast<std::ptrdiff_t>(run.qso_records);
  if (!std::is_sorted(run.order.begin(), qtcs, before)) {
    std::stable_sort(run.order.begin(), qtcs, before);
  }
  std::stable_sort(qtcs, run.order.end(), before);
  std::inplace_merge(run.order.begin(), qtcs, run.order.end(), before);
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

// The header as it was read, then every record's line in key order; a QSO line is made
// again from its ALL line with the frequency and mode it was read with.
void lines_stage(merge_run& run) {
  for (const auto& l : run.header) run.out->line(l);
  const std::string my_call = trim(state().settings.my_call14);
  std::string room;
  std::string line;
  for (std::uint32_t i : run.order) {
    const merge_record& r = run.records[i];
    if (r.kept) {
      run.out->raw(bytes_of(run, r));
      run.out->raw("\r\n");
      continue;
    }
    const bool ascii = merged_qso_line(
        line,
        merged_qso_of(all_line_view(r.all_line, r.ascii), freq_of(run, r), mode_of(run, r), room),
        my_call);
    if (ascii) {
      line += "\r\n";
      run.out->raw(line);
    } else {
      run.out->line(line);
    }
  }
  run.out->line(CBR_END_OF_LOG);
}

// The Cabrillo file replaced in one step: an interrupted run leaves the writer's file.
bool commit_stage(merge_run& run) {
  if (!run.out->commit()) {
    tell_qtc_not_done(MERGE_NOT_DONE,
                      "Cabrillo ファイルを書けませんでした。\r\n" + run.out->error());
    return false;
  }
  return true;
}

// Removes the work files of older runs however the merge ends.
struct work_files_removal {
  ~work_files_removal() {
    // With an empty folder the bare names would point into the current directory, where nothing
    // may be deleted.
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
  if (!traced("Public Sub WAEDC_put()_1", [&] { return read_stage(run); })) return;
  traced("Public Sub WAEDC_put()_2", [&] { match_stage(run); });
  traced("Public Sub WAEDC_put()_3", [&] { qtc_lines_stage(run); });
  if (!traced("Public Sub WAEDC_put()_4", [&] { return header_stage(run); })) return;
  traced("Public Sub WAEDC_put()_5_sort", [&] { sort_stage(run); });
  traced("Public Sub WAEDC_put()_6", [&] { run.out.emplace(run.cbr_path); });
  traced("Public Sub WAEDC_put()_7", [&] { lines_stage(run); });
  traced("Public Sub WAEDC_put()_8", [&] { return commit_stage(run); });
}

}  // namespace kv
