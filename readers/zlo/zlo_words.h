#pragma once

#include <cstddef>
#include <string_view>

// The fixed words of the zLog binary log's conversions: the JARL log sheet's header and mode
// word, the report in the main window, and what the operator is told about a bad log. The band
// and mode words are those of the ALL layout (readers/zlog_all_layout.h).
namespace kv {

inline constexpr std::string_view Z2A_SUFFIX = "_z2a.all";

inline constexpr std::string_view JARL_SHEET_TYPE = "<LOGSHEET TYPE=zLog>";
// Followed directly by the program version. A log the logger kept in UTC is headed UTC over
// the same columns.
inline constexpr std::string_view JARL_COLUMNS_HEAD =
    "DATE (JST) TIME   BAND MODE  CALLSIGN      SENTNo      RCVDNo      Mlt    Pts   by Korvanel ";
inline constexpr std::string_view JARL_COLUMNS_HEAD_UTC =
    "DATE (UTC) TIME   BAND MODE  CALLSIGN      SENTNo      RCVDNo      Mlt    Pts   by Korvanel ";
static_assert(JARL_COLUMNS_HEAD.size() == JARL_COLUMNS_HEAD_UTC.size());
// The sheet spells out the ALL text's "RTY".
inline constexpr std::string_view JARL_RTTY_FROM = "RTY";
inline constexpr std::string_view JARL_RTTY_TO = "RTTY";

inline constexpr std::string_view REPORT_CONTEST = "取得 ｺﾝﾃｽﾄ 名 ： ";
inline constexpr std::string_view REPORT_SCORE = "Total score   :  ";
inline constexpr std::string_view REPORT_JIDX_HIGH =
    "                 High Power(出力100wを超える局),";
inline constexpr std::string_view REPORT_JIDX_LOW = "                 Low Power(出力100w以下の局)";
inline constexpr std::string_view NO_CONTEST_NAME = "ｺﾝﾃｽﾄ名　取得不可能";

// A bad log, in the operator's words: "... ： path", CR LF, the record, CR LF, the advice.
inline constexpr std::string_view ZLO_UNREADABLE = "ﾌｧｲﾙを読み込めません ： ";
inline constexpr std::string_view ZLO_TRUNCATED = "zLog の ZLO ﾌｧｲﾙが途中で切れています ： ";
inline constexpr std::string_view ZLO_MALFORMED = "zLog の ZLO ﾌｧｲﾙに読めないﾚｺｰﾄﾞがあります ： ";
inline constexpr std::string_view ZLO_UNWRITABLE = "ﾌｧｲﾙに書き込めません ： ";
inline constexpr std::string_view ZLO_NOTHING_WRITTEN =
    "何も書き出していません。zLog で保存し直したﾌｧｲﾙを開いて下さい。";
// A log converted without some of its records: the records are named, then this line.
inline constexpr std::string_view ZLO_RECORDS_LEFT_OUT =
    "これらのﾚｺｰﾄﾞは変換していません。ﾛｸﾞは完全ではありません。zLog "
    "で保存し直したﾌｧｲﾙを確かめて下さい。";
// After the QSOs whose exchange is wider than the ALL text's 8 columns.
inline constexpr std::string_view ZLO_EXCH_CUT_ADVICE =
    "ALL ﾃｷｽﾄのｴｸｽﾁｪﾝｼﾞ欄は 8 文字です。必要なら Cabrillo ﾌｧｲﾙを直して下さい。";
// Of more records (or QSOs) left out or cut, the first ones are named.
inline constexpr std::size_t ZLO_RECORDS_NAMED = 10;

}  // namespace kv
