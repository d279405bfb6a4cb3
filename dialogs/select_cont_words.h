#pragma once

#include <cstdint>

// The selection dialog's buttons with the category words each one stands for, in every
// vocabulary the program writes: the Cabrillo 3.0 words, the older category line and the
// summary sheet. One table per option group, indexed by the button.
namespace kv {

inline constexpr int SC_POWER_BUTTONS = 3;
inline constexpr int SC_MODE_BUTTONS = 4;
inline constexpr int SC_OPERATOR_BUTTONS = 7;
inline constexpr int SC_BAND_BUTTONS = 7;
inline constexpr int SC_TIME_BUTTONS = 3;
inline constexpr int SC_TRANSMITTER_BUTTONS = 5;
inline constexpr int SC_STATION_BUTTONS = 7;

struct sc_power_word {
  const char* caption;
  const char* power;  // cat_power and CAT_POWER
};

inline constexpr sc_power_word SC_POWER_WORDS[SC_POWER_BUTTONS] = {
    {"High", "HIGH"},
    {"Low ", "LOW"},
    {"QRP ", "QRP"},
};

struct sc_mode_word {
  const char* caption;
  const char* summary;   // qso_mode
  const char* cabrillo;  // sel_mode and CAT_MODE
};

// RTTY is "RTY", three letters, in every vocabulary.
inline constexpr sc_mode_word SC_MODE_WORDS[SC_MODE_BUTTONS] = {
    {"Mixed", "Mixed", "MIXED"},
    {"S S B", "PH", "SSB"},
    {"C   W ", "CW", "CW"},
    {"R T T Y  ", "RTY", "RTY"},
};

struct sc_operator_word {
  const char* caption;
  const char* cat_operator;
  const char* cat_sum;
  const char* CAT_OPERATOR;
  // Presets that the station and transmitter groups override.
  const char* CAT_STATION;
  const char* CAT_TRANSMITTER;
  std::int16_t tx_no_flag;
};

inline constexpr sc_operator_word SC_OPERATOR_WORDS[SC_OPERATOR_BUTTONS] = {
    {"SINGLE-OP", "SINGLE-OP", "Single-op", "SINGLE-OP", "FIXED", "ONE", 0},
    {"SINGLE-OP-ASSISTED ", "SINGLE-OP-ASSISTED", "Single-op-Assisted", "SINGLE-OP", "FIXED", "ONE",
     0},
    {"SCHOOL-CLUB", "SCHOOL-CLUB", "School-Club", "MULTI-OP", "SCHOOL", "UNLIMITED", 0},
    {"MULTI-ONE ", "MULTI-ONE", "Multi-One", "MULTI-OP", "FIXED", "ONE", 0},
    {"MULTI-TWO ", "MULTI-TWO", "Multi-Two", "MULTI-OP", "FIXED", "TWO", 1},
    {"MULTI-MULTI ", "MULTI-MULTI", "Multi-Multi", "MULTI-OP", "FIXED", "UNLIMITED", 1},
    {"CHECKLOG", "CHECKLOG", "CheckLog", "CHECKLOG", "FIXED", "UNLIMITED", 0},
};

struct sc_band_word {
  const char* caption;
  const char* mhz;       // cat_band
  const char* cabrillo;  // sel_band and CAT_BAND
};

inline constexpr sc_band_word SC_BAND_WORDS[SC_BAND_BUTTONS] = {
    {"All Band", "ALL", "ALL"}, {"1.9MHz", "1.9", "160M"}, {"3.5MHz", "3.5", "80M"},
    {" 7MHz", "7", "40M"},      {"14MHz ", "14", "20M"},   {"21MHz ", "21", "15M"},
    {"28MHz ", "28", "10M"},
};

struct sc_time_word {
  const char* caption;
  const char* iota_class;  // IOTA_class; null: the button sets nothing
};

inline constexpr sc_time_word SC_TIME_WORDS[SC_TIME_BUTTONS] = {
    {"24-HOURS", "24-HOURS"},
    {"12-HOURS", "12-HOURS"},
    {"6-HOURS", nullptr},
};

struct sc_transmitter_word {
  const char* caption;
  const char* word;  // CAT_TRANSMITTER and cat_part_tx
  bool stands_out;   // chosen, it gets the transmitter colour 1 in place of 9
};

inline constexpr sc_transmitter_word SC_TRANSMITTER_WORDS[SC_TRANSMITTER_BUTTONS] = {
    {"ONE", "ONE", false},        {"TWO", "TWO", true},
    {"LIMITED", "LIMITED", true}, {"UNLIMITED", "UNLIMITED", true},
    {"SWL", "SWL", true},
};

struct sc_station_word {
  const char* caption;
  const char* word;  // CAT_STATION
};

inline constexpr sc_station_word SC_STATION_WORDS[SC_STATION_BUTTONS] = {
    {"FIXED", "FIXED"},        {"MOBILE", "MOBILE"},          {"DRIVER-MOBILE ", "DRIVER-MOBILE"},
    {"PORTABLE ", "PORTABLE"}, {"EXPEDITION ", "EXPEDITION"}, {"HQ", "HQ"},
    {"SCHOOL ", "SCHOOL"},
};

// The contests the dialog treats apart, as field 1 of "contest_name.cfg" names them.
inline constexpr const char* SC_ARRL_DX = "ARRL International DX Contest";
inline constexpr const char* SC_WAEDC = "WAEDC Contest";

}  // namespace kv
