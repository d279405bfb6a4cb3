#include "dialogs/select_cont.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "dialogs/select_cont_words.h"
#include "platform/stamped_memo.h"
#include "platform/text_file.h"
#include "readers/get_mode_band_all.h"
#include "readers/get_power_all.h"
#include "writers/cabrillo/category_tables.h"

namespace kv {
namespace {

// Positions count from 0 and are fixed numbers, so reordering "contest_name.cfg" makes the same
// rule select another contest.
struct preselect_rule {
  const char* has;
  const char* lacks;  // null: no text must be missing
  int position;       // in the order of "contest_name.cfg"
};

// Tried in this order on the upper-cased input path; the first that holds wins.
constexpr preselect_rule PRESELECT_RULES[] = {
    {"AR", "IA", 0},      {"ARRL", "10", 0},   {"ARDX", nullptr, 0},   {"RLDX", nullptr, 0},
    {"IARU", nullptr, 4}, {"IA", "ARD", 4},    {"IA", "ARR", 4},       {"IAR", nullptr, 4},
    {"WW", nullptr, 3},   {"JI", nullptr, 5},  {"WPX", nullptr, 2},    {"WAE", nullptr, 6},
    {"AR10", nullptr, 1}, {"10M", nullptr, 1}, {"ARRL10", nullptr, 1}, {"IOTA", nullptr, 7},
};

// Both limits are exclusive: exactly 150 W is still Low and exactly 5 W is QRP.
constexpr double ARRL_HIGH_ABOVE = 150;
constexpr double ARRL_LOW_ABOVE = 5;

const char* const PRESELECT_NOTE =
    "ファイル名より推定出来る、Band , Mode \r\nｺﾝﾃｽﾄ名等を仮に選択・指定してあります。\r\n"
    "違えば変更・指定して下さい。";
const char* const JIDX_POWER_NOTE =
    "JIDX : High Power(出力100wを超える局),Low Power(出力100w以下の局)";

bool is_type(const char* type) { return state().input.in_type == type; }

// The group indexes OK confirmed, in the order of kept_groups.
std::array<std::int16_t*, 6> group_indexes() {
  auto& c = state().category;
  return {&c.power_idx, &c.mode_idx,        &c.operator_idx,
          &c.band_idx,  &c.transmitter_idx, &c.station_idx};
}

// The re-select button and the overlay's back button open the dialog on what OK confirmed for
// this log, so that OK without a change writes the same file again.
void keep_choice(const control& list) {
  auto& w = state().window;
  w.kept_for_file = state().paths.in_file;
  w.kept_contest.clear();
  if (list.list_index >= 0 && list.list_index < static_cast<int>(list.items.size())) {
    w.kept_contest = list.items[static_cast<std::size_t>(list.list_index)];
  }
  const auto indexes = group_indexes();
  for (std::size_t i = 0; i < indexes.size(); ++i) w.kept_groups[i] = *indexes[i];
}

// The transmitter and station groups as the file will have them: OK's passes may set the main
// window's operator, whose presets replace the dialog's two words ("MULTI-TWO " gives "TWO").
void keep_written_words() {
  const auto& c = state().category;
  auto& kept = state().window.kept_groups;
  for (int i = 0; i < SC_TRANSMITTER_BUTTONS; ++i) {
    if (c.CAT_TRANSMITTER == SC_TRANSMITTER_WORDS[i].word) kept[4] = static_cast<std::int16_t>(i);
  }
  for (int i = 0; i < SC_STATION_BUTTONS; ++i) {
    if (c.CAT_STATION == SC_STATION_WORDS[i].word) kept[5] = static_cast<std::int16_t>(i);
  }
}

// The list position of the contest confirmed for this log, -1 for a first showing.
int kept_position(const control& list) {
  const auto& w = state().window;
  if (w.kept_contest.empty() || w.kept_for_file != state().paths.in_file) return -1;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    if (list.items[i] == w.kept_contest) return static_cast<int>(i);
  }
  return -1;
}

// On the sheet road, with nothing confirmed for this log: the list row whose contest gives the
// id the logger's sheet gave ("CQWW DX Contest" for "CQ-WW-CW"), -1 when none does.
int sheet_position(const control& list) {
  const std::string sheet_id = trim(state().input.cont_sel2);
  if (sheet_id.empty()) return -1;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const contest_id_row* row = contest_id_row_for(list.items[i]);
    if (list.items[i] == sheet_id) return static_cast<int>(i);
    if (!row || contains(list.items[i], "JIDX")) continue;
    const std::string id(row->id);
    if (sheet_id == id || sheet_id.starts_with(id + "-")) return static_cast<int>(i);
  }
  return -1;
}

// The power, mode, operator and band indexes of the category the logger's sheet gave (-1 where
// it names none of the dialog's words), taken before the list's click guesses from the log.
std::array<std::int16_t, 4> sheet_groups() {
  const auto& c = state().category;
  auto find = [](const std::string& word, auto words, int buttons, auto field) {
    for (int i = 0; i < buttons; ++i) {
      if (word == words[i].*field) return static_cast<std::int16_t>(i);
    }
    return static_cast<std::int16_t>(-1);
  };
  return {find(trim(c.CAT_POWER), SC_POWER_WORDS, SC_POWER_BUTTONS, &sc_power_word::power),
          find(trim(c.CAT_MODE), SC_MODE_WORDS, SC_MODE_BUTTONS, &sc_mode_word::cabrillo),
          find(trim(c.cat_operator), SC_OPERATOR_WORDS, SC_OPERATOR_BUTTONS,
               &sc_operator_word::cat_operator),
          find(trim(c.CAT_BAND), SC_BAND_WORDS, SC_BAND_BUTTONS, &sc_band_word::cabrillo)};
}

// The logger's summary sheet beside the input, whatever the letter case of its name.
bool logger_summary_exists() {
  const auto& p = state().paths;
  for (const std::string* f : {&p.zsm_file, &p.zsm_file_u}) {
    // An empty path is skipped before the search, and one match of the two names is enough.
    if (!f->empty() && !find_file_ci(*f).empty()) return true;
  }
  return false;
}

// Records of "contest_name.cfg" (one a line) that the contest list cannot hold.
int contest_records_left_out() {
  static stamped_memo<int> memo;
  const std::string cfg = state().paths.app_dir + CONTEST_CFG_NAME;
  const int* records = memo.get_ci(cfg, [](const std::string& path, int& n) {
    line_reader r;
    if (!r.open(path)) return false;
    std::string_view line;
    while (r.next(line)) {
      if (!trim_view(line).empty()) ++n;
    }
    return true;
  });
  return records && *records > CONTEST_CFG_MAX ? *records - CONTEST_CFG_MAX : 0;
}

void tell_in_text1(const std::string& text, int color) {
  auto& m = main_form();
  m.ctl("Text1").color = color;
  m.set_text("Text1", text);
}

// The summary passes of the chosen contest; they leave total_score and the contest id. For a
// text log the contest chosen now decides, never a contest id an earlier log or an earlier OK
// left in cont_name; with nothing chosen, the contest this log's own sheet named.
void run_summary_passes() {
  const auto& run = ok_passes();
  auto& in = state().input;
  const std::string& cont_name = in.cont_name;
  const std::string& cont_sel = in.cont_sel;
  if (in.in_type != "zlog_zlo") {
    in.zsm_kind = "za2c_zsm";
    state().paths.z2a_file = state().paths.in_file;
    run.make_zsm_2();
    run.set_category();
    if (in.in_type != "zlog_all") return;
    if (cont_sel == SC_WAEDC || (cont_sel.empty() && contains(ucase(cont_name), "WAEDC"))) {
      run.set_category();
      run.count_waedc();
      run.count();
    } else if (contains(ucase(cont_sel), "IOTA")) {
      run.make_zsm_1();
    } else {
      run.set_category();
      run.count();
    }
    return;
  }
  // The binary log's preparation made its summary from its own header already, but for these
  // contests.
  if (contains(ucase(cont_name), "JIDX") || contains(ucase(cont_name), "CQWW")) {
    run.set_category();
    run.count();
  } else if (cont_sel == SC_WAEDC) {
    run.set_category();
    run.count_waedc();
    run.count();
  }
}

}  // namespace

select_cont_passes& ok_passes() {
  // One table for the whole process, created on the first call. It is returned by reference, so a
  // replaced entry stays in force until it is put back.
  static select_cont_passes passes;
  return passes;
}

// The table's words are upper case, so the caller has to upper-case the path first. "IARU.ALL"
// shows the effect of the order: it contains "AR", but its "IA" rules out the first entry, and the
// search goes on to "IARU", which gives 4.
int preselect_position(const std::string& path_upper) {
  for (const auto& r : PRESELECT_RULES) {
    // The null test stands before the second search, so that search is made only with a real word.
    if (contains(path_upper, r.has) && (!r.lacks || !contains(path_upper, r.lacks))) {
      return r.position;
    }
  }
  return -1;
}

// "100" fails the first test and passes the second, which gives 1.
int arrl_power_button(const std::string& power_str) {
  double watts = power_value(power_str);
  if (watts > ARRL_HIGH_ABOVE) return 0;
  if (watts > ARRL_LOW_ABOVE) return 1;
  return 2;
}

select_cont::select_cont() : form(SELECT_CONT_FORM) {
  build_controls();
  bind_handlers();
}

void select_cont::build_controls() {
  add("List1", control_kind::list_box);
  build_option_groups();
  add("Label1", control_kind::label, "Mode , Band は *.all より推測。");
  add("lblMsg", control_kind::label);
  add("Label2", control_kind::label);
  add("lblPower", control_kind::label);
  add("Check1", control_kind::check_box, "ここでの選択・指定を ｚｓｍ より優先させる。");
  add("cmdDisp_in", control_kind::button, "入力ﾌｧｲﾙ");
  add("cmdOK", control_kind::button, "Ｏ　Ｋ").tool_tip = "設定を確定してメイン画面に戻る。";
}

void select_cont::bind_handlers() {
  on_click("List1", [this](int) { List1_Click(); });
  on_click("Check1", [this](int) { Check1_Click(); });
  on_click("cmdDisp_in", [this](int) { cmdDisp_in_Click(); });
  on_click("cmdOK", [this](int) { cmdOK_Click(); });
  bind_option_handlers();
}

void select_cont::Form_Load() {
  traced("Public Sub Form_Load()_select_cont", [this] {
    auto& st = state();
    auto& p = st.paths;
    auto& in = st.input;
    auto& s = st.settings;
    ctl("lblMsg").caption.clear();
    ctl("lblPower").caption.clear();
    ctl("cmdOK").enabled = true;
    st.category.tx_no_flag = 0;
    caption = p.in_file;
    m_loaded_for = p.in_file;

    read_contest_name();
    control& list = ctl("List1");
    list.items.clear();
    for (int i = 1; i <= in.contest_cfg_count; ++i) list.items.push_back(in.contest_cfg_key[i]);

    const int again = kept_position(list);
    const int sheet = again < 0 && in.in_type == "zlog_all" && logger_summary_exists()
                          ? sheet_position(list)
                          : -1;
    const auto sheet_words = sheet_groups();
    if (again >= 0) {
      set_list_index("List1", -1, again);
      if (in.in_type != "zlog_zlo") get_mode_band_all();
    } else if (sheet >= 0) {
      set_list_index("List1", -1, sheet);
      get_mode_band_all();
    } else if (in.in_type == "zlog_zlo") {
      search_zlo_no_zsm();
    } else {
      // A rule whose position lies beyond a short contest list selects nothing.
      int position = preselect_position(ucase(p.in_file));
      if (position >= 0 && position < static_cast<int>(list.items.size())) {
        set_list_index("List1", -1, position);
      }
      get_mode_band_all();
    }

    std::string note = PRESELECT_NOTE;
    if (int left_out = contest_records_left_out(); left_out > 0) {
      note += "\r\n" + std::string(CONTEST_CFG_NAME) + " の " + num_text(CONTEST_CFG_MAX + 1) +
              " 件目以降 " + num_text(left_out) + " 件は一覧にありません。";
    }
    ctl("lblMsg").caption = note;
    notify();

    if (s.IOTA_class.empty()) s.IOTA_class = "24-HOURS";
    set_value("Option6", 0, 1);
    if (again >= 0) restore_groups();
    if (sheet >= 0) {
      const auto indexes = group_indexes();
      for (std::size_t i = 0; i < sheet_words.size(); ++i) {
        if (sheet_words[i] >= 0) *indexes[i] = sheet_words[i];
      }
      Option1_Check();
      Option3_Check();
    }
    Option2_Check();
    Option4_Check();
    Option5_Check();
    All_Option_Check();

    if (s.select_cont_yusen.empty()) s.select_cont_yusen = "1";
    set_value("Check1", s.select_cont_yusen == "1" ? 1 : 0);
    if (is_type("ccc_txt") || is_type("zlog_all")) {
      ctl("cmdDisp_in").tool_tip = p.in_file + " の表示";
    }
    if (logger_summary_exists()) {
      ctl("Check1").enabled = true;
    } else {
      // Nothing to take priority over: the dialog's category alone counts.
      ctl("Check1").enabled = false;
      s.select_cont_yusen = "0";
      set_value("Check1", 0);
    }
  });
}

// The groups as OK left them for this log; the mode and band checks of the load follow.
void select_cont::restore_groups() {
  const auto indexes = group_indexes();
  for (std::size_t i = 0; i < indexes.size(); ++i) *indexes[i] = state().window.kept_groups[i];
  Option1_Check();
  Option3_Check();
  Option6_Check();
  Option7_Check();
}

void select_cont::search_zlo_no_zsm() {
  traced("Private Sub search_zlo_no_zsm()", [this] {
    const auto& in = state().input;
    for (int i = 1; i <= in.contest_cfg_count; ++i) {
      // The key must equal the log's contest text exactly, and the first match ends the search.
      // Without a match the list keeps its selection.
      if (in.contest_cfg_key[i] == in.zlo_contest) {
        set_list_index("List1", -1, i - 1);
        break;
      }
    }
    // RTTY (3) and an unknown class select no mode; the mode check does it from mode_idx.
    if (in.zlo_mode >= 0 && in.zlo_mode <= 2) set_value("Option2", in.zlo_mode, 1);
    if (in.zlo_band >= 0 && in.zlo_band < SC_BAND_BUTTONS) set_value("Option4", in.zlo_band, 1);
  });
}

void select_cont::write_cont_name() {
  const auto& p = state().paths;
  // The current folder goes before the input's own. The file name is appended without a separator,
  // so the folder text must already end in one.
  const std::string folder = p.current_dir.empty() ? path_folder(p.in_file) : p.current_dir;
  const std::string path = folder + CONT_NAME_FILE;
  text_writer w(path);
  w.line(state().input.cont_sel);
  // With no folder known it would land wherever the process runs: refuse it the same way.
  if (folder.empty() || !w.commit()) {
    tell_in_text1("ﾌｧｲﾙに書き込めません ： " + path + "\r\n" + w.error(), COLOR_ERROR);
  }
}

void select_cont::List1_Click() {
  traced("Private Sub List1_Click()", [this] {
    auto& st = state();
    auto& in = st.input;
    const control& list = ctl("List1");
    if (list.list_index < 0) return;
    auto& m = main_form();
    in.cont_sel = list.items[static_cast<std::size_t>(list.list_index)];
    // The new choice reaches this label when OK runs the category pass.
    m.ctl("lblGet_zsm3").caption = "Contest  ： " + st.window.cont_sel_keep;
    in.cont_sel2 = in.cont_sel;
    write_cont_name();

    if (in.cont_sel == SC_ARRL_DX) {
      // The power of this log, also when its preparation did not look for one.
      if (is_type("zlog_all")) get_power_all();
      if (is_type("zlog_zlo")) get_power_zlo();
      int button = arrl_power_button(in.power_str);
      m.set_value("Option1", button, 1);
      m.ctl("Option1", button).color = COLOR_SELECTED;
      set_value("Option1", button, 1);
      ctl("Option1", button).color = COLOR_SELECTED;
      ctl("lblPower").caption = in.power_str;
      m.ctl("lblPower").caption = "PWR: " + in.power_str;
    }
    if (!is_type("zlog_zlo")) get_mode_band_all();

    if (contains(in.cont_sel, "JIDX")) {
      ctl("Label2").caption = JIDX_POWER_NOTE;
      tell_in_text1("ｺﾝﾃｽﾄ 名 ： " + in.cont_sel + "\r\n" + space(15) +
                        "High Power(出力100wを超える局),\r\n" + space(15) +
                        "Low Power(出力100w以下の局)",
                    COLOR_NOTE);
    } else {
      ctl("Label2").caption.clear();
    }
    // "6-HOURS" keeps its state: it is not a class of its own.
    bool iota = contains(in.cont_sel, "IOTA");
    ctl("Frame4").enabled = iota;
    ctl("Option5", 0).enabled = iota;
    ctl("Option5", 1).enabled = iota;
    Option5_Check();
  });
}

void select_cont::Check1_Click() {
  traced("Private Sub Check1_Click()", [this] {
    bool ticked = ctl("Check1").value == 1;
    ctl("Check1").color = ticked ? COLOR_PRIORITY : COLOR_NEUTRAL;
    // OK looks at this setting and not at the box, so the two have to change together.
    state().settings.select_cont_yusen = ticked ? "1" : "0";
  });
}

void select_cont::cmdDisp_in_Click() {
  traced("Private Sub cmdDisp_in_Click()", [] {
    // The other input types, the binary log among them, open no display.
    if (!is_type("ccc_txt") && !is_type("zlog_all")) return;
    state().window.disp_file = state().paths.in_file;
    show_frmDisp2();
  });
}

void select_cont::cmdOK_Click() {
  traced("Private Sub cmdOK_Click()", [this] {
    auto& st = state();
    auto& c = st.category;
    auto& m = main_form();
    All_Option_Check();
    keep_choice(ctl("List1"));
    m.ctl("cmdReSelect").enabled = has_sep(m.ctl("lblIn").caption);

    if (st.settings.select_cont_yusen == "1") {
      c.cat_line =
          c.cat_part_op + " " + c.cat_part_band + " " + c.cat_part_power + " " + c.cat_part_mode;
      m.ctl("Label3").caption = "CATEGORY: " + c.cat_line;
      m.ctl("Label4").caption = "設定優先";
    } else {
      c.cat_line.clear();
      m.ctl("Label3").caption.clear();
      m.ctl("Label4").caption.clear();
    }

    run_summary_passes();
    keep_written_words();
    m.ctl("cmdRe_write_zlog_zsm").enabled = true;
    const std::string& cont_name = st.input.cont_name;
    if (contains(cont_name, "JIDX")) {
      m.ctl("lblPower").caption = "県No " + left(st.settings.JIDX_No, 2);
    }
    m.ctl("lblGet_zsm2").caption = "total_score ： " + num_text(st.counts.total_score);
    m.notify();

    if (contains(ucase(cont_name), "CQ WPX") && !find_file_ci(app_file("OVERLAY.txt")).empty()) {
      st.window.overlay_caller = SELECT_CONT_FORM;
      show_frmOVERLAY();
    }
    forms().unload(SELECT_CONT_FORM);
  });
}

void forget_select_cont_choice() {
  auto& w = state().window;
  w.kept_for_file.clear();
  w.kept_contest.clear();
  w.kept_groups = {};
}

void select_cont::Form_QueryUnload() { forms().unload(SELECT_CONT_FORM); }

void show_select_cont() {
  // An instance still open for an earlier log goes, so that the load runs for this one.
  auto* open = dynamic_cast<select_cont*>(forms().find(SELECT_CONT_FORM));
  // With no window open the pointer is null and nothing is unloaded. A window loaded for the same
  // path is kept with its choices. After the unload the pointer must not be used again.
  if (open && open->loaded_for() != state().paths.in_file) forms().unload(SELECT_CONT_FORM);
  forms().show(forms().get<select_cont>(SELECT_CONT_FORM));
}

}  // namespace kv
