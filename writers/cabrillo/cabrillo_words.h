#pragma once

#include <cstdint>
#include <string_view>

// The fixed words of the Cabrillo 3.0 files the program writes: header tags (without the blank
// that separates a tag from its value), the values written as they are, the QSO modes and the
// contest-id words the writers test.
namespace kv {

inline constexpr std::string_view CBR_START_OF_LOG = "START-OF-LOG:";
inline constexpr std::string_view CBR_CREATED_BY = "CREATED-BY:";
inline constexpr std::string_view CBR_LOCATION = "LOCATION:";
inline constexpr std::string_view CBR_CONTEST = "CONTEST:";
inline constexpr std::string_view CBR_CALLSIGN = "CALLSIGN:";
inline constexpr std::string_view CBR_CATEGORY_OPERATOR = "CATEGORY-OPERATOR:";
inline constexpr std::string_view CBR_CATEGORY_TRANSMITTER = "CATEGORY-TRANSMITTER:";
inline constexpr std::string_view CBR_CATEGORY_POWER = "CATEGORY-POWER:";
inline constexpr std::string_view CBR_CATEGORY_MODE = "CATEGORY-MODE:";
inline constexpr std::string_view CBR_CATEGORY_BAND = "CATEGORY-BAND:";
inline constexpr std::string_view CBR_CATEGORY_STATION = "CATEGORY-STATION:";
inline constexpr std::string_view CBR_CATEGORY_ASSISTED = "CATEGORY-ASSISTED:";
inline constexpr std::string_view CBR_CATEGORY_OVERLAY = "CATEGORY-OVERLAY:";
inline constexpr std::string_view CBR_CATEGORY_DXPEDITION = "CATEGORY-DXPEDITION:";
inline constexpr std::string_view CBR_CATEGORY_TIME = "CATEGORY-TIME:";
inline constexpr std::string_view CBR_CLAIMED_SCORE = "CLAIMED-SCORE:";
inline constexpr std::string_view CBR_IOTA_ISLAND_NAME = "IOTA-ISLAND-NAME:";
inline constexpr std::string_view CBR_OPERATORS = "OPERATORS:";
inline constexpr std::string_view CBR_NAME = "NAME:";
inline constexpr std::string_view CBR_ADDRESS = "ADDRESS:";
inline constexpr std::string_view CBR_SOAPBOX = "SOAPBOX:";
inline constexpr std::string_view CBR_QSO = "QSO:";
inline constexpr std::string_view CBR_END_OF_LOG = "END-OF-LOG:";

// Values written as they are.
inline constexpr std::string_view CBR_VERSION = "3.0";
inline constexpr std::string_view CBR_LOCATION_DX = "DX";
inline constexpr std::string_view CBR_IARU_HF = "IARU-HF";
inline constexpr std::string_view CBR_STATION_FIXED = "FIXED";
inline constexpr std::string_view CBR_TRANSMITTER_ONE = "ONE";
inline constexpr std::string_view CBR_TRANSMITTER_SWL = "SWL";
// CATEGORY-MODE of an RTTY entry; the category words inside say "RTY".
inline constexpr std::string_view CBR_CATEGORY_MODE_RTTY = "RTTY";
inline constexpr std::string_view CBR_ASSISTED = "ASSISTED";
inline constexpr std::string_view CBR_NON_ASSISTED = "NON-ASSISTED";
inline constexpr std::string_view CBR_NON_DXPEDITION = "NON-DXPEDITION";
inline constexpr std::string_view CBR_RSGB_IOTA = "RSGB-IOTA";
// The older operator word that gives "CATEGORY-ASSISTED: ASSISTED".
inline constexpr std::string_view CBR_SINGLE_OP_ASSISTED = "SINGLE-OP-ASSISTED";

// QSO modes.
inline constexpr std::string_view CBR_MODE_CW = "CW";
inline constexpr std::string_view CBR_MODE_PH = "PH";
inline constexpr std::string_view CBR_MODE_RY = "RY";
inline constexpr std::string_view CBR_MODE_FM = "FM";

// The band words of a zLog log (MHz) with the Cabrillo words they are written as: the QSO
// line's frequency, right-aligned in five (kHz on HF, the band word from 50 MHz up), and
// CATEGORY-BAND ("" where Cabrillo has no category for the band); the band's edges in kHz,
// both inclusive: on HF a memo's kHz must lie within them to stand for the line's frequency,
// and a Cabrillo file's kHz frequency read back lands on the band whose edges hold it.
struct cbr_band {
  std::string_view mhz;
  std::string_view freq;
  std::string_view category;
  bool band_word;  // the frequency is a band word: a memo's kHz cannot stand for it
  std::int32_t khz_low = 0, khz_high = 0;
};

inline constexpr cbr_band CBR_BANDS[] = {
    {"1.9", " 1900", "160M", false, 1800, 2000},
    {"1.8", " 1800", "160M", false, 1800, 2000},
    {"3.5", " 3500", "80M", false, 3500, 4000},
    {"7", " 7000", "40M", false, 7000, 7300},
    {"10", "10100", "", false, 10100, 10150},
    {"14", "14000", "20M", false, 14000, 14350},
    {"18", "18068", "", false, 18068, 18168},
    {"21", "21000", "15M", false, 21000, 21450},
    {"24", "24890", "", false, 24890, 24990},
    {"28", "28000", "10M", false, 28000, 29700},
    {"29", "28000", "10M", false, 28000, 29700},
    {"50", "   50", "6M", true, 50000, 54000},
    {"144", "  144", "2M", true, 144000, 148000},
    {"430", "  432", "432", true, 420000, 450000},
    {"1200", " 1.2G", "1.2G", true, 1240000, 1300000},
    {"2400", " 2.3G", "2.3G", true, 2300000, 2450000},
    {"5600", " 5.7G", "5.7G", true, 5650000, 5925000},
    {"10G", "  10G", "10G", true, 10000000, 10500000},
};

// The row of a band word as a log writes it ("430"), nullptr for a text that is no band.
constexpr const cbr_band* cbr_band_of(std::string_view mhz) {
  for (const auto& b : CBR_BANDS) {
    if (b.mhz == mhz) return &b;
  }
  return nullptr;
}

// Words searched for in a contest id.
inline constexpr std::string_view CBR_ID_JIDX = "JIDX";
inline constexpr std::string_view CBR_ID_ARRL = "ARRL";
inline constexpr std::string_view CBR_ID_ARRL_DASH = "ARRL-";
inline constexpr std::string_view CBR_ID_IARU_DASH = "IARU-";
inline constexpr std::string_view CBR_ID_IARU_CHAMPIONSHIP = "IARU HF Championship";
inline constexpr std::string_view CBR_ID_ARRL_DX = "ARRL-DX";
inline constexpr std::string_view CBR_ID_ARRL_10 = "ARRL-10";
inline constexpr std::string_view CBR_ID_CQ_WPX = "CQ-WPX";
inline constexpr std::string_view CBR_ID_CQ_WW = "CQ-WW";
inline constexpr std::string_view CBR_ID_MULTI = "MULTI";

// File extensions of the Cabrillo output and its twin.
inline constexpr std::string_view CBR_EXT_CBR = ".cbr";
inline constexpr std::string_view CBR_EXT_LOG = ".log";

}  // namespace kv
