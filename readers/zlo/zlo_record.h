#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The zLog binary log (".ZLO"): fixed 256-byte records, record 1 the header, every further
// record one QSO. Fields are read at named offsets, integers little-endian; a text field is one
// length byte followed by a block of fixed size (Delphi's short strings).
namespace kv {

inline constexpr std::size_t ZLO_RECORD_SIZE = 256;

enum class zlo_kind {
  f64,   // IEEE double: days since 1899-12-30, the fraction the time of day
  i16,   // signed 16-bit
  u8,    // unsigned byte
  text,  // length byte at the offset, then `width` bytes of block
};

struct zlo_field_def {
  int offset;
  int width;  // bytes of the value; for a text the block after its length byte
  zlo_kind kind;
};

enum class zlo_qso_field {
  date_time,
  call,
  sent_exch,
  rcvd_exch,
  rst_sent,
  rst_rcvd,
  mode,
  band,
  multi1,
  multi2,
  new_multi1,
  new_multi2,
  points,
  operator_name,
  memo,
  tx_no,
};

// Indexed by zlo_qso_field; the gaps between fields are bytes the logger keeps for itself.
inline constexpr zlo_field_def ZLO_QSO_FIELDS[] = {
    {0, 8, zlo_kind::f64},     {8, 12, zlo_kind::text},   {21, 30, zlo_kind::text},
    {52, 30, zlo_kind::text},  {84, 2, zlo_kind::i16},    {86, 2, zlo_kind::i16},
    {92, 1, zlo_kind::u8},     {93, 1, zlo_kind::u8},     {95, 30, zlo_kind::text},
    {126, 30, zlo_kind::text}, {157, 1, zlo_kind::u8},    {158, 1, zlo_kind::u8},
    {159, 1, zlo_kind::u8},    {160, 14, zlo_kind::text}, {175, 67, zlo_kind::text},
    {243, 1, zlo_kind::u8},
};

enum class zlo_head_field { own_call, time_zone, contest };

// Indexed by zlo_head_field. The time zone sits where a QSO record has its RST sent: the
// bias in minutes (JST -540), or ZLO_UTC_LOG for a log kept in UTC.
inline constexpr zlo_field_def ZLO_HEAD_FIELDS[] = {
    {8, 12, zlo_kind::text},
    {84, 2, zlo_kind::i16},
    {175, 60, zlo_kind::text},
};
inline constexpr std::int16_t ZLO_UTC_LOG = 32767;

// Little-endian reads of a record's bytes at an offset.
std::uint8_t zlo_u8(std::string_view rec, int offset);
std::int16_t zlo_i16(std::string_view rec, int offset);
double zlo_f64(std::string_view rec, int offset);
// The stored bytes of a text field: as many as its length byte says, never more than its
// block, up to a zero byte, a double-byte character cut by that length left out, and every
// other control byte a blank (logged_text_bytes).
std::string zlo_text_bytes(std::string_view rec, const zlo_field_def& field);
// The first n bytes of CP932 text, a double-byte character cut at the end left out.
std::string cp932_prefix(std::string_view bytes, std::size_t n);

// One QSO record as stored; texts in UTF-8, the memo in its stored bytes.
struct zlo_qso {
  double date_time = 0;
  std::string call;
  std::string sent_exch;  // whole, as much as the field's block holds
  std::string rcvd_exch;
  std::int16_t rst_sent = 0, rst_rcvd = 0;
  std::uint8_t mode = 0, band = 0;
  std::string multi1, multi2;
  std::uint8_t new_multi1 = 0, new_multi2 = 0;
  std::uint8_t points = 0;
  std::string operator_name;
  std::string memo_cp932;
  std::uint8_t tx_no = 0;
};

struct zlo_head {
  std::string own_call;  // as stored, blanks and all
  std::string contest;   // as stored
  std::uint8_t contest_length = 0;
  bool utc = false;  // the logger kept the log in UTC
};

zlo_qso decode_zlo_qso(std::string_view rec);
zlo_head decode_zlo_head(std::string_view rec);

// What makes a QSO record unreadable, in an operator's words: a mode or band code the logger
// has no word for, a date that is none, a negative RST.
std::optional<std::string> zlo_qso_fault(const zlo_qso& q);

// "2016/05/18" and "12:34" of a QSO's date and time (the minute it was logged: 12:34:59.6
// stays 12:34); the separator of the date is given.
std::string zlo_date_text(double date_time, char separator);
std::string zlo_time_text(double date_time);

// A QSO as a log keeps it: the fields of zlo_qso, its texts viewed in the log's text pool.
struct zlo_qso_view {
  double date_time = 0;
  std::string_view call, sent_exch, rcvd_exch;
  std::int16_t rst_sent = 0, rst_rcvd = 0;
  std::uint8_t mode = 0, band = 0;
  std::string_view multi1, multi2;
  std::uint8_t new_multi1 = 0, new_multi2 = 0, points = 0;
  std::string_view operator_name, memo_cp932;
  std::uint8_t tx_no = 0;
};

// The QSOs of a log, kept compactly: each QSO's numbers in a small record and all its texts one
// after another in one pool. A QSO takes some 60 bytes instead of 300 in its own strings, so a
// log of 100,000 QSOs held through the run costs a quarter of its file's size.
class zlo_qso_list {
 public:
  void reserve(std::size_t qsos);
  void push_back(const zlo_qso& q);
  // Gives back what the pool reserved beyond its texts.
  void shrink_to_fit();
  std::size_t size() const { return m_kept.size(); }
  bool empty() const { return m_kept.empty(); }
  zlo_qso_view operator[](std::size_t i) const;
  zlo_qso_view back() const { return (*this)[size() - 1]; }

  class iterator {
   public:
    iterator(const zlo_qso_list* list, std::size_t at) : m_list(list), m_at(at) {}
    zlo_qso_view operator*() const { return (*m_list)[m_at]; }
    iterator& operator++() {
      ++m_at;
      return *this;
    }
    bool operator==(const iterator& o) const { return m_at == o.m_at; }
    bool operator!=(const iterator& o) const { return m_at != o.m_at; }

   private:
    const zlo_qso_list* m_list;
    std::size_t m_at;
  };
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size()}; }

 private:
  static constexpr std::size_t TEXTS = 7;  // call, sent, rcvd, multi1, multi2, operator, memo
  struct kept {
    double date_time = 0;
    std::size_t text_at = 0;
    std::int16_t rst_sent = 0, rst_rcvd = 0;
    std::uint8_t mode = 0, band = 0, new_multi1 = 0, new_multi2 = 0, points = 0, tx_no = 0;
    std::uint16_t text_size[TEXTS] = {};
  };
  std::vector<kept> m_kept;
  std::string m_texts;
};

// A binary log read whole and checked. Its readable QSO records are converted; a cut last record
// and a record that cannot be read (a code outside its table, a date that is none, a negative
// RST) are left out and named in `damage`. Only a log without a whole header record, or one that
// cannot be read at all, has no log.
struct zlo_log {
  zlo_head head;
  zlo_qso_list qsos;  // the readable records of records 2 on, in order
};
// The log is shared: reading an unchanged file again gives the same one, not decoded again.
struct zlo_read {
  std::shared_ptr<const zlo_log> log;
  std::string fault;   // the operator's message when log is empty
  std::string damage;  // the records left out of log, in the operator's words; "" for a whole log
};
zlo_read read_zlo_log(const std::string& path);
// Lets go of the log kept for the next read: the next read decodes the file again.
void forget_zlo_log();

}  // namespace kv
