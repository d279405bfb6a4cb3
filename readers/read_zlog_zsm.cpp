/*
 * Turns a zLog summary sheet into the contest, category and score values of the shared state and
 * shows them in the main window. read_zlog_zsm loads the lines, has parse_zlog_zsm pick out the
 * fields, stores them and then calls sep_space_zlog_zsm. That one splits the category text with
 * split_zsm_category, sets buttons and labels, and has older_header_texts compose the contest id
 * and category line. The parsing, splitting and composing functions work on their arguments and
 * return values; state and window are changed by the two void functions. The order matters,
 * because sep_space_zlog_zsm reads what read_zlog_zsm has just stored.
 */
#include "readers/read_zlog_zsm.h"

#include <charconv>

#include "app/debug_trace.h"
#include "app/state.h"
#include "app/text.h"
#include "app/vb_error.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "readers/get_power_all.h"
#include "readers/main_window_access.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/category_tables.h"
#include "writers/summary/category_band_mhz_to_m.h"

namespace kv {
namespace {

constexpr std::string_view CALL_SIGN_TAG = "Call sign:";
constexpr std::string_view CATEGORY_TAG = "Category:";
constexpr std::string_view SCORE_TAG = "Total score :";
constexpr std::size_t CATEGORY_ITEMS = 4;

// One row per operator word of the sheet. Two words may share an option: MULTI-ONE and MULTI-OP
// both select button 3. The upper-case members are separate words from the button's own word, so
// SCHOOL-CLUB goes with MULTI-OP and SCHOOL.
struct operator_row {
  const char* item;  // item 1 upper-cased
  int option;        // Option3 index; its button's word is the cat_operator
  const char* CAT_OPERATOR;
  const char* CAT_STATION;
  const char* CAT_TRANSMITTER;
};

// The button's words by Option3 index.
constexpr const char* OPERATOR_WORDS[] = {"SINGLE-OP", "SINGLE-OP-ASSISTED", "SCHOOL-CLUB",
                                          "MULTI-ONE", "MULTI-TWO",          "MULTI-MULTI",
                                          "CHECKLOG"};

// zLog writes a multi-operator, one-transmitter entry "Multi-op".
constexpr operator_row OPERATOR_ROWS[] = {
    {"SINGLE-OP", 0, "SINGLE-OP", "FIXED", "ONE"},
    {"SINGLE-OP-ASSISTED", 1, "SINGLE-OP", "FIXED", "ONE"},
    {"SCHOOL-CLUB", 2, "MULTI-OP", "SCHOOL", "ONE"},
    {"MULTI-ONE", 3, "MULTI-OP", "FIXED", "ONE"},
    {"MULTI-OP", 3, "MULTI-OP", "FIXED", "ONE"},
    {"MULTI-TWO", 4, "MULTI-OP", "FIXED", "TWO"},
    {"MULTI-MULTI", 5, "MULTI-OP", "FIXED", "UNLIMITED"},
    {"CHECKLOG", 6, "CHECKLOG", "FIXED", "UNLIMITED"},
};

// First of two steps for the mode: the sheet's word becomes a common one here ("Ph" gives "SSB"),
// and MODE_WORDS then gives the category words.
struct mode_item {
  const char* item;  // upper-cased
  const char* mode;
};

constexpr mode_item MODE_ITEMS[] = {
    {"CW", "CW"}, {"SSB", "SSB"}, {"PH", "SSB"}, {"RTTY", "RTTY"}, {"MIXED", "MIXED"},
};

// cat_mode carries a trailing blank because older_header_texts joins the parts as they are;
// CAT_MODE has none.
struct mode_words {
  const char* mode;  // upper-cased
  const char* cat_mode;
  const char* CAT_MODE;
};

constexpr mode_words MODE_WORDS[] = {
    {"PH", "SSB ", "SSB"},    {"SSB", "SSB ", "SSB"},  {"CW", "CW ", "CW"},
    {"RTTY", "RTY ", "RTTY"}, {"RTY", "RTY ", "RTTY"}, {"MIXED", "MIXED ", "MIXED"},
};

struct jidx_band {
  const char* band;  // cat_band trimmed and upper-cased
  const char* code;
};

constexpr jidx_band JIDX_BANDS[] = {
    {"ALL", "AB"}, {"160M", "1.8"}, {"80M", "3.5"}, {"40M", "7"},
    {"20M", "14"}, {"15M", "21"},   {"10M", "28"},
};

// Indexed by the selected Option1 button, 0 to 2, so the order must follow the buttons.
constexpr const char* POWER_WORDS[] = {"HIGH", "LOW", "QRP"};

// "28", "1.9", "-3" are numbers; "", "MHz", "1.2.3" are not.
bool is_number(std::string_view text) {
  std::string t = trim(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // At least one digit is required, so a lone "-" or "." is no number.
  bool digit = false, dot = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digit = true;
    } else if (t[i] == '.' && !dot) {
      dot = true;
    } else {
      return false;
    }
  }
  return digit;
}

// nullptr for a word of no row lets the caller keep the mode it found earlier.
const char* mode_of_item(const std::string& item) {
  std::string u = ucase(item);
  for (const auto& m : MODE_ITEMS) {
    if (u == m.item) return m.mode;
  }
  return nullptr;
}

// The result has at least one item: empty text gives one empty item, so callers may read item 0
// unchecked. Two blanks in a row give an empty item between them.
std::vector<std::string> split_at_blanks(const std::string& text) {
  std::vector<std::string> items;
  std::size_t from = 0;
  while (true) {
    std::size_t blank = text.find(' ', from);
    if (blank == std::string::npos) {
      items.push_back(text.substr(from));
      return items;
    }
    items.push_back(text.substr(from, blank - from));
    from = blank + 1;
  }
}

std::string halve_blank_pairs(std::string_view text) { return replace_all(text, "  ", " "); }

// The critical box when the category has fewer than four items; its text ends in three CR LF.
std::string too_few_items_text(const std::string& zsm_file, const std::string& category) {
  const std::string lines[] = {
      "[　" + zsm_file + " ] の Category 項目数が足りません。",
      "",
      "読み込んだデータ ：  " + category,
      "",
      "下記の例の様に項目数は４ヶ必要です。",
      "",
      "Category: Single-op 28 MHz Ph",
      "",
      "Category: Single-op All Band Mixed",
      "",
      "再度正しくｚＬｏｇにて作成し直すか、削除して下さい。",
  };
  std::string text = lines[0];
  for (std::size_t i = 1; i < std::size(lines); ++i) text += "\r\n" + lines[i];
  return text + "\r\n\r\n\r\n";
}

}  // namespace

// The first line is the contest title, whatever it holds; the tags are looked for from the second
// line on. When a tag occurs on several lines the last one wins. Fields whose tag is not found
// stay unset, which read_zlog_zsm tells apart from empty text.
zlog_zsm_sheet parse_zlog_zsm(const std::vector<std::string>& lines) {
  zlog_zsm_sheet sheet;
  if (lines.empty()) return sheet;
  sheet.contest = trim(lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Dropped before the other tests, so a call sign line is not taken for a category or score
    // line.
    if (contains(line, CALL_SIGN_TAG)) continue;
    if (contains(line, CATEGORY_TAG)) {
      sheet.category = trim(replace_all(line, CATEGORY_TAG, ""));
      // The whole line is searched, tag included; "CATEGORY:" itself holds neither "PH" nor "CW".
      // PH is tried first and wins when both occur.
      std::string u = ucase(line);
      if (contains(u, "PH")) {
        sheet.qso_mode = "SSB";
      } else if (contains(u, "CW")) {
        sheet.qso_mode = "CW";
      }
    } else if (contains(line, SCORE_TAG)) {
      std::string score = trim(replace_all(line, SCORE_TAG, ""));
      // "1200 = 40 x 30" keeps "1200 ", blank and all
      std::size_t eq = score.find('=');
      if (eq != std::string::npos) score.resize(eq);
      sheet.score_text = score;
      // Counted from 1, as the operator is told it in the message about a score that is no whole
      // number.
      sheet.score_line = static_cast<std::int32_t>(i + 1);
    }
  }
  return sheet;
}

// The whole trimmed text must be a number within 32 bits: "1200 " gives 1200, while "1,200",
// "12.5", empty text and 2147483648 give nothing.
std::optional<std::int32_t> whole_number(std::string_view text) {
  std::string t = trim(text);
  const char* b = t.data();
  const char* e = t.data() + t.size();
  // from_chars takes a minus sign but no plus sign, so the plus is stepped over first.
  if (b != e && *b == '+') ++b;
  std::int32_t v = 0;
  auto res = std::from_chars(b, e, v);
  if (b == e || res.ec != std::errc() || res.ptr != e) return std::nullopt;
  return v;
}

// Reads the items by position. "Single-op 28 MHz Ph" gives option 0, band "28" from item 2 and
// mode "SSB" from item 4; "Single-op All Band Mixed" gives band "ALL" and mode "MIXED".
zsm_category_split split_zsm_category(std::string_view category) {
  zsm_category_split s;
  std::string text(category);
  // Joins "Single-op Assisted" into one item so that the band and mode keep their positions. The
  // test for ASSISTED is needed because the same replacement would also join "Single-op All".
  if (contains(ucase(text), "ASSISTED")) {
    text = replace_all(text, "Single-op A", "Single-op-A");
    text = replace_all(text, "Single-op a", "Single-op-A");
  }
  s.items = split_at_blanks(halve_blank_pairs(text));
  const auto& it = s.items;

  std::string item1 = ucase(it[0]);
  for (const auto& row : OPERATOR_ROWS) {
    if (item1 != row.item) continue;
    s.option = row.option;
    s.operator_word = OPERATOR_WORDS[row.option];
    s.CAT_OPERATOR = row.CAT_OPERATOR;
    s.CAT_STATION = row.CAT_STATION;
    s.CAT_TRANSMITTER = row.CAT_TRANSMITTER;
  }

  // Later rules override earlier ones; nothing of an earlier log is kept.
  std::string band, mode;
  if (it.size() >= 2 && ucase(it[1]) == "ALL") band = "ALL";
  if (it.size() >= 3) {
    if (const char* m = mode_of_item(it[2])) mode = m;
  }
  // "10G" is a band though no number.
  auto band_item = [](const std::string& item) { return is_number(item) || cbr_band_of(item); };
  if (it.size() >= 2 && band_item(it[1])) band = it[1];
  // Item 4 is looked at only when there are exactly four items; with five or more, the band and
  // mode come from items 2 and 3 alone.
  if (it.size() == CATEGORY_ITEMS) {
    if (band_item(it[3])) band = it[3];
    if (const char* m = mode_of_item(it[3])) mode = m;
  }

  const category_band words = category_band_of(band);
  s.cat_band = words.cat_band;
  s.CAT_BAND = words.CAT_BAND;
  s.band_known = words.known;
  std::string m = ucase(mode);
  for (const auto& w : MODE_WORDS) {
    if (m != w.mode) continue;
    s.cat_mode = w.cat_mode;
    s.CAT_MODE = w.CAT_MODE;
  }
  return s;
}

// Composes the contest id and category line from parts that carry their own blanks, except the
// power, which is why a blank is added before the mode. For ARRL-10, "SINGLE-OP ", "LOW" and "CW "
// give "SINGLE-OP 10M LOW CW ".
older_header_out older_header_texts(const older_header_in& in) {
  older_header_out out;
  out.contest = in.contest;
  out.cont_name = in.cont_name;
  // The sheet's title to the contest id: "ARRL 10m Contest" is "ARRL-10", as on the ALL road.
  std::string id = in.cont_name;
  // A JIDX title is left as it is, since the JIDX branch below finds its own id.
  if (const contest_id_row* row = contest_id_row_for(id); row && !contains(id, "JIDX")) {
    id = std::string(row->id);
  }
  const std::string& name = id;
  const std::string mode_word = contest_mode_word(in.mode);
  const std::string& op = in.op;
  const std::string& band = in.band;
  const std::string& power = in.power;
  const std::string& mode = in.mode;
  std::string category;
  if (name.empty()) {
    out.contest.clear();
    category = op + band + power + " " + mode;
  } else if (name == "ARRL-10") {
    out.contest = name;
    category = op + "10M " + power + " " + mode;
  } else if (name == "ARRL-DX" || name == "CQ-160") {
    // The mode is part of the contest id here, so the category line leaves it out.
    out.contest = name + "-" + mode_word;
    category = op + band + power;
  } else if (name == "ARRL-160" || name == "IARU-HF") {
    out.contest = name;
    category = op + band + power + " " + mode;
  } else if (name == "WAEDC-") {
    // This id already ends in a hyphen, so none is added before the mode word.
    out.contest = name + mode_word;
    category = op + band + power;
  } else if (contains(name, "JIDX")) {
    // Only a single operator gets a band code: 20M with LOW power gives "14L", with HIGH or QRP
    // "14". Other operators, or a band not in JIDX_BANDS, leave the category empty.
    if (trim(op) == "SINGLE-OP") {
      std::string suffix = trim(power) == "LOW" ? "L" : "";
      out.work_text = suffix;
      std::string b = ucase(trim(band));
      for (const auto& j : JIDX_BANDS) {
        if (b == j.band) category = std::string(j.code) + suffix;
      }
    }
    if (trim(mode) == "CW") {
      // Low or high is decided from the sheet's category text, not from the log's QSOs: "Single-op
      // 7 MHz CW" gives JIDX-LF, "Single-op 14 MHz CW" gives JIDX-HF.
      const std::string& t = in.zsm_cat_text;
      bool low = contains(t, "7") || contains(t, "3.5") || contains(t, "1.9");
      out.cont_name = low ? "JIDX-LF" : "JIDX-HF";
    } else {
      out.cont_name = "JIDX";
    }
    out.contest = out.cont_name;
  } else {
    out.contest = name + "-" + mode_word;
    category = op + band + power + " " + mode;
  }
  out.category = halve_blank_pairs(category);
  return out;
}

void read_zlog_zsm() {
  traced("Public Sub read_zlog_zsm()", [] {
    auto& st = state();
    // Cleared before the sheet is opened, so one that cannot be read leaves no category or score
    // of an earlier sheet behind.
    st.category.zsm_cat_text.clear();
    st.counts.total_score_text.clear();
    st.counts.total_score = 0;

    const std::string& zsm_file = st.paths.zsm_file;
    std::string path = find_file_ci(zsm_file);
    line_reader r;
    if (path.empty() || !r.open(path)) {
      mw::set_text1("ｻﾏﾘｰ ﾌｧｲﾙを読み込めません ： " + zsm_file, mw::RED);
      st.window.start_ng = 1;
      mw::set_enabled("kaishi", false);
      return;
    }
    std::vector<std::string> lines;
    std::string line;
    while (r.next(line)) lines.push_back(line);
    zlog_zsm_sheet sheet = parse_zlog_zsm(lines);

    st.input.cont_name = sheet.contest;
    st.window.cont_sel_keep = sheet.contest;
    // Without a category line the text stays empty, and sep_space_zlog_zsm then meets too few
    // items, shows the critical box and calls program_end.
    if (sheet.category) st.category.zsm_cat_text = *sheet.category;
    // From this sheet alone: a category line that names no phone or CW leaves no mode.
    st.qso.qso_mode = sheet.qso_mode.value_or("");
    if (sheet.score_text) {
      // The text is kept as read even when it is no whole number; total_score then stays at the 0
      // set above.
      st.counts.total_score_text = *sheet.score_text;
      if (auto score = whole_number(*sheet.score_text)) {
        st.counts.total_score = *score;
      } else {
        mw::set_text1("[ " + path + " ] の " + num_text(sheet.score_line) +
                          " 行目の Total score が整数ではありません ： " + *sheet.score_text +
                          "\r\ntotal_score は 0 として続けます。",
                      mw::RED);
      }
    }
    mw::repaint();
    sep_space_zlog_zsm();
    // Looked at after the split, so a 1 set before or during it disables the start button.
    if (st.window.start_ng == 1) mw::set_enabled("kaishi", false);
  });
}

// Works on the texts in the state, so zsm_cat_text, cont_name, cont_sel_keep and total_score must
// be set before the call. It replaces cont_name and cont_sel_keep near its end; the steps that
// need the sheet's title come before that.
void sep_space_zlog_zsm() {
  traced("Public Sub sep_space_zlog_zsm()", [] {
    auto& st = state();
    auto& c = st.category;
    auto& w = st.window;
    auto& in = st.input;

    zsm_category_split split = split_zsm_category(c.zsm_cat_text);
    // Checked before this function changes a button or category word. "Single-op 28 MHz" has three
    // items and stops here.
    if (split.items.size() < CATEGORY_ITEMS) {
      svc().message_box(msg_icon::critical, msg_buttons::ok, "　　Category 項目数が足りません。",
                        too_few_items_text(st.paths.zsm_file, c.zsm_cat_text));
      program_end();
    }

    mw::operator_colors_0();
    // Nothing of an earlier log's operator stands: a word of no row is told, and the entry is
    // a single operator's (step below) until the operator picks another.
    c.cat_operator.clear();
    if (split.option < 0) {
      const std::string note = "[ " + st.paths.zsm_file + " ] の Category の運用区分 \"" +
                               split.items[0] +
                               "\" はどの区分にも当たりません。SINGLE-OP として扱います。";
      // A message already in Text1, such as the one about the score, is kept above the new note.
      const std::string& before = main_form().ctl("Text1").text;
      mw::set_text1(before.empty() ? note : before + "\r\n" + note, mw::RED);
      mw::select_operator(0);
    }
    if (split.option >= 0) {
      mw::set_operator_color(split.option, mw::BLUE);
      mw::select_operator(split.option);
      // The button's click handler sets this too, but not when the button was selected already.
      c.cat_operator = split.operator_word;
      // Set after select_operator, so the row's words stand whatever the click handler wrote.
      c.CAT_OPERATOR = split.CAT_OPERATOR;
      c.CAT_STATION = split.CAT_STATION;
      c.CAT_TRANSMITTER = split.CAT_TRANSMITTER;
    }
    c.cat_band = split.cat_band;
    c.CAT_BAND = split.CAT_BAND;
    if (!split.band_known) report_unknown_category_band(split.cat_band, st.paths.zsm_file);
    c.cat_mode = split.cat_mode;
    c.CAT_MODE = split.CAT_MODE;

    // zsm_cat_text stays as read for the Cabrillo writer; the labels show the metre form.
    for (int i = 1; i <= 4; ++i) mw::set_color("lblGet_zsm" + num_text(i), mw::BLUE);
    std::string shown = category_line_mhz_to_m(c.zsm_cat_text);
    // Falls back to cont_sel when the sheet's title is empty; this has to come before the label
    // text that shows it.
    if (w.cont_sel_keep.empty() && !in.cont_sel.empty()) w.cont_sel_keep = in.cont_sel;
    w.get_zsm1 = st.paths.zsm_use;
    w.get_zsm2 = "total_score ： " + num_text(st.counts.total_score);
    w.get_zsm3 = "Contest  ： " + w.cont_sel_keep;
    w.get_zsm4 = "Callsign ： " + trim(st.settings.CALLSIGN) + "\r\nCategory ： " + shown;
    w.get_zsm_color = num_text(mw::BLUE);
    mw::set_caption("lblGet_zsm1", w.get_zsm1);
    mw::set_caption("lblGet_zsm2", w.get_zsm2);
    mw::set_caption("lblGet_zsm3", w.get_zsm3);
    mw::set_caption("lblGet_zsm4", w.get_zsm4);

    // Both tests need the title as the sheet gives it. For JIDX, cont_name becomes "JIDX",
    // "JIDX-LF" or "JIDX-HF" further down and would no longer match.
    if (contains(in.cont_name, "ARRL International DX Contest") &&
        contains(ucase(st.paths.in_file), ".ALL")) {
      get_power_all();
    } else if (contains(in.cont_name, "JIDX Contest")) {
      mw::set_caption("lblPower", "県No " + left(st.settings.JIDX_No, 2));
    }

    // Reached with an empty word when the sheet's operator matched no row and button 0 was already
    // selected, so that its click handler did not run.
    if (c.cat_operator.empty()) {
      c.cat_operator = "SINGLE-OP";
      c.CAT_OPERATOR = "SINGLE-OP";
      c.CAT_STATION = "FIXED";
      c.CAT_TRANSMITTER = "ONE";
    }
    c.cat_operator_sp = c.cat_operator + " ";

    // With no power button selected, -1, the power words in the state stay as they were.
    int power = mw::selected_power();
    if (power >= 0) {
      c.cat_power = POWER_WORDS[power];
      c.CAT_POWER = POWER_WORDS[power];
    }

    // The parts are passed by position, so their order must follow the members of older_header_in.
    // cont_sel_keep goes in with its old value and is replaced from the result.
    older_header_out h =
        older_header_texts({in.cont_name, c.cat_operator_sp, c.cat_band, c.cat_power, c.cat_mode,
                            c.zsm_cat_text, w.cont_sel_keep});
    in.cont_name = h.cont_name;
    // Set only for a single-operator JIDX entry; other entries leave work_text as it was, which
    // may be the text get_power_all put there.
    if (h.work_text) st.work.work_text = *h.work_text;
    // Despite its name this receives the category line of whichever contest was composed, the same
    // text as cbr_category.
    c.jidx_cat_code = h.category;
    w.cont_sel_keep = h.contest;
    in.cont_sel2 = h.contest;
    c.cbr_contest = h.contest;
    c.cbr_category = h.category;
    // An empty title gives an empty contest id, so the fallback is needed again here; cont_sel2
    // and cbr_contest keep the empty id.
    if (w.cont_sel_keep.empty() && !in.cont_sel.empty()) w.cont_sel_keep = in.cont_sel;
  });
}

}  // namespace kv
