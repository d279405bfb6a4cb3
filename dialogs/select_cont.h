#pragma once

#include <string>

#include "app/forms/form.h"
#include "app/steps.h"

// The contest and category selection dialog `select_cont`: it completes the contest and the
// entry category of a zLog log whose own summary sheet is missing or must not decide alone.
namespace kv {

inline constexpr const char* SELECT_CONT_FORM = "select_cont";
// The chosen contest, one line, in the current folder; the summary sheet writer reads it.
inline constexpr const char* CONT_NAME_FILE = "cont_name.txt";

// The list position that the upper-cased input path (folders included) pre-selects by the
// first rule that holds, -1 when none does: "/LOGS/JA1ABC_WW.ALL" gives 3.
int preselect_position(const std::string& path_upper);
// The power button of an ARRL DX power text: 0 HIGH above 150 W, 1 LOW above 5 W, else 2 QRP.
// "1k" gives 0, "5.5" gives 1 (rounded to 6), "" gives 2.
int arrl_power_button(const std::string& power_str);

// The summary passes OK runs for the chosen contest. They are other parts' procedures; a test
// may put stand-ins in their place to follow the order of the calls.
struct select_cont_passes {
  void (*make_zsm_2)() = zlog_all_za2c_print_iota_Make_zsm_2;
  void (*make_zsm_1)() = zlog_all_za2c_print_iota_Make_zsm_1;
  void (*set_category)() = set_category_za2c_zsm;
  void (*count_waedc)() = Make_zlo2_za2c_zsm1_WAEDC;
  void (*count)() = Make_zlo2_za2c_zsm1;
};
select_cont_passes& ok_passes();

class select_cont : public form {
 public:
  select_cont();
  void Form_Load() override;

  void search_zlo_no_zsm();
  void List1_Click();
  void Check1_Click();
  void cmdDisp_in_Click();
  void cmdOK_Click();
  // The close box: the dialog goes; what the clicks stored stays.
  void Form_QueryUnload();

  // The option groups: a click stores the group's index, a check applies it.
  void Option1_Click(int index);
  void Option2_Click(int index);
  void Option3_Click(int index);
  void Option4_Click(int index);
  void Option5_Click(int index);
  void Option6_Click(int index);
  void Option7_Click(int index);
  void Option1_Check();
  void Option2_Check();
  void Option3_Check();
  void Option4_Check();
  void Option5_Check();
  void Option6_Check();
  void Option7_Check();
  // Reads the groups back (all but the transmitter group) and applies all seven in order.
  void All_Option_Check();

  // The input path the window was loaded for.
  const std::string& loaded_for() const { return m_loaded_for; }

 private:
  void build_controls();
  void build_option_groups();
  void bind_handlers();
  void bind_option_handlers();
  void write_cont_name();
  void restore_groups();
  void color_group(const char* option, int buttons, int chosen, int chosen_color);
  // The index of the first selected button of a group, -1 when none is.
  int first_selected(const char* option, int buttons) const;

  std::string m_loaded_for;
};

}  // namespace kv
