#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The Cabrillo "QSO:" line: its pieces in order, the exchange widths of each formatter family,
// and the columns that follow from them. The formatters write by this table and the passes
// that read a written file back (check, time shift, ADIF) take their columns from it.
namespace kv {

inline constexpr std::string_view QSO_TAG = "QSO: ";

enum class qso_field {
  tag,  // "QSO: "
  freq,
  mode,
  date,
  time,
  my_call,
  rst_sent,
  sent_exch,
  call,
  rst_rcvd,
  rcvd_exch,
  blank,  // one separating blank
};

enum class qso_fill {
  literal,      // the tag or a blank
  right_align,  // blanks in front, the last `width` characters kept
  pad_cut,      // blanks appended, cut to `width`
  exchange,     // width and rule by the formatter family (qso_family_rules)
};

struct qso_piece {
  qso_field field;
  int width;  // characters; 0 for the exchanges, whose width is the layout's
  qso_fill fill;
};

// "QSO: " 1-5, frequency 6-10, mode 12-13, date 15-24, time 26-29, own call 31-44,
// RST sent 45-48, then sent exchange, worked call (14), RST received (4), received exchange.
inline constexpr qso_piece QSO_LINE_PIECES[] = {
    {qso_field::tag, 5, qso_fill::literal},        {qso_field::freq, 5, qso_fill::right_align},
    {qso_field::blank, 1, qso_fill::literal},      {qso_field::mode, 2, qso_fill::pad_cut},
    {qso_field::blank, 1, qso_fill::literal},      {qso_field::date, 10, qso_fill::pad_cut},
    {qso_field::blank, 1, qso_fill::literal},      {qso_field::time, 4, qso_fill::pad_cut},
    {qso_field::blank, 1, qso_fill::literal},      {qso_field::my_call, 14, qso_fill::pad_cut},
    {qso_field::rst_sent, 4, qso_fill::pad_cut},   {qso_field::sent_exch, 0, qso_fill::exchange},
    {qso_field::call, 14, qso_fill::pad_cut},      {qso_field::rst_rcvd, 4, qso_fill::pad_cut},
    {qso_field::rcvd_exch, 0, qso_fill::exchange},
};

// The two column layouts the formatters produce; they differ only in the received exchange.
enum class qso_layout {
  arrl_10,  // sent 7 (number right-aligned in 6 and a blank), received 6
  wide,     // sent 7, received 7: every other family, whatever the input's extension
};

struct qso_exchange_widths {
  qso_layout layout;
  int sent;
  int rcvd;
};

inline constexpr qso_exchange_widths QSO_EXCHANGE_WIDTHS[] = {
    {qso_layout::arrl_10, 7, 6},
    {qso_layout::wide, 7, 7},
};

// The formatter families, named as the procedures that print them.
enum class qso_family { ARRL_10, ARRL_DX, WAEDC, CQ_WW, Else_ };

enum class qso_exch_rule {
  number_right6_blank,    // leading number right-aligned in 6, then a blank: "001" -> "     1 "
  text_or_number_right6,  // leading number right-aligned in 6; the text itself when it is 0
  trim_pad7,              // trimmed, padded to 7
  pad7,                   // padded to 7
};

struct qso_family_rules {
  qso_family family;
  qso_exch_rule sent;
  qso_exch_rule rcvd;
  bool drops_without_rst;  // no line when the received RST is blank
  bool qtc_tail;           // WAEDC: the QTC fields of the memo may end the line
};

inline constexpr qso_family_rules QSO_FAMILY_RULES[] = {
    {qso_family::ARRL_10, qso_exch_rule::number_right6_blank, qso_exch_rule::text_or_number_right6,
     false, false},
    {qso_family::ARRL_DX, qso_exch_rule::trim_pad7, qso_exch_rule::pad7, false, false},
    {qso_family::WAEDC, qso_exch_rule::trim_pad7, qso_exch_rule::pad7, false, true},
    {qso_family::CQ_WW, qso_exch_rule::pad7, qso_exch_rule::pad7, true, false},
    {qso_family::Else_, qso_exch_rule::pad7, qso_exch_rule::pad7, true, false},
};

constexpr const qso_family_rules& qso_rules(qso_family family) {
  for (const auto& r : QSO_FAMILY_RULES)
    if (r.family == family) return r;
  return QSO_FAMILY_RULES[4];
}

// The layout a family writes.
constexpr qso_layout qso_layout_of(qso_family family) {
  return family == qso_family::ARRL_10 ? qso_layout::arrl_10 : qso_layout::wide;
}

constexpr int qso_exchange_width(qso_field field, qso_layout layout) {
  for (const auto& w : QSO_EXCHANGE_WIDTHS)
    if (w.layout == layout) return field == qso_field::sent_exch ? w.sent : w.rcvd;
  return 0;
}

constexpr int qso_piece_width(const qso_piece& piece, qso_layout layout) {
  return piece.fill == qso_fill::exchange ? qso_exchange_width(piece.field, layout) : piece.width;
}

struct qso_span {
  int start;  // 1-based column
  int width;
};

// Where a field stands in a line of the layout: qso_column(qso_field::call, wide) is {56, 14}.
constexpr qso_span qso_column(qso_field field, qso_layout layout) {
  int start = 1;
  for (const auto& p : QSO_LINE_PIECES) {
    const int w = qso_piece_width(p, layout);
    if (p.field == field) return {start, w};
    start += w;
  }
  return {0, 0};
}

// The transmitter number follows the received exchange after one blank.
constexpr int qso_tx_column(qso_layout layout) {
  const qso_span r = qso_column(qso_field::rcvd_exch, layout);
  return r.start + r.width + 1;
}

static_assert(qso_column(qso_field::freq, qso_layout::wide).start == 6);
static_assert(qso_column(qso_field::mode, qso_layout::wide).start == 12);
static_assert(qso_column(qso_field::date, qso_layout::wide).start == 15);
static_assert(qso_column(qso_field::time, qso_layout::wide).start == 26);
static_assert(qso_column(qso_field::my_call, qso_layout::wide).start == 31);
static_assert(qso_column(qso_field::rst_sent, qso_layout::wide).start == 45);
static_assert(qso_column(qso_field::sent_exch, qso_layout::wide).start == 49);
static_assert(qso_column(qso_field::call, qso_layout::wide).start == 56);
static_assert(qso_column(qso_field::rcvd_exch, qso_layout::arrl_10).start == 74);
static_assert(qso_tx_column(qso_layout::arrl_10) == 81);
static_assert(qso_tx_column(qso_layout::wide) == 82);

// A field's text in its columns (blanks it ends in do not count): padded to `width`; a value as
// wide or wider is written whole,
// followed by one blank when `blank_after` (the line grows rather than run two fields into one):
// qso_fit("JA1ABC", 7, true) is "JA1ABC ", qso_fit("010103P", 7, true) "010103P ".
std::string qso_fit(std::string_view value, int width, bool blank_after);
// qso_fit's text appended to `out`.
void append_qso_fit(std::string& out, std::string_view value, int width, bool blank_after);

// One piece of a line as a reader walks it: a literal (the tag, a blank), or a field of
// `width` columns that ends in its separating blank (`blank_inside`) or in none (a field
// followed by a blank piece, or the last field).
struct qso_slot {
  int width;
  bool literal;
  bool blank_inside;
};

// The texts of a written line's pieces, trimmed ("" for literals and blank fields), found as
// the writer put them: a field stands at its columns unless a wider value before it pushed
// it right, and a wider value runs to its blank. What follows the last piece is left out.
// The texts are views into `line`, one per slot in `values` (as many as `slots`).
void read_qso_slots(std::string_view line, std::span<const qso_slot> slots,
                    std::span<std::string_view> values);


// The slots of a line's pieces: the tag and the blanks are literals, and a field ends in a
// blank of its own unless a blank piece follows it or it is the last.
template <class Piece, std::size_t N, class Fill, class Field, class Width>
constexpr std::array<qso_slot, N> slots_of(const Piece (&pieces)[N], Fill literal_fill,
                                           Field blank_field, Width width) {
  std::array<qso_slot, N> slots{};
  for (std::size_t i = 0; i < N; ++i) {
    const bool literal = pieces[i].fill == literal_fill;
    const bool blank_next = i + 1 < N && pieces[i + 1].field == blank_field;
    slots[i] = {width(pieces[i]), literal, !literal && !blank_next && i + 1 < N};
  }
  return slots;
}

// The slots of a layout's line, piece by piece of QSO_LINE_PIECES.
constexpr std::array<qso_slot, std::size(QSO_LINE_PIECES)> qso_slots(qso_layout layout) {
  return slots_of(QSO_LINE_PIECES, qso_fill::literal, qso_field::blank,
                  [layout](const qso_piece& p) { return qso_piece_width(p, layout); });
}

// The trimmed value of `field` in a line of the layout, read as written.
std::string qso_line_value(std::string_view line, qso_field field,
                           qso_layout layout = qso_layout::wide);

// The IOTA contest's "QSO:" line, one fixed table: serials zero-filled in 4, references
// written "AS-007" (the sent one followed by a blank), "------" when the QSO carried none.
enum class iota_field {
  tag,
  freq,
  mode,
  date,
  time,
  my_call,
  rst_sent,
  sent_serial,
  sent_ref,
  call,
  rst_rcvd,
  rcvd_serial,
  rcvd_ref,
  blank,
};

enum class iota_fill { literal, right_align, pad_cut, zero_fill };

struct iota_piece {
  iota_field field;
  int width;
  iota_fill fill;
};

// "QSO: " 1-5, frequency 6-10, mode 12-13, date 15-24, time 26-29, own call 31-44, RST sent
// 45-48, sent serial 49-52, sent reference 54-60, worked call 61-74, RST received 75-78,
// received serial 79-82, received reference 84-89.
inline constexpr iota_piece IOTA_LINE_PIECES[] = {
    {iota_field::tag, 5, iota_fill::literal},
    {iota_field::freq, 5, iota_fill::right_align},
    {iota_field::blank, 1, iota_fill::literal},
    {iota_field::mode, 2, iota_fill::pad_cut},
    {iota_field::blank, 1, iota_fill::literal},
    {iota_field::date, 10, iota_fill::pad_cut},
    {iota_field::blank, 1, iota_fill::literal},
    {iota_field::time, 4, iota_fill::pad_cut},
    {iota_field::blank, 1, iota_fill::literal},
    {iota_field::my_call, 14, iota_fill::pad_cut},
    {iota_field::rst_sent, 4, iota_fill::pad_cut},
    {iota_field::sent_serial, 4, iota_fill::zero_fill},
    {iota_field::blank, 1, iota_fill::literal},
    {iota_field::sent_ref, 7, iota_fill::pad_cut},
    {iota_field::call, 14, iota_fill::pad_cut},
    {iota_field::rst_rcvd, 4, iota_fill::pad_cut},
    {iota_field::rcvd_serial, 4, iota_fill::zero_fill},
    {iota_field::blank, 1, iota_fill::literal},
    {iota_field::rcvd_ref, 6, iota_fill::pad_cut},
};

// Where a field stands in an IOTA line: iota_column(iota_field::call) is {61, 14}.
constexpr qso_span iota_column(iota_field field) {
  int start = 1;
  for (const auto& p : IOTA_LINE_PIECES) {
    if (p.field == field) return {start, p.width};
    start += p.width;
  }
  return {0, 0};
}

static_assert(iota_column(iota_field::sent_serial).start == 49);
static_assert(iota_column(iota_field::sent_ref).start == 54);
static_assert(iota_column(iota_field::call).start == 61);
static_assert(iota_column(iota_field::rcvd_serial).start == 79);
static_assert(iota_column(iota_field::rcvd_ref).start == 84);

constexpr std::array<qso_slot, std::size(IOTA_LINE_PIECES)> iota_slots() {
  return slots_of(IOTA_LINE_PIECES, iota_fill::literal, iota_field::blank,
                  [](const iota_piece& p) { return p.width; });
}

namespace detail {
// One slot of empty_ascii_slots: `at` is the byte the slot starts at, moved past it.
[[gnu::always_inline]] inline void empty_ascii_slot(std::string_view line, qso_slot s,
                                                    std::uint32_t bit, std::size_t& at,
                                                    std::uint32_t& empty) {
  const std::size_t size = line.size();
  const auto width = static_cast<std::size_t>(s.width);
  if (s.literal) {
    empty |= bit;
    at += width;
    return;
  }
  std::size_t end = at + (s.blank_inside ? width - 1 : width);
  if (end < size && line[end] != ' ') {
    // A pushed value holds the byte at `end`, so it is not empty; it runs to its blank.
    while (end < size && line[end] != ' ') ++end;
    at = s.blank_inside ? end + 1 : end;
    return;
  }
  const std::size_t stop = std::min(end, size);
  std::size_t p = at;
  while (p < stop && line[p] == ' ') ++p;
  if (p >= stop) empty |= bit;
  at += width;
}
}  // namespace detail

// Which slots of an ASCII line read_qso_slots gives "" (bit i for slot i), by one walk over
// the line's bytes that makes no views, the slots' widths known when it is compiled.
template <const auto& SLOTS>
std::uint32_t empty_ascii_slots(std::string_view line) {
  static_assert(std::size(SLOTS) <= 32);
  std::uint32_t empty = 0;
  std::size_t at = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (detail::empty_ascii_slot(line, SLOTS[I], std::uint32_t{1} << I, at, empty), ...);
  }(std::make_index_sequence<std::size(SLOTS)>{});
  return empty;
}

// The trimmed value of `field` in an IOTA line, read as written.
std::string iota_line_value(std::string_view line, iota_field field);

}  // namespace kv
