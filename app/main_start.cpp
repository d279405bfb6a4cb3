/*
 * Prepares the shared state for a sitting and then shows the main window. Folder paths come first,
 * because the settings and the reference files are looked up through them. The settings come from
 * the ini or, failing that, from the older cfg, and three flags record what was found. A missing
 * reference file stops the start before the window appears.
 */
#include "app/main_start.h"

#include <ctime>

#include "app/ini.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/text.h"
#include "app/vb_error.h"
#include "app/work_folder.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace kv {
namespace {

struct reference_file {
  const char* name;
  const char* missing_line;
};

const reference_file REFERENCE_FILES[] = {
    {"contest_name.cfg", "[  contest_name ．cfg   ]  がありません。"},
    {"e_mail_add.cfg", "[  e_mail_add ．cfg   ]  がありません。"},
    {"JA_iota.txt", "[  JA_iota ．txt   ]  がありません。"},
    {"web_url.txt", "[  web_url ．txt   ]  がありません。"},
};

// tm_year counts from 1900, so 125 gives "2025"; the year is the local one, not the UTC one.
std::string current_year() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  return num_text(tm.tm_year + 1900);
}

}  // namespace

// A stored "0.92t3" has its "t" at position 5, so four characters stay: "0.92", and 92 is below
// 93. The cut text stays in the settings, where owari_Click compares it with PROGRAM_VERSION.
void apply_version_rules() {
  auto& s = state().settings;
  std::int64_t t = instr(s.ini_version, "t");
  if (t > 0) s.ini_version = left(s.ini_version, t - 1);
  if (val(s.ini_version) * 100 < 93) s.iota_name_only = "1";
}

void Main(const std::string& program_folder) {
  auto& st = state();
  auto& p = st.paths;
  auto& s = st.settings;
  p.app_dir = program_folder;
  if (p.app_dir.empty() || p.app_dir.back() != path_sep) p.app_dir += path_sep;
  // Work files that belong in a drive root go to a private work folder instead.
  p.app_drive = make_work_folder();
  if (p.app_drive.empty()) p.app_drive = p.app_dir;

  auto& fno = st.fno;
  const int first_free = 1;
  fno.fno_in = first_free;
  fno.fno_in2 = first_free + 1;
  fno.fno_out = first_free + 2;
  fno.fno_ini = first_free + 3;
  fno.fno_conv = first_free + 4;
  fno.fno_old_cfg = first_free + 5;
  fno.fno_out2 = first_free + 6;
  fno.fno_view = first_free + 7;
  fno.fno_cont_cfg = first_free + 8;
  fno.fno_spare = first_free + 9;
  fno.fno_jarl = first_free + 10;

  // 0 means the ini was found, 1 that only the old cfg was, 2 that neither was. Check1_Click asks
  // for a new ini while this is not 0 and ini_present is not 1.
  s.settings_missing = 0;
  st.input.this_year = current_year();

  if (!file_exists(p.app_dir + INI_NAME)) {
    s.settings_loaded = 0;
    s.ini_present = 0;
    s.settings_missing = 1;
    if (file_exists(p.app_dir + OLD_CFG_NAME)) {
      read_Korvanel_cfg();
      s.settings_loaded = 1;
    } else {
      s.settings_missing = 2;
    }
  } else {
    s.ini_present = 1;
    read_ini();
    s.settings_loaded = 1;
    apply_version_rules();
  }

  for (const auto& ref : REFERENCE_FILES) {
    if (file_exists(app_file(ref.name))) continue;
    svc().message_box(msg_icon::critical, msg_buttons::ok,
                      "　　エラー　：　必要ファイルがありません。",
                      std::string(ref.missing_line) + "\r\n\r\n" + p.app_dir +
                          "　に ｃｏｐｙ して下さい。\r\n\r\n");
    remove_work_folder();
    program_end();
  }

  default_iota_island();
  show_main_window();
}

}  // namespace kv
