/*
 * Builds the main window's controls from fixed tables, ties each click to its handler by control
 * name, and on load turns the shared state into captions, colours and enabled buttons. The
 * constructor creates the controls and bindings, while Form_Load reads the settings and decides
 * what the user may do next. Progress between loads lives in state(), so a newly loaded window can
 * show the results of an earlier run. Form_Load works from top to bottom: later steps override the
 * enabled flags and texts set by earlier ones, so its order matters. The free functions reach the
 * window through main_form() and keep the colours, the summary menu and two lookup tables in step
 * with it.
 */
#include "app/main_window/main_window.h"

#include <dirent.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/forms/form_set.h"
#include "app/ini.h"
#include "app/main_window/conversion_driver.h"
#include "app/main_window/debug_menu.h"
#include "app/main_window/dispatcher.h"
#include "app/main_window/editor_menus.h"
#include "app/main_window/input_choice.h"
#include "app/main_window/option_groups.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "delivery/web_links.h"
#include "platform/text_file.h"

namespace kv {
namespace {

// "e_mail_add.cfg": a contest key and the sponsor's address a record, as many records as the
// 16-bit count holds.
constexpr std::size_t MAIL_ADD_FIELDS = 2;
constexpr std::size_t MAIL_ADD_MAX = 32767;

// The skipped records of the reference files, named in red after what Text1 shows.
void show_reference_file_notes(control& text1) {
  // Notes are added below whatever the box already holds, so this has to run after Form_Load has
  // settled the text of Text1. The first note in an empty box gets no leading line break.
  for (const std::string* note : {&state().input.contest_cfg_note, &state().mail.mail_add_note}) {
    if (note->empty()) continue;
    text1.text = text1.text.empty() ? *note : text1.text + "\r\n" + *note;
    text1.color = COLOR_ERROR;
  }
}

// Caption and tool tip of one check box; an empty tip is allowed.
struct check_def {
  const char* caption;
  const char* tip;
};

// The position decides the control: entry i becomes "Check" plus i + 1, so the sixth row is
// Check6. Handlers and layout refer to those names, so moving a row would give a box another box's
// caption. A list shorter than CHECK_BOXES would still compile but leave null captions at its end.
const check_def CHECKS[CHECK_BOXES] = {
    {"Editor 使用", "レ点マークを付けて置くと各ファイルの編集が出来ます。"},
    {"Mode 及びｺﾝﾃｽﾄ名を　RTTY に変更", ""},
    {"for eQSL", "eQSL．cc 用の ADIF ﾌｧｲﾙ を作成します。"},
    {"memo 欄 の周波数を取得して転記", "Band欄に交信周波数を転記します。"},
    {"1．9 は  1．8 に変更 ", ""},
    {"ＪＳＴ を ＵＴＣ に変換　 ", "ﾃﾞｰﾀ の ［ 時間 －９ ］ の計算ををします。"},
    {"/ 転記", "コールサインに[/]を含むものはｅＱＳＬ．ｃｃ用では転記方法を選択"},
    {"WAEDC のQTC を CBR に追加記入する。", ""},
    {"e-mail Subject は*.cbr と同じにする", ""},
};

// The position is the index of the Option3 button, the same number that op3_index uses in
// Form_Load.
const char* const OPERATOR_CAPTIONS[OPERATOR_BUTTONS] = {
    "SINGLE-OP",  "SINGLE-OP-ASSISTED\r\n", "SCHOOL-CLUB", "MULTI-ONE ",
    "MULTI-TWO ", "MULTI-MULTI ",           "CHECKLOG"};
// The position is also the digit kept as text in power_sel: "0" is High, "1" is Low, "2" is QRP.
// Reordering would change the meaning of saved settings.
const char* const POWER_CAPTIONS[POWER_BUTTONS] = {"High", "Low ", "QRP "};

// One menu entry; `parent` is the name of the entry it hangs under and is empty for an entry of
// its own.
struct menu_def {
  const char* name;
  const char* caption;
  const char* parent;
};

// Each parent stands before its children, and build_controls adds the rows in this order. "mnuWeb"
// has no children here because they come from fixed_links(). The names are the keys used by
// bind_handlers and Form_Load.
const menu_def MENUS[] = {
    {"mnuOpen_file", "開く", ""},
    {"mnuOpen_all", "開く ＊．all", "mnuOpen_file"},
    {"mnuOpen_zlo", "開く ＊．zlo", "mnuOpen_file"},
    {"mnuOpen_txt", "開く ＊．txt", "mnuOpen_file"},
    {"mnuOpen_bin", "開く ＊．bin", "mnuOpen_file"},
    {"mnuOpen_cbr", "開く ＊．cbr", "mnuOpen_file"},
    {"mnuCFG", "環境", ""},
    {"mnuMake", "作成", "mnuCFG"},
    {"mnuDisp", "確認", "mnuCFG"},
    {"mnuDisp2_", "表示", ""},
    {"mnuDisp2_in", "入力ﾌｧｲﾙ", "mnuDisp2_"},
    {"all_Disp_z2a", "表示 _z2a ．all", "mnuDisp2_"},
    {"txt_Disp_c2t", "表示 _c2t. ．txt", "mnuDisp2_"},
    {"mnuDisp2_out1", "出力 * ．cbr", "mnuDisp2_"},
    {"mnuDisp2_out3", "出力 * ．log", "mnuDisp2_"},
    {"mnuDisp2_out2", "出力 * ．adi", "mnuDisp2_"},
    {"mnuDisp2_Qtc", "QTC Log", "mnuDisp2_"},
    {"mnuZsm", "ｻﾏﾘｰ", ""},
    {"zsm_Disp_zsm", "確認 ( *．zsm)", "mnuZsm"},
    {"zsm_Disp_za2c", "確認 ( *_za2c．zsm)", "mnuZsm"},
    {"zsm_Disp_zz2c", "確認 ( *_zz2c．zsm)", "mnuZsm"},
    {"zsm_Disp_ct2c", "確認 ( *_ct2c．zsm)", "mnuZsm"},
    {"zsm_Disp_cb2c", "確認 ( *_cb2c．zsm)", "mnuZsm"},
    {"mnu_edit", "編集", ""},
    {"mnu_mc", MNU_MC_CAPTION, "mnu_edit"},
    {"mnu_contest_name", "contest_name.cfg", "mnu_edit"},
    {"mnu_email_add", "e_mail_add.cfg", "mnu_edit"},
    {"mnuWeb", "Web", ""},
    {"mnuHelp", "Help", ""},
    {"mnuVer", "バージョン", "mnuHelp"},
    {"mnuDispHelp", "目次", "mnuHelp"},
    {"mnuDebug", "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ", ""},
    {"mnuDebug_mode", "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ ON", "mnuDebug"},
};

// The viewer entries, handled by the text viewer.
const char* const VIEW_MENUS[] = {
    "mnuDisp",       "mnuDisp2_in",   "all_Disp_z2a", "txt_Disp_c2t", "mnuDisp2_out1",
    "mnuDisp2_out3", "mnuDisp2_out2", "mnuDisp2_Qtc", "zsm_Disp_zsm", "zsm_Disp_za2c",
    "zsm_Disp_zz2c", "zsm_Disp_ct2c", "zsm_Disp_cb2c"};

// The length check must come first: sizes are unsigned, so for a name shorter than the extension
// the subtraction would wrap and substr would throw. For "TEST.CBR" and ".cbr" the tail starts at
// 8 - 4 = 4 and both sides compare as ".CBR".
bool same_ext_ignoring_case(const std::string& name, const std::string& ext) {
  if (name.size() < ext.size()) return false;
  return ucase(name.substr(name.size() - ext.size())) == ucase(ext);
}

// A file of the given extension in a folder, whatever its letter case ("*.cbr").
bool any_file_with_ext(const std::string& folder, const std::string& ext) {
  // The folder must end with its separator, since the entry name is appended directly. An empty or
  // unreadable folder counts as having no such file.
  if (folder.empty()) return false;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return false;
  // The result is kept in a variable instead of being returned inside the loop, so that closedir
  // runs whether or not a match was found.
  bool found = false;
  while (dirent* e = ::readdir(d)) {
    if (same_ext_ignoring_case(e->d_name, ext) && file_exists(folder + e->d_name)) {
      found = true;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// Besides the file itself, an input file must be chosen; has_sep on in_file is the test for that
// here. A result file on disk does not enable its entry while no input is chosen.
void enable_when_file(const char* menu, const std::string& path) {
  auto& f = main_form();
  f.ctl(menu).enabled = file_exists(path) && has_sep(path) && has_sep(state().paths.in_file);
}

}  // namespace

// No settings are read here: the controls get their built-in defaults, and Form_Load replaces them
// with the values in state().
Korvanel::Korvanel() : form(MAIN_FORM) {
  build_controls();
  bind_handlers();
}

void Korvanel::build_controls() {
  caption = std::string("Korvanel.exe ver ") + PROGRAM_VERSION;
  add("lblIn_", control_kind::label, "入力ﾌｧｲﾙ名 ：");
  add("lblIn", control_kind::label);
  add("lblShori", control_kind::label);
  add("Text1", control_kind::text_box);
  for (int i = 1; i <= 4; ++i) add("lblGet_zsm" + std::to_string(i), control_kind::label);
  add("lblPower", control_kind::label);
  add("Label1", control_kind::label, "Ｊ － ９ ＝ Ｕ");
  add("Label2", control_kind::label);
  add("Label3", control_kind::label);
  add("Label4", control_kind::label);
  add("lblPad_use", control_kind::label);
  add("Frame1", control_kind::frame, " Operator ");
  for (int i = 0; i < OPERATOR_BUTTONS; ++i) {
    add("Option3", control_kind::option_button, OPERATOR_CAPTIONS[i], i, "Frame1");
  }
  // One button of each option group starts on. This is SINGLE-OP, which Form_Load replaces when
  // op3_index names a button.
  ctl("Option3", 0).value = 1;
  add("frmPower", control_kind::frame, " Power ");
  for (int i = 0; i < POWER_BUTTONS; ++i) {
    add("Option1", control_kind::option_button, POWER_CAPTIONS[i], i, "frmPower");
  }
  // Index 1 is Low, matching the "LOW" that Form_Load puts in cat_power.
  ctl("Option1", 1).value = 1;
  for (int i = 0; i < CHECK_BOXES; ++i) {
    control& c = add("Check" + std::to_string(i + 1), control_kind::check_box, CHECKS[i].caption);
    c.tool_tip = CHECKS[i].tip;
  }
  // Check8 is the WAEDC QTC box, which starts ticked.
  ctl("Check8").value = 1;
  add("kaishi", control_kind::button, "開始").tool_tip = "ﾌﾟﾛｸﾞﾗﾑの実行を開始する";
  add("owari", control_kind::button, "終了").tool_tip = "ﾌﾟﾛｸﾞﾗﾑを終了します";
  add("cmdReSelect", control_kind::button, "再選択").tool_tip =
      "参加ｺﾝﾃｽﾄ、バンド、モードの再選択が出来ます。";
  add("cmdReSet", control_kind::button, "再ｾｯﾄ ").tool_tip =
      " CATEGORY-OVERLAY の再ｾｯﾄが出来ます。";
  add("cmdRe_write_zlog_zsm", control_kind::button, "zsm 書き換え").tool_tip =
      "Category  の Operater 部分を書換ます。　このボタンの下側に表示されます。";
  add("cmdMail_Send", control_kind::button, "e-mail の送信");
  add("cmdMail_Send_test", control_kind::button, "e-mail 送信テスト").tool_tip =
      "自分宛に送信テストをします。";
  for (const auto& m : MENUS) add(m.name, control_kind::menu, m.caption, -1, m.parent);
  // "Web": the browser window with the user's links first, then the fixed pages.
  add("mnuWeb_URL", control_kind::menu, "Web URL", -1, "mnuWeb");
  // A link with an empty address still gets its entry, but disabled. The address is dereferenced,
  // so it must be a string and never null.
  for (const auto& l : fixed_links()) {
    add(l.menu, control_kind::menu, l.caption, -1, "mnuWeb").enabled = *l.address != '\0';
  }
}

// Handlers receive the index of the clicked control. It matters for the two option groups, whose
// buttons share one name; the other bindings ignore it.
void Korvanel::bind_handlers() {
  on_click("Option3", [](int i) { Option3_Click(i); });
  on_click("Option1", [](int i) { Option1_Click(i); });
  on_click("Check1", [](int) { Check1_Click(); });
  // Check1 has its own handler, so the loop starts at 2. The number is captured by value because
  // the handler runs long after the loop variable is gone.
  for (int i = 2; i <= CHECK_BOXES; ++i) {
    on_click("Check" + std::to_string(i), [i](int) { check_box_Click(i); });
  }
  on_click("kaishi", [](int) { kaishi_Click(); });
  on_click("owari", [](int) { owari_Click(); });
  on_click("cmdReSelect", [](int) { cmdReSelect_Click(); });
  on_click("cmdReSet", [](int) { cmdReSet_Click(); });
  on_click("cmdRe_write_zlog_zsm", [](int) { cmdRe_write_zlog_zsm_Click(); });
  on_click("cmdMail_Send", [](int) { show_frmSend_Mail(false); });
  on_click("cmdMail_Send_test", [](int) { show_frmSend_Mail(true); });
  on_click("mnuOpen_all", [](int) { mnuOpen_all_Click(); });
  on_click("mnuOpen_zlo", [](int) { mnuOpen_zlo_Click(); });
  on_click("mnuOpen_txt", [](int) { mnuOpen_txt_Click(); });
  on_click("mnuOpen_bin", [](int) { mnuOpen_bin_Click(); });
  on_click("mnuOpen_cbr", [](int) { mnuOpen_cbr_Click(); });
  on_click("mnuMake", [](int) { open_settings_editor(); });
  on_click("mnu_mc", [](int) { mnu_mc_Click(); });
  on_click("mnu_contest_name", [](int) { mnu_contest_name_Click(); });
  on_click("mnu_email_add", [](int) { mnu_email_add_Click(); });
  on_click("mnuWeb_URL", [](int) { mnuWeb_Click(); });
  for (const auto& l : fixed_links()) {
    // The name is copied into the handler, which therefore does not depend on the link entry.
    std::string menu = l.menu;
    on_click(menu, [menu](int) { fixed_link_Click(menu); });
  }
  on_click("mnuVer", [](int) { show_frmVer(); });
  on_click("mnuDispHelp", [](int) { mnuDispHelp_Click(); });
  on_click("mnuDebug_mode", [](int) { mnuDebug_mode_Click(); });
  // Capturing the bare pointer is enough here, as VIEW_MENUS points at string literals that live
  // as long as the program.
  for (const char* v : VIEW_MENUS) {
    on_click(v, [v](int) { view_menu_Click(v); });
  }
}

// Puts the window in its "settings needed" state: opening and editing are disabled and both texts
// turn red. start_ng is kept in the shared state and read near the end of Form_Load, where it
// holds the start button off even if an input file is chosen.
void Korvanel::settings_warning(const char* lbl_in, const char* line2) {
  auto& w = state().window;
  ctl("mnuOpen_file").enabled = false;
  ctl("mnu_edit").enabled = false;
  ctl("lblIn").color = COLOR_ERROR;
  ctl("lblIn").caption = lbl_in;
  w.msg_text = std::string("Korvanel.ini がまだ作成されていません\r\n") + line2;
  ctl("Text1").color = COLOR_ERROR;
  ctl("Text1").text = w.msg_text;
  w.start_ng = 1;
}

// Helpers called from here, such as Op1_Chk and read_email_add, come back through main_form(), so
// the form set has to hand out this same instance while it is loading. Many flags are set more
// than once on the way down; the last assignment counts, so a new rule belongs after the steps it
// must override.
void Korvanel::Form_Load() {
  traced("Public Sub Form_Load()_Korvanel", [this] {
    auto& st = state();
    auto& s = st.settings;
    auto& p = st.paths;
    auto& w = st.window;
    ctl("Text1").text.clear();
    ctl("lblShori").caption.clear();
    s.ver_banner = std::string("Korvanel.exe ver ") + PROGRAM_VERSION;
    caption = s.ver_banner;

    // Check1 mirrors whether an editor folder is set; a folder of blanks counts as none.
    bool editor_set = !trim(s.dir_pad).empty();
    s.pad_use = editor_set ? 1 : 0;
    set_value("Check1", editor_set ? 1 : 0);

    // The overlay line shows the overlay in force, which the Cabrillo file will carry.
    if (st.category.CAT_OVERLAY.empty()) {
      ctl("Label2").caption.clear();
      ctl("cmdReSet").enabled = false;
    } else {
      ctl("Label2").caption = overlay_line(st.category.CAT_OVERLAY);
      ctl("cmdReSet").enabled = true;
    }
    ctl("cmdReSet").enabled = has_sep(p.in_file);

    st.category.cat_power = "LOW";
    // A kept input path takes precedence over the current one. It must be restored before
    // Disp_in_name, which shows in_file and derives in_dir from it.
    if (!w.in_file_keep.empty()) p.in_file = w.in_file_keep;
    Disp_in_name();

    // Missing settings are reported ahead of a missing input file. Either message may still be
    // replaced by settings_warning further down.
    if (s.settings_missing != 0 && s.ini_present != 1) {
      ctl("lblIn").color = COLOR_ERROR;
      ctl("lblIn").caption = "「 環境 」より新 ｉｎｉ を作成して下さい";
    } else if (trim(p.in_file).empty()) {
      ctl("lblIn").color = COLOR_ERROR;
      ctl("lblIn").caption = "ﾒﾆｭｰより入力ﾌｧｲﾙを指定して下さい";
    } else {
      Disp_in_name();
    }

    // Relies on Check1 having been set above. It stands before the settings check because
    // settings_warning may disable mnu_edit again.
    if (ctl("Check1").value == 1) {
      ctl("mnu_edit").enabled = true;
      ctl("mnu_contest_name").enabled = true;
      ctl("mnu_email_add").enabled = true;
    }

    s.ini_file = p.app_dir + INI_NAME;
    ctl("mnuDisp").enabled = file_exists(s.ini_file);

    if (!trim(s.dir_pad).empty()) {
      s.pad_use = 1;
      set_value("Check1", 1);
    } else {
      s.pad_use = 0;
      set_value("Check1", 0);
      write_ini();
      read_ini();
    }

    // Remembers that Text1 holds a settings warning, so that the clearing step near the end leaves
    // it in place.
    bool warned = false;
    // The sources are tried in order: the current ini, then the older configuration file, then
    // neither. The ini must match the program version exactly and have its required fields filled,
    // so a matching version with an empty CALLSIGN still warns. The older file is checked for its
    // version alone.
    if (file_exists(p.app_dir + INI_NAME)) {
      read_ini();
      set_option_controls();
      // The editor folder is required just when Check1 is on; the other fields are required
      // regardless.
      bool incomplete = s.NAME.empty() || s.CALLSIGN.empty() || s.ADDRESS1.empty() ||
                        s.OPERATORS.empty() || s.JIDX_No.empty() || s.e_mail.empty() ||
                        s.Set_in_dir.empty() || (ctl("Check1").value == 1 && s.dir_pad.empty());
      if (!(s.ini_version == PROGRAM_VERSION && !incomplete)) {
        settings_warning("旧 ini の為、環境 」より新 ini を作成必要",
                         "ﾒﾆｭｰの[  ｉｎｉ ]よりKorvanel.iniを作成して下さい");
        warned = true;
      }
    } else if (file_exists(p.app_dir + OLD_CFG_NAME)) {
      read_Korvanel_cfg();
      set_option_controls();
      if (s.ini_version != PROGRAM_VERSION) {
        settings_warning("旧 ini の為、「環境 」より新 ini を作成して下さい",
                         "ﾒﾆｭｰの[ 環境 ]よりKorvanel.ini を作成して下さい");
        warned = true;
      }
    } else {
      settings_warning("「 環境 」より新 ｉｎｉ を作成して下さい",
                       "ﾒﾆｭｰの[ 環境 ]よりKorvanel.ini を作成して下さい");
      warned = true;
    }
    // Read again, a file without the island key would leave it blank: the default holds.
    default_iota_island();

    // A path without a separator does not count as a chosen file. The rest of the load relies on
    // this one answer.
    bool chosen = has_sep(p.in_file);
    // The two start_ok flags matter here for mnu_mc. The start button is decided again below from
    // `chosen` and start_ng.
    if (chosen && w.start_ok_a == 1 && w.start_ok_b == 1) {
      ctl("kaishi").enabled = true;
      ctl("mnu_mc").enabled = file_exists(p.cbr_by_call2) && ctl("Check1").value == 1;
    } else {
      ctl("kaishi").enabled = false;
      ctl("mnu_mc").enabled = false;
    }

    const auto& type = st.input.in_type;
    if (chosen && (type == "ccc_txt" || type == "zlog_all")) {
      ctl("mnuDisp2_").enabled = true;
      ctl("mnuDisp2_in").enabled = true;
    } else {
      ctl("mnuDisp2_in").enabled = false;
    }

    // This entry looks for a .cbr file of any name in the current folder, whereas the three below
    // test their own file.
    ctl("mnuDisp2_out1").enabled =
        any_file_with_ext(p.current_dir, ".cbr") && has_sep(p.cbr_file) && chosen;
    enable_when_file("mnuDisp2_out2", p.adi_file);
    enable_when_file("mnuDisp2_out3", p.log_file);
    enable_when_file("mnuDisp2_Qtc", p.qtc_file);

    if (chosen) {
      ctl("kaishi").enabled = true;
      bool have_ini = file_exists(s.ini_file);
      ctl("mnuDisp").enabled = have_ini;
      ctl("mnuCFG").enabled = have_ini;
      ctl("mnuMake").enabled = have_ini;
    } else {
      ctl("kaishi").enabled = false;
    }
    // Must follow the assignments to the start button above, or a chosen input would enable it
    // despite unusable settings.
    if (w.start_ng == 1) ctl("kaishi").enabled = false;

    auto& cat = st.category;
    // The range check keeps an unset or foreign index from addressing a button that does not
    // exist.
    if (cat.op3_index >= 0 && cat.op3_index < OPERATOR_BUTTONS) {
      set_value("Option3", cat.op3_index, 1);
    }
    // Other text leaves the power choice as it stands.
    if (s.power_sel == "0" || s.power_sel == "1" || s.power_sel == "2") {
      set_value("Option1", static_cast<int>(val(s.power_sel)), 1);
    }

    bool mail_ok = file_exists(p.cbr_file) && has_sep(p.cbr_file) && chosen;
    ctl("cmdMail_Send").enabled = mail_ok;
    ctl("cmdMail_Send_test").enabled = mail_ok;

    // -1 stands for "no known code" and leaves the labels' colours alone. Zero cannot serve for
    // that, because it is COLOR_NEUTRAL, hence the test for >= 0 below.
    int color = -1;
    if (w.get_zsm_color == "2") color = COLOR_NOTE;
    if (w.get_zsm_color == "9") color = COLOR_SELECTED;
    if (w.get_zsm_color == "0") color = COLOR_NEUTRAL;
    if (color >= 0) {
      for (int i = 1; i <= 4; ++i) ctl("lblGet_zsm" + std::to_string(i)).color = color;
    }
    // The path travels through shared state: disp_path_src is filled before shorten_path and
    // disp_path is read after it, so these lines must stay together.
    p.disp_path_src = w.get_zsm1;
    shorten_path(40);
    ctl("lblGet_zsm1").caption = p.disp_path;
    category_band_mhz_to_m();
    ctl("lblGet_zsm2").caption = w.get_zsm2;
    ctl("lblGet_zsm3").caption = w.get_zsm3;
    ctl("lblGet_zsm4").caption = w.get_zsm4;

    // Reads the caption and not in_file, so a message standing in lblIn in place of a path also
    // turns re-select off. It has to follow the steps that write lblIn.
    if (!has_sep(ctl("lblIn").caption) || !reselect_fits_input()) {
      ctl("cmdReSelect").enabled = false;
    }

    // The mail subject and recipient replace even a settings warning. Without them a warning
    // stays, and otherwise the box is emptied.
    if (w.send_add_flag == 1) {
      ctl("Text1").color = COLOR_NOTE;
      ctl("Text1").text = " E-mail subject : " + st.mail.send_subject + "\r\n\r\n" +
                          "  send e-mail to : " + st.mail.send_to;
    } else if (!warned) {
      ctl("Text1").text.clear();
    }

    ctl("cmdRe_write_zlog_zsm").enabled = chosen;
    // Has to come after the re-select, overlay, rewrite and mail buttons were set above, since
    // those steps would switch them on again.
    if (st.input.in_mode == "cbr") disable_log_buttons();
    ctl("mnuZsm").enabled = true;
    zsm_disp_chk();
    ctl("all_Disp_z2a").enabled = file_exists(p.z2a_disp_all) && has_sep(p.z2a_disp_all);
    ctl("txt_Disp_c2t").enabled = file_exists(p.z2a_disp_zlo) && has_sep(p.z2a_disp_zlo);
    // The colours are worked out from the button values, so both checks run once the saved
    // operator and power choices are in place.
    Op1_Chk();
    op3_chk();
    st.qso.qso_tx_no = "0";
    // The reference files are read before their notes are shown, and the notes come after Text1
    // was filled or cleared, so they are not wiped.
    read_email_add();
    read_contest_name();
    show_reference_file_notes(ctl("Text1"));
    ctl("mnuDebug").caption = "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ OFF";
    ctl("mnuDebug_mode").caption = "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ OFF";
    ctl("mnuDebug_mode").value = 0;
    notify();
    read_category_assisted();
  });
}

Korvanel& main_form() {
  // Looked up again only once a form was loaded or dropped since: some hundred uses a run.
  static Korvanel* found = nullptr;
  static std::uint64_t found_at = 0;
  form_set& set = forms();
  // The cached pointer is good for as long as the change count stays the same, so callers should
  // not keep the returned reference across a form being loaded or dropped.
  if (!found || found_at != set.changes()) {
    found = &set.get<Korvanel>(MAIN_FORM);
    // Taken after get, which may itself load the form and raise the count; a number read earlier
    // would force another lookup on the next call.
    found_at = set.changes();
  }
  return *found;
}

void show_main_window() { forms().show(main_form()); }

void read_email_add() {
  traced("Public Sub read_email_add()", [] {
    auto& f = main_form();
    const std::string name = "e_mail_add.cfg";
    // Every record, also a last one without its line end; a record of one field is skipped
    // and named, never joined to the next line.
    std::vector<std::vector<std::string>> records;
    std::vector<std::int32_t> short_lines;
    field_reader r;
    // A file that cannot be opened gives an empty table, with mail_add_cnt at 0.
    if (r.open(app_file(name))) {
      std::vector<std::string> fields;
      // The size is tested first, so at the limit no further record is read.
      while (records.size() < MAIL_ADD_MAX && r.next_record(fields)) {
        if (fields.size() < MAIL_ADD_FIELDS) {
          short_lines.push_back(r.record_line());
          continue;
        }
        records.push_back(fields);
      }
    }
    // The cast cannot overflow because the loop stops at MAIL_ADD_MAX.
    f.mail_add_cnt = static_cast<std::int16_t>(records.size());
    // Entries are counted from 1, with an empty slot at each end. Three records give size 5: 1 to
    // 3 are filled, 0 and 4 stay blank.
    f.mail_add_key.assign(records.size() + 2, {});
    f.mail_add_to.assign(records.size() + 2, {});
    for (std::size_t i = 0; i < records.size(); ++i) {
      f.mail_add_key[i + 1] = records[i][0];
      f.mail_add_to[i + 1] = records[i][1];
    }
    // Assigned on each read, so the note of an earlier load does not linger.
    state().mail.mail_add_note = skipped_records_note(name, short_lines, MAIL_ADD_FIELDS);
  });
}

void read_category_assisted() {
  auto& f = main_form();
  // Cleared first because a repeated read would otherwise append to the old entries. If the file
  // cannot be opened the table stays empty, and category_assisted_flag then answers 1 for any
  // contest.
  f.asst_cont.clear();
  f.asst_flag.clear();
  line_reader r;
  if (r.open(app_file("category-assisted.txt"))) {
    std::string line;
    while (r.next(line)) {
      if (starts_with(line, ";")) continue;
      std::size_t comma = line.find(',');
      if (comma == std::string::npos) {
        // A line without a flag is no entry.
        continue;
      }
      // The flag is the text between the first and second comma, or up to the line's end if there
      // is no second one. "ABC,0,note" gives the key "ABC" and the flag "0".
      std::string rest = line.substr(comma + 1);
      f.asst_cont.push_back(line.substr(0, comma));
      f.asst_flag.push_back(rest.substr(0, rest.find(',')));
    }
  }
  // The size is made signed before 1 is taken off, so an empty table gives -1 and the search loop
  // does not run.
  f.asst_last = static_cast<std::int16_t>(static_cast<int>(f.asst_cont.size()) - 1);
}

int category_assisted_flag(const std::string& contest_id) {
  auto& f = main_form();
  for (int i = 0; i <= f.asst_last; ++i) {
    if (trim(f.asst_cont[static_cast<std::size_t>(i)]) == trim(contest_id)) {
      // A flag that is not a whole number counts as 1, as an unlisted contest does.
      std::string flag = trim(f.asst_flag[static_cast<std::size_t>(i)]);
      // Tested before val, so "0" gives 0, while an empty flag, "-1" or "1.5" gives 1.
      if (flag.empty() || flag.find_first_not_of("0123456789") != std::string::npos) return 1;
      return static_cast<int>(val(flag));
    }
  }
  return 1;
}

// The buttons are the source here: the one that is on is coloured and its index saved as text, so
// Low stores "1", which Form_Load accepts at the next load. With no button on, power_sel keeps its
// value.
void Op1_Chk() {
  traced("Public Sub Op1_Chk()", [] {
    auto& f = main_form();
    for (int i = 0; i < POWER_BUTTONS; ++i) {
      control& c = f.ctl("Option1", i);
      c.color = c.value == 1 ? COLOR_SELECTED : COLOR_NEUTRAL;
      if (c.value == 1) state().settings.power_sel = num_text(i);
    }
  });
}

// Colours the operator buttons from their values; unlike Op1_Chk it stores nothing.
void op3_chk() {
  traced("Public Sub op3_chk()", [] {
    auto& f = main_form();
    for (int i = 0; i < OPERATOR_BUTTONS; ++i) {
      control& c = f.ctl("Option3", i);
      c.color = c.value == 1 ? COLOR_SELECTED : COLOR_NEUTRAL;
    }
  });
}

// Takes off the highlight alone; the chosen button keeps its value, so op3_chk can bring the
// colour back.
void Korvanel_op3_color_0() {
  traced("Public Sub Korvanel_op3_color_0()", [] {
    for (int i = 0; i < OPERATOR_BUTTONS; ++i) main_form().ctl("Option3", i).color = COLOR_NEUTRAL;
  });
}

// The power group's counterpart: Op1_Chk restores the highlight from the values, which are
// untouched here.
void Korvanel_op1_color_0() {
  traced("Public Sub Korvanel_op1_color_0()", [] {
    for (int i = 0; i < POWER_BUTTONS; ++i) main_form().ctl("Option1", i).color = COLOR_NEUTRAL;
  });
}

// Works out the four variant paths from zsm_file and stores them in the shared paths, so it must
// run again whenever zsm_file changes. A name ending in "test.zsm" is meant to give
// "test_za2c.zsm" and so on. The paths are stored even if no such file exists; just the menu
// entries depend on that.
void zsm_disp_chk() {
  traced("Public Sub zsm_disp_chk()", [] {
    auto& p = state().paths;
    p.za2c_zsm_file = replace_in_name(p.zsm_file, ".zsm", "_za2c.zsm");
    p.zz2c_zsm_file = replace_in_name(p.zsm_file, ".zsm", "_zz2c.zsm");
    p.ct2c_zsm_file = replace_in_name(p.zsm_file, ".zsm", "_ct2c.zsm");
    p.cb2c_zsm_file = replace_in_name(p.zsm_file, ".zsm", "_cb2c.zsm");
    auto& f = main_form();
    auto set = [&](const char* menu, const std::string& path) {
      f.ctl(menu).enabled = file_exists(path) && has_sep(path);
    };
    set("zsm_Disp_zsm", p.zsm_file);
    set("zsm_Disp_za2c", p.za2c_zsm_file);
    set("zsm_Disp_zz2c", p.zz2c_zsm_file);
    set("zsm_Disp_ct2c", p.ct2c_zsm_file);
    set("zsm_Disp_cb2c", p.cb2c_zsm_file);
  });
}

}  // namespace kv
