/*
 * Builds the settings editor's controls, fills them from the shared settings, marks missing fields
 * and saves the result. One table creates the labels and text boxes, and another ties a text box
 * to its settings member for both load and save. A change in a checked box sets a label colour and
 * a flag of 0 or 1, and sp_flag_Chk totals the flags to decide whether OK is enabled. Check boxes,
 * the island and picked paths go into the settings at once, while typed text waits for
 * cmdOK_Click, which writes the ini file.
 */
#include "app/settings_editor/make_cfg.h"

#include <optional>
#include <string>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/ini.h"
#include "app/main_window/main_window.h"
#include "app/settings_editor/open_settings_editor.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace kv {
namespace {

struct labelled_box {
  const char* label;
  const char* caption;
  const char* box;
};

// Each text box with the label in front of it, in the order of the window.
const labelled_box LABELLED_BOXES[] = {
    {"lblCall", "Ｃａｌｌsign　：", "txtCall"},
    {"lblName", "Ｎａｍｅ    ：", "txtName"},
    {"lblAdd1", "Address1 ：", "txtAdd1"},
    {"lblAdd2", "Address2 ：", "txtAdd2"},
    {"lblAdd3", "Address3 ：", "txtAdd3"},
    {"lblClub", "Club Name ：", "txtClub"},
    {"lblOperators", "Operators  ：", "txtOperators"},
    {"lblJidx", "J I D X  Contest (JA) の時の　県ナンバー", "txtJidx"},
    {"Label3", "eQSL Comm ：", "txtEQSL_Comm"},
    {"lblMy_e_add", "e-mail address", "txtMy_e_add"},
    {"lblE_Add2_to", "宛先名　第２", "txtE_Add2_to"},
    {"lblE_add2", "e-mail add 第２", "txtE_add2"},
    {"lblSet_in_dir", "Set In File DIR", "txtSet_in_dir"},
    {"lblPad", "使用する　エディタ のある フォルダ", "txtPad"},
};

// The member pointer lets one row serve both ways: fill_fields reads the setting through it and
// cmdOK_Click writes it back. The index is -1 for a control that stands alone and 0 to 5 for the
// comment lines, which share the name "txtCom".
struct field_box {
  const char* box;
  int index;
  std::string settings_rec::*field;
};

// The setting each text box shows and saves, in the order the load fills them.
const field_box FIELD_BOXES[] = {
    {"txtCall", -1, &settings_rec::CALLSIGN},
    {"txtName", -1, &settings_rec::NAME},
    {"txtAdd1", -1, &settings_rec::ADDRESS1},
    {"txtAdd2", -1, &settings_rec::ADDRESS2},
    {"txtAdd3", -1, &settings_rec::ADDRESS3},
    {"txtClub", -1, &settings_rec::CLUB},
    {"txtOperators", -1, &settings_rec::OPERATORS},
    {"txtJidx", -1, &settings_rec::JIDX_No},
    {"txtPad", -1, &settings_rec::dir_pad},
    {"txtMy_e_add", -1, &settings_rec::e_mail},
    {"txtE_Add2_to", -1, &settings_rec::e_add2_to},
    {"txtE_add2", -1, &settings_rec::e_add2},
    {"txtCom", 0, &settings_rec::Comments_1},
    {"txtCom", 1, &settings_rec::Comments_2},
    {"txtCom", 2, &settings_rec::Comments_3},
    {"txtCom", 3, &settings_rec::Comments_4},
    {"txtCom", 4, &settings_rec::Comments_5},
    {"txtCom", 5, &settings_rec::Comments_6},
    {"txtEQSL_Comm", -1, &settings_rec::eQSLcom},
    {"txtSet_in_dir", -1, &settings_rec::Set_in_dir},
};

// One rule for a field that must not be blank: the box to read, the label to colour and the flag
// to set. The signature is only the text given to traced.
struct required_field {
  const char* signature;
  const char* box;
  const char* label;
  std::int16_t Make_cfg::*flag;
};

const required_field CALL_CHK = {"Private Sub Call_Chk()", "txtCall", "lblCall",
                                 &Make_cfg::miss_call};
const required_field NAME_CHK = {"Private Sub Name_Chk()", "txtName", "lblName",
                                 &Make_cfg::miss_name};
const required_field ADD1_CHK = {"Private Sub Add1_Chk()", "txtAdd1", "lblAdd1",
                                 &Make_cfg::miss_add1};
const required_field ADD2_CHK = {"Private Sub Add2_Chk()", "txtAdd2", "lblAdd2",
                                 &Make_cfg::miss_add2};
const required_field OP_CHK = {"Private Sub Op_Chk()", "txtOperators", "lblOperators",
                               &Make_cfg::miss_op};
const required_field JIDX_CHK = {"Private Sub Jidx_Chk()", "txtJidx", "lblJidx",
                                 &Make_cfg::miss_jidx};
const required_field MY_E_ADD_CHK = {"Private Sub My_e_add_Chk()", "txtMy_e_add", "lblMy_e_add",
                                     &Make_cfg::miss_my_e_add};
const required_field SET_IN_DIR_CHK = {"Private Sub set_in_dir_Chk()", "txtSet_in_dir",
                                       "lblSet_in_dir", &Make_cfg::miss_set_in_dir};
const required_field E_ADD2_TO_CHK = {"Private Sub e_add2_to_Chk()", "txtE_Add2_to", "lblE_Add2_to",
                                      &Make_cfg::miss_e_add2_to};
const required_field E_ADD2_CHK = {"Private Sub e_add2_Chk()", "txtE_add2", "lblE_add2",
                                   &Make_cfg::miss_e_add2};

// An empty field (blanks only) turns its label red and sets its flag.
void check_required(Make_cfg& f, const required_field& r) {
  traced(r.signature, [&] {
    // Blanks are trimmed first, so "   " counts as missing just like an empty box. Only the label
    // and the flag change here; OK follows when sp_flag_Chk totals the flags.
    bool missing = trim(f.ctl(r.box).text).empty();
    f.ctl(r.label).color = missing ? COLOR_ERROR : COLOR_NEUTRAL;
    f.*r.flag = missing ? 1 : 0;
  });
}

// The second recipient's fields count only while the box of the second recipient is ticked.
void check_second_recipient(Make_cfg& f, const required_field& r) {
  traced(r.signature, [&] {
    if (f.ctl("Check1").value == 1) {
      bool missing = trim(f.ctl(r.box).text).empty();
      f.ctl(r.label).color = missing ? COLOR_ERROR : COLOR_NEUTRAL;
      f.*r.flag = missing ? 1 : 0;
    } else {
      // The label keeps its colour in this branch. Check1_Click puts both labels back to neutral
      // when the box is unticked.
      f.*r.flag = 0;
    }
  });
}

// "/home/op/logs" -> "/home/op/logs/": a folder picker gives the folder without its separator.
std::string with_sep(std::string folder) {
  if (folder.empty() || folder.back() != path_sep) folder += path_sep;
  return folder;
}

}  // namespace

Make_cfg::Make_cfg() : form(MAKE_CFG_FORM) {
  build_controls();
  bind_handlers();
}

// The names and indexes given here are the keys by which the handlers, the checks and the view's
// grid find a control, so a renamed control has to change in all of them.
void Make_cfg::build_controls() {
  for (const auto& b : LABELLED_BOXES) {
    add(b.label, control_kind::label, b.caption);
    add(b.box, control_kind::text_box);
  }
  add("Label1", control_kind::label, " 参加コール");
  for (int i = 0; i < COMMENT_LINES; ++i) {
    // The index counts from 0 and the caption from 1: the control with index 0 reads "Comments 1",
    // the one with index 5 "Comments 6".
    add("Label2", control_kind::label, "Comments " + std::to_string(i + 1) + " ：　", i);
    add("txtCom", control_kind::text_box, {}, i);
  }
  add("Check1", control_kind::check_box, "使用する");
  add("cmdSet_in_dir", control_kind::button, " Set        in  ").tool_tip =
      "入力ファイルの初期フォルダの設定をします。";
  add("Command1", control_kind::button).tool_tip = "Editor のフォルダを選択・指定します。";
  add("Label4", control_kind::label);
  add("List1", control_kind::list_box).tool_tip = "選択してクリックで青地に白抜き文字にして下さい";
  add("lblIota", control_kind::label);
  add("Option1", control_kind::option_button, "Cabrillo への転記は　島名　のみとする");
  add("Check2", control_kind::check_box, "J I D X  の終了時 Ｍｓｇ を非表示にする。");
  add("lblMsg", control_kind::label);
  add("cmdOK", control_kind::button, "作成").tool_tip = "個人情報を Korvanel.ini に保存します";
  add("cmdBack", control_kind::button, "戻る").tool_tip = "メイン画面に戻ります";
}

void Make_cfg::bind_handlers() {
  on_click("cmdOK", [this](int) { cmdOK_Click(); });
  on_click("cmdBack", [this](int) { cmdBack_Click(); });
  on_click("cmdSet_in_dir", [this](int) { cmdSet_in_dir_Click(); });
  on_click("Command1", [this](int) { Command1_Click(); });
  on_click("Check1", [this](int) { Check1_Click(); });
  on_click("Check2", [this](int) { Check2_Click(); });
  on_click("Option1", [this](int) { Option1_Click(); });
  on_click("List1", [this](int) { List1_Click(); });
  on_key_press("txtCall", [this](int, int key) { return txtCall_KeyPress(key); });
  struct change {
    const char* box;
    void (Make_cfg::*handler)();
  };
  // Boxes that may stay blank have no row here: the third address line, the club, the eQSL comment
  // and the six comment lines. Their text is read only when the operator saves.
  static const change CHANGES[] = {
      {"txtCall", &Make_cfg::txtCall_Change},
      {"txtName", &Make_cfg::txtName_Change},
      {"txtAdd1", &Make_cfg::txtAdd1_Change},
      {"txtAdd2", &Make_cfg::txtAdd2_Change},
      {"txtOperators", &Make_cfg::txtOperators_Change},
      {"txtJidx", &Make_cfg::txtJidx_Change},
      {"txtSet_in_dir", &Make_cfg::txtSet_in_dir_Change},
      {"txtPad", &Make_cfg::txtPad_Change},
      {"txtMy_e_add", &Make_cfg::txtMy_e_add_Change},
      {"txtE_Add2_to", &Make_cfg::txtE_Add2_to_Change},
      {"txtE_add2", &Make_cfg::txtE_add2_Change},
  };
  for (const auto& c : CHANGES) {
    // The handler is copied out of the row and captured by value. The lambda also holds this, so
    // the form must stay at its address as long as its handlers can run.
    auto h = c.handler;
    on_change(c.box, [this, h](int) { (this->*h)(); });
  }
}

// Gives a reference to the control's own text and no copy, so a later change of that control shows
// through it. Copy the text if the old value is still needed.
const std::string& Make_cfg::text_of(const char* name, int index) const {
  return ctl(name, index).text;
}

void Make_cfg::Form_Load() {
  traced("Private Sub Form_Load()_Make_cfg", [this] {
    auto& s = state().settings;
    const auto& app_dir = state().paths.app_dir;
    // The older settings file is read only while there is no ini file. Once a save has written
    // one, the old file no longer overrides it.
    if (!file_exists(app_dir + INI_NAME) && file_exists(app_dir + OLD_CFG_NAME)) {
      read_Korvanel_cfg();
    }
    missing_count = 0;
    caption = " 環境設定 " + s.ini_file;
    ctl("cmdOK").enabled = false;

    fill_island_list();

    // "0.92t" is version 0.92: settings older than 0.93 wrote the island name only.
    std::int64_t t = instr(s.ini_version, "t");
    // instr counts from 1 and gives 0 when nothing is found. In "0.92t" the "t" is at 5, so the
    // left 4 characters remain: "0.92". That makes 92, below 93, and the flag becomes "1". With
    // "0.95" the stored choice stays.
    if (t > 0) s.ini_version = left(s.ini_version, t - 1);
    if (val(s.ini_version) * 100 < 93) s.iota_name_only = "1";
    // This comes after the version test, so an empty choice becomes "0" only for settings that are
    // not older than 0.93.
    if (s.iota_name_only.empty()) s.iota_name_only = "0";
    if (s.iota_name_only == "1") {
      set_value("Option1", 1);
      ctl("Option1").color = COLOR_SELECTED;
    } else {
      set_value("Option1", 0);
      ctl("Option1").color = COLOR_NEUTRAL;
    }

    // Fields count as missing until their check has run. The two flags of the second recipient are
    // not set here, but their checks below assign them in both cases.
    miss_add1 = miss_add2 = miss_call = miss_name = miss_pad = miss_op = 1;
    miss_my_e_add = miss_jidx = miss_set_in_dir = 1;

    fill_fields();

    // The checks read the text in the controls and not the settings, so fill_fields has to come
    // before them. They also need Check1 to be set, since it decides whether the second recipient
    // counts.
    Call_Chk();
    Name_Chk();
    Add1_Chk();
    Add2_Chk();
    Op_Chk();
    Jidx_Chk();
    Pad_Chk();
    My_e_add_Chk();
    e_add2_to_Chk();
    e_add2_Chk();
    set_in_dir_Chk();
    // Pad_Chk has already made a total, but before the last four checks had run. This call counts
    // the final flags.
    sp_flag_Chk();

    // On load a missing field also locks the way back, and "作成必要" replaces the message sp_flag_Chk
    // has just set. The lock ends as soon as sp_flag_Chk finds nothing missing, or after a
    // successful save.
    if (missing_count > 0) {
      ctl("cmdOK").enabled = false;
      ctl("lblMsg").color = COLOR_ERROR;
      ctl("lblMsg").caption = "作成必要";
      ctl("cmdBack").enabled = false;
    } else {
      ctl("cmdOK").enabled = true;
      ctl("cmdBack").enabled = true;
    }
  });
}

// Each line of the island file is listed as it stands; the last line that holds the stored
// island is selected. A blank island is the default one (a blank would be in every line), and
// with no line holding the island none is selected, so a save keeps the island as it was.
void Make_cfg::fill_island_list() {
  // The default must be set before the search below, because a blank island would match whichever
  // line comes last.
  default_iota_island();
  const std::string& island = state().settings.op_iota_island;
  control& list = ctl("List1");
  list.items.clear();
  int found = -1;
  line_reader r;
  if (r.open(app_file(IOTA_LIST_NAME))) {
    std::string line;
    while (r.next(line)) {
      // The size before push_back is the index the line is about to get. If the island is in the
      // second and fourth lines, found goes from 1 to 3 and the fourth line is selected.
      if (contains(line, island)) found = static_cast<int>(list.items.size());
      list.items.push_back(line);
    }
  }
  if (found >= 0) set_list_index("List1", -1, found);
}

// Boxes show the stored text as it is, except the JIDX number, which is trimmed. Check1 is ticked
// only for "1", so an empty flag leaves the second recipient off, while Check2 is ticked for a
// number other than 0.
void Make_cfg::fill_fields() {
  auto& s = state().settings;
  for (const auto& f : FIELD_BOXES) {
    std::string value = s.*f.field;
    if (f.field == &settings_rec::JIDX_No) value = trim(value);
    set_text(f.box, f.index, value);
  }
  ctl("lblIota").caption = s.op_iota_island;
  set_value("Check1", s.e_add2_use_flag == "1" ? 1 : 0);
  set_value("Check2", s.JIDX_no_Disp_flag != 0 ? 1 : 0);
}

void Make_cfg::Call_Chk() { check_required(*this, CALL_CHK); }
void Make_cfg::Name_Chk() { check_required(*this, NAME_CHK); }
void Make_cfg::Add1_Chk() { check_required(*this, ADD1_CHK); }
void Make_cfg::Add2_Chk() { check_required(*this, ADD2_CHK); }
void Make_cfg::Op_Chk() { check_required(*this, OP_CHK); }
void Make_cfg::Jidx_Chk() { check_required(*this, JIDX_CHK); }
void Make_cfg::set_in_dir_Chk() { check_required(*this, SET_IN_DIR_CHK); }
void Make_cfg::My_e_add_Chk() { check_required(*this, MY_E_ADD_CHK); }
void Make_cfg::e_add2_to_Chk() { check_second_recipient(*this, E_ADD2_TO_CHK); }
void Make_cfg::e_add2_Chk() { check_second_recipient(*this, E_ADD2_CHK); }

// The editor path matters only while pad_use is 1, and then it must name an existing file, not
// just be filled in. With another pad_use the flag is 0 and the labels stay as they were. Unlike
// the other checks, this one makes the total itself.
void Make_cfg::Pad_Chk() {
  traced("Private Sub Pad_Chk()", [this] {
    if (state().settings.pad_use == 1) {
      std::string pad = trim(text_of("txtPad"));
      if (pad.empty() || !file_exists(pad)) {
        ctl("Label4").color = COLOR_ERROR;
        ctl("Label4").caption = "再セット必要";
        ctl("lblPad").color = COLOR_ERROR;
        miss_pad = 1;
      } else {
        ctl("Label4").color = COLOR_NEUTRAL;
        ctl("Label4").caption.clear();
        ctl("lblPad").color = COLOR_NEUTRAL;
        miss_pad = 0;
      }
    } else {
      miss_pad = 0;
    }
    sp_flag_Chk();
  });
}

// Expects the flags to be up to date, as it checks no text itself. With a blank call sign and a
// blank name the total is 2 and OK is disabled; filling one leaves 1 and OK stays disabled until
// the other is filled.
void Make_cfg::sp_flag_Chk() {
  traced("Private Sub sp_flag_Chk()", [this] {
    // A flag left from the time the second recipient was in use would keep OK disabled, so both
    // are cleared before the sum. This reads the setting and not the check box, so the setting has
    // to be written first.
    if (state().settings.e_add2_use_flag == "0") {
      miss_e_add2_to = 0;
      miss_e_add2 = 0;
    }
    // Eleven flags of 0 or 1 give a total from 0 to 11, so the cast to 16 bits loses nothing.
    missing_count = static_cast<std::int16_t>(miss_call + miss_name + miss_add1 + miss_add2 +
                                              miss_op + miss_jidx + miss_pad + miss_my_e_add +
                                              miss_e_add2_to + miss_e_add2 + miss_set_in_dir);
    if (missing_count < 1) {
      ctl("cmdOK").enabled = true;
      ctl("lblMsg").color = COLOR_SELECTED;
      ctl("lblMsg").caption = "作成可能";
      ctl("cmdBack").enabled = true;
    } else {
      // cmdBack is not touched here. An editor that opened with complete settings can still be
      // left while a box is blank, but one that opened incomplete stays locked.
      ctl("cmdOK").enabled = false;
      ctl("lblMsg").color = COLOR_ERROR;
      ctl("lblMsg").caption = "空白をあり";
    }
  });
}

// The check runs before the total, since sp_flag_Chk only adds up what the check has stored. In
// the other order OK would lag one change behind.
void Make_cfg::field_changed(const char* signature, void (Make_cfg::*check)()) {
  traced(signature, [this, check] {
    (this->*check)();
    sp_flag_Chk();
  });
}

void Make_cfg::txtCall_Change() {
  field_changed("Private Sub txtCall_Change()", &Make_cfg::Call_Chk);
}
void Make_cfg::txtName_Change() {
  field_changed("Private Sub txtName_Change()", &Make_cfg::Name_Chk);
}
void Make_cfg::txtAdd1_Change() {
  field_changed("Private Sub txtAdd1_Change()", &Make_cfg::Add1_Chk);
}
void Make_cfg::txtAdd2_Change() {
  field_changed("Private Sub txtAdd2_Change()", &Make_cfg::Add2_Chk);
}
void Make_cfg::txtOperators_Change() {
  field_changed("Private Sub txtOperators_Change()", &Make_cfg::Op_Chk);
}
void Make_cfg::txtJidx_Change() {
  field_changed("Private Sub txtJidx_Change()", &Make_cfg::Jidx_Chk);
}
void Make_cfg::txtSet_in_dir_Change() {
  field_changed("Private Sub txtSet_in_dir_Change()", &Make_cfg::set_in_dir_Chk);
}
void Make_cfg::txtPad_Change() { field_changed("Private Sub txtPad_Change()", &Make_cfg::Pad_Chk); }
void Make_cfg::txtMy_e_add_Change() {
  field_changed("Private Sub txtMy_e_add_Change()", &Make_cfg::My_e_add_Chk);
}
// The second recipient's boxes are checked only while the second recipient is in use.
void Make_cfg::txtE_Add2_to_Change() {
  traced("Private Sub txtE_Add2_to_Change()", [this] {
    // Returning early leaves the flags and the label colours alone. Check1_Click runs both checks
    // when the second recipient is switched on, so text typed before that is still judged.
    if (state().settings.e_add2_use_flag != "1") return;
    e_add2_to_Chk();
    sp_flag_Chk();
  });
}
void Make_cfg::txtE_add2_Change() {
  traced("Private Sub txtE_add2_Change()", [this] {
    if (state().settings.e_add2_use_flag != "1") return;
    e_add2_Chk();
    sp_flag_Chk();
  });
}

int Make_cfg::txtCall_KeyPress(int key_ascii) {
  return traced(" Private Sub txtcall_KeyPress(KeyAscii As Integer)", [key_ascii] {
    // Clearing bit 32 turns a small ASCII letter into its capital: "a" is 97 and becomes 65, "A".
    // The range test keeps that from changing digits and signs, such as "/" (47), which would
    // become 15.
    return key_ascii >= 'a' && key_ascii <= 'z' ? key_ascii & ~32 : key_ascii;
  });
}

void Make_cfg::Check1_Click() {
  traced("Private Sub Check1_Click()", [this] {
    auto& s = state().settings;
    if (ctl("Check1").value == 1) {
      // The setting is written before the checks and the total, because sp_flag_Chk clears the two
      // flags while it still reads "0".
      s.e_add2_use_flag = "1";
      e_add2_to_Chk();
      e_add2_Chk();
      sp_flag_Chk();
    } else {
      s.e_add2_use_flag = "0";
      sp_flag_Chk();
      // The total clears the flags but not the colours, so labels that were red for a blank field
      // are reset here.
      ctl("lblE_Add2_to").color = COLOR_NEUTRAL;
      ctl("lblE_add2").color = COLOR_NEUTRAL;
    }
  });
}

void Make_cfg::Check2_Click() {
  // This is the only place in the editor that stores the choice: cmdOK_Click reads Check1 and
  // Option1 again, but not Check2.
  traced("Private Sub Check2_Click()",
         [this] { state().settings.JIDX_no_Disp_flag = ctl("Check2").value == 1 ? 1 : 0; });
}

void Make_cfg::Option1_Click() {
  bool selected = ctl("Option1").value == 1;
  ctl("Option1").color = selected ? COLOR_SELECTED : COLOR_NEUTRAL;
  state().settings.iota_name_only = selected ? "1" : "0";
}

// "AS-007,Honshu Island,本州" gives the island "Honshu Island". A line without a comma names no
// island, and the island stays as it was.
void Make_cfg::List1_Click() {
  traced("Private Sub List1_Click()", [this] {
    const control& list = ctl("List1");
    if (list.list_index < 0) return;
    const std::string& line = list.items[static_cast<std::size_t>(list.list_index)];
    std::int64_t first = instr(line, ",");
    if (first == 0) return;
    // In "AS-007,Honshu Island,本州" the commas are at 7 and 21, so mid takes 21 - 7 - 1 = 13
    // characters from position 8. With no second comma the rest of the line is the island.
    std::int64_t second = instr(first + 1, line, ",");
    auto& s = state().settings;
    s.op_iota_island =
        second == 0 ? mid(line, first + 1) : mid(line, first + 1, second - first - 1);
    ctl("lblIota").caption = s.op_iota_island;
  });
}

void Make_cfg::cmdSet_in_dir_Click() {
  traced("Private Sub cmdSet_in_dir_Click()", [this] {
    auto& s = state().settings;
    pick_request request;
    request.folder = true;
    request.initial_dir = s.Set_in_dir;
    // A cancel, or any error from here on, ends the handler quietly.
    try {
      std::optional<std::string> chosen = svc().pick(request);
      if (!chosen) return;
      // The order matters. The separator goes on first, or path_folder would take the last folder
      // for a file name and drop it. The cut to 120 bytes comes before path_folder, so a path cut
      // in the middle of a name ends at its last whole folder.
      s.Set_in_dir = path_folder(trim(ansi_left(with_sep(*chosen), SET_IN_DIR_BYTES)));
      ctl("txtSet_in_dir").color = COLOR_NEUTRAL;
      set_text("txtSet_in_dir", s.Set_in_dir);
    } catch (const vb_error&) {
    }
  });
}

void Make_cfg::Command1_Click() {
  traced("Private Sub Command1_Click()", [this] {
    auto& s = state().settings;
    pick_request request;
    // dir_pad holds the path of the editor file itself, so the dialog opens in the folder around
    // it. A cancel keeps both the box and the setting.
    request.initial_dir = path_folder(trim(s.dir_pad));
    // Editors here are not ".exe" files: every file can be chosen as well.
    request.filters = {{"エディター　( *.exe )", "*.EXE"}, {"すべてのファイル", "*"}};
    try {
      std::optional<std::string> chosen = svc().pick(request);
      if (!chosen) return;
      set_text("txtPad", *chosen);
      // The setting is read back from the box, so the two hold the same text.
      s.dir_pad = text_of("txtPad");
    } catch (const vb_error&) {
    }
  });
}

void Make_cfg::cmdOK_Click() {
  traced("Private Sub cmdOK_Click()", [this] {
    auto& s = state().settings;
    for (const auto& f : FIELD_BOXES) s.*f.field = trim(text_of(f.box, f.index));
    // The key handler only sees typed keys. A call sign that was pasted or loaded in small letters
    // becomes capitals here.
    s.CALLSIGN = ucase(s.CALLSIGN);
    s.e_add2_use_flag = ctl("Check1").value == 1 ? "1" : "0";
    s.iota_name_only = ctl("Option1").value == 1 ? "1" : "0";
    std::string error;
    // A failed write returns before the lines below, so the settings are not marked as present or
    // loaded and the old settings file stays in place. The new values do remain in memory.
    if (!write_ini(&error)) {
      save_failed(error);
      return;
    }
    s.ini_present = 1;
    keep_old_cfg();
    ctl("lblMsg").color = COLOR_SELECTED;
    ctl("lblMsg").caption = "作成終了";
    ctl("cmdBack").enabled = true;
    s.settings_loaded = 1;
  });
}

// The older settings file becomes "Korvanel_old.cfg"; an older copy of that name is kept, and
// then "Korvanel.cfg" stays where it is.
void Make_cfg::keep_old_cfg() {
  const std::string& app_dir = state().paths.app_dir;
  std::string cfg = app_dir + OLD_CFG_NAME;
  std::string kept = app_dir + OLD_CFG_KEPT_NAME;
  if (!file_exists(cfg) || file_exists(kept)) return;
  // The old file is removed only after the copy has succeeded, so a failed copy leaves it where it
  // was.
  if (copy_file_atomic(cfg, kept)) remove_file(cfg);
}

// Nothing was saved: the operator is told, and the window does not claim the save.
void Make_cfg::save_failed(const std::string& error) {
  ctl("lblMsg").color = COLOR_ERROR;
  ctl("lblMsg").caption = "保存できません";
  svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
                    "Korvanel.ini を保存できませんでした。\r\n" + error);
}

void Make_cfg::cmdBack_Click() {
  traced("Private Sub cmdBack_Click()", [] { close_settings_editor(); });
}

void Make_cfg::Form_QueryUnload() {
  traced("Private Sub Form_QueryUnload()", [] { close_settings_editor(); });
}

}  // namespace kv
