#include "writers/cabrillo/qso_line_formatters.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"

namespace kv {
namespace {

// Blanks in front up to `width`; a longer text is kept whole: ("12", 6) gives "    12".
std::string align_right_whole(const std::string& text, int width) {
  const auto n = static_cast<std::int64_t>(len(text));
  return n >= width ? text : space(width - n) + text;
}

// The number a text starts with, in decimal digits: "001" gives "1", " 12A" "12", "MA" "0".
std::string leading_number(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::size_t first = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  std::string digits(s.substr(first, i - first));
  // The digits stay text, so a long serial cannot overflow. Only zeros at the front go: "0120"
  // gives "120", while "000", a lone sign or no digits at all give "0" without a sign.
  std::size_t nonzero = digits.find_first_not_of('0');
  if (nonzero == std::string::npos) return "0";
  digits.erase(0, nonzero);
  return negative ? "-" + digits : digits;
}

// qso_fit(text, width, blank_after) made in `text` itself.
void fit_in_place(std::string& text, int width, bool blank_after, bool ascii) {
  const auto w = static_cast<std::size_t>(width);
  // An ASCII text narrower than its field is the field once filled: its own trailing blanks
  // are some of the filling.
  if (text.size() < w && (ascii || all_ascii(text))) {
    text.append(w - text.size(), ' ');
    return;
  }
  const std::size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  const auto n = static_cast<std::int64_t>(len(text));
  if (n < width) {
    text.append(static_cast<std::size_t>(width - n), ' ');
  } else if (blank_after) {
    text += ' ';
  }
}

// An exchange in its columns, in place; a wider one is kept whole and the line grows.
void exchange(qso_exch_rule rule, std::string& text, int width, bool blank_after, bool ascii) {
  switch (rule) {
    case qso_exch_rule::number_right6_blank:
      text = qso_fit(align_right_whole(leading_number(text), width - 1), width, blank_after);
      return;
    case qso_exch_rule::text_or_number_right6: {
      std::string number = leading_number(text);
      text = qso_fit(align_right_whole(number == "0" ? text : number, width), width, blank_after);
      return;
    }
    case qso_exch_rule::trim_pad7: {
      const std::size_t first = text.find_first_not_of(' ');
      text.erase(0, first == std::string::npos ? text.size() : first);
      break;
    }
    case qso_exch_rule::pad7:
      break;
  }
  fit_in_place(text, width, blank_after, ascii);
}

const std::string NO_VALUE;

const std::string& field_value(const program_state& st, qso_field field) {
  const auto& q = st.qso;
  switch (field) {
    case qso_field::freq:
      return q.qso_freq;
    case qso_field::mode:
      return q.qso_mode;
    case qso_field::date:
      return q.qso_date;
    case qso_field::time:
      return q.qso_time;
    case qso_field::my_call:
      return st.settings.my_call14;
    case qso_field::rst_sent:
      return q.qso_rst_sent;
    case qso_field::sent_exch:
      return q.qso_sent_exch;
    case qso_field::call:
      return q.qso_call;
    case qso_field::rst_rcvd:
      return q.qso_rst_rcvd;
    case qso_field::rcvd_exch:
      return q.qso_rcvd_exch;
    case qso_field::tag:
    case qso_field::blank:
      break;
  }
  return NO_VALUE;
}

// The line is built in a room of blanks as wide as the line can grow: each piece is copied to
// where it starts, and the blanks that pad it are those already there.
class blank_room {
 public:
  blank_room(std::string& line, std::size_t most) : m_line(line) {
    m_line.assign(most, ' ');
    m_at = m_line.data();
  }
  // `bytes` at the end, then `blanks` more of the room.
  void put(std::string_view bytes, std::size_t blanks = 0) {
    m_at = copy_text(m_at, bytes) + blanks;
  }
  // The line as built, the rest of the room let go.
  void close() { m_line.resize(static_cast<std::size_t>(m_at - m_line.data())); }

 private:
  std::string& m_line;
  char* m_at = nullptr;
};

// Every piece but the exchanges, which are put as exchange() fitted them, stands in the same
// slot in both layouts: one table serves both.
constexpr auto LINE_SLOTS = qso_slots(qso_layout::wide);
constexpr bool slots_alike() {
  constexpr auto arrl_10 = qso_slots(qso_layout::arrl_10);
  for (std::size_t i = 0; i < LINE_SLOTS.size(); ++i) {
    if (QSO_LINE_PIECES[i].fill == qso_fill::exchange) continue;
    if (LINE_SLOTS[i].width != arrl_10[i].width ||
        LINE_SLOTS[i].blank_inside != arrl_10[i].blank_inside) {
      return false;
    }
  }
  return true;
}
static_assert(slots_alike(), "the layouts differ in the exchanges alone");

// Piece I of the line. A field that no blank piece follows ends in a blank of its own,
// however wide its value.
template <std::size_t I>
void put_piece(blank_room& room, const program_state& st, bool known_ascii) {
  constexpr qso_piece piece = QSO_LINE_PIECES[I];
  constexpr qso_slot slot = LINE_SLOTS[I];
  constexpr auto width = static_cast<std::size_t>(slot.width);
  if constexpr (piece.field == qso_field::tag) {
    room.put(QSO_TAG);
  } else if constexpr (piece.field == qso_field::blank) {
    room.put({}, 1);
  } else if constexpr (piece.fill == qso_fill::exchange) {
    room.put(field_value(st, piece.field));  // fitted by exchange()
  } else if constexpr (piece.fill == qso_fill::right_align) {
    // align_right: blanks in front, the last `width` characters kept.
    const std::string& value = field_value(st, piece.field);
    const std::size_t n = known_ascii || all_ascii(value) ? value.size() : len(value);
    if (n >= width) {
      room.put(n == width ? std::string_view(value) : std::string_view(right(value, slot.width)));
    } else {
      room.put({}, width - n);
      room.put(value);
    }
  } else {
    // qso_fit: the value's own trailing blanks are no part of it ("599 ", my_call14). An
    // ASCII value narrower than its field, or filled to it with blanks, is the field as it
    // stands.
    const std::string& value = field_value(st, piece.field);
    const bool ascii = known_ascii || all_ascii(value);
    if (ascii && (value.size() < width || (value.size() == width && value.back() == ' '))) {
      room.put(value, width - value.size());
      return;
    }
    const std::size_t last = value.find_last_not_of(' ');
    const std::string_view text = last == std::string::npos
                                      ? std::string_view{}
                                      : std::string_view(value).substr(0, last + 1);
    const std::size_t n = ascii ? text.size() : len(text);
    room.put(text, n < width ? width - n : (slot.blank_inside ? 1 : 0));
  }
}

// The bytes the pieces can take at most: each its value's, its field's blanks and one more.
template <std::size_t... I>
std::size_t most_bytes(const program_state& st, std::index_sequence<I...>) {
  constexpr std::size_t fixed =
      ((static_cast<std::size_t>(LINE_SLOTS[I].width) + 1) + ... + QSO_TAG.size());
  return (field_value(st, QSO_LINE_PIECES[I].field).size() + ... + fixed);
}

template <std::size_t... I>
void put_pieces(blank_room& room, const program_state& st, bool ascii, std::index_sequence<I...>) {
  (put_piece<I>(room, st, ascii), ...);
}

// "TX#2  memo" gives "2". A zLog log's ALL text carries the numbers, whatever the case of
// the extension (".ALL", ".all", and the ".ZLO" through its "_z2a.all"); a CCC log none ("0").
void take_tx_no() {
  auto& st = state();
  // ucase(ext) == word, without making the upper-case text for every line.
  const auto upper_is = [](std::string_view ext, std::string_view word) {
    if (ext.size() != word.size()) return false;
    for (std::size_t i = 0; i < ext.size(); ++i) {
      const char c =
          ext[i] >= 'a' && ext[i] <= 'z' ? static_cast<char>(ext[i] - 'a' + 'A') : ext[i];
      if (c != word[i]) return false;
    }
    return true;
  };
  const std::string& ext = st.work.work_text;
  if (!upper_is(ext, "ALL") && !upper_is(ext, "ZLO")) {
    st.qso.qso_tx_no.assign(1, '0');
    return;
  }
  const std::string& line = st.work.line_in;
  std::string_view after;
  if (all_ascii(line)) {
    // Columns are bytes: the character after "TX#" is the byte after it.
    const std::size_t at = line.find("TX#");
    if (at == std::string::npos) return;
    after = std::string_view(line).substr(at + 3, 1);
  } else {
    std::int64_t at = instr(line, "TX#");
    if (at == 0) return;
    after = mid_view(line, at + 3, 1);
  }
  if (after == " ") {
    st.qso.qso_tx_no.clear();
  } else {
    st.qso.qso_tx_no.assign(after);
  }
}

// Split at every single blank: "a  b" gives "a", "", "b".
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  // Text without a blank, even empty text, gives one word. Double blanks must keep their empty
  // word, since qtc_of picks words by position.
  std::size_t from = 0;
  for (;;) {
    std::size_t blank = text.find(' ', from);
    words.emplace_back(text.substr(from, blank == std::string_view::npos ? blank : blank - from));
    if (blank == std::string_view::npos) return words;
    from = blank + 1;
  }
}

struct qtc_tail {
  std::string group7, time6, partner;
};

// The memo "[QTC3/10 DL1ABC x 1234]" gives " 3/10  ", "1234  " and "DL1ABC". A "[" without a
// "]" after it is no memo; missing words give empty fields.
qtc_tail qtc_of(const std::string& line) {
  qtc_tail t;
  std::int64_t open = instr(line, "[");
  if (open == 0) return t;
  // The search starts behind the "[", so a "]" earlier in the line does not count.
  std::int64_t close = instr(open + 1, line, "]");
  if (close == 0) return t;
  std::vector<std::string> words = words_of(mid(line, open + 1, close - open - 1));
  auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
  std::string group = replace_all(word(0), "QTC", "");
  std::int64_t slash = instr(group, "/");
  // For "3/10" the prefix is "3/", and taking it out leaves the count "10". Without a slash the
  // prefix is empty and the whole group is the count.
  std::string prefix = slash > 0 ? left(group, slash) : std::string();
  std::string count = trim(prefix.empty() ? group : replace_all(group, prefix, ""));
  // The blank in front lines up the slashes: " 3/" stays whole, while " 12/" is cut to "12/".
  t.group7 = pad_right(right(" " + prefix, 3) + count, 7);
  t.time6 = pad_right(word(3), 6);
  t.partner = word(1);
  return t;
}

struct formatter_row {
  std::string_view first7;
  qso_family family;
};

// All seven characters are compared, blanks included: "WAEDC-S" catches "WAEDC-SSB", and "WAEDC  "
// the bare "WAEDC".
constexpr formatter_row ALL_FORMATTERS[] = {
    {"ARRL-10", qso_family::ARRL_10}, {"ARRL-DX", qso_family::ARRL_DX},
    {"WAEDC-S", qso_family::WAEDC},   {"WAEDC-C", qso_family::WAEDC},
    {"WAEDC  ", qso_family::WAEDC},   {"CQ-WW  ", qso_family::CQ_WW},
};

// Ids are not filled up for this table, so one shorter than seven characters matches no row.
constexpr formatter_row CCC_FORMATTERS[] = {
    {"ARRL-10", qso_family::ARRL_10},
    {"ARRL-DX", qso_family::ARRL_DX},
    {"ARRL In", qso_family::ARRL_DX},
    {"CQWW-DX", qso_family::CQ_WW},
};

// N is taken from the array, which lets both tables share the search whatever their length.
template <std::size_t N>
qso_family formatter_by(const formatter_row (&rows)[N], const std::string& first7) {
  for (const auto& r : rows) {
    if (first7 == r.first7) return r.family;
  }
  return qso_family::Else_;
}

}  // namespace

qso_family formatter_for_all(std::string_view contest_id) {
  return formatter_by(ALL_FORMATTERS, left(std::string(contest_id) + "     ", 7));
}

qso_family formatter_for_ccc(std::string_view contest_id) {
  return formatter_by(CCC_FORMATTERS, left(contest_id, 7));
}

bool format_qso_line(qso_family family, std::string& line, bool ascii) {
  auto& st = state();
  auto& q = st.qso;
  const qso_family_rules& rules = qso_rules(family);
  const qso_layout layout = qso_layout_of(family);
  const bool qtc = rules.qtc_tail && main_form().ctl("Check8").value == 1;
  take_tx_no();
  exchange(rules.sent, q.qso_sent_exch, qso_exchange_width(qso_field::sent_exch, layout), true,
           ascii);
  // The received exchange is the last field; the transmitter number brings its own blank,
  // the QTC fields do not ("12/10  ").
  exchange(rules.rcvd, q.qso_rcvd_exch, qso_exchange_width(qso_field::rcvd_exch, layout), qtc,
           ascii);
  if (rules.drops_without_rst && trim_view(q.qso_rst_rcvd).empty()) return false;

  constexpr auto PIECES = std::make_index_sequence<std::size(QSO_LINE_PIECES)>();
  blank_room room(line, most_bytes(st, PIECES));
  put_pieces(room, st, ascii, PIECES);
  room.close();
  if (qtc) {
    qtc_tail t = qtc_of(st.work.line_in);
    line.append(t.group7).append(t.time6).append(t.partner);
    return true;
  }
  if (st.category.tx_no_flag == 1) line.append(" ").append(q.qso_tx_no);
  return true;
}

std::optional<std::string> format_qso_line(qso_family family) {
  std::string line;
  if (!format_qso_line(family, line)) return std::nullopt;
  return line;
}

void print_qso_line(qso_family family, text_writer& out) {
  // A dropped QSO writes nothing, not even an empty line.
  if (auto line = format_qso_line(family)) out.line(*line);
}

void ARRL_10(text_writer& out) { print_qso_line(qso_family::ARRL_10, out); }
void ARRL_DX(text_writer& out) { print_qso_line(qso_family::ARRL_DX, out); }
void WAEDC(text_writer& out) { print_qso_line(qso_family::WAEDC, out); }
void CQ_WW(text_writer& out) { print_qso_line(qso_family::CQ_WW, out); }
void Else_(text_writer& out) { print_qso_line(qso_family::Else_, out); }

std::string iota_qso_line(const iota_qso& qso) {
  auto value = [&](iota_field f) -> const std::string& {
    static const std::string none;
    switch (f) {
      case iota_field::freq:
        return qso.freq;
      case iota_field::mode:
        return qso.mode;
      case iota_field::date:
        return qso.date;
      case iota_field::time:
        return qso.time;
      case iota_field::my_call:
        return qso.my_call;
      case iota_field::rst_sent:
        return qso.rst_sent;
      case iota_field::sent_serial:
        return qso.sent_serial;
      case iota_field::sent_ref:
        return qso.sent_ref;
      case iota_field::call:
        return qso.call;
      case iota_field::rst_rcvd:
        return qso.rst_rcvd;
      case iota_field::rcvd_serial:
        return qso.rcvd_serial;
      case iota_field::rcvd_ref:
        return qso.rcvd_ref;
      case iota_field::tag:
      case iota_field::blank:
        break;
    }
    return none;
  };
  std::string line;
  const auto slots = iota_slots();
  for (std::size_t i = 0; i < std::size(IOTA_LINE_PIECES); ++i) {
    const iota_piece& p = IOTA_LINE_PIECES[i];
    switch (p.fill) {
      case iota_fill::literal:
        line += p.field == iota_field::tag ? std::string(QSO_TAG) : std::string(" ");
        break;
      case iota_fill::right_align:
        line += align_right(value(p.field), p.width);
        break;
      case iota_fill::pad_cut:
        line += qso_fit(value(p.field), p.width, slots[i].blank_inside);
        break;
      case iota_fill::zero_fill: {
        // "7" gives "0007"; a longer serial is kept whole.
        const std::string& v = value(p.field);
        line += static_cast<std::int64_t>(len(v)) >= p.width ? v : right("0000" + v, p.width);
        break;
      }
    }
  }
  return line;
}

void IOTA_put(text_writer& out, const iota_qso& qso) { out.line(iota_qso_line(qso)); }

}  // namespace kv
