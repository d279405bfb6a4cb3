/*
 * Reads a zLog binary log block by block, turns its 256-byte records into a header and a list of
 * QSOs, and keeps the last result for the next read of the same file. Control runs from
 * read_zlo_log to decode_zlo_log, which decodes each QSO record, checks it with zlo_qso_fault and
 * appends it to zlo_qso_list. The field tables drive the decoding, and compile-time checks on them
 * stand in for bounds checks at run time. Decoding itself rejects nothing, so the fault check has
 * to come before a mode or band number is used as an index.
 */
#include "readers/zlo/zlo_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/text.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "readers/binary_text.h"
#include "readers/zlo/zlo_words.h"
#include "readers/zlog_all_layout.h"

namespace kv {
namespace {

// A text field takes one byte more than its width, for the length byte: the call at offset 8 with
// width 12 fills bytes 8 to 20, and the next field starts at 21.
constexpr int size_of(const zlo_field_def& f) {
  return (f.kind == zlo_kind::text ? 1 : 0) + f.width;
}

// Proves at compile time that fields neither overlap nor pass the end of a record. The byte
// readers index without a check and rely on this. The last QSO field ends at 243 + 1 = 244, within
// 256.
template <std::size_t N>
constexpr bool fields_fit(const zlo_field_def (&fields)[N]) {
  int end = 0;
  for (const auto& f : fields) {
    if (f.offset < end) return false;
    if ((f.kind == zlo_kind::f64 && f.width != 8) || (f.kind == zlo_kind::i16 && f.width != 2) ||
        (f.kind == zlo_kind::u8 && f.width != 1)) {
      return false;
    }
    end = f.offset + size_of(f);
  }
  return end <= static_cast<int>(ZLO_RECORD_SIZE);
}
static_assert(ZLO_RECORD_SIZE == 256, "a zLog record is 256 bytes");
// Ties the table's length to the last enumerator, because qf uses the enumerator as an index. A
// field added at the end has to become the one named here.
static_assert(std::size(ZLO_QSO_FIELDS) == static_cast<std::size_t>(zlo_qso_field::tx_no) + 1);
static_assert(std::size(ZLO_HEAD_FIELDS) == static_cast<std::size_t>(zlo_head_field::contest) + 1);
static_assert(fields_fit(ZLO_QSO_FIELDS), "QSO fields in offset order, inside one record");
static_assert(fields_fit(ZLO_HEAD_FIELDS), "header fields in offset order, inside one record");

const zlo_field_def& qf(zlo_qso_field f) { return ZLO_QSO_FIELDS[static_cast<std::size_t>(f)]; }
const zlo_field_def& hf(zlo_head_field f) { return ZLO_HEAD_FIELDS[static_cast<std::size_t>(f)]; }

std::uint8_t u8_of(std::string_view rec, zlo_qso_field f) { return zlo_u8(rec, qf(f).offset); }
// The stored bytes of a text field before any byte is changed: as many as its length byte
// says, never more than its block, up to a zero byte.
std::string_view stored_text(std::string_view rec, const zlo_field_def& field) {
  std::size_t length = zlo_u8(rec, field.offset);
  std::string_view block =
      rec.substr(static_cast<std::size_t>(field.offset) + 1, static_cast<std::size_t>(field.width));
  block = block.substr(0, length);
  return block.substr(0, block.find('\0'));
}

// Printable ASCII is its own text in CP932 and in UTF-8, with no control byte to blank.
bool printable_ascii(std::string_view s) {
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F) return false;
  }
  return true;
}

// Plain ASCII skips the code page conversion. Anything else, a control byte included, goes through
// zlo_text_bytes first, so that half a double-byte character never reaches the converter.
std::string text_of(std::string_view rec, const zlo_field_def& f) {
  std::string_view stored = stored_text(rec, f);
  if (printable_ascii(stored)) return std::string(stored);
  return cp932_to_utf8(zlo_text_bytes(rec, f));
}

constexpr std::int64_t MS_PER_DAY = 86'400'000;
// The OLE day of 9999-12-31 + 1: the last day a four-digit year can show.
constexpr double OLE_DAY_LIMIT = 2'958'466;
// 1899-12-30 counted from 1970-01-01.
constexpr std::int64_t OLE_EPOCH_FROM_UNIX = -25'569;

// Rounded to the millisecond, so that 12:34 stored as 12:33:59.9999 reads 12:34.
std::int64_t ole_ms(double date_time) { return std::llround(date_time * MS_PER_DAY); }

struct civil {
  std::int64_t y;
  unsigned m, d;
};

// Days since 1970-01-01 to a proleptic Gregorian date.
civil civil_from_days(std::int64_t z) {
  // Moves day 0 to 0000-03-01, so that a leap day falls at the end of a counted year. 2016-05-18
  // is day 16939 and becomes 736407: era 5, day 5922 of the era, year 16 of the era, day 78 since
  // 1 March, which gives month 5 and day 18.
  z += 719468;
  // An era is 400 years or 146097 days. The adjustment for negative z makes the division round
  // down, which keeps doe from 0 to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close a year counted from March, so they belong to the next calendar
  // year.
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

std::string two(std::int64_t v) { return (v < 10 ? "0" : "") + num_text(v); }

char digit(unsigned v) { return static_cast<char>('0' + v); }

// "ﾚｺｰﾄﾞ 3 は 200 ﾊﾞｲﾄ しかありません（1 ﾚｺｰﾄﾞ は 256 ﾊﾞｲﾄ）。"
std::string cut_record_text(std::size_t record, std::size_t bytes) {
  return "ﾚｺｰﾄﾞ " + num_text(record) + " は " + num_text(bytes) +
         " ﾊﾞｲﾄ しかありません（1 ﾚｺｰﾄﾞ は " + num_text(ZLO_RECORD_SIZE) + " ﾊﾞｲﾄ）。";
}

}  // namespace

std::uint8_t zlo_u8(std::string_view rec, int offset) {
  return static_cast<std::uint8_t>(rec[static_cast<std::size_t>(offset)]);
}

// The low byte comes first: E4 FD is 0xFDE4, which read as signed is -540, the bias of JST.
std::int16_t zlo_i16(std::string_view rec, int offset) {
  auto v = static_cast<std::uint16_t>(zlo_u8(rec, offset) | (zlo_u8(rec, offset + 1) << 8));
  return static_cast<std::int16_t>(v);
}

double zlo_f64(std::string_view rec, int offset) {
  std::uint64_t v = 0;
  // Builds the value from the highest byte down, so the result does not depend on the byte order
  // of the machine.
  for (int i = 7; i >= 0; --i) v = (v << 8) | zlo_u8(rec, offset + i);
  return std::bit_cast<double>(v);
}

std::string cp932_prefix(std::string_view bytes, std::size_t n) {
  if (n > bytes.size()) n = bytes.size();
  std::size_t i = 0;
  // Has to walk from the start: the second byte of a CP932 character can have the value of a lead
  // byte or of a letter, so the last byte alone does not tell whether a character is cut.
  while (i < n) {
    std::size_t w = cp932_lead_byte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    if (i + w > n) break;
    i += w;
  }
  return std::string(bytes.substr(0, i));
}

std::string zlo_text_bytes(std::string_view rec, const zlo_field_def& field) {
  // The text ends at a zero byte inside its length; a double-byte character cut there goes too.
  std::string_view block = stored_text(rec, field);
  return logged_text_bytes(cp932_prefix(block, block.size()));
}

// Expects a whole record and takes the numbers as they are; zlo_qso_fault judges them afterwards.
zlo_qso decode_zlo_qso(std::string_view rec) {
  using F = zlo_qso_field;
  zlo_qso q;
  q.date_time = zlo_f64(rec, qf(F::date_time).offset);
  q.call = text_of(rec, qf(F::call));
  q.sent_exch = text_of(rec, qf(F::sent_exch));
  q.rcvd_exch = text_of(rec, qf(F::rcvd_exch));
  q.rst_sent = zlo_i16(rec, qf(F::rst_sent).offset);
  q.rst_rcvd = zlo_i16(rec, qf(F::rst_rcvd).offset);
  q.mode = u8_of(rec, F::mode);
  q.band = u8_of(rec, F::band);
  q.multi1 = text_of(rec, qf(F::multi1));
  q.multi2 = text_of(rec, qf(F::multi2));
  q.new_multi1 = u8_of(rec, F::new_multi1);
  q.new_multi2 = u8_of(rec, F::new_multi2);
  q.points = u8_of(rec, F::points);
  q.operator_name = text_of(rec, qf(F::operator_name));
  q.memo_cp932 = zlo_text_bytes(rec, qf(F::memo));
  q.tx_no = u8_of(rec, F::tx_no);
  return q;
}

zlo_head decode_zlo_head(std::string_view rec) {
  zlo_head h;
  h.own_call = text_of(rec, hf(zlo_head_field::own_call));
  h.contest = text_of(rec, hf(zlo_head_field::contest));
  // The raw length byte, which can be larger than the text decoded above it when it exceeds the
  // block or a zero byte ends the text early.
  h.contest_length = zlo_u8(rec, hf(zlo_head_field::contest).offset);
  h.utc = zlo_i16(rec, hf(zlo_head_field::time_zone).offset) == ZLO_UTC_LOG;
  return h;
}

// Reports the first fault found. The mode and band checks also guard later code: zlo_all_qso and
// zlo_jarl_qso index the word tables with these numbers unchecked.
std::optional<std::string> zlo_qso_fault(const zlo_qso& q) {
  if (q.mode >= ALL_MODE_WORDS.size()) {
    return "ﾓｰﾄﾞ番号 " + num_text(q.mode) + " は zLog のﾓｰﾄﾞ表にありません。";
  }
  if (q.band >= ALL_BAND_WORDS.size()) {
    return "ﾊﾞﾝﾄﾞ番号 " + num_text(q.band) + " は zLog のﾊﾞﾝﾄﾞ表にありません。";
  }
  // The order matters: NaN, infinities and out-of-range days are turned away before ole_ms rounds
  // to an integer. The last test catches a value just under the limit, such as 2958465.999999999,
  // which rounds up to the first day of year 10000.
  if (!std::isfinite(q.date_time) || q.date_time < 0 || q.date_time >= OLE_DAY_LIMIT ||
      ole_ms(q.date_time) >= static_cast<std::int64_t>(OLE_DAY_LIMIT) * MS_PER_DAY) {
    return std::string("交信日時が正しくありません。");
  }
  if (q.rst_sent < 0) return "RST (送) が負の値 " + num_text(q.rst_sent) + " です。";
  if (q.rst_rcvd < 0) return "RST (受) が負の値 " + num_text(q.rst_rcvd) + " です。";
  return std::nullopt;
}

std::string zlo_date_text(double date_time, char separator) {
  // Whole days since 1899-12-30, shifted to the Unix count: 42508 - 25569 = 16939, which is
  // 2016-05-18.
  civil c = civil_from_days(ole_ms(date_time) / MS_PER_DAY + OLE_EPOCH_FROM_UNIX);
  if (c.y < 1000 || c.y > 9999) {
    std::string sep(1, separator);
    return num_text(c.y) + sep + two(c.m) + sep + two(c.d);
  }
  // Every date a record can hold has a four-digit year: "2016/05/18" digit by digit.
  const auto y = static_cast<unsigned>(c.y);
  const char text[] = {digit(y / 1000), digit(y / 100 % 10), digit(y / 10 % 10), digit(y % 10),
                       separator,       digit(c.m / 10),     digit(c.m % 10),    separator,
                       digit(c.d / 10), digit(c.d % 10)};
  return std::string(text, sizeof text);
}

std::string zlo_time_text(double date_time) {
  // The remainder is the time of day, and the divisions below drop the seconds: 12:34:59.6 is
  // 45,299,600 ms, giving hour 12 and minute 754 % 60 = 34.
  std::int64_t ms = ole_ms(date_time) % MS_PER_DAY;
  if (ms < 0) return two(ms / 3'600'000) + ":" + two(ms / 60'000 % 60);
  const auto hours = static_cast<unsigned>(ms / 3'600'000);
  const auto minutes = static_cast<unsigned>(ms / 60'000 % 60);
  const char text[] = {digit(hours / 10), digit(hours % 10), ':', digit(minutes / 10),
                       digit(minutes % 10)};
  return std::string(text, sizeof text);
}

// Makes room for the numeric records only; the text pool grows as texts are appended.
void zlo_qso_list::reserve(std::size_t qsos) { m_kept.reserve(qsos); }

void zlo_qso_list::push_back(const zlo_qso& q) {
  kept k;
  k.date_time = q.date_time;
  // Taken before the texts are appended, as it marks where they begin. An offset stays valid when
  // the growing pool moves in memory, where a pointer would not.
  k.text_at = m_texts.size();
  k.rst_sent = q.rst_sent;
  k.rst_rcvd = q.rst_rcvd;
  k.mode = q.mode;
  k.band = q.band;
  k.new_multi1 = q.new_multi1;
  k.new_multi2 = q.new_multi2;
  k.points = q.points;
  k.tx_no = q.tx_no;
  // This order is the layout of the pool; operator[] picks the texts by the same positions, so
  // both have to change together.
  const std::string* texts[TEXTS] = {&q.call,   &q.sent_exch,     &q.rcvd_exch, &q.multi1,
                                     &q.multi2, &q.operator_name, &q.memo_cp932};
  for (std::size_t i = 0; i < TEXTS; ++i) {
    // A stored text is at most 90 bytes in UTF-8 (30 half-width kana); the size is kept whole.
    k.text_size[i] = static_cast<std::uint16_t>(std::min<std::size_t>(texts[i]->size(), 0xFFFF));
    m_texts.append(*texts[i], 0, k.text_size[i]);
  }
  m_kept.push_back(k);
}

void zlo_qso_list::shrink_to_fit() {
  m_kept.shrink_to_fit();
  m_texts.shrink_to_fit();
}

// The views point into the pool and hold only until the list is changed or destroyed. The index is
// not checked.
zlo_qso_view zlo_qso_list::operator[](std::size_t i) const {
  const kept& k = m_kept[i];
  std::string_view pool(m_texts);
  // Only the start of the first text is stored; the others follow from the sizes. With a call of 5
  // bytes and a sent exchange of 3, the received exchange starts at text_at + 8.
  std::size_t at = k.text_at;
  std::string_view texts[TEXTS];
  for (std::size_t t = 0; t < TEXTS; ++t) {
    texts[t] = pool.substr(at, k.text_size[t]);
    at += k.text_size[t];
  }
  zlo_qso_view v;
  v.date_time = k.date_time;
  v.call = texts[0];
  v.sent_exch = texts[1];
  v.rcvd_exch = texts[2];
  v.rst_sent = k.rst_sent;
  v.rst_rcvd = k.rst_rcvd;
  v.mode = k.mode;
  v.band = k.band;
  v.multi1 = texts[3];
  v.multi2 = texts[4];
  v.new_multi1 = k.new_multi1;
  v.new_multi2 = k.new_multi2;
  v.points = k.points;
  v.operator_name = texts[5];
  v.memo_cp932 = texts[6];
  v.tx_no = k.tx_no;
  return v;
}

namespace {

// Records read in blocks of this many: the log is decoded as it is read, never held whole.
constexpr std::size_t RECORDS_A_BLOCK = 256;

zlo_read decode_zlo_log(const std::string& path, file_stamp& stamp) {
  zlo_read out;
  zlo_log log;
  std::vector<std::string> left_out;
  std::size_t whole = 0;  // whole records read, the header's included
  std::size_t rest = 0;   // bytes of a record cut by the end of the file
  // Called for each block, with the counters carried across calls. A partial record at the end of
  // a block is not joined to the next one, only its length is noted, so blocks have to hold whole
  // records.
  const auto records = [&](std::string_view bytes) {
    for (; bytes.size() >= ZLO_RECORD_SIZE; bytes.remove_prefix(ZLO_RECORD_SIZE)) {
      const std::string_view rec = bytes.substr(0, ZLO_RECORD_SIZE);
      const std::size_t r = whole++;
      if (r == 0) {
        log.head = decode_zlo_head(rec);
        // One more than the QSOs needed, since the header is counted too: 25,856 bytes give 101
        // for 100 QSOs.
        if (stamp.size > 0) log.qsos.reserve(static_cast<std::size_t>(stamp.size) / rec.size());
        continue;
      }
      zlo_qso q = decode_zlo_qso(rec);
      if (auto fault = zlo_qso_fault(q)) {
        // Record 5 is the fourth QSO: record 1 is the header.
        left_out.push_back("ﾚｺｰﾄﾞ " + num_text(r + 1) + "（" + num_text(r) + " 番目の交信）： " +
                           *fault);
        continue;
      }
      log.qsos.push_back(q);
    }
    rest = bytes.size();
  };
  if (!read_file_blocks(path, ZLO_RECORD_SIZE * RECORDS_A_BLOCK, records, stamp)) {
    out.fault = std::string(ZLO_UNREADABLE) + path;
    return out;
  }
  // An empty file or one shorter than 256 bytes has no header, so the result carries a fault and
  // no log.
  if (whole == 0) {
    out.fault = std::string(ZLO_TRUNCATED) + path + "\r\n" + cut_record_text(1, rest) + "\r\n" +
                std::string(ZLO_NOTHING_WRITTEN);
    return out;
  }
  log.qsos.shrink_to_fit();
  // A file of 712 bytes has two whole records and 200 bytes left, reported as record 3.
  if (rest != 0) left_out.push_back(cut_record_text(whole + 1, rest));
  if (!left_out.empty()) {
    // The message speaks of a truncated file only when the cut is the sole damage; with any
    // unreadable record as well, the malformed heading is used.
    const bool only_cut = rest != 0 && left_out.size() == 1;
    out.damage = std::string(only_cut ? ZLO_TRUNCATED : ZLO_MALFORMED) + path;
    for (std::size_t i = 0; i < left_out.size() && i < ZLO_RECORDS_NAMED; ++i) {
      out.damage += "\r\n" + left_out[i];
    }
    // With 13 records left out, ten are named and the last line counts the other 3.
    if (left_out.size() > ZLO_RECORDS_NAMED) {
      out.damage += "\r\nほか " + num_text(left_out.size() - ZLO_RECORDS_NAMED) + " ﾚｺｰﾄﾞ";
    }
    out.damage += "\r\n" + std::string(ZLO_RECORDS_LEFT_OUT);
  }
  out.log = std::make_shared<const zlo_log>(std::move(log));
  return out;
}

// The last log read, with the stamp of its file: the passes of one choice read the same log
// up to five times.
struct zlo_memo {
  std::string path;
  file_stamp stamp;
  std::uint64_t generation = 0;
  zlo_read read;
};

zlo_memo& last_zlo_read() {
  static zlo_memo memo;
  return memo;
}

}  // namespace

zlo_read read_zlo_log(const std::string& path) {
  auto& memo = last_zlo_read();
  auto now = file_stamp_of(path);
  // The kept log is reused only if path, file stamp and read generation all agree. Without a stamp
  // the file is decoded again.
  if (now && memo.read.log && memo.path == path && memo.stamp == *now &&
      memo.generation == read_files_generation()) {
    return memo.read;
  }
  file_stamp stamp;
  zlo_read out = decode_zlo_log(path, stamp);
  // Cleared first, so a failed read leaves nothing behind and the next call tries again. A damaged
  // log that could still be converted is kept, its damage text included.
  memo = {};
  if (out.log) memo = {path, stamp, read_files_generation(), out};
  return out;
}

// Results already handed out stay valid, because they share ownership of the log.
void forget_zlo_log() { last_zlo_read() = {}; }

}  // namespace kv
