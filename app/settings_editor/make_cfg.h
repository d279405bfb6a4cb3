#pragma once

#include <cstdint>
#include <string>

#include "app/forms/form.h"

// The settings editor `Make_cfg`: the station data and the program's paths, checked field by
// field and saved into the settings file.
namespace kv {

inline constexpr const char* MAKE_CFG_FORM = "Make_cfg";
inline constexpr const char* IOTA_LIST_NAME = "JA_iota.txt";
inline constexpr const char* OLD_CFG_KEPT_NAME = "Korvanel_old.cfg";
inline constexpr int COMMENT_LINES = 6;
// Byte width a chosen input folder is cut to before its last separator is looked for.
inline constexpr int SET_IN_DIR_BYTES = 120;

class Make_cfg : public form {
 public:
  Make_cfg();
  void Form_Load() override;
  // The window's close box: the editor goes and the main window comes back, as with "戻る".
  void Form_QueryUnload();

  void cmdOK_Click();
  void cmdBack_Click();
  void cmdSet_in_dir_Click();
  void Command1_Click();
  void Check1_Click();
  void Check2_Click();
  void Option1_Click();
  void List1_Click();
  // "a" to "z" become capitals; other keys pass unchanged.
  int txtCall_KeyPress(int key_ascii);

  void txtCall_Change();
  void txtName_Change();
  void txtAdd1_Change();
  void txtAdd2_Change();
  void txtOperators_Change();
  void txtJidx_Change();
  void txtSet_in_dir_Change();
  void txtPad_Change();
  void txtMy_e_add_Change();
  void txtE_Add2_to_Change();
  void txtE_add2_Change();

  void Call_Chk();
  void Name_Chk();
  void Add1_Chk();
  void Add2_Chk();
  void Op_Chk();
  void Jidx_Chk();
  void set_in_dir_Chk();
  void My_e_add_Chk();
  void Pad_Chk();
  void e_add2_to_Chk();
  void e_add2_Chk();
  // Totals the flags and sets OK and the state message from them.
  void sp_flag_Chk();

  // 1: the field is missing. Every load of the window sets them again.
  std::int16_t miss_call = 0, miss_name = 0, miss_add1 = 0, miss_add2 = 0, miss_op = 0;
  std::int16_t miss_jidx = 0, miss_pad = 0, miss_my_e_add = 0, miss_e_add2_to = 0;
  std::int16_t miss_e_add2 = 0, miss_set_in_dir = 0;
  std::int16_t missing_count = 0;

 private:
  void build_controls();
  void bind_handlers();
  void fill_island_list();
  void fill_fields();
  void keep_old_cfg();
  void save_failed(const std::string& error);
  void field_changed(const char* signature, void (Make_cfg::*check)());
  const std::string& text_of(const char* name, int index = -1) const;
};

}  // namespace kv
