#include "app/main_window/input_choice.h"

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/main_window/dispatcher.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace kv {
namespace {

struct open_entry {
  const char* signature;
  const char* title;
  const char* filter;
  bool clears_text1;
};

const open_entry OPEN_ALL = {"Private Sub mnuOpen_all_Click()",
                             "　の ﾃｷｽﾄﾌｧｲﾙ ( ＊．ａｌｌ ) ファイルを  開く ....",
                             "ﾃｷｽﾄﾌｧｲﾙ ( *.all )|*.all|", true};
const open_entry OPEN_ZLO = {"Private Sub mnuOpen_zlo_Click()",
                             "　の ﾃｷｽﾄﾌｧｲﾙ ( ＊．ｚｌｏ ) ファイルを  開く ....",
                             "ﾃｷｽﾄﾌｧｲﾙ ( *.zlo )|*.zlo|", true};
const open_entry OPEN_TXT = {"Private Sub mnuOpen_txt_Click()",
                             "　の ﾃｷｽﾄﾌｧｲﾙ ( ＊．ｔｘｔ ) ファイルを  開く ....",
                             "ﾃｷｽﾄﾌｧｲﾙ ( *.txt )|*.txt|", false};
const open_entry OPEN_BIN = {"Private Sub mnuOpen_bin_Click()",
                             "　の ﾊﾞｲﾅﾘｰﾌｧｲﾙ ( ＊．ｂｉｎ ) ファイルを  開く ....",
                             "ﾃｷｽﾄﾌｧｲﾙ ( *.bin )|*.bin|", true};
const open_entry OPEN_CBR = {"Private Sub mnuOpen_cbr_Click()",
                             "　の ﾃｷｽﾄﾌｧｲﾙ ( ＊．ｃｂｒ ) ファイルを  開く ....",
                             "ﾃｷｽﾄﾌｧｲﾙ ( *.cbr )|*.cbr|", true};

// The dialog's values of the entry in use.
struct open_values {
  std::string open_title;
  std::string open_filter;
  std::string open_result;
};

open_values& current() {
  // One record lives as long as the program and is shared by all entries, so set_entry must run
  // before the dialog is opened; otherwise the previous entry's title and filter would be used.
  static open_values v;
  return v;
}

void set_entry(const open_entry& e) {
  current().open_title = std::string("　") + state().settings.Set_in_dir + e.title;
  current().open_filter = e.filter;
}

// Ends the traced stretch of an open menu: the trace is closed after "正常終了".
void end_open_trace() {
  // Called after traced() has returned, so the whole stretch is in the trace before it is closed.
  // Without an open trace it does nothing.
  if (tracing()) {
    trace_normal_end();
    close_trace();
    state().debug.debug_open = 0;
  }
}

void open_log(const open_entry& e) {
  forget_read_files();
  traced(e.signature, [&e] {
    auto& f = main_form();
    state().window.cont_sel_keep.clear();
    state().input.cont_sel.clear();
    if (e.clears_text1) f.ctl("Text1").text.clear();
    f.ctl("lblShori").caption.clear();
    set_entry(e);
    set_in_dir_Open_file();
  });
  end_open_trace();
}

// "ﾃｷｽﾄﾌｧｲﾙ ( *.all )|*.all|" as description and pattern pairs.
std::vector<std::pair<std::string, std::string>> filter_pairs(const std::string& filter) {
  // Splits at each bar: "A|*.all|" gives the parts "A" and "*.all" and so one pair. The closing
  // bar adds no empty part, a last part without a partner is ignored, and an empty filter gives no
  // pairs.
  std::vector<std::string> parts;
  std::string part;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

// What an earlier log and its dialogs left and this log's preparation and dialogs set again:
// the contest, the power found, the CCC exchange and its priority, the selection dialog's
// groups and category pieces, the JIDX score text. A new log starts from them as a fresh
// program does, so that nothing of the log before decides what its files say.
void forget_earlier_log() {
  auto& st = state();
  auto& in = st.input;
  in.cont_name.clear();
  // The contest chosen for the log before: with no choice made for this one, its own.
  in.cont_sel2.clear();
  in.power_str.clear();
  in.kotei.clear();
  in.kotei_in.clear();
  in.kotei_yusen = 0;
  auto& c = st.category;
  c.mode_idx = c.band_idx = 0;
  c.power_idx = c.operator_idx = c.time_idx = c.transmitter_idx = c.station_idx = 0;
  c.sel_mode.clear();
  c.sel_band.clear();
  c.cat_sum.clear();
  c.cat_line.clear();
  for (auto* piece :
       {&c.cat_part_op, &c.cat_part_band, &c.cat_part_power, &c.cat_part_mode, &c.cat_part_tx}) {
    piece->clear();
  }
  c.tx_no_flag = 0;
  st.counts.jidx_score_text.clear();
  // The writer keeps the log's mode tally for a second start; a new log counts its own.
  auto& n = st.counts;
  n.cnt_mode_cw = n.cnt_mode_ph = n.cnt_mode_ry = n.cnt_mode_fm = 0;
  forget_select_cont_choice();
}

// A newly chosen log or Cabrillo file shows nothing of the input before: its summary, score,
// contest, category, power and overlay, and the buttons that would work on that input; nor
// does it mail, show or edit the files the run before wrote, until this input is converted.
void forget_earlier_results() {
  auto& st = state();
  auto& f = main_form();
  auto& w = st.window;
  auto& p = st.paths;
  p.cbr_file.clear();
  p.log_file.clear();
  p.adi_file.clear();
  p.qtc_file.clear();
  for (const char* menu :
       {"mnuDisp2_out1", "mnuDisp2_out3", "mnuDisp2_out2", "mnuDisp2_Qtc", "mnu_mc"}) {
    f.ctl(menu).enabled = false;
  }
  w.get_zsm1.clear();
  w.get_zsm2.clear();
  w.get_zsm3.clear();
  w.get_zsm4.clear();
  w.get_zsm_color.clear();
  for (int i = 1; i <= 4; ++i) {
    control& label = f.ctl("lblGet_zsm" + std::to_string(i));
    label.caption.clear();
    label.color = COLOR_NEUTRAL;
  }
  f.ctl("mnu_mc").caption = MNU_MC_CAPTION;
  for (const char* label : {"lblPower", "Label2", "Label3", "Label4"}) {
    f.ctl(label).caption.clear();
  }
  st.category.CAT_OVERLAY.clear();
  w.send_add_flag = 0;
  st.mail.send_to.clear();
  disable_log_buttons();
}

}  // namespace

void disable_log_buttons() {
  auto& f = main_form();
  for (const char* button :
       {"cmdReSelect", "cmdReSet", "cmdRe_write_zlog_zsm", "cmdMail_Send", "cmdMail_Send_test"}) {
    f.ctl(button).enabled = false;
  }
}

bool show_open_dialog(open_dialog_rec& rec, std::string& result) {
  open_file_request req;
  req.title = rec.DialogTitle;
  req.initial_dir = rec.InitDir;
  req.filters = filter_pairs(rec.Filter);
  auto chosen = svc().open_file(req);
  // On cancel `result` is left untouched. Both callers ignore the return value, so they must empty
  // the result themselves before the call.
  if (!chosen || chosen->empty()) return false;
  rec.FileNames = {*chosen};
  result = *chosen;
  return true;
}

void set_in_dir_Open_file() {
  traced("Public Sub set_in_dir_Open_file()", [] {
    auto& st = state();
    auto& p = st.paths;
    auto& v = current();
    v.open_result.clear();
    open_dialog_rec rec{v.open_filter, 1, v.open_title, {}, st.settings.Set_in_dir};
    show_open_dialog(rec, v.open_result);
    p.in_file = v.open_result;
    split_file_path(p.in_file);
    p.jarl_file = replace_ext(p.in_file, "_jarl.txt");
    if (!has_sep(p.in_file)) {
      // Nothing chosen: there is no prepared input to start on.
      main_form().ctl("kaishi").enabled = false;
      return;
    }
    // The folder of the chosen log is the current folder from now on.
    p.current_dir = path_folder(p.in_file);
    auto& c = st.category;
    c.cbr_contest.clear();
    c.cbr_category.clear();
    c.zsm_category.clear();
    st.window.cont_sel_keep.clear();
    c.jidx_cat_code.clear();
    c.cat_band.clear();
    c.band_text.clear();
    main_form().ctl("Text1").text.clear();
    forget_earlier_log();
    forget_earlier_results();
    FileOpen2();
  });
}

void mnuOpen_all_Click() { open_log(OPEN_ALL); }
void mnuOpen_zlo_Click() { open_log(OPEN_ZLO); }
void mnuOpen_txt_Click() { open_log(OPEN_TXT); }
void mnuOpen_bin_Click() { open_log(OPEN_BIN); }

void mnuOpen_cbr_Click() {
  traced(OPEN_CBR.signature, [] {
    auto& st = state();
    auto& f = main_form();
    st.window.cont_sel_keep.clear();
    st.input.cont_sel.clear();
    f.ctl("lblShori").caption.clear();
    f.ctl("Text1").text.clear();
    set_entry(OPEN_CBR);
    auto& v = current();
    v.open_result.clear();
    open_dialog_rec rec{v.open_filter, 1, v.open_title, {}, st.settings.Set_in_dir};
    show_open_dialog(rec, v.open_result);
    st.paths.in_file = v.open_result;
    if (!has_sep(st.paths.in_file)) {
      f.ctl("kaishi").enabled = false;
      return;
    }
    st.paths.current_dir = path_folder(st.paths.in_file);
    // A reload of the window shows, and the start button converts, this file.
    st.window.in_file_keep = st.paths.in_file;
    forget_earlier_results();
    f.ctl("lblIn").color = COLOR_SELECTED;
    f.ctl("lblIn").caption = st.paths.in_file;
    st.paths.cbr_file = replace_ext(st.paths.in_file, "_c2z.txt");
    st.input.in_mode = "cbr";
    f.ctl("kaishi").enabled = true;
    f.ctl("Text1").color = COLOR_NOTE;
    f.ctl("Text1").text = " ｚＬｏｇのｔｘｔ \r\n " + st.paths.cbr_file + "\r\n を作成します";
  });
  end_open_trace();
}

void Disp_in_name() {
  traced("Public Sub Disp_in_name()", [] {
    auto& f = main_form();
    auto& p = state().paths;
    f.ctl("lblIn").color = COLOR_SELECTED;
    // shorten_path takes its input from disp_path_src and leaves the result in disp_path, so the
    // three steps must stay in this order. in_file itself keeps the full path.
    p.disp_path_src = p.in_file;
    shorten_path(44);
    f.ctl("lblIn").caption = p.disp_path;
    split_file_path(p.in_file);
    // FileOpen2 builds the call sign names on this folder, and owari_Click looks there for a
    // left-over "in_name.000".
    p.in_dir = p.in_file_dir;
  });
}

}  // namespace kv
