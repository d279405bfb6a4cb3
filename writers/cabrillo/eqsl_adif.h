#pragma once

#include <string>
#include <string_view>

// The eQSL ADIF file made from the written Cabrillo file: one record per "QSO:" line.
namespace kv {

// The fixed words of the ADIF file.
inline constexpr std::string_view ADIF_TITLE = "ADIF Export from Korvanel Version ";
inline constexpr std::string_view ADIF_EOH = "<EOH>";
inline constexpr std::string_view ADIF_EOR = "<EOR>";
inline constexpr std::string_view ADIF_EXT = ".adi";

inline constexpr std::string_view ADIF_CALL = "call";
inline constexpr std::string_view ADIF_QSO_DATE = "QSO_DATE";
inline constexpr std::string_view ADIF_TIME_ON = "TIME_ON";
inline constexpr std::string_view ADIF_MODE = "MODE";
inline constexpr std::string_view ADIF_BAND = "BAND";
inline constexpr std::string_view ADIF_FREQ = "FREQ";
inline constexpr std::string_view ADIF_RST_SENT = "RST_SENT";
inline constexpr std::string_view ADIF_COMMENT = "COMMENT";
inline constexpr std::string_view ADIF_TYPE_DATE = "d";

inline constexpr std::string_view ADIF_MODE_SSB = "SSB";
inline constexpr std::string_view ADIF_MODE_RTTY = "RTTY";
// The comment of a call with "/" starts with this and the call as logged.
inline constexpr std::string_view EQSL_UR = "UR ";

// "<name:n>value", n the bytes the value takes in the file: ("call", "JA1ABC") gives
// "<call:6>JA1ABC"; with a type: ("QSO_DATE", "20160101", "d") gives "<QSO_DATE:8:d>20160101".
std::string adif_field(std::string_view name, std::string_view value, std::string_view type = {});

// The ADIF file's path: the input folder (else the current folder), the own call sign as a
// file name, ".adi"; empty when no call sign is set.
std::string eqsl_adif_path();

// The ADIF file for a Cabrillo file of the zLog and CCC writers: the worked call follows the
// own call, the RST and the exchange sent, wherever the line puts them.
void conv_eqsl();
// The same for the IOTA Cabrillo file (the worked call after serial and reference sent).
void conv_eqsl_iota();

// The BAND and FREQ values of a Cabrillo frequency field; either is empty when unknown.
struct adif_band_freq {
  std::string band;
  std::string freq;
};
// "14000" (kHz) gives {"20M", "14.000"}, the band word "432" {"70cm", "432.000"}, "5000" (no
// band) {"", "5.000"}. The shared cat_band is not touched.
adif_band_freq adif_band_and_freq(std::string_view cabrillo_freq);
// qso_call = the part of qso_call_13 worth confirming: "JA1ABC/1" gives "JA1ABC",
// "KH6/JA1ABC" gives "JA1ABC", "JA1ABC/QRP" gives "JA1ABC", "AB1/CD2" gives "CD2".
void calls_check();

}  // namespace kv
