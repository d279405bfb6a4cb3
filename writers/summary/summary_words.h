#pragma once

#include <array>
#include <string_view>

#include "app/state.h"

// The fixed words of the program's summary sheets and of the category texts the main window
// shows: the sheet's tags and lines, the operator, band and mode words, the label prefixes.
namespace kv {

// Sheet names made from the logger's summary sheet name ("ja1abc.zsm" -> "ja1abc_za2c.zsm").
inline constexpr std::string_view ZSM_EXT = ".zsm";
inline constexpr std::string_view ZA2C_ZSM = "_za2c.zsm";
inline constexpr std::string_view ZZ2C_ZSM = "_zz2c.zsm";
inline constexpr std::string_view CT2C_ZSM = "_ct2c.zsm";
inline constexpr std::string_view CB2C_ZSM = "_cb2c.zsm";

// The chosen-contest file in the current folder, and what it holds when nobody chose.
inline constexpr std::string_view CONT_NAME_TXT = "cont_name.txt";
inline constexpr std::string_view CONT_NAME_TXT_DEFAULT = "contest";

// Sheet lines.
inline constexpr std::string_view SHEET_CALL_SIGN = "Call sign: ";
inline constexpr std::string_view SHEET_CATEGORY = "Category: ";
inline constexpr std::string_view SHEET_CATEGORY_TAG = "Category:";
inline constexpr std::string_view SHEET_TOTAL_PREFIXES = "Total prefixes:  ";
inline constexpr std::string_view SHEET_TOTAL_SCORE = "Total score : ";
inline constexpr std::string_view SHEET_TOTAL_ROW = "Total : ";
inline constexpr std::string_view SHEET_HEADER_CQWW =
    "MHz           QSOs    Points    Zones  Countries";
inline constexpr std::string_view SHEET_HEADER_CQWPX = "MHz           QSOs    Points";
inline constexpr std::string_view SHEET_HEADER_WAEDC =
    "MHz           QSOs     QTCs    Mult(*bonus)";
inline constexpr std::string_view SHEET_HEADER_GENERAL = "MHz           QSOs    Points    Multis";
inline constexpr std::array<std::string_view, 3> SHEET_CERTIFY = {
    "This is to certify that in this contest I have operated my transmitter",
    "within the limitations of my license and have fully observed the",
    "rules and regulations of the contest.",
};
inline constexpr std::string_view SHEET_MAIL_TO = "mail to : ";
inline constexpr std::string_view SHEET_NO_COMMENT = "Comment :   Tnx nice contest";

// The settings keys the tail turns into the sheet's words.
inline constexpr std::string_view TAIL_SKIP_KEY = "OPERATORS=";
inline constexpr std::array<std::string_view, 2> TAIL_NAME_KEYS = {"NAME:", "NAME="};
inline constexpr std::string_view TAIL_NAME = "Name :  ";
inline constexpr std::array<std::string_view, 2> TAIL_ADDRESS1_KEYS = {"ADDRESS1=", "ADDRESS1:"};
inline constexpr std::string_view TAIL_ADDRESS = "Address : ";
inline constexpr std::array<std::string_view, 4> TAIL_ADDRESS23_KEYS = {
    "ADDRESS2:", "ADDRESS3:", "ADDRESS2=", "ADDRESS3="};
inline constexpr std::string_view TAIL_ADDRESS23 = "          ";
inline constexpr std::array<std::string_view, 2> TAIL_SOAPBOX_KEYS = {"SOAPBOX=", "SOAPBOX:"};
inline constexpr std::string_view TAIL_COMMENT = "Comment :  ";
// The tail copies lines 5 to 9 of the settings file.
inline constexpr int TAIL_FIRST_LINE = 5;
inline constexpr int TAIL_LAST_LINE = 9;

// Band row labels of the sheet, by band index 1 to 6 (index 0 unused).
inline constexpr std::array<std::string_view, BANDS + 1> SHEET_BAND_LABELS = {
    "", "1.9", "3.5", "7  ", "14 ", "21 ", "28 "};

// Band words of the category texts, by band index 1 to 6.
struct category_band {
  std::string_view metres;  // "20m": cat_band
  std::string_view mhz;     // "14 MHz": band_text
};
inline constexpr std::array<category_band, BANDS + 1> CATEGORY_BANDS = {{
    {"", ""},
    {"160m", "1.9 MHz"},
    {"80m", "3.5 MHz"},
    {"40m", "7 MHz"},
    {"20m", "14 MHz"},
    {"15m", "21 MHz"},
    {"10m", "28 MHz"},
}};
inline constexpr std::string_view CATEGORY_ALL_BAND = "All Band";
inline constexpr std::string_view CATEGORY_ARRL10_BAND = "28 MHz ";

// The selection's band index 0 to 6 in the words of the older category line.
struct selected_band {
  std::string_view cat_band;
  std::string_view sel_band;
};
inline constexpr std::array<selected_band, BANDS + 1> SELECTED_BANDS = {{
    {"ALL", "ALL"},
    {"1.9", "160M"},
    {"3.5", "80M"},
    {"7", "40M"},
    {"14", "20M"},
    {"21", "15M"},
    {"28", "10M"},
}};

// Mode words of the category texts.
inline constexpr std::string_view CATEGORY_MODE_CW = "CW";
inline constexpr std::string_view CATEGORY_MODE_PH = "Ph";
inline constexpr std::string_view CATEGORY_MODE_RTTY = "Rtty";
inline constexpr std::string_view CATEGORY_MODE_FM = "Fm";
inline constexpr std::string_view CATEGORY_MODE_MIXED = "Mixed";

// Operator words by Option3 index: as the sheets write them, and upper-cased.
struct operator_word {
  std::string_view sheet;
  std::string_view upper;
};
inline constexpr std::array<operator_word, 7> OPERATOR_WORDS = {{
    {"Single-op", "SINGLE-OP"},
    {"Single-op-Assisted", "SINGLE-OP-ASSISTED"},
    {"School-Club", "SCHOOL-CLUB"},
    {"Multi-One", "MULTI-ONE"},
    {"Multi-Two", "MULTI-TWO"},
    {"Multi-Multi", "MULTI-MULTI"},
    {"CheckLog", "CHECKLOG"},
}};
inline constexpr std::string_view OPERATOR_DEFAULT = "Single-op";

// Power words by Option1 index.
inline constexpr std::array<std::string_view, 3> POWER_WORDS_SUMMARY = {"HIGH", "LOW", "QRP"};

// The contest ids the passes and setters choose by.
inline constexpr std::string_view CONTEST_ID_CQWW = "CQ-WW";
inline constexpr std::string_view CONTEST_ID_CQWPX = "CQ-WPX";
inline constexpr std::string_view CONTEST_ID_JIDX = "JIDX";
inline constexpr std::string_view CONTEST_ID_WAEDC = "WAEDC";
inline constexpr std::string_view CONTEST_ID_ARRL10 = "ARRL-10";

// Result labels of the main window.
inline constexpr std::string_view LABEL_SCORE = "total_score ： ";
inline constexpr std::string_view LABEL_CONTEST = "Contest  ： ";
inline constexpr std::string_view LABEL_CALLSIGN = "Callsign ： ";
inline constexpr std::string_view LABEL_CATEGORY = "Category ： ";
inline constexpr std::string_view LABEL_JIDX_POWER = "県No ";

}  // namespace kv
