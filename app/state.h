#pragma once

#include <array>
#include <cstdint>
#include <string>

// Every value that more than one procedure uses, grouped in the program's records. One instance
// for the process, reached through state(); tests start each case from reset_state().
namespace kv {

inline constexpr const char* PROGRAM_VERSION = "3.09";
inline constexpr const char* PROGRAM_TITLE = "Korvanel";
inline constexpr int BANDS = 6;  // 1.9, 3.5, 7, 14, 21, 28 MHz at indexes 1 to 6
inline constexpr int CONTEST_CFG_MAX = 50;

// Per-band tables: index 1 to 6 in band order; index 0 is unused.
using band_table = std::array<std::int16_t, BANDS + 1>;

struct settings_rec {
  std::string ini_version;
  std::string ini_file;
  std::int16_t settings_missing = 0;  // 0 settings file found, 1 only the older file, 2 neither
  std::int16_t settings_loaded = 0;
  std::int16_t ini_present = 0;
  std::string CALLSIGN;
  std::string my_call14;
  std::string CLUB;
  std::string OPERATORS;
  std::string NAME;
  std::string ADDRESS1, ADDRESS2, ADDRESS3;
  std::string Comments_1, Comments_2, Comments_3, Comments_4, Comments_5, Comments_6;
  std::string SOAPBOX;
  std::string eQSLcom;
  std::string JIDX_No;
  std::int16_t JIDX_no_Disp_flag = 0;
  std::string e_mail;
  std::string e_add2_use_flag;
  std::string e_add2_to, e_add2;
  std::string Set_in_dir;
  std::string dir_pad;
  std::int16_t pad_use = 0;
  std::string pad_use_flag;
  std::string mode_2_rtty_flag;
  std::string for_eQSL_flag;
  std::string get_freq_flag;
  std::string freq19_to_18_flag;
  std::string jst_to_utc_flag;
  std::string tenki_flag;
  std::string add_qtc_flag;
  std::string e_mail_subject_flag;
  std::string power_sel;
  std::string operator_sel;
  std::string select_cont_yusen;
  std::string IOTA_class;
  std::string op_iota_island;
  std::string iota_name_only;
  std::string exe_rec;
  std::string ver_banner;
};

struct path_rec {
  std::string app_dir;    // the program folder, ending with the path separator
  std::string app_drive;  // folder of the work files that belong in a drive root
  std::string in_file;
  std::string in_dir;
  std::string in_file_name;
  std::string in_file_ext;
  std::string in_file_dir;
  std::string in_file_stem_dot;
  std::string in_file_copy;
  std::string in_file_trim;
  std::string in_file_stem;
  std::string in_file_used;
  std::string zsm_file;
  std::string zsm_file_u;
  std::string zsm_use;
  std::string za2c_zsm_file, zz2c_zsm_file, ct2c_zsm_file, cb2c_zsm_file;
  std::string z2a_file;
  std::string z2a_disp_all, z2a_disp_zlo;
  std::string cb2t_file;
  std::string jarl_file;
  std::string cbr_file;
  std::string cbr_by_call2;
  std::string log_file;
  std::string adi_file;
  std::string qtc_file;
  std::string disp_path_src;
  std::string disp_path;
  // The folder the operator last chose a log in; files named without a folder lie there.
  std::string current_dir;
};

struct input_rec {
  std::string in_type;
  std::string in_type_zsm;
  std::string in_ext_u;
  std::string in_mode;
  std::string zsm_kind;
  std::string cont_name;
  std::string cont_sel;
  std::string cont_sel2;
  std::string cont_name_ccc;
  std::string ccc_key;
  std::int16_t contest_cfg_count = 0;
  // Records are stored at 1 to 50; index 0 stays empty.
  std::array<std::string, CONTEST_CFG_MAX + 1> contest_cfg_key;
  std::array<std::string, CONTEST_CFG_MAX + 1> contest_cfg_name;
  std::array<std::string, CONTEST_CFG_MAX + 1> contest_cfg_field3;
  // The records of "contest_name.cfg" skipped as too short, in the operator's words.
  std::string contest_cfg_note;
  std::string zlo_contest;
  std::int16_t zlo_utc = 0;  // 1: the binary log's header says its times are UTC
  std::int16_t zlo_mode = 0;
  std::int16_t zlo_band = 0;
  std::string my_call;
  std::string power_str;
  std::string kotei;
  std::string kotei_in;
  std::int16_t kotei_yusen = 0;
  std::int32_t ccc_bin_len = 0;
  std::string this_year;
  // What a binary log's reader left out (a cut last record, unreadable records), in the
  // operator's words; "" for a whole log. Emptied when a log is chosen.
  std::string in_damage;
};

struct category_rec {
  std::string CAT_OPERATOR;
  std::string CAT_BAND;
  std::string CAT_MODE;
  std::string CAT_POWER;
  std::string CAT_STATION;
  std::string CAT_TRANSMITTER;
  std::string CAT_OVERLAY;
  std::string cbr_contest;
  std::string cbr_category;
  std::string cat_operator;
  std::string cat_operator_sp;
  std::string cat_power;
  std::string cat_band;
  std::string band_text;
  std::string cat_mode;
  std::string cat_sum;
  std::string zsm_cat_text;
  std::string zsm_category;
  std::string jidx_cat_code;
  std::int16_t jidx_band_mode = 0;
  std::int16_t jidx_lf_hf = 0;
  std::int16_t mode_idx = 0;
  std::int16_t band_idx = 0;
  // The selection dialog's other group indexes, kept between its showings.
  std::int16_t power_idx = 0, operator_idx = 0, time_idx = 0, transmitter_idx = 0;
  std::int16_t station_idx = 0;
  std::string sel_mode;
  std::string sel_band;
  std::string cat_line;
  std::string cat_part_op, cat_part_band, cat_part_power, cat_part_mode;
  std::string cat_part_tx;
  std::int16_t tx_no_flag = 0;
  std::int16_t op3_index = 0;
  std::string new_op_word;
};

struct count_tab {
  band_table cnt_qso{};
  band_table cnt_pts{};
  band_table cnt_qtc{};
  band_table cnt_mult1{};
  band_table cnt_mult2{};
  std::int32_t tot_qso = 0, tot_pts = 0, tot_qtc = 0, tot_mult1 = 0, tot_mult2 = 0;
  std::int16_t cnt_mode_cw = 0, cnt_mode_ph = 0, cnt_mode_ry = 0, cnt_mode_fm = 0;
  std::int32_t tot_qso_bands = 0;
  std::int32_t total_score = 0;
  std::string total_score_text;
  std::string jidx_score_text;
};

struct qso_rec {
  std::string qso_freq;
  std::string qso_mode;
  std::string qso_year, qso_month, qso_day;
  std::string qso_date;
  std::string qso_time;
  std::string qso_hhmm;
  std::string qso_time_col;
  std::string qso_call;
  std::string qso_call_13;
  std::string qso_rst_sent, qso_rst_rcvd;
  std::string qso_sent_exch, qso_rcvd_exch;
  std::string qso_multi1, qso_multi2;
  std::string qso_points;
  std::string qso_col80;
  std::string qso_tx_no;
};

struct window_state {
  std::string in_file_keep;
  std::string get_zsm1, get_zsm2, get_zsm3, get_zsm4;
  std::string get_zsm_color;
  std::string cont_sel_keep;
  // What the selection dialog's OK confirmed for this log, opened again on re-select: the log,
  // the list text, and the power, mode, operator, band, transmitter and station indexes.
  std::string kept_for_file, kept_contest;
  std::array<std::int16_t, 6> kept_groups{};
  std::string msg_text;
  std::int16_t start_ng = 0;
  std::int16_t start_ok_a = 0, start_ok_b = 0;
  std::string disp_file;
  std::string overlay_caller;
  std::int16_t send_add_flag = 0;
};

struct mail_rec {
  // The records of "e_mail_add.cfg" skipped as too short, in the operator's words.
  std::string mail_add_note;
  std::string zsm_send;
  std::string send_to;
  std::string send_subject;
  std::string mail_contest;
  std::string send_subject_short;
  std::string mail_mode;  // "Send_OK" or "Send_Test"
};

struct debug_rec {
  std::int16_t debug_flag = 0;
  std::int16_t debug_open = 0;
};

// The file number of each role. The program opens files through handles of its own; the
// numbers are kept so that the trace shows the same roles.
struct fno_tab {
  int fno_in = 0, fno_in2 = 0, fno_out = 0, fno_ini = 0, fno_conv = 0, fno_old_cfg = 0;
  int fno_out2 = 0, fno_view = 0, fno_cont_cfg = 0, fno_spare = 0, fno_jarl = 0;
};

// Work values that carry something from one procedure to another.
struct work_rec {
  std::string line_in;
  std::string work_text;
  std::int32_t file_line_count = 0;
  std::string ksort_param;
  // Lines of the input the Cabrillo writer could not write whole, for Text1 and the check:
  // "5 行目 ： <line>" and on the next line why, each line ended by CR LF.
  std::string input_notes;
};

struct program_state {
  settings_rec settings;
  path_rec paths;
  input_rec input;
  category_rec category;
  count_tab counts;
  qso_rec qso;
  window_state window;
  mail_rec mail;
  debug_rec debug;
  fno_tab fno;
  work_rec work;
};

program_state& state();
// Every value back to its start: texts empty, numbers 0.
void reset_state();

}  // namespace kv
