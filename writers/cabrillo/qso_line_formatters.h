#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "writers/cabrillo/qso_line.h"

namespace kv {

class text_writer;

// The "QSO:" line of a family for the QSO in qso_rec, with my_call14 as the own call. Reads
// line_in (the "TX#" field, the WAEDC memo), work_text (the input's extension: a zLog log's
// ALL text carries transmitter numbers), tx_no_flag and the box Check8. Rewrites qso_sent_exch
// and qso_rcvd_exch to their fitted form and sets qso_tx_no. Nothing for a line the family
// drops.
std::optional<std::string> format_qso_line(qso_family family);
// The same into `line`, whose room is used again; false for a line the family drops. `ascii`
// tells that the QSO's fields and my_call14 are ASCII: their characters are then counted as
// their bytes, without a look.
bool format_qso_line(qso_family family, std::string& line, bool ascii = false);

// Prints the family's line, if any, to the Cabrillo file being written.
void print_qso_line(qso_family family, text_writer& out);

void ARRL_10(text_writer& out);
void ARRL_DX(text_writer& out);
void WAEDC(text_writer& out);
void CQ_WW(text_writer& out);
void Else_(text_writer& out);

// The formatter for a contest id: in a zLog writer by its first seven characters filled with
// blanks ("CQ-WW" is "CQ-WW  ": CQ_WW), in the CCC writer by its first seven as they are
// ("CQ-WW": Else_). Every id not listed gets Else_.
qso_family formatter_for_all(std::string_view contest_id);
qso_family formatter_for_ccc(std::string_view contest_id);

// One QSO of the IOTA contest, fields as the IOTA pass found them; references already in the
// form "AS-007" (or "------" for a received one the QSO did not carry).
struct iota_qso {
  std::string freq, mode, date, time, my_call, rst_sent, sent_serial, sent_ref;
  std::string call, rst_rcvd, rcvd_serial, rcvd_ref;
};

std::string iota_qso_line(const iota_qso& qso);
void IOTA_put(text_writer& out, const iota_qso& qso);

}  // namespace kv
