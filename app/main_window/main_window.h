#pragma once

#include <string>
#include <vector>

#include "app/forms/form.h"

// The main window `Korvanel`: its controls, its load and its handlers.
namespace kv {

inline constexpr const char* MAIN_FORM = "main_form";
inline constexpr int OPERATOR_BUTTONS = 7;
inline constexpr int POWER_BUTTONS = 3;
inline constexpr int CHECK_BOXES = 9;
// The editor entry's caption until a writer names its file.
inline constexpr const char* MNU_MC_CAPTION = "＊．ｃｂｒ ， ＊．log";

// Palette indexes of the status colours.
inline constexpr int COLOR_NEUTRAL = 0;
inline constexpr int COLOR_TX = 1;
inline constexpr int COLOR_NOTE = 2;
inline constexpr int COLOR_PRIORITY = 4;
inline constexpr int COLOR_SELECTED = 9;
inline constexpr int COLOR_ERROR = 12;

class Korvanel : public form {
 public:
  Korvanel();
  void Form_Load() override;

  // The e-mail address table of "e_mail_add.cfg": records at 1 to mail_add_cnt.
  std::int16_t mail_add_cnt = 0;
  std::vector<std::string> mail_add_key, mail_add_to;
  // The category-assisted table: entries at 0 to asst_last.
  std::vector<std::string> asst_cont, asst_flag;
  std::int16_t asst_last = -1;
  // 1 while the current run's contest is an IOTA contest.
  int iota_flag = 0;

 private:
  void build_controls();
  void bind_handlers();
  void settings_warning(const char* lbl_in, const char* line2);
};

// The main window instance, loaded on first use.
Korvanel& main_form();
// Loads the main window if it is not loaded (its load re-reads the settings) and shows it.
void show_main_window();

void read_email_add();
void read_category_assisted();
// The flag of the first category-assisted entry for the contest id; 1 when it is not listed.
int category_assisted_flag(const std::string& contest_id);
void Op1_Chk();
void op3_chk();
void Korvanel_op3_color_0();
void Korvanel_op1_color_0();
void zsm_disp_chk();

}  // namespace kv
