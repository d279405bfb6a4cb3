/*
 * Runs the dialog that picks an overlay for a CQ WPX log. Loading turns the contest and mode into
 * a key and fills the list with the file's values for that key; the clicks only decide what is
 * shown and whether OK is enabled. OK alone writes CAT_OVERLAY, then unloads the dialog and shows
 * the main window. Back finds the dialog to return to by the name in overlay_caller, which the
 * opener must set before show_frmOVERLAY().
 */
#include "dialogs/frm_overlay.h"

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"

namespace kv {
namespace {

// The contest texts that make a CQ WPX log, and the list key they give.
const char* const WPX_NAMES[] = {"CQ WPX", "CQ-WPX", "CQWPX"};
constexpr const char* WPX_KEY = "CQ-WPX";

// A mode that is not in the table, such as "Mixed", adds no suffix to the key.
struct mode_suffix {
  const char* mode;  // the mode word upper-cased
  const char* suffix;
};
const mode_suffix MODE_SUFFIXES[] = {{"CW", "-CW"}, {"PH", "-SSB"}, {"SSB", "-SSB"}};

// The dialog each opener's name brings back.
struct back_road {
  // Compared with overlay_caller, so it must be the exact name the opener stores there.
  const char* caller;
  void (*show)();
};
const back_road BACK_ROADS[] = {
    {"select_cont", show_select_cont},
    {"make_ccc_zsm", show_make_ccc_zsm},
    {"set_contest", show_set_contest},
};

constexpr int NO_OVERLAY = 0;
constexpr int USE_OVERLAY = 1;

}  // namespace

// The contest part is assigned, not appended, so a name matching several spellings still gives one
// "CQ-WPX". Another contest leaves it empty and the key is the mode suffix alone.
std::string overlay_key(const std::string& cont_name, const std::string& mode) {
  std::string key;
  for (const char* n : WPX_NAMES) {
    if (contains(cont_name, n)) key = WPX_KEY;
  }
  const std::string upper = ucase(mode);
  for (const auto& m : MODE_SUFFIXES) {
    if (upper == m.mode) key += m.suffix;
  }
  return key;
}

// A missing file returns with found false, which the dialog tells apart from a file without a
// matching record.
overlay_list read_overlay_list(const std::string& path, const std::string& key) {
  overlay_list out;
  line_reader r;
  if (!r.open(path)) return out;
  out.found = true;
  std::string line;
  while (r.next(line)) {
    if (trim(line).empty()) continue;
    auto fields = split_fields(line);
    if (fields.size() < 2) {
      // The count before the increment is 0 only for the first short line, so its number is the
      // one kept.
      if (out.short_lines++ == 0) out.first_short_line = r.line_no();
      continue;
    }
    // The key must match whole: a "CQ-WPX" record is not listed for "CQ-WPX-SSB".
    if (fields[0] == key) out.values.push_back(fields[1]);
  }
  return out;
}

// Both option buttons share the name Option1 and differ by index, so one handler serves them.
frmOVERLAY::frmOVERLAY() : form(FRM_OVERLAY_FORM) {
  add("Frame1", control_kind::frame, " CATEGORY-OVERLAY ");
  add("Option1", control_kind::option_button, "使用しない。", NO_OVERLAY, "Frame1");
  add("Option1", control_kind::option_button, "使用する。", USE_OVERLAY, "Frame1");
  add("List1", control_kind::list_box);
  add("Label1", control_kind::label);
  // Nothing is chosen yet: OK waits for a choice.
  add("cmdOK", control_kind::button, "Ｏ　Ｋ").enabled = false;
  add("cmdBack", control_kind::button, "戻　る");
  on_click("Option1", [this](int i) { Option1_Click(i); });
  on_click("List1", [this](int) { List1_Click(); });
  on_click("cmdOK", [this](int) { cmdOK_Click(); });
  on_click("cmdBack", [this](int) { cmdBack_Click(); });
}

// Fills the list for the log's contest and mode and reports trouble with the file in Label1. A
// missing file leaves the list empty, but the dialog still opens and "no overlay" can be chosen.
void frmOVERLAY::Form_Load() {
  traced("Private Sub Form_Load()_frmOVERLAY", [this] {
    auto& st = state();
    // The overlay in force stays until OK stores a new choice: back and the close box keep it.
    const std::string& cont = st.input.cont_name;
    const std::string& mode = st.qso.qso_mode;
    caption = cont + "    " + mode;
    std::string path = app_file(OVERLAY_LIST_NAME);
    overlay_list list = read_overlay_list(path, overlay_key(cont, mode));
    ctl("List1").items = list.values;
    control& note = ctl("Label1");
    if (!list.found) {
      note.color = COLOR_ERROR;
      note.caption = std::string(OVERLAY_LIST_NAME) + " がありません。\r\n" + path;
    } else if (list.short_lines > 0) {
      note.color = COLOR_ERROR;
      note.caption = std::string(OVERLAY_LIST_NAME) + " の " + num_text(list.first_short_line) +
                     " 行目 ほか 計 " + num_text(list.short_lines) +
                     " 行 は 2 項目がないため読み飛ばしました。";
    }
    Op1_Chk();
  });
}

// The list shows only while the "use" button is on.
void frmOVERLAY::Op1_Chk() {
  traced("Public Sub Op1_Chk()",
         [this] { ctl("List1").visible = ctl("Option1", USE_OVERLAY).value == 1; });
}

// Reads the state of the "use" button rather than the index it is given.
void frmOVERLAY::Option1_Click(int) {
  traced("Private Sub Option1_Click(Index As Integer)", [this] {
    if (ctl("Option1", USE_OVERLAY).value == 1) {
      ctl("List1").visible = true;
      // Using an overlay needs a chosen row; choosing none needs nothing more, so the other branch
      // enables OK at once.
      ctl("cmdOK").enabled = ctl("List1").list_index >= 0;
    } else {
      ctl("cmdOK").enabled = true;
    }
  });
}

void frmOVERLAY::List1_Click() {
  traced("Private Sub List1_Click()", [this] {
    const control& list = ctl("List1");
    // A negative index means no row is chosen, and must not reach the items below.
    if (list.list_index < 0) return;
    control& note = ctl("Label1");
    note.color = COLOR_NEUTRAL;
    note.caption = OVERLAY_LABEL + list.items[static_cast<std::size_t>(list.list_index)];
    ctl("cmdOK").enabled = true;
  });
}

// Stores the choice for the log and shows it on the main window.
void frmOVERLAY::cmdOK_Click() {
  traced("Private Sub cmdOK_Click()", [this] {
    auto& overlay = state().category.CAT_OVERLAY;
    auto& m = main_form();
    if (ctl("Option1", USE_OVERLAY).value == 1) {
      const control& list = ctl("List1");
      // Stays empty without a chosen row, and the overlay is then stored as empty.
      std::string line;
      if (list.list_index >= 0) line = list.items[static_cast<std::size_t>(list.list_index)];
      overlay = trim(line);
      m.ctl("cmdReSet").enabled = true;
    } else {
      overlay.clear();
    }
    // The line shown is the overlay written: a blank line chosen empties both.
    m.ctl("Label2").caption = overlay_line(overlay);
    // No member of the dialog is used after the unload, so the rest does not depend on the form
    // still being there.
    forms().unload(FRM_OVERLAY_FORM);
    show_main_window();
  });
}

// A name matching no entry, such as the empty one cmdReSet_Click() leaves, opens no dialog: this
// one is just unloaded.
void frmOVERLAY::cmdBack_Click() {
  traced("Private Sub cmdBack_Click()", [] {
    const std::string caller = state().window.overlay_caller;
    for (const auto& b : BACK_ROADS) {
      if (caller == b.caller) {
        b.show();
        break;
      }
    }
    forms().unload(FRM_OVERLAY_FORM);
  });
}

// An empty overlay gives an empty line, without the label.
std::string overlay_line(const std::string& overlay) {
  return overlay.empty() ? std::string() : OVERLAY_LABEL + overlay;
}

void show_frmOVERLAY() {
  // A new window each time: its load reads the list again.
  forms().unload(FRM_OVERLAY_FORM);
  auto& f = forms().get<frmOVERLAY>(FRM_OVERLAY_FORM);
  set_topmost(f, true);
  forms().show(f);
}

// Opens the dialog from the main window. Clearing overlay_caller keeps back from opening a dialog
// that an earlier run had named.
void cmdReSet_Click() {
  traced("Private Sub cmdReSet_Click()", [] {
    main_form().ctl("lblShori").caption.clear();
    state().window.overlay_caller.clear();
    show_frmOVERLAY();
  });
}

}  // namespace kv
