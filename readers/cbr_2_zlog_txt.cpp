#include "readers/cbr_2_zlog_txt.h"

#include <dirent.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/file_names.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/written_qso.h"

namespace kv {
namespace {

enum class cbr_field {
  freq,
  mode,
  month,
  day,
  time,
  rst_sent,
  sent_exch,
  call,
  rst_rcvd,
  rcvd_exch,
};

// `start` counts from 1, as mid() takes it: the frequency at 6 with length 5 covers columns 6 to
// 10.
struct cbr_column {
  cbr_field field;
  int start;
  int length;
};

// The Cabrillo QSO template with RST and a six-character exchange; the own call in 31-43 is
// not read.
constexpr cbr_column CBR_COLUMNS[] = {
    {cbr_field::freq, 6, 5},       {cbr_field::mode, 12, 2},  {cbr_field::month, 20, 2},
    {cbr_field::day, 23, 2},       {cbr_field::time, 26, 4},  {cbr_field::rst_sent, 45, 3},
    {cbr_field::sent_exch, 49, 6}, {cbr_field::call, 56, 13}, {cbr_field::rst_rcvd, 70, 3},
    {cbr_field::rcvd_exch, 74, 6},
};

// A line that ends before the received exchange begins has lost at least one field.
constexpr int SHORT_BELOW = CBR_COLUMNS[std::size(CBR_COLUMNS) - 1].start;

// The columns a word of a line the template holds may stand in: each field's columns, the own
// call's 31-44 included; every other column of such a line is blank.
struct cbr_span {
  int start, end;
};
constexpr cbr_span TEMPLATE_SPANS[] = {
    {1, 4},   {6, 10},  {12, 13}, {15, 24}, {26, 29}, {31, 44},
    {45, 47}, {49, 54}, {56, 68}, {70, 72}, {74, 79},
};

// One QSO line's fields, read at the template's columns or word by word.
struct cbr_qso_fields {
  std::string freq, mode, month, day, time, rst_sent, sent_exch, call, rst_rcvd, rcvd_exch;
  std::string left_out;  // words after the received exchange that no column holds
};

// Of the lines named in Text1, the first ones.
constexpr std::size_t LINES_NAMED = 10;

enum class txt_fill {
  right,  // blanks in front, the last characters kept
  left,   // blanks appended, cut to the width
  rst,    // blanks removed; two characters get a blank in front; other lengths unchanged
  mode,   // "PH" "SSB ", "CW" "CW  ", "RY" "RTY ", any other as read and one blank
  as_is,
};

enum class txt_value {
  month,
  day,
  time,
  call,
  rst_sent,
  sent_exch,
  rst_rcvd,
  rcvd_exch,
  multi,
  band,
  mode,
  points,
};

// Nothing is placed at `start` directly; it only fixes the gap after the column before. A value
// must therefore fill exactly its width for the later columns to line up.
struct txt_column {
  txt_value value;
  int start;
  int width;
  txt_fill fill;
};

// The zLog TXT columns; the blanks between fields come from the gaps between one column's end
// and the next one's start.
constexpr txt_column TXT_COLUMNS[] = {
    {txt_value::month, 1, 3, txt_fill::right},   {txt_value::day, 6, 2, txt_fill::left},
    {txt_value::time, 9, 4, txt_fill::left},     {txt_value::call, 14, 11, txt_fill::left},
    {txt_value::rst_sent, 25, 3, txt_fill::rst}, {txt_value::sent_exch, 28, 10, txt_fill::left},
    {txt_value::rst_rcvd, 38, 3, txt_fill::rst}, {txt_value::rcvd_exch, 41, 10, txt_fill::left},
    {txt_value::multi, 51, 6, txt_fill::right},  {txt_value::band, 58, 5, txt_fill::right},
    {txt_value::mode, 65, 4, txt_fill::mode},    {txt_value::points, 69, 1, txt_fill::as_is},
};

struct mode_word {
  const char* cabrillo;
  const char* zlog;
};

// The zLog words are padded to four characters, because the mode starts at 65 and the points
// follow at 69 without a gap.
constexpr mode_word MODE_WORDS[] = {{"PH", "SSB "}, {"CW", "CW  "}, {"RY", "RTY "}};

constexpr const char* POINTS = "1";

constexpr const txt_column& BAND_COLUMN = TXT_COLUMNS[9];
static_assert(BAND_COLUMN.value == txt_value::band);

std::string cbr_text(std::string_view line, cbr_field f) {
  for (const auto& c : CBR_COLUMNS) {
    if (c.field == f) return mid(line, c.start, c.length);
  }
  return {};
}

cbr_qso_fields fields_by_columns(std::string_view line) {
  cbr_qso_fields q;
  q.freq = cbr_text(line, cbr_field::freq);
  q.mode = cbr_text(line, cbr_field::mode);
  q.month = cbr_text(line, cbr_field::month);
  q.day = cbr_text(line, cbr_field::day);
  q.time = cbr_text(line, cbr_field::time);
  q.rst_sent = cbr_text(line, cbr_field::rst_sent);
  q.sent_exch = cbr_text(line, cbr_field::sent_exch);
  q.call = cbr_text(line, cbr_field::call);
  q.rst_rcvd = cbr_text(line, cbr_field::rst_rcvd);
  q.rcvd_exch = cbr_text(line, cbr_field::rcvd_exch);
  return q;
}

// Whether every word of the line stands within one field's columns, one word to a field.
bool template_holds(std::string_view line, const std::vector<written_field>& words) {
  std::size_t span = 0;
  for (const auto& w : words) {
    const auto start = static_cast<int>(len(line.substr(0, w.at))) + 1;
    const int end = start + static_cast<int>(len(w.text)) - 1;
    while (span < std::size(TEMPLATE_SPANS) && TEMPLATE_SPANS[span].end < start) ++span;
    if (span == std::size(TEMPLATE_SPANS) || start < TEMPLATE_SPANS[span].start ||
        end > TEMPLATE_SPANS[span].end) {
      return false;
    }
    ++span;
  }
  return true;
}

bool all_digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

bool has_letter(std::string_view s) {
  for (char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  }
  return false;
}

// "599", "59".
bool is_rst(std::string_view s) { return all_digits(s) && s.size() <= 3; }

// Whether a line's own call is the log's: "JA1ABC/QRP" and "W1/JA1ABC" are JA1ABC's lines.
bool is_own_call(std::string_view word, std::string_view own) {
  if (own.empty()) return true;
  const std::string w = ucase(word), o = ucase(own);
  if (w == o) return true;
  return starts_with(w, o + "/") || (len(w) > len(o) && right(w, len(o) + 1) == "/" + o);
}

// "JA2AAA", "VE3ABC/VY0XYZ": letters, figures and strokes, with a letter and a figure; never
// an exchange word such as "TOKYO", "13" or "AS-007".
bool is_call(std::string_view s) {
  bool figure = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      figure = true;
    } else if (c != '/' && !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
      return false;
    }
  }
  return figure && has_letter(s);
}

// How a line's words after the own call part: the words sent and received, RST first, and
// the words after the received part (a transmitter number, or what no zLog column holds).
struct word_split {
  std::size_t sent, rcvd, tail;
};

bool is_tx_number(std::string_view s) { return len(s) == 1 && all_digits(s); }

// Whether the worked call can stand `sent` words after the own call at `own`.
bool call_after(const std::vector<written_field>& w, std::size_t own, std::size_t sent) {
  const std::size_t call = own + 1 + sent;
  return sent > 0 && call + 1 < w.size() && is_rst(w[own + 1].text) && is_call(w[call].text) &&
         is_rst(w[call + 1].text);
}

// The parts of a line's words after the own call: as many words sent as received when that
// holds ("599 TOKYO 13 JA2AAA 599 AICHI 20", perhaps with a transmitter number), else the one
// place the worked call can stand, with as many words received as sent where there are so
// many ("599 0001 AS-007 GM3XYZ 599 0005"); nothing when no place or several are found.
std::optional<word_split> split_of(const std::vector<written_field>& w, std::size_t own) {
  const std::size_t rest = w.size() - own - 1;
  for (const std::size_t tx : {0, 1}) {
    if (tx == 1 && !is_tx_number(w.back().text)) continue;
    const std::size_t parts = rest - 1 - tx;
    if (parts % 2 == 0 && call_after(w, own, parts / 2))
      return word_split{parts / 2, parts / 2, tx};
  }
  std::optional<std::size_t> sent;
  for (std::size_t s = 1; own + 2 + s < w.size(); ++s) {
    if (!call_after(w, own, s)) continue;
    if (sent) return std::nullopt;
    sent = s;
  }
  if (!sent) return std::nullopt;
  const std::size_t after = w.size() - (own + 2 + *sent);
  const std::size_t rcvd = std::min(*sent, after);
  return word_split{*sent, rcvd, after - rcvd};
}

// A line the template's columns do not hold, word by word. After the date and the time stand
// the own call, the sent RST and exchange, the worked call, the received RST and exchange, and
// perhaps a transmitter number; sent and received have as many words each, so the count of the
// words places the worked call: "JA1ABC 599 TOKYO 13 JA2AAA 599 AICHI 20" gives JA2AAA. The
// words of an exchange are joined: the IOTA serial and reference "0007" "AS-007" give
// "0007AS-007", as zLog keeps them. Nothing, with `why`, when the fields are not there.
std::optional<cbr_qso_fields> fields_by_words(const std::vector<written_field>& words,
                                              std::string_view own_call, std::string& why) {
  const auto date_at = date_field_index(words);
  if (!date_at) {
    why = "日付 (yyyy-mm-dd) が読めません";
    return std::nullopt;
  }
  const std::size_t d = *date_at, n = words.size();
  if (d + 1 >= n || !is_written_time(words[d + 1].text)) {
    why = "時刻 (hhmm) が読めません";
    return std::nullopt;
  }
  const std::size_t own = d + 2;
  if (own + 4 > n) {
    why = "相手局のコールサインと RST が読めません";
    return std::nullopt;
  }
  if (!is_own_call(words[own].text, own_call)) {
    why = "自局のコールサイン (" + std::string(own_call) + ") で始まりません";
    return std::nullopt;
  }
  const auto sp = split_of(words, own);
  if (!sp) {
    why = "送信と受信の欄の区切り (相手局のコールサインの位置) が決まりません";
    return std::nullopt;
  }
  const std::size_t call = own + 1 + sp->sent;
  cbr_qso_fields q;
  if (d == 3) {
    q.freq = words[1].text;
    q.mode = words[2].text;
  } else if (d == 2) {
    // One of the two is missing: a frequency starts with a figure, a mode with a letter.
    (all_digits(left(words[1].text, 1)) ? q.freq : q.mode) = words[1].text;
  }
  const std::string& date = words[d].text;
  q.month = date.substr(5, 2);
  q.day = date.substr(8, 2);
  q.time = words[d + 1].text;
  q.rst_sent = words[own + 1].text;
  for (std::size_t i = own + 2; i < call; ++i) q.sent_exch += words[i].text;
  q.call = words[call].text;
  q.rst_rcvd = words[call + 1].text;
  for (std::size_t i = call + 2; i <= call + sp->rcvd; ++i) q.rcvd_exch += words[i].text;
  const std::size_t tail_at = call + 1 + sp->rcvd;
  if (!(sp->tail == 1 && is_tx_number(words[tail_at].text))) {
    for (std::size_t i = tail_at; i < n; ++i)
      q.left_out += (i > tail_at ? " " : "") + words[i].text;
  }
  return q;
}

// "01" gives "1", "12" stays.
std::string without_leading_zeros(std::string_view text) {
  std::string t = trim(text);
  while (len(t) > 1 && t[0] == '0') t.erase(0, 1);
  return t;
}

// `text` in `width` columns of the code page, a full-width character two: "東京" in 10 gives
// "東京" and six blanks, so the columns after it stay where zLog shows them.
std::string in_columns(const std::string& text, int width, bool at_left) {
  if (all_ascii(text)) return at_left ? pad_right(text, width) : align_right(text, width);
  const std::string kept = at_left ? ansi_left(text, width) : ansi_right(text, width);
  const std::string blanks = space(width - ansi_len(kept));
  return at_left ? kept + blanks : blanks + kept;
}

std::string fill(const txt_column& c, const std::string& text) {
  switch (c.fill) {
    case txt_fill::right:
      return in_columns(text, c.width, false);
    case txt_fill::left:
      return in_columns(text, c.width, true);
    case txt_fill::rst: {
      std::string rst = trim(text);
      return len(rst) == 2 ? " " + rst : rst;
    }
    case txt_fill::mode:
      for (const auto& m : MODE_WORDS) {
        if (text == m.cabrillo) return m.zlog;
      }
      return text + " ";
    case txt_fill::as_is:
      return text;
  }
  return text;
}

std::string value_of(const cbr_qso_fields& q, txt_value v) {
  switch (v) {
    case txt_value::month:
      return without_leading_zeros(q.month);
    case txt_value::day:
      return q.day;
    case txt_value::time:
      return q.time;
    case txt_value::call:
      return q.call;
    case txt_value::rst_sent:
      return q.rst_sent;
    case txt_value::sent_exch:
      return trim(q.sent_exch);
    case txt_value::rst_rcvd:
      return q.rst_rcvd;
    case txt_value::rcvd_exch:
    case txt_value::multi:
      return trim(q.rcvd_exch);
    case txt_value::band:
      return cbr_freq_to_zlog_band(q.freq);
    case txt_value::mode:
      return q.mode;
    case txt_value::points:
      return POINTS;
  }
  return {};
}

// The operator's name of a value that can be cut to its column.
const char* cut_name(txt_value v) {
  switch (v) {
    case txt_value::call:
      return "相手局のコールサイン";
    case txt_value::sent_exch:
      return "送信ナンバー";
    case txt_value::rcvd_exch:
      return "受信ナンバー";
    case txt_value::multi:
      return "マルチ";
    default:
      return nullptr;
  }
}

// A value as it fits its column. A left-aligned value never reaches a next column that starts
// right after it, so a blank always parts the two: "VE3ABC/VY0XYZ" gives "VE3ABC/VY0" before
// "59925"; a right-aligned one keeps its last characters. What was cut is added to `cut`.
std::string fitted(const txt_column& c, int gap, const std::string& value, std::string& cut) {
  const char* name = cut_name(c.value);
  if (!name) return value;
  // The call as read at its columns ends in the blanks that fill them.
  const std::string text = rtrim(value);
  const bool at_left = c.fill == txt_fill::left;
  const int room = at_left && gap == 0 ? c.width - 1 : c.width;
  // Columns of the code page: "東京都千代田区" in 10 keeps "東京都千代".
  if (ansi_len(text) <= room) return text;
  const std::string kept = at_left ? ansi_left(text, room) : ansi_right(text, room);
  cut += (cut.empty() ? "" : "、") + std::string(name) + " \"" + text + "\" → \"" + kept + "\"";
  return kept;
}

// The zLog text line of the fields; `cut`, when given, tells the values cut to their columns.
std::string txt_line(const cbr_qso_fields& q, std::string* cut = nullptr) {
  std::string out, told;
  constexpr std::size_t n = std::size(TXT_COLUMNS);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& c = TXT_COLUMNS[i];
    const int gap = i + 1 < n ? TXT_COLUMNS[i + 1].start - c.start - c.width : 0;
    out += fill(c, fitted(c, i + 1 < n ? gap : 1, value_of(q, c.value), told));
    out += space(gap);
  }
  if (!q.left_out.empty()) {
    told +=
        (told.empty() ? "" : "、") + std::string("行末の \"") + q.left_out + "\" は書いていません";
  }
  if (cut) *cut = told;
  return out;
}

// Lines named to the operator: their count and the first LINES_NAMED of them.
struct named_lines {
  std::int32_t count = 0;
  std::string named;
  void add(std::int32_t line_no, const std::string& what) {
    if (++count > static_cast<std::int32_t>(LINES_NAMED)) return;
    named += "\r\n" + num_text(line_no) + " 行目 ： " + what;
  }
  std::string text() const {
    if (count <= static_cast<std::int32_t>(LINES_NAMED)) return named;
    return named + "\r\nほか " + num_text(count - static_cast<std::int32_t>(LINES_NAMED)) + " 行";
  }
};

// The work files a conversion leaves beside its output: the name with "_" and one character.
std::vector<std::string> work_files_of(const std::string& out) {
  std::vector<std::string> found;
  std::string folder = path_folder(out);
  std::string prefix = path_name(out) + "_";
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return found;
  // Names are only gathered here; the caller deletes the files after closedir(), so this code does
  // not change the folder while reading it. For "a.txt" the name "a.txt_1" matches and "a.txt_10"
  // does not.
  while (dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (starts_with(name, prefix) && len(name.substr(prefix.size())) == 1 &&
        file_exists(folder + std::string(name))) {
      found.push_back(folder + std::string(name));
    }
  }
  ::closedir(d);
  return found;
}

// Each way out of cbr_2_zlog_txt after set_busy(true) has to pass through here, or the window
// stays busy and "kaishi" stays disabled.
void finish(bool done) {
  mw::set_busy(false);
  mw::set_enabled("kaishi", true);
  if (done) mw::set_label("lblShori", "処理終了", mw::BLUE);
}

// cbr_qso_to_zlog_txt's work; `by_columns` tells whether the template's columns were read.
std::optional<std::string> qso_to_txt(std::string_view qso_line, std::string_view own_call,
                                      std::string* why, bool& by_columns,
                                      std::string* cut = nullptr) {
  if (cut) cut->clear();
  const auto words = fields_as_written(qso_line);
  by_columns = template_holds(qso_line, words);
  if (by_columns) return txt_line(fields_by_columns(qso_line), cut);
  std::string reason;
  auto q = fields_by_words(words, own_call, reason);
  if (!q) {
    if (why) *why = reason;
    return std::nullopt;
  }
  return txt_line(*q, cut);
}

}  // namespace

std::string cbr_freq_to_zlog_band(std::string_view freq_field) {
  const std::string f = trim(freq_field);
  if (f.empty()) return {};
  // The band words the Cabrillo writer puts from 50 MHz up: "50", "432", "1.2G".
  for (const auto& b : CBR_BANDS) {
    if (b.band_word && trim_view(b.freq) == f) return std::string(b.mhz);
  }
  if (!all_digits(f) || f.size() > 9) return {};
  const auto khz = static_cast<std::int32_t>(std::stol(f));
  for (const auto& b : CBR_BANDS) {
    if (khz < b.khz_low || khz > b.khz_high) continue;
    // zLog's text names the 160 m band "1.8".
    return b.mhz == "1.9" ? std::string("1.8") : std::string(b.mhz);
  }
  return {};
}

std::optional<std::string> cbr_qso_to_zlog_txt(std::string_view qso_line, std::string* why,
                                               std::string_view own_call) {
  bool by_columns = false;
  return qso_to_txt(qso_line, own_call, why, by_columns);
}

void cbr_2_zlog_txt() {
  auto& st = state();
  const std::string& in = st.paths.in_file;
  const std::string& out = st.paths.cbr_file;
  mw::set_busy(true);
  mw::set_enabled("kaishi", false);
  mw::set_caption("lblShori", "");
  mw::repaint();

  line_reader r;
  if (!r.open(in)) {
    mw::set_text1("Cabrillo ﾌｧｲﾙを読み込めません ： " + in, mw::RED);
    finish(false);
    return;
  }
  text_writer w(out);
  w.line(ZLOG_TXT_HEADER);
  std::string line, why, own_call;
  std::int32_t short_lines = 0, first_short = 0, x_qso = 0;
  bool own_known = false;
  named_lines unread, no_band, cut_lines;
  std::string cut;
  while (r.next(line)) {
    // A QSO the log marks as not for scoring has no line of zLog's text.
    if (left(line, 6) == "X-QSO:") ++x_qso;
    if (!own_known && left(line, 9) == "CALLSIGN:") {
      own_call = trim(mid(line, 10));
      own_known = !own_call.empty();
    }
    if (left(line, 4) != "QSO:") continue;
    if (!own_known) {
      // No CALLSIGN: before the QSOs: the first QSO line's sent part begins with the own call.
      const auto words = fields_as_written(line);
      const auto d = date_field_index(words);
      if (d && *d + 2 < words.size()) own_call = words[*d + 2].text;
      own_known = true;
    }
    bool by_columns = false;
    auto txt = qso_to_txt(line, own_call, &why, by_columns, &cut);
    if (!txt) {
      unread.add(r.line_no(), why + " ： " + line);
      continue;
    }
    // A line read word by word has every field it was read for.
    if (by_columns && static_cast<std::int64_t>(len(line)) < SHORT_BELOW) {
      if (short_lines++ == 0) first_short = r.line_no();
    }
    if (trim(mid(*txt, BAND_COLUMN.start, BAND_COLUMN.width)).empty()) {
      no_band.add(r.line_no(), line);
    }
    if (!cut.empty()) cut_lines.add(r.line_no(), cut);
    w.line(*txt);
  }
  if (!w.commit()) {
    mw::set_text1("ﾌｧｲﾙに書き込めません ： " + out + "\r\n" + w.error(), mw::RED);
    finish(false);
    return;
  }
  std::string told;
  auto tell = [&](const std::string& text) { told += (told.empty() ? "" : "\r\n") + text; };
  if (short_lines > 0) {
    tell("[ " + in + " ] の QSO: 行のうち " + num_text(short_lines) +
         " 行は欄が足りません（最初は " + num_text(first_short) +
         " 行目）。\r\n足りない欄は空白のまま " + out + " に書きました。");
  }
  if (no_band.count > 0) {
    tell("[ " + in +
         " ] の次の QSO: 行は周波数が zLog のﾊﾞﾝﾄﾞに当たらないため、MHz 欄を空白にして " + out +
         " に書きました。" + no_band.text());
  }
  if (cut_lines.count > 0) {
    tell("[ " + in + " ] の次の QSO: 行は値が zLog の欄に入らないため、欄に入る分だけを " + out +
         " に書きました（欄と欄の間の空白は残しています）。" + cut_lines.text());
  }
  if (unread.count > 0) {
    tell("[ " + in + " ] の次の QSO: 行は欄を読み取れないため、" + out + " に書いていません。" +
         unread.text());
  }
  if (x_qso > 0) {
    tell("[ " + in + " ] の X-QSO: 行 " + num_text(x_qso) + " 行は得点に数えない QSO のため、" +
         out + " に書いていません。");
  }
  if (!told.empty()) mw::set_text1(told, mw::RED);
  finish(true);
  for (const auto& f : work_files_of(out)) remove_file(f);
  if (file_exists(out + "2")) remove_file(out + "2");
}

}  // namespace kv
