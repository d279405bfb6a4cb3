/*
 * Collects what a CCC log does not settle by itself, such as callsign, year, contest, exchange and
 * category, before its summary is written. Loading fills the fields from the shared state the
 * reader left; the handlers then write callsign, year and category words into that state as they
 * change, and Go_Ok_Chk() decides after each edit whether OK is enabled. OK stores the remaining
 * fields, reads or converts the log again where needed, and passes on to the overlay dialog or the
 * main window. The fields must be stored before the log is read again.
 */
#include "dialogs/make_ccc_zsm.h"

#include <ctime>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/main_window/option_groups.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "dialogs/ccc_choices.h"
#include "dialogs/frm_overlay.h"
#include "platform/text_file.h"
#include "readers/get_power_all.h"

namespace kv {
namespace {

// The group decides which boxes exclude each other and which category word a click sets.
enum box_group { BAND_GROUP, MODE_GROUP, OPERATOR_GROUP };

// One box under the names used around it. For Check3 a log word "80m" ticks it, its click sets
// CAT_BAND to "80M", and OK stores "3.5" in cat_band.
struct box_def {
  const char* caption;
  box_group group;
  const char* log_word;       // the reader's word that ticks the box at load; "": any other
  const char* cabrillo_word;  // the Cabrillo word its click sets
  const char* ok_word;        // cat_band or qso_mode set by OK; "": none
};

// Check1 to Check12, in the order of the window.
const box_def BOXES[CCC_ZSM_BOXES] = {
    {"All Band", BAND_GROUP, "All Band", "ALL", "ALL"},
    {"1.9MHz", BAND_GROUP, "160m", "160M", "1.9"},
    {"3.5MHz", BAND_GROUP, "80m", "80M", "3.5"},
    {"  7MHz", BAND_GROUP, "40m", "40M", "7"},
    {"14MHz ", BAND_GROUP, "20m", "20M", "14"},
    {"21MHz ", BAND_GROUP, "15m", "15M", "21"},
    {"28MHz ", BAND_GROUP, "10m", "10M", "28"},
    {"Mixed", MODE_GROUP, "Mixed", "MIXED", "Mixed"},
    {"SSB", MODE_GROUP, "Ph", "SSB", "Ph"},
    {" CW", MODE_GROUP, "CW", "CW", "CW"},
    {"Single-op ", OPERATOR_GROUP, "Single-op", "SINGLE-OP", ""},
    {"Multi-op", OPERATOR_GROUP, "", "MULTI-OP", ""},
};

// The Cabrillo word each group's click sets.
std::string& cabrillo_word_of(box_group g) {
  // Returned by reference: callers assign the new word through it.
  auto& cat = state().category;
  switch (g) {
    case BAND_GROUP:
      return cat.CAT_BAND;
    case MODE_GROUP:
      return cat.CAT_MODE;
    default:
      return cat.CAT_OPERATOR;
  }
}

// Ticked at design: "All Band", "Mixed" and "Single-op ".
const int DESIGN_TICKED[] = {1, 8, 11};

// Where the exchange comes from when a contest is selected: left as it is, taken from kotei_fixed,
// or taken from the JIDX_No setting.
enum class exchange_default { unchanged, fixed, jidx_no };

// Each is selected at load when ccc_key is its contest's key.
struct contest_option {
  // The order of the table is the order of the Option2 buttons, while the choice field leads to
  // the ccc_key and the readers.
  const char* caption;
  const char* cont_name;   // set by OK
  const char* disp_word;   // the contest word of the JIDX note
  const char* load_label;  // nullptr: the exchange field is hidden
  const char* click_label;
  exchange_default kotei_from;
  const char* kotei_fixed;
  ccc_choice choice;
};

// Option2 1 to 5. The click labels begin with one blank and two ideographic blanks.
const contest_option OPTIONS[CCC_ZSM_CONTESTS] = {
    {"ARRL  I.DX", "ARRL-DX", "ARRL_DX", "ｺﾝﾃｽﾄ・ﾅﾝﾊﾞｰ： 送信電力", " 　　送信電力",
     exchange_default::unchanged, "", ccc_choice::arrl_dx},
    {"CQ WPX  ", "CQ-WPX", "CQ WPX", nullptr, nullptr, exchange_default::unchanged, "",
     ccc_choice::cqwpx},
    {"CQWW DX", "CQ-WW", "CQWW DX", "ｺﾝﾃｽﾄ・ﾅﾝﾊﾞｰ： CQ Zone", " 　　CQ Zone",
     exchange_default::fixed, "25", ccc_choice::cqww},
    {"I A R U ", "IARU-HF", "IARU-HF", "ｺﾝﾃｽﾄ・ﾅﾝﾊﾞｰ： ITU Zone", " 　　ITU Zone",
     exchange_default::fixed, "45", ccc_choice::iaru},
    {"J I D X ", "JIDX", "JIDX", "ｺﾝﾃｽﾄ・ﾅﾝﾊﾞｰ： 県コード", " 　　県コード",
     exchange_default::jidx_no, "", ccc_choice::jidx},
};

// Looked for in cont_name, which OK takes from the options above; only the CQ WPX row contains it.
constexpr const char* OVERLAY_CONTEST = "CQ-WPX";
constexpr const char* YEAR_REFUSED = "開催年度は４桁の半角数字";
constexpr const char* CONTEST_REFUSED = "ｺﾝﾃｽﾄを選択して下さい";
constexpr const char* QUOTE_REFUSED = "「\"」は使えません";
constexpr int YEAR_DIGITS = 4;
constexpr const char* SCORE_LABEL = "total_score ： ";

// Boxes are numbered from 1, so BOXES[box - 1] belongs to the control named here: box 3 is
// "Check3" and BOXES[2].
std::string box_name(int box) { return "Check" + num_text(box); }

// Takes 1 to CCC_ZSM_CONTESTS and checks nothing: callers must rule out 0, the "none chosen"
// result of chosen_contest().
const contest_option& option_def(int index) { return OPTIONS[index - 1]; }

// Writes only the shared state; a contest marked unchanged keeps the exchange already there.
void set_default_exchange(const contest_option& o) {
  auto& in = state().input;
  if (o.kotei_from == exchange_default::fixed) in.kotei = o.kotei_fixed;
  if (o.kotei_from == exchange_default::jidx_no) in.kotei = state().settings.JIDX_No;
}

// "yyyy/mm/dd", the short date of a Japanese system.
std::string short_date_today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0. For 5 March 2024 they are 124 and 2, and the
  // padding gives "2024/03/05".
  return num_text(tm.tm_year + 1900) + "/" + right("0" + num_text(tm.tm_mon + 1), 2) + "/" +
         right("0" + num_text(tm.tm_mday), 2);
}

// The main window's power buttons.
constexpr int POWER_HIGH = 0;
constexpr int POWER_LOW = 1;
constexpr int POWER_QRP = 2;

}  // namespace

// Blanks are dropped before the test, so "20 24" gives "2024". Anything but four ASCII digits,
// such as "202" or "202a", gives an empty string, which callers take as a refusal.
std::string ccc_contest_year(const std::string& typed) {
  std::string year = replace_all(typed, " ", "");
  if (year.size() != YEAR_DIGITS) return {};
  for (char c : year) {
    if (c < '0' || c > '9') return {};
  }
  return year;
}

// Both limits belong to the lower class: 5 is QRP, 150 is low power, and anything above 150 is
// high power.
int ccc_power_button(const std::string& power) {
  double watts = power_value(power);
  if (watts <= 5) return POWER_QRP;
  if (watts <= 150) return POWER_LOW;
  return POWER_HIGH;
}

// The controls are added first, so each handler is bound to one that exists.
make_ccc_zsm::make_ccc_zsm() : form(MAKE_CCC_ZSM_FORM) {
  build_controls();
  bind_handlers();
}

void make_ccc_zsm::build_controls() {
  add("Label1", control_kind::label, "Callsign :").tool_tip = "ｺﾝﾃｽﾄに参加したｺﾙｻｲﾝを入力します";
  add("txtCall", control_kind::text_box).tool_tip = "「 / 」は含ませないで下さい。";
  add("Label4", control_kind::label, "Total score :");
  add("txtScore", control_kind::text_box).tool_tip = "総合得点を半角数字で入力して下さい";
  add("lblYear", control_kind::label, "開催年度");
  add("txtYear", control_kind::text_box).tool_tip = "ｺﾝﾃｽﾄ開催年度を４桁の半角数字で指定します";
  for (int i = 1; i <= CCC_ZSM_CONTESTS; ++i) {
    add("Option2", control_kind::option_button, option_def(i).caption, i);
  }
  add("Label2", control_kind::label, " Band");
  add("Label3", control_kind::label, "Mode");
  for (int box = 1; box <= CCC_ZSM_BOXES; ++box) {
    add(box_name(box), control_kind::check_box, BOXES[box - 1].caption);
  }
  // These ticks set no category words; Form_Load() does that once it has matched the boxes with
  // the log.
  for (int box : DESIGN_TICKED) ctl(box_name(box)).value = 1;
  add("lblKotei", control_kind::label);
  add("txtKotei", control_kind::text_box);
  add(box_name(CCC_ZSM_PRIORITY_BOX), control_kind::check_box, "優先");
  add("lblShori", control_kind::label);
  add("cmdOK", control_kind::button, "Ｏ　Ｋ").tool_tip = "CCC用のｻﾏﾘｰ・ﾌｧｲﾙを保存します";
}

void make_ccc_zsm::bind_handlers() {
  on_click("Option2", [this](int i) { Option2_Click(i); });
  for (int box = 1; box <= CCC_ZSM_BOXES; ++box) {
    // Each box is a control of its own rather than one of an indexed set, so its number is
    // captured and the handler's argument is ignored.
    on_click(box_name(box), [this, box](int) { box_Click(box); });
  }
  on_click(box_name(CCC_ZSM_PRIORITY_BOX), [this](int) { Check13_Click(); });
  on_change("txtCall", [this](int) { txtCall_Change(); });
  on_change("txtScore", [this](int) { txtScore_Change(); });
  on_change("txtYear", [this](int) { txtYear_Change(); });
  on_change("txtKotei", [this](int) { txtKotei_Change(); });
  on_click("cmdOK", [this](int) { cmdOK_Click(); });
}

// Sets the group's Cabrillo word from its first ticked box. With none ticked the word stays as it
// was.
void make_ccc_zsm::words_of_ticked(int group) {
  for (int box = 1; box <= CCC_ZSM_BOXES; ++box) {
    const box_def& b = BOXES[box - 1];
    if (b.group != group || ctl(box_name(box)).value != 1) continue;
    cabrillo_word_of(b.group) = b.cabrillo_word;
    return;
  }
}

// Ticks the box whose log word equals the given word and unticks the rest of its group. The
// operator group has a box for any other word, so all but "Single-op", an empty word included,
// tick "Multi-op". An unknown band or mode word changes nothing and the ticks stay.
void make_ccc_zsm::tick_from_log(int group, const std::string& word) {
  int found = 0;
  int other = 0;
  for (int box = 1; box <= CCC_ZSM_BOXES; ++box) {
    const box_def& b = BOXES[box - 1];
    if (b.group != group) continue;
    if (*b.log_word == '\0') other = box;
    if (*b.log_word != '\0' && word == b.log_word && found == 0) found = box;
  }
  if (found == 0) found = other;
  if (found == 0) return;
  set_value(box_name(found), 1);
  // The others are cleared here together with their colour, which box_Click() does not reset.
  for (int box = 1; box <= CCC_ZSM_BOXES; ++box) {
    if (BOXES[box - 1].group != group || box == found) continue;
    set_value(box_name(box), 0);
    ctl(box_name(box)).color = COLOR_NEUTRAL;
  }
  ctl(box_name(found)).color = COLOR_SELECTED;
}

// Matches the boxes with the log, takes over their words, then selects the contest and fills the
// text fields. Go_Ok_Chk() ends the load because it judges the finished fields.
void make_ccc_zsm::Form_Load() {
  traced("Public Sub Form_Load()_make_ccc_zsm", [this] {
    if (tracing()) trace_line("'Public Sub set_category_ct2c_zsm() より");
    auto& st = state();
    auto& cat = st.category;
    auto& in = st.input;
    tick_from_log(OPERATOR_GROUP, trim(cat.cat_sum));
    tick_from_log(MODE_GROUP, trim(cat.cat_mode));
    tick_from_log(BAND_GROUP, trim(cat.cat_band));
    // The ticked boxes give their words as a click would, also those ticked from the design:
    // a word an earlier log left is never written for this one.
    for (box_group g : {OPERATOR_GROUP, MODE_GROUP, BAND_GROUP}) words_of_ticked(g);
    // The priority follows this dialog's own box, unticked until JIDX or a click ticks it.
    in.kotei_yusen = ctl(box_name(CCC_ZSM_PRIORITY_BOX)).value == 1 ? 1 : 0;
    blank_call = blank_year = blank_kotei = 0;
    // Stays 0 when ccc_key matches no contest, so a blank exchange is then no obstacle.
    kotei_needed = 0;
    // CQ WPX has no exchange field. An exchange left from an earlier log would make the test
    // further down show the field again.
    if (in.ccc_key == ccc_choice_info(ccc_choice::cqwpx).key) in.kotei.clear();
    ctl("lblKotei").visible = false;
    ctl("txtKotei").visible = false;
    caption = st.paths.zsm_use;
    cont_type_();
    get_date();
    // True for an exchange that was already there and for one cont_type_() has just filled in:
    // either is shown for editing.
    if (!trim(in.kotei).empty()) {
      cont_type_();
      ctl("lblKotei").visible = true;
      ctl("txtKotei").visible = true;
      set_text("txtKotei", in.kotei);
    }
    set_text("txtCall", ucase(st.settings.CALLSIGN));
    set_text("txtScore", num_text(st.counts.total_score));
    // Replaces the current year that get_date() put into the field with the one held in qso_year.
    set_text("txtYear", st.qso.qso_year);
    Go_Ok_Chk();
  });
}

// Selects the contest whose key is ccc_key and prepares its exchange field. An unknown key selects
// none, and Go_Ok_Chk() then refuses until a contest is chosen.
void make_ccc_zsm::cont_type_() {
  traced("Public Sub cont_type_()", [this] {
    const std::string& key = state().input.ccc_key;
    for (int i = 1; i <= CCC_ZSM_CONTESTS; ++i) {
      const contest_option& o = option_def(i);
      if (key != ccc_choice_info(o.choice).key) continue;
      set_value("Option2", i, 1);
      ctl("Option2", i).color = COLOR_SELECTED;
      // The load label doubles as the mark of a contest with an exchange: only the CQ WPX row has
      // none.
      bool needs_exchange = o.load_label != nullptr;
      ctl("lblKotei").visible = needs_exchange;
      ctl("txtKotei").visible = needs_exchange;
      if (needs_exchange) {
        ctl("lblKotei").caption = o.load_label;
        set_default_exchange(o);
      }
      // Makes a blank exchange count as a missing field in Go_Ok_Chk().
      kotei_needed = needs_exchange ? 1 : 0;
      return;
    }
  });
}

void make_ccc_zsm::get_date() {
  traced("Public Sub get_date()", [this] {
    std::string today = short_date_today();
    // "2024/03/05" has ten characters and gives "2024"; a shorter "24/03/05" would give "20" and
    // "24" joined.
    std::string year = len(today) >= 10 ? left(today, 4) : "20" + left(today, 2);
    set_text("txtYear", year);
  });
}

// Checks the fields in a fixed order and shows the first refusal only. The same result sets the OK
// button and the status line, so the two agree.
void make_ccc_zsm::Go_Ok_Chk() {
  traced("Public Sub Go_Ok_Chk()", [this] {
    blank_call = trim(ctl("txtCall").text).empty() ? 1 : 0;
    blank_year = trim(ctl("txtYear").text).empty() ? 1 : 0;
    blank_kotei = trim(ctl("txtKotei").text).empty() && kotei_needed == 1 ? 1 : 0;
    // Beside the blanks: a year every QSO date can take, a contest to write, and an exchange
    // that keeps the QSO list's quoted fields whole.
    const char* refused = nullptr;
    // Blanks are tested first: an empty year is reported as a blank and not as a malformed year.
    if (blank_call == 1 || blank_year == 1 || blank_kotei == 1) {
      refused = "空白あり";
    } else if (ccc_contest_year(ctl("txtYear").text).empty()) {
      refused = YEAR_REFUSED;
    } else if (chosen_contest() == 0) {
      refused = CONTEST_REFUSED;
    } else if (contains(ctl("txtKotei").text, "\"")) {
      refused = QUOTE_REFUSED;
    }
    ctl("cmdOK").enabled = refused == nullptr;
    control& shori = ctl("lblShori");
    shori.caption = refused ? refused : "作成可能";
    shori.color = refused ? COLOR_ERROR : COLOR_SELECTED;
  });
}

void make_ccc_zsm::Option2_Click(int index) {
  traced("Private Sub Option2_Click(Index As Integer)", [&] {
    // option_def() does no range check, so an index outside the table stops here.
    if (index < 1 || index > CCC_ZSM_CONTESTS) return;
    const contest_option& o = option_def(index);
    // Without an exchange there is nothing to give priority to, so that box is hidden too.
    if (o.load_label == nullptr) {
      ctl("lblKotei").visible = false;
      ctl("txtKotei").visible = false;
      ctl(box_name(CCC_ZSM_PRIORITY_BOX)).visible = false;
    } else {
      ctl("lblKotei").caption = o.click_label;
      set_default_exchange(o);
      // JIDX also ticks the priority box; the other contests leave it as it is.
      if (o.kotei_from == exchange_default::jidx_no) {
        set_value(box_name(CCC_ZSM_PRIORITY_BOX), 1);
      }
    }
    // A contest is chosen now: OK may follow.
    Go_Ok_Chk();
  });
}

// Makes the boxes of one group exclude each other, as option buttons would. Ticking Check4 clears
// Check1 to Check3 and Check5 to Check7 and sets CAT_BAND to "40M".
void make_ccc_zsm::box_Click(int box) {
  traced("Private Sub " + box_name(box) + "_Click()", [&] {
    // Unticking changes no word. The boxes cleared by the loop below also stop here if their
    // handlers run.
    if (ctl(box_name(box)).value != 1) return;
    const box_def& b = BOXES[box - 1];
    for (int other = 1; other <= CCC_ZSM_BOXES; ++other) {
      if (other != box && BOXES[other - 1].group == b.group) set_value(box_name(other), 0);
    }
    cabrillo_word_of(b.group) = b.cabrillo_word;
  });
}

void make_ccc_zsm::Check13_Click() {
  traced("Private Sub Check13_Click()", [this] {
    state().input.kotei_yusen = ctl(box_name(CCC_ZSM_PRIORITY_BOX)).value == 1 ? 1 : 0;
  });
}

// The callsign goes into the settings while it is typed, not only at OK.
void make_ccc_zsm::txtCall_Change() {
  traced("Private Sub txtCall_Change()", [this] {
    state().settings.CALLSIGN = ucase(trim(ctl("txtCall").text));
    Go_Ok_Chk();
  });
}

// Shared end of the other text handlers: the callsign field is rewritten from its stored form,
// trimmed and in capitals, before the fields are checked again.
void make_ccc_zsm::after_typing() {
  set_text("txtCall", ucase(trim(state().settings.CALLSIGN)));
  Go_Ok_Chk();
}

void make_ccc_zsm::txtScore_Change() {
  traced("Private Sub txtScore_Change()", [this] { after_typing(); });
}

void make_ccc_zsm::txtYear_Change() {
  traced("Private Sub txtYear_Change()", [this] {
    // Only a year of four digits is taken: a QSO date is built from it column by column.
    std::string year = ccc_contest_year(ctl("txtYear").text);
    // A half-typed year such as "202" leaves qso_year at its last complete value, while the check
    // that follows keeps OK disabled.
    if (!year.empty()) state().qso.qso_year = year;
    after_typing();
  });
}

// The typed exchange is held in kotei_in, apart from kotei, until OK takes it over.
void make_ccc_zsm::txtKotei_Change() {
  traced("Private Sub txtKotei_Change()", [this] {
    state().input.kotei_in = ucase(trim(ctl("txtKotei").text));
    after_typing();
  });
}

// Gives the chosen button's number from 1, or 0 when none is on.
int make_ccc_zsm::chosen_contest() const {
  for (int i = 1; i <= CCC_ZSM_CONTESTS; ++i) {
    if (ctl("Option2", i).value == 1) return i;
  }
  return 0;
}

// Turns the exchange, for ARRL DX the power sent, into a power button of the main window: "100"
// selects low power. The caller must have put the final value into kotei.
void make_ccc_zsm::select_arrl_power() {
  int button = ccc_power_button(state().input.kotei);
  auto& m = main_form();
  // The button may be selected already: its handler still sets the power words.
  if (m.ctl("Option1", button).value == 1) {
    Option1_Click(button);
  } else {
    m.set_value("Option1", button, 1);
  }
}

void make_ccc_zsm::show_jidx_note() {
  control& t = main_form().ctl("Text1");
  t.color = COLOR_NOTE;
  t.text = "ｺﾝﾃｽﾄ 名 ： " + ccc_cont_disp +
           "\r\n            High Power(出力100wを超える局),"
           "\r\n            Low Power(出力100w以下の局)";
}

// Stores the fields, brings the log into line with them and closes the dialog. The early returns
// leave it open for correction.
void make_ccc_zsm::cmdOK_Click() {
  traced("Private Sub cmdOK_Click()", [this] {
    // Nothing is stored while the dialog refuses its fields.
    Go_Ok_Chk();
    if (!ctl("cmdOK").enabled) return;
    auto& st = state();
    auto& in = st.input;
    st.settings.CALLSIGN = ucase(trim(ctl("txtCall").text));
    in.my_call = st.settings.CALLSIGN;

    // Go_Ok_Chk() has just refused the case without a chosen contest, so the number is at least 1
    // here.
    const contest_option& o = option_def(chosen_contest());
    in.cont_name = o.cont_name;
    ccc_cont_disp = o.disp_word;
    if (o.choice == ccc_choice::arrl_dx) {
      // Must come before select_arrl_power(), which reads the power from kotei.
      if (in.kotei_yusen == 1) in.kotei = in.kotei_in;
      select_arrl_power();
    }
    if (o.choice == ccc_choice::jidx) show_jidx_note();
    // Only band and mode are stored here. The operator boxes have no OK word: theirs was set at
    // load or by a click.
    for (int box = 1; box <= CCC_ZSM_BOXES; ++box) {
      const box_def& b = BOXES[box - 1];
      if (ctl(box_name(box)).value != 1) continue;
      if (b.group == BAND_GROUP) st.category.cat_band = b.ok_word;
      if (b.group == MODE_GROUP) st.qso.qso_mode = b.ok_word;
    }
    st.qso.qso_year = ccc_contest_year(ctl("txtYear").text);
    in.kotei = ctl("txtKotei").text;

    const ccc_choice_def& chosen = ccc_choice_info(o.choice);
    // A text log is read again under the contest and fields just stored.
    if (in.in_type == "ccc_txt") chosen.read_text();
    // The typed power goes into the converted text too: convert again, then read it.
    bool convert_again =
        in.in_type == "ccc_bin" && chosen.choice == ccc_choice::arrl_dx && in.kotei_yusen == 1;
    if (convert_again && !convert_ccc_bin(chosen)) {
      // Remembered so that a later OK that succeeds takes the message and the block off the main
      // window.
      m_refused = true;
      return;
    }
    // The log read before is still whole: a refusal of this dialog no longer holds the start.
    if (m_refused) clear_ccc_bin_refusal();
    if (convert_again) chosen.read_text();

    auto& m = main_form();
    // Taken after the reading above, so it is the total the latest read left.
    const std::string score = num_text(st.counts.total_score);
    set_text("txtScore", score);
    m.ctl("cmdRe_write_zlog_zsm").enabled = true;
    // The overlay is asked for only when the list file exists and the contest is CQ WPX. The
    // caller's name lets back return to this dialog.
    if (file_exists(app_file(OVERLAY_LIST_NAME)) && contains(in.cont_name, OVERLAY_CONTEST)) {
      st.window.overlay_caller = MAKE_CCC_ZSM_FORM;
      show_frmOVERLAY();
    }
    // From here on only the state, the main window and local values are used, so nothing relies on
    // the dialog after its unload.
    forms().unload(MAKE_CCC_ZSM_FORM);
    // Kept in the window state too, so that a reload of the main window shows the new score.
    st.window.get_zsm2 = SCORE_LABEL + score;
    m.ctl("lblGet_zsm2").caption = st.window.get_zsm2;
    m.notify();
    show_main_window();
  });
}

void show_make_ccc_zsm() {
  // A new window each time: its load takes what the reader found last.
  forms().unload(MAKE_CCC_ZSM_FORM);
  forms().show(forms().get<make_ccc_zsm>(MAKE_CCC_ZSM_FORM));
}

}  // namespace kv
