#pragma once

// The input dispatcher: the kind of log by its extension, the names derived from it, and the
// preparation of each kind.
namespace kv {

void FileOpen2();
void shori_zlog_all();
void shori_zlog_zlo();
void shori_ccc_txt();
void shori_ccc_bin();
void get_cont_name_ccc();
// Whether the selection dialog belongs to the chosen input: not for CCC logs.
bool reselect_fits_input();
void cmdReSelect_Click();

// A binary log converted without some of its records (in_damage) says so in red at the head of
// Text1, whatever else Text1 shows; nothing for a whole log.
void show_input_damage();

}  // namespace kv
