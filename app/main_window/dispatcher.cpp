/*
 * Turns the chosen path in the shared state into a log that is ready to convert. FileOpen2 derives
 * the neighbouring file names, picks the kind of log by extension and hands over to one
 * preparation procedure, which reads the summary sheet or opens dialogs. The type and sheet kind
 * left in the state later decide which writer the start button runs. A refused input sets start_ng
 * and leaves that button off. The path has to be in the state before FileOpen2 is called.
 */
#include "app/main_window/dispatcher.h"

#include <string>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/main_window/input_choice.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"

namespace kv {
namespace {

struct ccc_reader {
  const char* key;
  void (*reader)();
};

// Keys are compared with the first five characters of the contest name, so each is five long and a
// trailing space counts. "ARRLDX" is cut to "ARRLD" and finds its reader; a longer key could not
// match.
const ccc_reader CCC_READERS[] = {
    {"CQWW ", ccc_cqww}, {"CQ-WW", ccc_cqww},  {"JIDX ", ccc_jidx},
    {"IARU ", ccc_iaru}, {"CQWPX", ccc_cqwpx}, {"ARRLD", ccc_ardx},
};

std::string jidx_note() {
  return "ｺﾝﾃｽﾄ 名 ： " + state().input.cont_name +
         "\r\n            High Power(出力100wを超える局),"
         "\r\n            Low Power(出力100w以下の局)";
}

void show_jidx_note() {
  auto& t = main_form().ctl("Text1");
  t.color = COLOR_NOTE;
  t.text = jidx_note();
}

// A log with the logger's summary sheet: the overlay dialog for WPX, the JIDX note and the
// selection dialog for JIDX.
void open_contest_dialogs(const std::string& cont) {
  if (contains(cont, "WPX")) {
    state().window.overlay_caller.clear();
    show_frmOVERLAY();
  }
  if (contains(cont, "JIDX")) {
    show_jidx_note();
    show_select_cont();
  }
}

// The first line of a text file; false when it has none.
bool first_line(const std::string& path, std::string& line) {
  // A file that cannot be opened also gives false, and then `line` keeps what it held.
  line_reader r;
  return r.open(path) && r.next(line);
}

// FileOpen2 returns right after this call and so skips its own start_ng test near the end. That is
// why the start button is turned off here as well.
void refuse_text_file(const std::string& message) {
  auto& f = main_form();
  auto& w = state().window;
  w.msg_text = message;
  f.ctl("Text1").color = COLOR_ERROR;
  f.ctl("Text1").text = w.msg_text;
  w.start_ng = 1;
  f.ctl("kaishi").enabled = false;
  f.ctl("cmdRe_write_zlog_zsm").enabled = false;
}

const char* const NOT_CCC_TEXT =
    "CCC の txt 形式ではありません。\r\n正しい CCC の txt 形式のﾌｧｲﾙにて実行して下さい。";

void derive_names() {
  auto& st = state();
  auto& p = st.paths;
  st.window.in_file_keep = p.in_file;
  p.in_file_copy = p.in_file;
  st.settings.ini_file = p.app_dir + "Korvanel.ini";
  p.zsm_file = replace_ext(p.in_file, ".zsm");
  p.z2a_file = replace_ext(p.in_file, "_z2a.all");
  p.cb2t_file = replace_ext(p.in_file, "_cb2t.txt");
  st.input.in_ext_u = ucase(p.in_file_ext);
  // Each step upper-cases the whole path again, folder included, before it looks for the next
  // extension. So "x.all" ends as "X.ZSM", while "x.zlo", replaced last, ends as "X.zsm".
  std::string u = replace_in_name(ucase(p.in_file), ".ALL", ".zsm");
  u = replace_in_name(ucase(u), ".TXT", ".zsm");
  p.zsm_file_u = replace_in_name(ucase(u), ".ZLO", ".zsm");
}

// in_type selects the preparation procedure now and the writer in run_writer later. The ending of
// type_zsm tells whether the logger's sheet was found (1) or not (0). The mail gets the same sheet
// path as the conversion.
void set_type(const char* type, const char* type_zsm, const std::string& zsm_use) {
  auto& st = state();
  st.input.in_type = type;
  st.input.in_type_zsm = type_zsm;
  st.paths.zsm_use = zsm_use;
  st.mail.zsm_send = zsm_use;
}

}  // namespace

// Clears what the last log left, derives the names, then chooses the road by extension. A text
// file is tested before set_type, so a refused one gets no type and no sheet name, and the steps
// after the choice are skipped.
void FileOpen2() {
  traced("Public Sub FileOpen2()", [] {
    auto& st = state();
    auto& p = st.paths;
    auto& f = main_form();
    f.notify();
    st.window.start_ng = 0;
    st.input.in_mode.clear();
    st.input.in_damage.clear();
    f.ctl("Text1").text.clear();
    for (int i = 1; i <= 4; ++i) f.ctl("lblGet_zsm" + std::to_string(i)).caption.clear();
    f.ctl("lblPower").caption.clear();
    // The station's own call, until this log's header or dialog names another.
    st.input.my_call = trim(st.settings.CALLSIGN);
    st.category.CAT_OVERLAY.clear();
    // Re-select is this log's once its road offers the selection dialog; never a CCC log's.
    f.ctl("cmdReSelect").enabled = false;
    // This call also sets in_dir, which the names made from the call sign need further down.
    Disp_in_name();
    st.window.in_file_keep = p.in_file;
    // in_file can hold prompt text or nothing instead of a path; a folder separator is what marks
    // a chosen file.
    bool chosen = has_sep(p.in_file);
    f.ctl("kaishi").enabled = chosen;
    f.ctl("cmdReSet").enabled = chosen;
    split_file_path(p.in_file);
    derive_names();

    const std::string ext = st.input.in_ext_u;
    if (ext == "TXT") {
      std::string line;
      if (!first_line(p.in_file, line)) {
        refuse_text_file(NOT_CCC_TEXT);
        return;
      }
      if (starts_with(line, "mon ")) {
        refuse_text_file(
            "Zlogw の txt 形式には未対応です\r\nZlogw の all 形式のﾌｧｲﾙにて実行して下さい。");
        return;
      }
      if (!starts_with(line, "CCC ")) {
        refuse_text_file(NOT_CCC_TEXT);
        return;
      }
    }

    // The logger's summary sheet beside the log, whatever the letter case of its name.
    std::string found_zsm = find_file_ci(p.zsm_file);
    // The preparation procedures test zsm_file again with file_exists, so it must carry the name
    // as found on disk: "x.ZSM" beside "x.all" counts as the sheet. When none is found, the
    // derived name stays and that test sends them to the selection dialog.
    if (!found_zsm.empty()) p.zsm_file = found_zsm;
    bool have_zsm = !found_zsm.empty();
    if (ext == "ALL") {
      if (have_zsm) {
        set_type("zlog_all", "zlog_all_zsm1", p.zsm_file);
      } else {
        // For "x.all" this gives "x_za2c.zsm", a name apart from the logger's own "x.zsm". The
        // other kinds of log get their own endings in the same way.
        set_type("zlog_all", "zlog_all_zsm0", replace_in_name(p.zsm_file, ".zsm", "_za2c.zsm"));
        p.za2c_zsm_file = p.zsm_use;
        p.z2a_disp_all = p.z2a_file;
      }
      f.ctl("mnuDisp2_in").enabled = true;
      shori_zlog_all();
    } else if (ext == "ZLO") {
      if (have_zsm) {
        set_type("zlog_zlo", "zlog_zlo_zsm1", p.zsm_file);
      } else {
        set_type("zlog_zlo", "zlog_zlo_zsm0", replace_in_name(p.zsm_file, ".zsm", "_zz2c.zsm"));
        p.zz2c_zsm_file = p.zsm_use;
        p.z2a_disp_zlo = p.z2a_file;
      }
      mnuMake_z2a_Click();
      shori_zlog_zlo();
    } else if (ext == "TXT") {
      set_type("ccc_txt", "ccc_txt_zsm0", replace_in_name(p.zsm_file, ".zsm", "_ct2c.zsm"));
      p.ct2c_zsm_file = p.zsm_use;
      // The input already is the text form, so it replaces the "_cb2t.txt" name set by
      // derive_names.
      p.cb2t_file = p.in_file;
      f.ctl("mnuDisp2_in").enabled = true;
      shori_ccc_txt();
    } else if (ext == "BIN") {
      set_type("ccc_bin", "ccc_bin_zsm0", replace_in_name(p.zsm_file, ".zsm", "_cb2c.zsm"));
      p.cb2c_zsm_file = p.zsm_use;
      shori_ccc_bin();
    } else {
      // Not a kind of log this program reads: say so, and keep the start button off.
      st.window.start_ng = 1;
      st.window.msg_text =
          "このファイルは変換できません。\r\n"
          "zLog の ＊．all ， ＊．zlo 、CCC の ＊．txt ， ＊．bin のいずれかを開いて下さい。";
      f.ctl("Text1").color = COLOR_ERROR;
      f.ctl("Text1").text = st.window.msg_text;
    }

    // The button was turned on early, before the preparation ran, so a refusal raised since then
    // is applied here.
    if (st.window.start_ng == 1) f.ctl("kaishi").enabled = false;
    // Names made from the call sign hold no character a file name cannot take.
    std::string call = call_file_name(trim(st.settings.CALLSIGN));
    // Without a call sign the names stay empty; otherwise they would point at a bare ".cbr",
    // ".adi" or ".log" in the log's folder.
    p.cbr_by_call2 = call.empty() ? std::string() : p.in_dir + call + ".cbr";
    p.adi_file = call.empty() ? std::string() : p.in_dir + call + ".adi";
    p.log_file = call.empty() ? std::string() : p.in_dir + call + ".log";
    st.window.start_ok_a = 1;
    st.window.start_ok_b = 1;
    if (file_exists(p.cbr_by_call2) && has_sep(p.in_file) && f.ctl("Check1").value == 1) {
      f.ctl("mnu_mc").enabled = true;
    }
    zsm_disp_chk();
  });
}

void shori_zlog_all() {
  traced("Public Sub shori_zlog_all()", [] {
    auto& st = state();
    if (st.input.in_type != "zlog_all") return;
    auto& f = main_form();
    // A reference, not a copy: cont_name is cleared when a new log is chosen, and the tests below
    // must see the name filled in after this point.
    const auto& cont = st.input.cont_name;
    if (file_exists(st.paths.zsm_file)) {
      // With this kind run_writer calls zlog_all_zsm_print, with "za2c_zsm" zlog_all_za2c_print.
      // An IOTA contest goes to its own writer whatever the kind.
      st.input.zsm_kind = "zlog_zsm";
      read_zlog_zsm();
      open_contest_dialogs(cont);
      if (contains(cont, "IOTA")) show_select_cont();
      f.ctl("lblGet_zsm2").caption = "total_score ： " + num_text(st.counts.total_score);
    } else {
      f.ctl("cmdReSelect").enabled = true;
      st.input.zsm_kind = "za2c_zsm";
      show_select_cont();
    }
    f.ctl("cmdReSelect").enabled = true;
    if (!contains(st.category.cbr_contest, "JIDX")) {
      if (st.settings.select_cont_yusen != "1") {
        f.ctl("Label3").caption.clear();
      } else {
        f.ctl("Label3").caption = "CATEGORY: " + st.category.cat_line;
      }
    }
    f.notify();
  });
}

// Differs from the text log in that the header, modes and bands are read from the binary file
// itself. On both roads this happens before any dialog opens.
void shori_zlog_zlo() {
  traced("Public Sub shori_zlog_zlo()", [] {
    auto& st = state();
    if (st.input.in_type != "zlog_zlo") return;
    auto& f = main_form();
    const auto& cont = st.input.cont_name;
    if (file_exists(st.paths.zsm_file)) {
      st.input.zsm_kind = "zlog_zsm";
      read_zlog_zsm();
      read_zlo_head();
      get_mode_band_zlo();
      open_contest_dialogs(cont);
      if (st.settings.select_cont_yusen == "1" || contains(cont, "IOTA")) show_select_cont();
    } else {
      st.input.zsm_kind = "zz2c_zsm";
      read_zlo_head();
      get_mode_band_zlo();
      show_select_cont();
      if (contains(cont, "JIDX")) {
        f.ctl("lblPower").caption = "県No " + left(st.settings.JIDX_No, 2);
      }
    }
    if (contains(cont, "JIDX")) show_jidx_note();
    auto& c = st.category;
    if (!contains(c.cbr_contest, "JIDX")) {
      // Without the priority setting the category line itself is emptied too, not just its labels.
      if (st.settings.select_cont_yusen != "1") {
        c.cat_line.clear();
        f.ctl("Label3").caption.clear();
        f.ctl("Label4").caption.clear();
      } else {
        f.ctl("Label3").caption = "CATEGORY: " + c.cat_part_op + " " + c.cat_part_band + " " +
                                  c.cat_part_power + " " + c.cat_part_mode;
        f.ctl("Label4").caption = "設定優先";
      }
    }
    f.notify();
  });
}

void shori_ccc_txt() {
  traced("Public Sub shori_ccc_txt()", [] {
    if (state().input.in_type != "ccc_txt") return;
    state().input.zsm_kind = "ccc_txt";
    get_cont_name_ccc();
    show_make_ccc_zsm();
  });
}

// No contest name is read from a binary log here, unlike the text log; show_set_contest opens
// instead.
void shori_ccc_bin() {
  traced("Public Sub shori_ccc_bin()", [] {
    if (state().input.in_type != "ccc_bin") return;
    state().input.zsm_kind = "ccc_bin";
    show_set_contest();
  });
}

// "CCC TXT file for CQWPX contest" loses its fixed words and leading space, which leaves "CQWPX "
// and the key "CQWPX". A name with no matching key runs no reader, yet the four labels are still
// filled.
void get_cont_name_ccc() {
  traced("Public Sub get_cont_name_ccc()", [] {
    auto& st = state();
    auto& in = st.input;
    std::string line;
    first_line(st.paths.in_file, line);
    line = replace_all(line, "CCC TXT file for", "");
    line = replace_all(line, "contest", "");
    in.cont_name_ccc = ltrim(line);
    in.ccc_key = left(in.cont_name_ccc, 5);
    for (const auto& r : CCC_READERS) {
      if (in.ccc_key == r.key) {
        r.reader();
        break;
      }
    }
    auto& cat = st.category;
    cat.zsm_cat_text = replace_all(cat.zsm_cat_text, "  ", " ");
    category_band_mhz_to_m();
    auto& f = main_form();
    auto& w = st.window;
    w.get_zsm1 = st.paths.zsm_use;
    w.get_zsm2 = "total_score ： " + num_text(st.counts.total_score);
    w.get_zsm3 = "Contest  ： " + in.cont_name_ccc;
    w.get_zsm4 =
        "Callsign ： " + trim(st.settings.CALLSIGN) + "\r\n" + "Category ： " + cat.zsm_cat_text;
    w.get_zsm_color = "9";
    const std::string* captions[4] = {&w.get_zsm1, &w.get_zsm2, &w.get_zsm3, &w.get_zsm4};
    for (int i = 0; i < 4; ++i) {
      control& c = f.ctl("lblGet_zsm" + std::to_string(i + 1));
      c.color = COLOR_SELECTED;
      c.caption = *captions[i];
    }
  });
}

// Just the two CCC types are turned down, so an in_type that is still empty gives true.
bool reselect_fits_input() {
  const std::string& type = state().input.in_type;
  return type != "ccc_txt" && type != "ccc_bin";
}

void show_input_damage() {
  const std::string& note = state().input.in_damage;
  if (note.empty()) return;
  control& t = main_form().ctl("Text1");
  // The note is added once even if this runs again on the same text; the red colour is set either
  // way.
  if (!contains(t.text, note)) t.text = t.text.empty() ? note : note + "\r\n" + t.text;
  t.color = COLOR_ERROR;
}

void cmdReSelect_Click() {
  traced("Private Sub cmdReSelect_Click()", [] {
    auto& st = state();
    // The selection dialog is a zLog log's: a CCC log has its own dialogs.
    if (!reselect_fits_input()) return;
    main_form().ctl("lblShori").caption.clear();
    // A zlog_all log that had a sheet changes writer through this: the next start uses the
    // dialog's choice, not the logger's sheet.
    st.input.zsm_kind = "za2c_zsm";
    show_select_cont();
    // Keeps the first choice: once filled, it is not replaced by a later re-selection. Opening
    // another log empties it.
    if (st.window.cont_sel_keep.empty() && !st.input.cont_sel.empty()) {
      st.window.cont_sel_keep = st.input.cont_sel;
    }
  });
}

}  // namespace kv
