#include "writers/cabrillo/waedc_qtc_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/state.h"
#include "app/text.h"
#include "writers/cabrillo/qso_line.h"

namespace kv {
namespace {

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

// A value in its column, after a blank unless the line ends in one or the value starts with
// one: "599 010103PJR8VSE" never happens. A value as wide as the column or wider is kept whole,
// never cut; a shorter one is padded (or, right-aligned, preceded) by blanks to the width.
// An ASCII value's characters are its bytes.
template <class Line>
void put_apart(Line& line, std::string_view v, int width, bool right_aligned, bool ascii = false) {
  const auto n = static_cast<int>(ascii ? v.size() : len(v));
  const int pad = n >= width ? 0 : width - n;
  // The first character of what is put: a blank of the padding, or the value's own.
  const bool padding_first = pad > 0 && (right_aligned || v.empty());
  const bool blank_first = padding_first || (!v.empty() && v.front() == ' ');
  const bool empty = v.empty() && pad == 0;
  if (!empty && !blank_first && !line.empty() && line.back() != ' ') line += ' ';
  if (right_aligned) line.append(static_cast<std::size_t>(pad), ' ');
  line += v;
  if (!right_aligned) line.append(static_cast<std::size_t>(pad), ' ');
}

// A line made in room of its own while it fits, with the calls put_apart makes on a string:
// an ASCII QSO line of about 90 characters is made without growing a string piece by piece.
// The room starts as blanks and the text only grows, so the blanks a line is padded with are
// there already.
class line_room {
 public:
  line_room() { std::memset(m_text, ' ', sizeof m_text); }
  bool empty() const { return m_size == 0; }
  char back() const { return m_text[m_size - 1]; }
  void append(std::size_t n, char c) {
    if (!fits(n)) return;
    if (c != ' ') std::memset(m_text + m_size, c, n);
    m_size += n;
  }
  line_room& operator+=(char c) {
    append(1, c);
    return *this;
  }
  line_room& operator+=(std::string_view v) {
    if (!fits(v.size())) return *this;
    std::memcpy(m_text + m_size, v.data(), v.size());
    m_size += v.size();
    return *this;
  }
  // False when the line did not fit, and the text is not the line.
  bool whole() const { return !m_over; }
  std::string_view text() const { return {m_text, m_size}; }

 private:
  bool fits(std::size_t n) {
    if (m_size + n > sizeof m_text) m_over = true;
    return !m_over;
  }
  char m_text[256];
  std::size_t m_size = 0;
  bool m_over = false;
};

// An exchange right-aligned in 6 as its own value: "1" gives "     1".
std::string_view exchange_in_6(std::string& buf, std::string_view v, bool ascii) {
  buf.clear();
  put_apart(buf, v, MERGE_EXCH_WIDTH, true, ascii);
  return buf;
}

// A column's value; the group ("  3/10") and the reported QSO's call, padded to 14 as the
// counting pass keeps it, as made for the line.
std::string_view qtc_value(const qtc_note& note, const merged_qso& reported, qtc_field f,
                           std::string_view group, std::string_view call) {
  switch (f) {
    case qtc_field::tag:
      return QTC_TAG;
    case qtc_field::freq:
      return reported.freq;
    case qtc_field::mode:
      return reported.mode;
    case qtc_field::date:
      return note.date;
    case qtc_field::time:
      return note.time;
    case qtc_field::partner:
      return note.partner;
    case qtc_field::group:
      return group;
    case qtc_field::my_call:
      return state().settings.my_call14;
    case qtc_field::qso_time:
      return reported.time;
    case qtc_field::qso_call:
      return call;
    case qtc_field::qso_rcvd_exch:
      return reported.rcvd_exch;
  }
  return {};
}

}  // namespace

merged_qso merged_qso_of(const all_line_view& line, std::string_view freq, std::string_view mode,
                         std::string& room) {
  std::size_t date_size = 0;
  if (line.ascii() && line.text().size() >= ALL_DATE_TIME_END) {
    // "2016-08-13" and "1203" joined in one step.
    char joined[14];
    char* at = put_ascii_window<all_window::year>(joined, line.text());
    *at++ = '-';
    at = put_ascii_window<all_window::month>(at, line.text());
    *at++ = '-';
    at = put_ascii_window<all_window::day>(at, line.text());
    date_size = static_cast<std::size_t>(at - joined);
    at = put_ascii_window<all_window::hour>(at, line.text());
    at = put_ascii_window<all_window::minute>(at, line.text());
    room.assign(joined, static_cast<std::size_t>(at - joined));
  } else {
    room.assign(line.field<all_window::year>()).append(1, '-');
    room.append(line.field<all_window::month>()).append(1, '-');
    room.append(line.field<all_window::day>());
    date_size = room.size();
    room.append(line.field<all_window::hour>()).append(line.field<all_window::minute>());
  }
  merged_qso q;
  q.ascii = line.ascii() && all_ascii(freq) && all_ascii(mode);
  q.freq = freq;
  q.mode = mode;
  q.date = std::string_view(room).substr(0, date_size);
  q.time = std::string_view(room).substr(date_size);
  q.call = line.field<all_window::call>();
  q.rst_sent = line.field<all_window::sent_rst>();
  q.sent_exch = line.field<all_window::count_sent_exch>();
  q.rst_rcvd = line.field<all_window::rcvd_rst>();
  q.rcvd_exch = line.field<all_window::count_rcvd_exch>();
  return q;
}

// The RSTs and the call are put in their columns as they stand in their windows, which are
// narrower than the columns: padded as the counting pass pads them, they come out the same.
static_assert(ALL_WINDOWS[static_cast<std::size_t>(all_window::call)].length < 14);
static_assert(ALL_WINDOWS[static_cast<std::size_t>(all_window::sent_rst)].length < 4);
static_assert(ALL_WINDOWS[static_cast<std::size_t>(all_window::rcvd_rst)].length < 4);

template <class Line>
void put_qso_line(Line& line, const merged_qso& q, std::string_view my_call, bool ascii) {
  std::string exch;
  for (const auto& p : QSO_LINE_PIECES) {
    const int width = qso_piece_width(p, MERGE_LAYOUT);
    std::string_view v;
    switch (p.field) {
      case qso_field::blank:
        line.append(static_cast<std::size_t>(width), ' ');
        continue;
      case qso_field::tag:
        v = QSO_TAG;
        break;
      case qso_field::freq:
        v = q.freq;
        break;
      case qso_field::mode:
        v = q.mode;
        break;
      case qso_field::date:
        v = q.date;
        break;
      case qso_field::time:
        v = q.time;
        break;
      case qso_field::my_call:
        v = my_call;
        break;
      case qso_field::rst_sent:
        v = q.rst_sent;
        break;
      case qso_field::sent_exch:
        v = exchange_in_6(exch, q.sent_exch, ascii);
        break;
      case qso_field::call:
        v = trim_view(q.call);
        break;
      case qso_field::rst_rcvd:
        v = q.rst_rcvd;
        break;
      case qso_field::rcvd_exch:
        v = exchange_in_6(exch, q.rcvd_exch, ascii);
        break;
    }
    put_apart(line, v, width, p.field == qso_field::freq, ascii);
  }
}

namespace {

// Where each value of a line stands when every value fits its column: each then stands after
// a blank (of its own piece, or of the padding before it), so no value is pushed along, and the
// line is its columns. 0-based offsets; an exchange is right-aligned in its 6.
namespace fixed {
constexpr std::size_t FREQ = 5, MODE = 11, DATE = 14, TIME = 25, MY_CALL = 30, RST_SENT = 44,
                      SENT = 48, CALL = 55, RST_RCVD = 69, RCVD = 73, SIZE = 79;
static_assert(qso_column(qso_field::freq, MERGE_LAYOUT).start == FREQ + 1);
static_assert(qso_column(qso_field::mode, MERGE_LAYOUT).start == MODE + 1);
static_assert(qso_column(qso_field::date, MERGE_LAYOUT).start == DATE + 1);
static_assert(qso_column(qso_field::time, MERGE_LAYOUT).start == TIME + 1);
static_assert(qso_column(qso_field::my_call, MERGE_LAYOUT).start == MY_CALL + 1);
static_assert(qso_column(qso_field::rst_sent, MERGE_LAYOUT).start == RST_SENT + 1);
static_assert(qso_column(qso_field::sent_exch, MERGE_LAYOUT).start == SENT + 1);
static_assert(qso_column(qso_field::call, MERGE_LAYOUT).start == CALL + 1);
static_assert(qso_column(qso_field::rst_rcvd, MERGE_LAYOUT).start == RST_RCVD + 1);
static_assert(qso_column(qso_field::rcvd_exch, MERGE_LAYOUT).start == RCVD + 1);
static_assert(RCVD + MERGE_EXCH_WIDTH == SIZE);
}  // namespace fixed

// An ASCII line whose values fit their columns, a field followed by another field (the own
// call, the RSTs, the worked call) leaving its last column blank: false, and nothing put,
// otherwise. "QSO: 14000 CW 2016-08-13 1203 JA1ZZZ        599    003 DL1ABC        599    078"
bool put_fixed_columns(char (&line)[fixed::SIZE], const merged_qso& q, std::string_view my_call,
                       std::string_view call) {
  if (q.freq.size() > 5 || q.mode.size() > 2 || q.date.size() > 10 || q.time.size() > 4 ||
      my_call.size() > 13 || q.rst_sent.size() > 3 || q.sent_exch.size() > 6 || call.size() > 13 ||
      q.rst_rcvd.size() > 3 || q.rcvd_exch.size() > 6) {
    return false;
  }
  std::memset(line, ' ', sizeof line);
  const auto put = [&](std::size_t at, std::string_view v) {
    std::memcpy(line + at, v.data(), v.size());
  };
  put(0, QSO_TAG);
  put(fixed::FREQ + 5 - q.freq.size(), q.freq);
  put(fixed::MODE, q.mode);
  put(fixed::DATE, q.date);
  put(fixed::TIME, q.time);
  put(fixed::MY_CALL, my_call);
  put(fixed::RST_SENT, q.rst_sent);
  put(fixed::SENT + MERGE_EXCH_WIDTH - q.sent_exch.size(), q.sent_exch);
  put(fixed::CALL, call);
  put(fixed::RST_RCVD, q.rst_rcvd);
  put(fixed::RCVD + MERGE_EXCH_WIDTH - q.rcvd_exch.size(), q.rcvd_exch);
  return true;
}

}  // namespace

bool merged_qso_line(std::string& line, const merged_qso& q, std::string_view my_call) {
  const bool ascii = q.ascii && all_ascii(my_call);
  if (ascii) {
    char columns[fixed::SIZE];
    if (put_fixed_columns(columns, q, my_call, trim_view(q.call))) {
      line.assign(columns, sizeof columns);
      return true;
    }
  }
  merged_qso_line_by_pieces(line, q, my_call);
  return ascii;
}

void merged_qso_line_by_pieces(std::string& line, const merged_qso& q, std::string_view my_call) {
  const bool ascii = q.ascii && all_ascii(my_call);
  if (ascii) {
    line_room room;
    put_qso_line(room, q, my_call, true);
    if (room.whole()) {
      line.assign(room.text());
      return;
    }
  }
  line.clear();
  put_qso_line(line, q, my_call, ascii);
}

namespace {

// The QTC line when the reported QSO's line, and so its note, and the own call are ASCII: the
// same columns put the same way, with the values as views and the line in room of its own.
// False when a value is not ASCII or the line does not fit its room.
bool put_ascii_qtc_line(std::string& out, const qtc_note& note, const merged_qso& reported) {
  const std::string& my_call = state().settings.my_call14;
  for (std::string_view v : {std::string_view(my_call), std::string_view(note.date),
                             std::string_view(note.time), std::string_view(note.partner),
                             std::string_view(note.group), std::string_view(note.count)}) {
    if (!all_ascii(v)) return false;
  }
  if (!reported.ascii) return false;
  // "  3/10": the group number right-aligned in 3 (its last 3 digits when longer), "/", count.
  char group[64];
  const std::size_t number = std::min<std::size_t>(note.group.size(), QTC_GROUP_NUMBER_WIDTH);
  const std::size_t pad = QTC_GROUP_NUMBER_WIDTH - number;
  const std::size_t group_size = pad + number + 1 + note.count.size();
  if (group_size > sizeof group) return false;
  std::memset(group, ' ', pad);
  std::memcpy(group + pad, note.group.data() + note.group.size() - number, number);
  group[pad + number] = '/';
  std::memcpy(group + pad + number + 1, note.count.data(), note.count.size());
  // The call padded to 14, as the counting pass keeps it.
  constexpr std::size_t CALL_WIDTH = 14;
  char call[CALL_WIDTH];
  const std::size_t call_size = std::min(reported.call.size(), CALL_WIDTH);
  std::memset(call, ' ', CALL_WIDTH);
  std::memcpy(call, reported.call.data(), call_size);
  line_room line;
  for (const auto& c : QTC_COLUMNS) {
    const std::string_view v =
        qtc_value(note, reported, c.field, std::string_view(group, group_size),
                  std::string_view(call, CALL_WIDTH));
    const int at = static_cast<int>(line.text().size()) + 1;
    if (c.start > at) line.append(static_cast<std::size_t>(c.start - at), ' ');
    put_apart(line, v, c.width, c.fill == qtc_fill::right_align, true);
  }
  if (!line.whole()) return false;
  out.assign(line.text());
  return true;
}

}  // namespace

std::string merged_qtc_line(const qtc_note& note, const merged_qso& reported) {
  std::string line;
  if (put_ascii_qtc_line(line, note, reported)) return line;
  const std::string group = align_right(note.group, QTC_GROUP_NUMBER_WIDTH) + "/" + note.count;
  const std::string call = pad_right(reported.call, 14);
  bool ascii = true;  // the line so far: its characters are its bytes
  for (const auto& c : QTC_COLUMNS) {
    // Up to the column's start; a line pushed past it by a wide value goes on after a blank.
    const int at = static_cast<int>(ascii ? line.size() : len(line)) + 1;
    if (c.start > at) line.append(static_cast<std::size_t>(c.start - at), ' ');
    const std::string_view value = qtc_value(note, reported, c.field, group, call);
    ascii = ascii && all_ascii(value);
    put_apart(line, value, c.width, c.fill == qtc_fill::right_align, ascii);
  }
  return line;
}

}  // namespace kv
