/*
 * Turns a binary log of fixed-size records into the text log that the text readers take as input.
 * Each of the seven entry points hands its row of CCC_BIN_CONVERTERS to convert, which loads the
 * file and cuts it into records. A record passes through read_record (raw numbers and texts),
 * line_values_of (codes looked up in tables) and cb2t_line (fixed columns). Paths and the typed
 * exchange come from state(), which also receives the output names, the damage text and the last
 * record's values. The output is committed only after all records are seen and the share of
 * unreadable ones is judged. ccc_bin_fit_of makes a lighter check of bytes against a record size
 * and touches no state.
 */
#include "readers/ccc/ccc_bin_to_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/main_window/dispatcher.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "readers/binary_text.h"
#include "readers/ccc/ccc_words.h"
#include "readers/main_window_access.h"

namespace kv {
namespace {

// `after` is the first column still free: a column that starts at 14 with width 3 moves it to 17,
// so a next start of 16 stops the build.
template <std::size_t N>
constexpr bool columns_in_order(const cb2t_column (&columns)[N], int after) {
  for (const auto& c : columns) {
    if (c.start < after) return false;
    after = c.start + c.width;
  }
  return true;
}
static_assert(columns_in_order(CB2T_COMMON, 1) && columns_in_order(CB2T_TWO_RST, 40) &&
                  columns_in_order(CB2T_ONE_RST, 40),
              "the columns of a line do not overlap");

// Decides which array of record_values a field lands in. A field missing here is read as a number,
// and text_of then gives "" for it.
constexpr bool is_text(bin_field f) {
  return f == bin_field::call || f == bin_field::rcvd_exch || f == bin_field::mult2 ||
         f == bin_field::prefix;
}

// The cast keeps bytes from 0x80 up positive where char is signed: 0xFF gives 255, not -1. The
// offset is not checked, so the record must be a whole one.
std::uint8_t byte_at(std::string_view record, int offset) {
  return static_cast<std::uint8_t>(record[static_cast<std::size_t>(offset)]);
}

// Low byte first: the bytes 0C 03 give 0x030C, which is 780.
std::uint16_t u16le_at(std::string_view record, int offset) {
  return static_cast<std::uint16_t>(byte_at(record, offset) | byte_at(record, offset + 1) << 8);
}

// A text field ends at its first zero byte, its other control bytes blanks: "JA1ABC" and four
// zero bytes gives "JA1ABC", "JA1\rABC" gives "JA1 ABC".
std::string text_at(std::string_view record, int offset, int width) {
  return cp932_to_utf8(logged_text_bytes(record.substr(static_cast<std::size_t>(offset), width)));
}

// The bin_field values index the arrays below, so this must be greater than the largest of them.
constexpr std::size_t BIN_FIELD_COUNT = 13;

// A field uses one of the two arrays, by is_text. One that the record layout does not hold keeps
// its 0 or "".
struct record_values {
  std::array<std::uint32_t, BIN_FIELD_COUNT> number{};
  std::array<std::string, BIN_FIELD_COUNT> text;
  std::uint32_t of(bin_field f) const { return number[static_cast<std::size_t>(f)]; }
  const std::string& text_of(bin_field f) const { return text[static_cast<std::size_t>(f)]; }
};

void take(std::string_view record, const bin_span& s, record_values& v) {
  if (s.width == 0) return;
  auto i = static_cast<std::size_t>(s.field);
  if (is_text(s.field)) {
    v.text[i] = text_at(record, s.offset, s.width);
  } else {
    // Any width other than 2 is read as a single byte.
    v.number[i] = s.width == 2 ? u16le_at(record, s.offset) : byte_at(record, s.offset);
  }
}

record_values read_record(std::string_view record, const bin_own_fields& own) {
  record_values v;
  for (const auto& s : CCC_BIN_COMMON) take(record, s, v);
  // Taken after the common fields, so a field named in both lists ends with the contest's own
  // value.
  for (const auto& s : own) take(record, s, v);
  return v;
}

using line_values = std::array<std::string, CB2T_VALUE_COUNT>;

void set(line_values& v, cb2t_value which, std::string text) {
  v[static_cast<std::size_t>(which)] = std::move(text);
}

// "0" put in front, the last two kept: 5 gives "05", 123 gives "23".
std::string two_digits(std::uint32_t n) { return right("0" + num_text(n), 2); }

// 7 gives "007", 1234 "1234"; the field's blanks follow from its width.
std::string serial_text(std::uint32_t n) {
  return n < 1000 ? right("000" + num_text(n), 3) : num_text(n);
}

struct bad_code {
  const char* what;
  std::uint32_t code;
};

// The line's values, or the first code that is outside its table.
std::optional<bad_code> line_values_of(const ccc_bin_converter& c, const record_values& r,
                                       line_values& v) {
  const auto& in = state().input;
  std::uint32_t band = r.of(bin_field::band), mode = r.of(bin_field::mode);
  // Both codes are checked before they index their tables. They are unsigned, so the upper bound
  // is the only one needed.
  if (band >= CCC_BIN_BANDS.size()) return bad_code{"バンド", band};
  if (mode >= CCC_BIN_RST.size()) return bad_code{"モード", mode};
  set(v, cb2t_value::month, two_digits(r.of(bin_field::month)));
  set(v, cb2t_value::day, two_digits(r.of(bin_field::day)));
  set(v, cb2t_value::time, right("0000" + num_text(r.of(bin_field::time)), 4));
  set(v, cb2t_value::band, std::string(CCC_BIN_BANDS[band]));
  set(v, cb2t_value::call, r.text_of(bin_field::call));
  set(v, cb2t_value::rst, std::string(CCC_BIN_RST[mode]));
  set(v, cb2t_value::rst_again, std::string(CCC_BIN_RST[mode]));
  const std::string& rcvd = r.text_of(bin_field::rcvd_exch);
  set(v, cb2t_value::rcvd_exch, rcvd);
  bool new_mult = r.of(bin_field::mult_flag) != 0;
  switch (c.contest) {
    case ccc_bin_contest::ardx: {
      std::uint32_t power = r.of(bin_field::power);
      // The typed exchange wins before the record's power code is looked at, so a code outside the
      // table matters only when no typed one is in force.
      if (in.kotei_yusen == 1) {
        set(v, cb2t_value::sent_exch, in.kotei_in);
      } else if (power < CCC_BIN_POWERS.size()) {
        set(v, cb2t_value::sent_exch, std::string(CCC_BIN_POWERS[power]));
      } else {
        // Some values are already set at this point; the caller must drop `v` when a code comes
        // back.
        return bad_code{"送信電力", power};
      }
      set(v, cb2t_value::mult_column, new_mult ? rcvd : "");
      break;
    }
    case ccc_bin_contest::iaru:
      set(v, cb2t_value::sent_exch, std::string(CCC_IARU_SENT_ZONE));
      set(v, cb2t_value::mult_column, new_mult ? rcvd : "");
      break;
    case ccc_bin_contest::cqww:
    // No sent exchange is set for these two: the text layout has no column for it, and the text
    // reader supplies it.
    case ccc_bin_contest::jidx:
      set(v, cb2t_value::mult_column, new_mult ? rcvd : "");
      set(v, cb2t_value::mult2, r.text_of(bin_field::mult2));
      break;
    // Here the multiplier is the prefix, not the received exchange as in the other contests.
    case ccc_bin_contest::cqwpx:
      set(v, cb2t_value::sent_exch, serial_text(r.of(bin_field::sent_serial)));
      set(v, cb2t_value::mult_column, new_mult ? r.text_of(bin_field::prefix) : "");
      break;
  }
  set(v, cb2t_value::points, num_text(r.of(bin_field::points)));
  return std::nullopt;
}

void add_columns(std::string& line, std::span<const cb2t_column> columns, const line_values& v) {
  for (const auto& c : columns) {
    // Blanks up to the column before the start: with 11 characters in the line and a start of 14,
    // 14 - 1 - 11 gives 2. The signed cast keeps a line that is already too long from wrapping to
    // a huge count.
    line += space(c.start - 1 - static_cast<std::int64_t>(len(line)));
    const std::string& text = v[static_cast<std::size_t>(c.value)];
    // Width 0 means the text goes in at its own length, without padding.
    line += c.width == 0 ? text : pad_right(text, c.width);
  }
}

std::string cb2t_line(const ccc_bin_converter& c, const line_values& v) {
  std::string line;
  add_columns(line, CB2T_COMMON, v);
  // These must stay the contests whose rst_sent is ccc_none in CCC_CONTEST_COLUMNS, or the text
  // readers would look for the fields in the wrong columns.
  bool one_rst = c.contest == ccc_bin_contest::cqww || c.contest == ccc_bin_contest::jidx;
  add_columns(line,
              one_rst ? std::span<const cb2t_column>(CB2T_ONE_RST)
                      : std::span<const cb2t_column>(CB2T_TWO_RST),
              v);
  return line;
}

const char* const CHECK_CHOICE =
    "\r\n変換していません。選んだコンテストとファイルが正しいか確かめて下さい。";

// Returns false so that convert can leave with the message in one statement.
bool refuse(const std::string& message) {
  mw::set_text1(message, mw::RED);
  state().window.start_ng = 1;
  mw::set_enabled("kaishi", false);
  return false;
}

// The working values the last record's line leaves, as the readers of a converted log find them.
void keep_last(const ccc_bin_converter& c, const line_values& v) {
  auto& q = state().qso;
  const std::string& rst = v[static_cast<std::size_t>(cb2t_value::rst)];
  q.qso_rst_rcvd = rst;
  // With one RST in the line, the sent RST and sent exchange keep the values they had.
  if (c.contest == ccc_bin_contest::cqww || c.contest == ccc_bin_contest::jidx) return;
  q.qso_rst_sent = rst;
  if (c.contest == ccc_bin_contest::iaru) q.qso_sent_exch = std::string(CCC_IARU_SENT_ZONE);
}

// "2 番目のレコードのバンドの値 7 は CCC のバイナリ ログにない値です。"
std::string bad_record_text(std::size_t record, const bad_code& bad) {
  return num_text(static_cast<std::int64_t>(record)) + " 番目のレコードの" + bad.what + "の値 " +
         num_text(bad.code) + " は CCC のバイナリ ログにない値です。";
}

// "3 番目のレコードが途中で切れています（26 バイトのうち 5 バイト）。"
std::string cut_record_text(std::size_t record, int size, std::size_t bytes) {
  return num_text(static_cast<std::int64_t>(record)) + " 番目のレコードが途中で切れています（" +
         num_text(size) + " バイトのうち " + num_text(static_cast<std::int64_t>(bytes)) +
         " バイト）。";
}

// Of more records left out, the first ones are named.
constexpr std::size_t RECORDS_NAMED = 10;

std::string damage_text(const std::string& in, const std::vector<std::string>& left_out) {
  std::string text = "[ " + in + " ] の次のレコードは変換していません。ログは完全ではありません。";
  for (std::size_t i = 0; i < left_out.size() && i < RECORDS_NAMED; ++i) {
    text += "\r\n" + left_out[i];
  }
  // With 12 records left out, ten are named and the last line counts the other 2.
  if (left_out.size() > RECORDS_NAMED) {
    text += "\r\nほか " + num_text(static_cast<std::int64_t>(left_out.size() - RECORDS_NAMED)) +
            " レコード";
  }
  return text;
}

bool convert(const ccc_bin_converter& c) {
  return traced(c.signature, [&] {
    auto& st = state();
    auto& p = st.paths;
    const std::string in = p.in_file;
    p.in_file_copy = in;
    p.in_file_trim = trim(in);
    p.in_file_stem = replace_ext(in, "");
    // The name the dispatcher gave cb2t_file, so that the reader reads what is written here.
    p.z2a_file = replace_ext(in, CCC_CB2T_SUFFIX);
    p.cb2t_file = p.z2a_file;

    auto bytes = read_file_bytes(in);
    if (!bytes) return refuse("ﾌｧｲﾙを読み込めません ： " + in);
    const auto size = static_cast<std::size_t>(c.record_size);
    // 57 bytes in records of 26 give 2 whole records and a rest of 5. The views taken in the loop
    // point into `bytes`, which must stay unchanged until it ends.
    const std::size_t records = bytes->size() / size, rest = bytes->size() % size;
    text_writer out(p.z2a_file);
    out.line(ccc_cb2t_header(c));
    line_values v, last;
    bool any = false;
    std::vector<std::string> left_out;
    std::size_t bad = 0;
    for (std::size_t i = 0; i < records; ++i) {
      std::string_view record = std::string_view(*bytes).substr(i * size, size);
      v = {};
      if (auto code = line_values_of(c, read_record(record, *c.fields), v)) {
        ++bad;
        left_out.push_back(bad_record_text(i + 1, *code));
        // Skips `last` too, so keep_last gets the last record that was converted.
        continue;
      }
      out.line(cb2t_line(c, v));
      last = v;
      any = true;
    }
    // A log mostly unreadable is another contest's or no CCC log: nothing of it is converted.
    if (bad > 0 && bad * 2 >= records) {
      return refuse("[ " + in + " ] の " + left_out.front() + CHECK_CHOICE);
    }
    // Added after the test above, so a cut record never counts towards a refusal. A file shorter
    // than one record gives a text with the header alone, and the cut is reported.
    if (rest != 0) left_out.push_back(cut_record_text(records + 1, c.record_size, rest));
    if (!out.commit())
      return refuse("ﾌｧｲﾙに書き込めません ： " + p.z2a_file + "\r\n" + out.error());
    // Follows the commit, so a failed write leaves the QSO fields as they were. `any` is false
    // here only for a file without a whole record.
    if (any) keep_last(c, last);
    // Set to empty for a complete log, so that the damage of an earlier one does not linger.
    st.input.in_damage = left_out.empty() ? std::string() : damage_text(in, left_out);
    show_input_damage();
    mw::set_enabled("txt_Disp_c2t", true);
    return true;
  });
}

constexpr bool is(int index, ccc_bin_contest contest, int size) {
  return CCC_BIN_CONVERTERS[index].contest == contest &&
         CCC_BIN_CONVERTERS[index].record_size == size;
}
static_assert(is(0, ccc_bin_contest::ardx, 26) && is(1, ccc_bin_contest::ardx, 27) &&
                  is(2, ccc_bin_contest::iaru, 26) && is(3, ccc_bin_contest::iaru, 27) &&
                  is(4, ccc_bin_contest::cqww, 33) && is(5, ccc_bin_contest::jidx, 33) &&
                  is(6, ccc_bin_contest::cqwpx, 35),
              "the converters below take their table rows by index");

const ccc_bin_converter& converter(int index) { return CCC_BIN_CONVERTERS[index]; }

}  // namespace

// The power code is not looked at, so a log with `bad` 0 can still lose ARRL DX records in
// convert. A contest and size without a table row gives all zeros, the same as empty input.
ccc_bin_fit ccc_bin_fit_of(ccc_bin_contest contest, int size, std::string_view bytes) {
  ccc_bin_fit fit;
  for (const auto& c : CCC_BIN_CONVERTERS) {
    // Comes before the division, so a size that no row has, such as 0, never becomes a divisor.
    if (c.contest != contest || c.record_size != size) continue;
    const auto n = static_cast<std::size_t>(size);
    fit.records = bytes.size() / n;
    fit.cut_bytes = bytes.size() % n;
    // Only the two codes are read: the text fields are not decoded for a size that may not fit.
    record_values r;
    for (std::size_t i = 0; i < fit.records; ++i) {
      std::string_view record = bytes.substr(i * n, n);
      for (const auto& span : *c.fields) {
        if (span.field == bin_field::band || span.field == bin_field::mode) take(record, span, r);
      }
      if (r.of(bin_field::band) >= CCC_BIN_BANDS.size() ||
          r.of(bin_field::mode) >= CCC_BIN_RST.size()) {
        ++fit.bad;
      }
    }
    break;
  }
  return fit;
}

// Must stay exactly one line: the text readers discard the first line unread, and a second one
// would be taken for a QSO.
std::string ccc_cb2t_header(const ccc_bin_converter& converter) {
  return "CCC TXT file for " + std::string(converter.header_word) +
         " contest from bin     by Korvanel " + PROGRAM_VERSION;
}

// The index picks the whole row, with its size, fields, header word and trace signature; the
// assertion on the table ties each index to the contest and size in the name.
bool read_ccc_bin_26_arrldx() { return convert(converter(0)); }
bool read_ccc_bin_27_arrldx() { return convert(converter(1)); }
bool read_ccc_bin_26_iaru() { return convert(converter(2)); }
bool read_ccc_bin_27_iaru() { return convert(converter(3)); }
bool read_ccc_bin_33_cqww() { return convert(converter(4)); }
bool read_ccc_bin_33_jidx() { return convert(converter(5)); }
bool read_ccc_bin_35_cqwpx() { return convert(converter(6)); }

}  // namespace kv
