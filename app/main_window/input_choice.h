#pragma once

#include <string>
#include <vector>

// The open menu: choosing a log or a Cabrillo file.
namespace kv {

// What the open-file dialog is shown with and what it gave back.
struct open_dialog_rec {
  std::string Filter;  // description and pattern pairs, each followed by "|"
  std::int32_t FilterIndex = 1;
  std::string DialogTitle;
  std::vector<std::string> FileNames;
  std::string InitDir;
};

void mnuOpen_all_Click();
void mnuOpen_zlo_Click();
void mnuOpen_txt_Click();
void mnuOpen_bin_Click();
void mnuOpen_cbr_Click();
void set_in_dir_Open_file();
// Shows the open-file dialog; true when a file was chosen, its path in `result`.
bool show_open_dialog(open_dialog_rec& rec, std::string& result);
// A Cabrillo file for the reverse conversion leaves off the buttons that work on a log:
// re-select, overlay, summary rewrite and mail.
void disable_log_buttons();
// Shows in_file in lblIn and sets in_dir.
void Disp_in_name();

}  // namespace kv
