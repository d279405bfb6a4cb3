#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The CCC binary log: fixed-size records, one per QSO, no header record. Numbers are unsigned,
// two-byte numbers low byte first; texts are fixed-length fields in CP932. And the CCC text log
// lines the program makes of them ("_cb2t.txt"), in the columns the text readers take.
namespace kv {

enum class ccc_bin_contest { ardx, iaru, cqww, jidx, cqwpx };

enum class bin_field {
  month,
  day,
  time,  // hhmm as a number: 1234 for 12:34
  call,
  rcvd_exch,
  band,
  mode,
  power,  // ARRL DX
  points,
  mult_flag,  // not 0: the QSO is a new multiplier
  mult2,      // CQ WW and JIDX: the country
  prefix,     // CQ WPX
  sent_serial,
};

struct bin_span {
  bin_field field;
  int offset;
  int width;  // 1 or 2 bytes for a number, any width for a text
};

inline constexpr bin_span CCC_BIN_COMMON[] = {
    {bin_field::month, 0, 1},
    {bin_field::day, 1, 1},
    {bin_field::time, 2, 2},
    {bin_field::call, 4, 10},
};
// Byte 14 is not read.

inline constexpr std::size_t CCC_BIN_OWN_FIELDS = 7;
// A span of width 0 is a field the contest's record does not hold.
using bin_own_fields = std::array<bin_span, CCC_BIN_OWN_FIELDS>;

inline constexpr bin_own_fields CCC_BIN_ARDX = {{
    {bin_field::rcvd_exch, 15, 4},
    {bin_field::band, 19, 1},
    {bin_field::mode, 20, 1},
    {bin_field::power, 21, 1},
    {bin_field::points, 22, 1},
    {bin_field::mult_flag, 23, 1},
}};
inline constexpr bin_own_fields CCC_BIN_IARU = {{
    {bin_field::rcvd_exch, 15, 5},
    {bin_field::band, 20, 1},
    {bin_field::mode, 21, 1},
    {bin_field::points, 22, 1},
    {bin_field::mult_flag, 23, 1},
}};
// Byte 21 is not read.
inline constexpr bin_own_fields CCC_BIN_CQWW = {{
    {bin_field::rcvd_exch, 15, 4},
    {bin_field::band, 19, 1},
    {bin_field::mode, 20, 1},
    {bin_field::mult2, 22, 6},
    {bin_field::points, 28, 1},
    {bin_field::mult_flag, 29, 1},
}};
// Byte 21 is not read.
inline constexpr bin_own_fields CCC_BIN_CQWPX = {{
    {bin_field::rcvd_exch, 15, 4},
    {bin_field::band, 19, 1},
    {bin_field::mode, 20, 1},
    {bin_field::prefix, 22, 6},
    {bin_field::sent_serial, 28, 2},
    {bin_field::points, 30, 1},
    {bin_field::mult_flag, 31, 1},
}};

// One converter per contest and record size; the record ends in a text that is not read.
struct ccc_bin_converter {
  const char* signature;
  ccc_bin_contest contest;
  int record_size;
  int unread_tail;
  const bin_own_fields* fields;
  std::string_view header_word;  // "CCC TXT file for ARRLDX contest from bin ..."
};

inline constexpr ccc_bin_converter CCC_BIN_CONVERTERS[] = {
    {"Public Sub read_ccc_bin_26_arrldx()", ccc_bin_contest::ardx, 26, 2, &CCC_BIN_ARDX, "ARRLDX"},
    {"Public Sub read_ccc_bin_27_arrldx()", ccc_bin_contest::ardx, 27, 3, &CCC_BIN_ARDX, "ARRLDX"},
    {"Public Sub read_ccc_bin_26_iaru()", ccc_bin_contest::iaru, 26, 2, &CCC_BIN_IARU, "IARU"},
    {"Public Sub read_ccc_bin_27_iaru()", ccc_bin_contest::iaru, 27, 3, &CCC_BIN_IARU, "IARU"},
    {"Public Sub read_ccc_bin_33_cqww()", ccc_bin_contest::cqww, 33, 3, &CCC_BIN_CQWW, "CQWW"},
    {"Public Sub read_ccc_bin_33_jidx()", ccc_bin_contest::jidx, 33, 3, &CCC_BIN_CQWW, "JIDX"},
    {"Public Sub read_ccc_bin_35_cqwpx()", ccc_bin_contest::cqwpx, 35, 3, &CCC_BIN_CQWPX, "CQWPX"},
};

// The first byte after the fields read.
constexpr int bin_read_end(const bin_own_fields& own) {
  int end = 0;
  for (const auto& s : CCC_BIN_COMMON) end = s.offset + s.width > end ? s.offset + s.width : end;
  for (const auto& s : own) end = s.offset + s.width > end ? s.offset + s.width : end;
  return end;
}

constexpr bool records_add_up() {
  for (const auto& c : CCC_BIN_CONVERTERS) {
    if (bin_read_end(*c.fields) + c.unread_tail != c.record_size) return false;
  }
  return true;
}
static_assert(records_add_up(), "the fields read and the unread tail make up each record");
static_assert(bin_read_end(CCC_BIN_ARDX) == 24 && bin_read_end(CCC_BIN_IARU) == 24 &&
              bin_read_end(CCC_BIN_CQWW) == 30 && bin_read_end(CCC_BIN_CQWPX) == 32);

// Band words by band code 0 to 5.
inline constexpr std::array<std::string_view, 6> CCC_BIN_BANDS = {"160", "80", "40",
                                                                  "20",  "15", "10"};
// The RST by mode code: 0 SSB, 1 CW.
inline constexpr std::array<std::string_view, 2> CCC_BIN_RST = {" 59", "599"};
// ARRL DX power texts by power code 0 to 10.
inline constexpr std::array<std::string_view, 11> CCC_BIN_POWERS = {
    "1", "2", "5", "10", "20", "25", "50", "100", "200", "500", "KW"};

// The values of a text line, in the order of its columns.
enum class cb2t_value {
  month,
  day,
  time,
  band,
  call,
  rst,
  sent_exch,  // ARRL DX power, IARU zone, CQ WPX serial number
  rst_again,
  rcvd_exch,
  mult_column,  // the received exchange or the prefix when the QSO is a new multiplier
  mult2,
  points,
};
inline constexpr std::size_t CB2T_VALUE_COUNT = 12;

struct cb2t_column {
  cb2t_value value;
  int start;
  int width;  // blanks appended and cut to the width; 0: as it is, to the end of the line
};

// The blanks between fields come from the gap between one column's end and the next start.
inline constexpr cb2t_column CB2T_COMMON[] = {
    {cb2t_value::month, 1, 2}, {cb2t_value::day, 4, 2},    {cb2t_value::time, 8, 4},
    {cb2t_value::band, 14, 5}, {cb2t_value::call, 19, 16}, {cb2t_value::rst, 35, 5},
};
// ARRL DX, IARU and CQ WPX.
inline constexpr cb2t_column CB2T_TWO_RST[] = {
    {cb2t_value::sent_exch, 40, 7}, {cb2t_value::rst_again, 47, 5},
    {cb2t_value::rcvd_exch, 52, 8}, {cb2t_value::mult_column, 60, 8},
    {cb2t_value::points, 68, 0},
};
// CQ WW and JIDX: one RST, which the text readers take as the RST received.
inline constexpr cb2t_column CB2T_ONE_RST[] = {
    {cb2t_value::rcvd_exch, 40, 4},
    {cb2t_value::mult_column, 44, 4},
    {cb2t_value::mult2, 48, 8},
    {cb2t_value::points, 56, 0},
};

}  // namespace kv
