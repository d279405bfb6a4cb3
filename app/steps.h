#pragma once

#include <string>

// The readers, writers, passes and dialogs that the main window's road calls. Each is declared
// once here; one that is not built yet has an outline in pending_steps.cpp that only notes the
// call. Building one means defining it in its own file and deleting its outline.
namespace kv {

// Readers.
void read_zlog_zsm();
void read_zlo_head();
void get_mode_band_zlo();
void mnuMake_z2a_Click();
void Make_zlo2all();
void Make_zlo2all_iota();
void get_power_zlo();
void ccc_cqww();
void ccc_jidx();
void ccc_iaru();
void ccc_cqwpx();
void ccc_ardx();
// CCC binary log to "_cb2t.txt"; false when the log was refused (told in Text1, nothing
// written): the caller then runs no text reader.
bool read_ccc_bin_26_arrldx();
bool read_ccc_bin_27_arrldx();
bool read_ccc_bin_26_iaru();
bool read_ccc_bin_27_iaru();
bool read_ccc_bin_33_cqww();
bool read_ccc_bin_33_jidx();
bool read_ccc_bin_35_cqwpx();
void cbr_2_zlog_txt();
void category_band_mhz_to_m();

// Writers and passes of a run.
void zlog_all_za2c_print();
void zlog_all_zsm_print();
void zlog_all_za2c_print_iota();
void zlog_all_za2c_print_iota_Make_zsm_1();
void zlog_all_za2c_print_iota_Make_zsm_2();
void ccc_txt();
void make_za2c_zsm();
void make_za2c_zsm_CQWPX();
void make_za2c_zsm_CQWW();
void conv_J2U();
void conv_eqsl();
void conv_eqsl_iota();
void send_add();
void WAEDC_put();
void get_qtc();
void check_Cabrillo_sub();
void cmdRe_write_zlog_zsm_Click();
void Make_zlo2_za2c_zsm1();
void Make_zlo2_za2c_zsm1_WAEDC();
void set_category_za2c_zsm();
void Make_zlo2_za2c_zsm2();
void make_za2c_zsm_WAEDC();
void set_category_ct2c_zsm();
void set_category_cb2c_zsm();

// Dialogs and delivery windows.
void open_settings_editor();
void show_select_cont();
// A newly chosen log opens the selection dialog on its own pre-selection, not on the contest
// and groups confirmed for the log before.
void forget_select_cont_choice();
void show_frmOVERLAY();
// The main window's re-set button: the overlay dialog opened by the main window itself.
void cmdReSet_Click();
// The main window's overlay line for the overlay in force: "CATEGORY-OVERLAY : TB-WIRES".
std::string overlay_line(const std::string& overlay);
void show_make_ccc_zsm();
void show_set_contest();
void show_frmSend_Mail(bool test_send);
void show_frmVer();
// The text viewer showing disp_file, modeless.
void show_frmDisp2();
void mnuWeb_Click();
void view_menu_Click(const char* menu);

}  // namespace kv
