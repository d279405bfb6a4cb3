#pragma once

#include <array>
#include <string_view>

// The fixed words of the CCC logger's logs and of the texts the program makes from them.
namespace kv {

// The CCC QSO list, in the current folder; the Cabrillo writer for CCC logs reads it back.
inline constexpr std::string_view CCC_QSO_LIST = "in_name.000";
// The text made from a binary log, in place of the binary log's "." and extension.
inline constexpr std::string_view CCC_CB2T_SUFFIX = "_cb2t.txt";

// Bands in metres as the logs write them, in band order 1 to 6 (index 0 unused), and the
// frequency field each gives a QSO.
inline constexpr std::array<std::string_view, 7> CCC_BAND_WORDS = {"",   "160", "80", "40",
                                                                   "20", "15",  "10"};
inline constexpr std::array<std::string_view, 7> CCC_BAND_FREQS = {
    "", " 1900", " 3500", " 7000", "14000", "21000", "28000"};
// With "1．9 は 1．8 に変更" ticked the 160 m frequency is written as 1.8 MHz.
inline constexpr std::string_view CCC_FREQ_19 = " 1900";
inline constexpr std::string_view CCC_FREQ_18 = " 1800";

inline constexpr std::string_view CCC_MODE_CW = "CW";
inline constexpr std::string_view CCC_MODE_PH = "PH";
inline constexpr std::string_view CCC_MODE_RY = "RY";

// The RST sent that CQ WW and JIDX logs do not hold: by the length of the RST received.
inline constexpr std::string_view CCC_RST_CW = "599";
inline constexpr std::string_view CCC_RST_PH = "59";
// The CQ zone every CQ WW QSO sends.
inline constexpr std::string_view CCC_CQWW_SENT_ZONE = "25";
// The ITU zone every IARU QSO of a converted binary log sends.
inline constexpr std::string_view CCC_IARU_SENT_ZONE = "45";

// The contest texts the summary sheet writers take (each ends in one blank).
inline constexpr std::string_view CCC_CONT_ARDX = "ARRL International DX Contest (DX) ";
inline constexpr std::string_view CCC_CONT_CQWPX = "CQ WPX Contest ";
inline constexpr std::string_view CCC_CONT_CQWW = "CQWW DX Contest ";
inline constexpr std::string_view CCC_CONT_IARU = "IARU HF World Championship ";
inline constexpr std::string_view CCC_CONT_JIDX = "JIDX Contest (JA) ";

// What a double quote in a QSO field becomes in the CCC QSO list, whose fields are quoted.
inline constexpr std::string_view CCC_QUOTE_STAND_IN = "'";

// "PWR: " and the power sent, in the main window's lblPower.
inline constexpr std::string_view CCC_POWER_LABEL = "PWR: ";

}  // namespace kv
