#pragma once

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
void ccc_cqww();
void ccc_jidx();
void ccc_iaru();
void ccc_cqwpx();
void ccc_ardx();
void cbr_2_zlog_txt();
void category_band_mhz_to_m();

// Writers and passes of a run.
void zlog_all_za2c_print();
void zlog_all_zsm_print();
void zlog_all_za2c_print_iota();
void ccc_txt();
void conv_J2U();
void conv_eqsl();
void conv_eqsl_iota();
void send_add();
void WAEDC_put();
void get_qtc();
void check_Cabrillo_sub();
void cmdRe_write_zlog_zsm_Click();

// Dialogs and delivery windows.
void open_settings_editor();
void show_select_cont();
void show_frmOVERLAY();
void show_make_ccc_zsm();
void show_set_contest();
void show_frmSend_Mail(bool test_send);
void show_frmVer();
void mnuWeb_Click();
void view_menu_Click(const char* menu);

}  // namespace kv
