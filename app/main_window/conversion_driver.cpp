#include "app/main_window/conversion_driver.h"

#include <dirent.h>

#include <string>
#include <vector>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/ini.h"
#include "app/main_window/dispatcher.h"
#include "app/main_window/main_window.h"
#include "app/main_window/option_groups.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "app/work_folder.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "writers/cabrillo/cabrillo_check.h"
#include "writers/cabrillo/conv_j2u.h"
#include "writers/cabrillo/iota_pass.h"

namespace kv {
namespace {

const char* const CLOSING_TITLE = "　　提 出 前 の 注 意 事 項";
const char* const CLOSING_TEXT =
    "作成された Cabrillo ファイルは必ずしも正確とは限りません！\r\n\r\n"
    "Ｃａｂｒｉｌｌｏファイルを送付する前には必ず\r\n\r\n"
    "作成されたファイル内容を良く確認して下さい。\r\n\r\n"
    "各コンテストのホームページでのルールの再確認も重要です。\r\n\r\n";
const char* const JIDX_TITLE = "　　Ｊ Ｉ ＤＸ　時 の 注 意 事 項。";

// The committee's address for a section, as the operator keeps it in "e_mail_add.cfg".
std::string jidx_address(const std::string& section) {
  auto& f = main_form();
  // The table is read from index 1, and the first matching key wins. With no match the result is
  // empty, so the notice shows the label with nothing after it.
  for (int i = 1; i <= f.mail_add_cnt; ++i) {
    if (trim(f.mail_add_key[static_cast<std::size_t>(i)]) == section) {
      return trim(f.mail_add_to[static_cast<std::size_t>(i)]);
    }
  }
  return "";
}

std::string jidx_notice() {
  const char* const lines[] = {
      "Ｊ Ｉ ＤＸコンテストの時には下記を良く確認して下さい。",
      "",
      "JAPAN INTERNATIONAL DX CONTEST",
      "",
      "   　　　　　   　C Wの時は　　　:　JIDX-CW",
      "",
      "    　　　  　　  SSBの時は　　　:   JIDX-PH",
      "",
      "",
      "CATEGORY：              HIGH       LOW",
      "",
      "             All　Band      AB         ABL",
      "",
      "                  7　MHz        7          7L",
      "",
      "                14　MHz       14         14L",
      "",
      "　　　　　　　　　　　　．．．．のようになります。",
      "",
  };
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\r\n";
  text += "JIDX-CW :   " + jidx_address("JIDX-CW") + "\r\n\r\n";
  text += "JIDX-PH :   " + jidx_address("JIDX-PH") + "\r\n\r\n";
  return text;
}

void run_writer() {
  auto& st = state();
  auto& f = main_form();
  // These are references into the shared state, so a value changed by a step called below is seen
  // by the tests that follow it.
  const auto& cont = st.input.cont_name;
  const auto& type = st.input.in_type;
  const auto& kind = st.input.zsm_kind;
  // Set afresh for each run, because kaishi_1 reads it after the writer to choose between the two
  // eQSL passes.
  f.iota_flag = contains(cont, "IOTA") ? 1 : 0;
  if (f.iota_flag == 1) {
    if (type == "zlog_all") {
      zlog_all_za2c_print_iota();
    } else if (type == "zlog_zlo") {
      Make_zlo2all_iota();
      zlog_all_za2c_print_iota();
    }
    // IOTA never falls through to the general writers. With any other input type nothing runs
    // here, cbr_file stays empty and kaishi_1 reports that no file was made.
    return;
  }
  if (type == "zlog_all") {
    if (kind == "zlog_zsm") zlog_all_zsm_print();
    if (kind == "za2c_zsm") zlog_all_za2c_print();
  } else if (type == "zlog_zlo") {
    // A .zlo log with its own summary sheet is converted first and then takes the same writer as
    // an .all log; with any other kind the writer runs alone.
    if (kind == "zlog_zsm") Make_zlo2all();
    zlog_all_za2c_print();
  } else {
    // Every type other than the two zLog ones ends up here, "ccc_bin" included.
    ccc_txt();
  }
}

// The files matching `pattern` with one "?" standing for any one character, in a folder.
std::vector<std::string> files_matching(const std::string& folder, const std::string& prefix,
                                        const std::string& suffix, std::size_t wild) {
  // `wild` is the number of free characters between prefix and suffix. With "qtc_00", ".csv" and 1
  // the length must be 6 + 1 + 4 = 11, so "qtc_001.csv" matches and "qtc_0012.csv" does not. The
  // folder is joined without a separator and so must end in one. A folder that cannot be opened
  // gives an empty list.
  std::vector<std::string> out;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    // The length test must come first: it ensures that the name is at least as long as the suffix,
    // so the subtraction below cannot wrap around.
    if (name.size() != prefix.size() + wild + suffix.size()) continue;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    out.push_back(folder + name);
  }
  ::closedir(d);
  return out;
}

void make_twin() {
  auto& p = state().paths;
  // By the file's own extension: a folder "x.cbr.d" on the way decides nothing.
  const std::string ext = path_ext(p.cbr_file);
  if (ext == "cbr") {
    p.log_file = replace_ext(p.cbr_file, ".log");
  } else if (ext == "log") {
    p.log_file = replace_ext(p.cbr_file, ".cbr");
  } else {
    return;
  }
  std::string error;
  if (!copy_lines_crlf(p.cbr_file, p.log_file, &error)) {
    svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
                      "控えのファイルを作成できませんでした。\r\n" + p.log_file);
  }
}

void delete_work_files() {
  // The IOTA pass's line files, also of a run that wrote no Cabrillo file.
  if (!trim(state().settings.my_call14).empty()) remove_iota_line_files();
  const auto& cbr = state().paths.cbr_file;
  if (cbr.empty()) return;
  for (const auto& f : files_matching(path_folder(cbr), path_name(cbr) + "_", "", 1)) {
    remove_file(f);
  }
  if (file_exists(cbr + "2")) remove_file(cbr + "2");
}

}  // namespace

void kaishi_Click() {
  // mnuOpen_cbr_Click sets this mode and FileOpen2 clears it, so the last file opened decides the
  // direction.
  if (state().input.in_mode == "cbr") {
    cbr_2_zlog_txt();
  } else {
    kaishi_1();
  }
}

void kaishi_1() {
  auto& st = state();
  auto& f = main_form();
  if (st.debug.debug_flag == 1) {
    trace_normal_end();
    close_trace();
    start_trace();
    trace_line("入力ファイル ： " + st.paths.in_file);
  }
  traced("Private Sub Kaishi_Click()", [&] {
    svc().busy(true);
    f.ctl("kaishi").enabled = false;
    f.ctl("lblShori").caption.clear();
    f.notify();
    get_option_controls();
    save_settings_guarded();
    // An empty message box shows no colour of the run before.
    f.ctl("Text1").color = COLOR_NEUTRAL;
    f.ctl("Text1").text.clear();
    st.work.work_text = right(st.paths.in_file, 3);
    st.input.in_ext_u = st.work.work_text;

    // A run starts from no Cabrillo file: what the writer does not write is not checked again.
    auto& p = st.paths;
    p.cbr_file.clear();
    st.work.input_notes.clear();
    run_writer();
    bool written = !p.cbr_file.empty() && file_exists(p.cbr_file);
    // Why the writer wrote nothing, when it said so.
    const std::string writer_note = written ? std::string() : f.ctl("Text1").text;

    const auto& cont = st.input.cont_name;
    const bool waedc = written && contains(cont, "WAEDC");
    // The merge rebuilds every QSO line from the log, so the time shift comes after it: the
    // Cabrillo file and the ADIF file made from it are both wholly in UTC.
    if (waedc) {
      WAEDC_put();
      get_qtc();
    }
    // zLog keeps a DX contest's log in UTC and says so in the binary log's header.
    const bool utc_log = log_kept_in_utc();
    if (written && f.ctl("Check6").value == 1 && !utc_log) conv_J2U();
    if (written && f.ctl("Check3").value == 1) {
      if (f.iota_flag == 1) {
        conv_eqsl_iota();
      } else {
        conv_eqsl();
      }
    }
    st.window.start_ng = 0;
    // What the writer and the passes told in red stays in front of the mail summary.
    control& text1 = f.ctl("Text1");
    const std::string red_notes = text1.color == COLOR_ERROR ? text1.text : std::string();
    send_add();
    if (written && f.ctl("Check6").value == 1 && utc_log) {
      text1.text = "このログは既に UTC で記録されています。JST → UTC の変換はしていません。" +
                   (text1.text.empty() ? "" : "\r\n" + text1.text);
    }
    if (!red_notes.empty()) {
      text1.text = red_notes + (text1.text.empty() ? "" : "\r\n" + text1.text);
      text1.color = COLOR_ERROR;
    }
    if (f.ctl("Check1").value == 1) f.ctl("mnu_mc").enabled = true;
    if (contains(cont, "JIDX") && st.settings.JIDX_no_Disp_flag == 0) {
      svc().message_box(msg_icon::exclamation, msg_buttons::ok, JIDX_TITLE, jidx_notice());
    }
    if (written) {
      make_twin();
      check_Cabrillo_sub();
    }
    f.ctl("kaishi").enabled = true;
    if (written) {
      f.ctl("lblShori").color = COLOR_SELECTED;
      f.ctl("lblShori").caption = "処理終了";
      // Lines of the log the file lacks stay in front of what the later passes said.
      if (const std::string notes = input_notes_text(); !notes.empty()) {
        control& t = f.ctl("Text1");
        t.text = t.text.empty()            ? notes
                 : contains(t.text, notes) ? t.text
                                           : notes + "\r\n" + t.text;
        t.color = COLOR_ERROR;
      }
    } else {
      // The writer's own reason, when it gave one, stays in front of the notice.
      control& t = f.ctl("Text1");
      t.color = COLOR_ERROR;
      t.text = std::string(writer_note.empty() ? "" : writer_note + "\r\n") +
               "Cabrillo ファイルは作成されませんでした。\r\n"
               "入力ﾌｧｲﾙとコンテストの選択を確認して下さい。";
    }
    // A log converted without some of its records never reads as complete.
    show_input_damage();
    delete_work_files();
    trace_normal_end();
    svc().busy(false);
    if (written) {
      svc().message_box(msg_icon::exclamation, msg_buttons::ok, CLOSING_TITLE, CLOSING_TEXT);
    }
  });
}

void owari_Click() {
  traced("Private Sub owari_Click()", [] {
    auto& st = state();
    auto& p = st.paths;
    for (const auto& f : files_matching(p.app_drive, "qtc_00", ".csv", 1)) remove_file(f);
    // The test for an empty folder matters: without it the bare name would be looked up, and
    // deleted, in whatever folder the process is running in.
    if (!p.in_dir.empty() && file_exists(p.in_dir + "in_name.000")) {
      remove_file(p.in_dir + "in_name.000");
    }
    if (!p.current_dir.empty() && file_exists(p.current_dir + "in_name.000")) {
      remove_file(p.current_dir + "in_name.000");
    }
    // This first save happens only when the settings file exists and belongs to this program
    // version; the later one depends on settings_loaded instead.
    if (file_exists(p.app_dir + INI_NAME) && st.settings.ini_version == PROGRAM_VERSION) {
      get_option_controls();
      write_ini();
    }
    double uses = val(st.settings.exe_rec) + 1;
    // Keeps the use counter within 32 bits: a stored 2147483646 gives 2147483647, which fails the
    // test, and counting restarts at 1. A stored 9 gives 10, and every tenth use shows the request
    // below.
    std::int32_t count = uses < 2147483647.0 ? clng(uses) : 1;
    if (count % 10 == 0) {
      svc().message_box(msg_icon::plain, msg_buttons::ok, PROGRAM_TITLE,
                        "たまには使用した感想などのレポート下さいね！");
    }
    st.settings.exe_rec = num_text(count);
    // Settings that were not loaded are not written back, so values that never came from the file
    // cannot replace it.
    if (st.settings.settings_loaded == 1) {
      std::string error;
      if (!write_ini(&error)) {
        svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
                          "設定ファイル Korvanel.ini を保存できませんでした。\r\n" + error);
      }
    }
    close_trace();
    remove_work_folder();
    program_end();
  });
}

}  // namespace kv
