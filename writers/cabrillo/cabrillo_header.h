#pragma once

#include <optional>
#include <string>

namespace kv {

class text_writer;

// Every line a Cabrillo header can carry, in the order the table writes them; a line without
// a value is not written. The IOTA writer fills the three IOTA lines, the others leave them.
struct cabrillo_header_values {
  std::optional<std::string> start_of_log, created_by, location, contest, callsign;
  std::optional<std::string> cat_operator, cat_transmitter, cat_power, cat_mode, cat_band;
  std::optional<std::string> cat_station, cat_assisted, cat_overlay, cat_dxpedition, cat_time;
  std::optional<std::string> claimed_score, iota_island_name, operators, name;
  std::optional<std::string> address1, address2, address3;
  std::optional<std::string> soapbox1, soapbox2, soapbox3, soapbox4, soapbox5, soapbox6;
};

// Where the writers' headers differ.
struct cabrillo_header_rules {
  // A contest id holding "IARU HF Championship" gives "LOCATION: DX" and "CONTEST: IARU-HF"
  // (the writer of zLog ALL texts only).
  bool iaru_championship = false;
  std::string callsign;  // the CALLSIGN value as it is printed
  // The writer prints every QSO line as RTTY (the box Check2): so does CATEGORY-MODE.
  bool every_qso_rtty = false;
};

// The header of the current run from the category record and the settings. Two values are
// settled in the state on the way, as the later passes read them: an empty cbr_contest takes
// the contest chosen in the selection dialog (cont_sel), and a blank CAT_STATION becomes
// "FIXED".
cabrillo_header_values cabrillo_header(const cabrillo_header_rules& rules);

// One line "TAG: value" per value, by the header table.
void write_cabrillo_header(text_writer& out, const cabrillo_header_values& values);

}  // namespace kv
