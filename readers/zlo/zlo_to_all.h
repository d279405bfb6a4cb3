#pragma once

#include <string>

#include "readers/zlo/jarl_log_sheet.h"
#include "readers/zlo/zlo_record.h"
#include "readers/zlog_all_layout.h"

// The zLog binary log turned into the ALL text every later step reads, and the JARL log sheet.
//
// The steps (declared in app/steps.h) read in_file whole and check it first: a log that cannot
// be read or has no whole header record is told in red in Text1, start_ng is set and the start
// button disabled, nothing is written and z2a_file is emptied, so that no later step reads an
// older file of that name. A cut last record and unreadable QSO records are left out, the rest
// converted, and the records left out named in red in Text1 (in_damage). After a conversion
// cat_band and qso_mode hold the band and mode words of the last QSO, filled to 5.
//   mnuMake_z2a_Click: the dump into z2a_file as the dispatcher named it, without the
//     transmitter field; then the menu mnuZsm is enabled.
//   Make_zlo2all: z2a_file = in_file's name before its last "." and "_z2a.all", with the
//     transmitter field, and the JARL log sheet into jarl_file; then all_Disp_z2a is enabled
//     and Text1 shows the contest and score in green.
//   Make_zlo2all_iota: as Make_zlo2all in the IOTA variant of the layout, without the sheet.
namespace kv {

enum class zlo_conversion { dump, run, iota };

// What the ALL text of a log read whole (read.log set) lacks, in the operator's words: the
// records left out (read.damage), then the exchanges wider than its 8 columns; "" for none.
std::string zlo_conversion_notes(const zlo_read& read);

// The step's work; false when the log or an output failed (told in Text1).
bool zlo_to_all(zlo_conversion kind);

// One QSO record's ALL fields (of a record read_zlo_log accepted), the memo left out (it is written
// in its stored bytes); the transmitter field only when asked for.
all_qso zlo_all_qso(const zlo_qso_view& q, bool with_tx);
jarl_qso zlo_jarl_qso(const zlo_qso_view& q);

// "取得 ｺﾝﾃｽﾄ 名 ： " zlo_contest, "Total score   :  " total_score_text, and for JIDX the two
// power lines; lines joined by CR LF.
std::string zlo_score_report();

// A failed read of the binary log, as the preparation tells it: Text1 in red, start_ng 1 and
// the start button disabled.
void report_zlo_fault(const std::string& fault);

}  // namespace kv
