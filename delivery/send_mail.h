#pragma once

#include <string>

// The sponsor's address and the subject of the finished log's mail. send_add() is declared in
// app/steps.h: the conversion driver runs it after the Cabrillo writer.
namespace kv {

// cbr_contest without its mode words: "ARRL-DX-SSB" gives "ARRL-DX", "CQ-WW-CW" gives "CQ-WW";
// the words are matched in capitals only ("ARRL-DX-ssb" stays).
std::string mail_contest_of(const std::string& cbr_contest);
// The category word of the subject: cbr_category when the subject is to be like the Cabrillo
// file's (e_mail_subject_flag "1"), else zsm_cat_text.
std::string subject_category();
// The four lines the main window shows after a run that found the sponsor's address:
// " E-mail subject : JA1ABC CQ-WW", the category and year indented, " send e-mail to : ..."
// and " " with the Cabrillo file, joined by CR LF.
std::string mail_summary_text();

}  // namespace kv
