#include "writers/summary/summary_sheet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/ini.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/profile.h"
#include "platform/stamped_memo.h"
#include "writers/summary/category_setters.h"
#include "writers/summary/summary_notes.h"
#include "writers/summary/summary_words.h"

namespace kv {
namespace {

// The values are also the indexes into LAYOUTS, so a new kind needs a row at the same position.
enum class sheet_kind { cqww, cqwpx, waedc, general, general_cont_file };

// Names a figure rather than holding it, so that one row builder serves both the band rows and the
// total row.
enum class count_field { qso, pts, qtc, mult1, mult2 };

// The value columns of the band and total rows: "14 " then blanks up to column 13, values at
// columns 14, 24, 34 and 44, five wide.
struct value_column {
  // Counted from 1: a value starting at 14 has 13 characters before it.
  int start;
  // A minimum, not a limit: shorter numbers are filled with blanks on the left, longer ones are
  // printed whole.
  int width;
};
constexpr value_column VALUE_COLUMNS[] = {{14, 5}, {24, 5}, {34, 5}, {44, 5}};
constexpr int SCORE_WIDTH = 10;
constexpr int PREFIX_WIDTH = 5;

struct sheet_layout {
  sheet_kind kind;
  const char* signature;
  std::string_view header;
  count_field values[std::size(VALUE_COLUMNS)];
  // Entries of values beyond this count are zero-initialised, which reads as count_field::qso, so
  // loops must stop here and not at the array's end.
  std::size_t value_count;
  bool prefix_line;        // "Total prefixes:" after the table
  int score_start;         // column of the score's ten-wide field
  bool collapse_category;  // pairs of blanks in zsm_category made one, and kept
  bool ccc_bin_contest;    // a CCC binary log's contest line after its category setter
};

// The WAEDC sheet prints the points under "QSOs", as the sheets always did.
using cf = count_field;
// clang-format off
constexpr sheet_layout LAYOUTS[] = {
  // kind, trace signature, header, values, prefix line, score column, collapse, CCC binary row
  {sheet_kind::cqww, "Public Sub make_za2c_zsm_CQWW()", SHEET_HEADER_CQWW,
   {cf::qso, cf::pts, cf::mult1, cf::mult2}, 4,         false, 15, false, true},
  {sheet_kind::cqwpx, "Public Sub make_za2c_zsm_CQWPX()", SHEET_HEADER_CQWPX,
   {cf::qso, cf::pts}, 2,                               true,  16, false, true},
  {sheet_kind::waedc, "Public Sub make_za2c_zsm_WAEDC()", SHEET_HEADER_WAEDC,
   {cf::pts, cf::qtc, cf::mult1}, 3,                    false, 16, false, true},
  {sheet_kind::general, "Public Sub make_za2c_zsm()", SHEET_HEADER_GENERAL,
   {cf::qso, cf::pts, cf::mult1}, 3,                    false, 15, true,  true},
  {sheet_kind::general_cont_file, "Public Sub Make_zlo2_za2c_zsm2()", SHEET_HEADER_GENERAL,
   {cf::qso, cf::pts, cf::mult1}, 3,                    false, 15, true,  false},
};
// clang-format on

constexpr bool layouts_in_order() {
  for (std::size_t i = 0; i < std::size(LAYOUTS); ++i) {
    if (static_cast<std::size_t>(LAYOUTS[i].kind) != i) return false;
  }
  return true;
}
// write_sheet indexes the table by kind without a search; a row out of order would print one
// contest's columns under another's header, so it stops the build instead.
static_assert(layouts_in_order(), "LAYOUTS is indexed by sheet_kind");

// The band runs from 1 to BANDS, as the callers' loop does.
std::int32_t band_value(const sheet_counts& c, count_field f, int band) {
  switch (f) {
    case count_field::qso:
      return c.qso[band];
    case count_field::pts:
      return c.pts[band];
    case count_field::qtc:
      return c.qtc[band];
    case count_field::mult1:
      return c.mult1[band];
    case count_field::mult2:
      return c.mult2[band];
  }
  return 0;
}

// Totals are taken as counted, not added up from the band rows.
std::int32_t total_value(const sheet_counts& c, count_field f) {
  switch (f) {
    case count_field::qso:
      return c.tot_qso;
    case count_field::pts:
      return c.tot_pts;
    case count_field::qtc:
      return c.tot_qtc;
    case count_field::mult1:
      return c.tot_mult1;
    case count_field::mult2:
      return c.tot_mult2;
  }
  return 0;
}

// Blanks up to the column before `start`; when a number wider than its field has passed that
// column, one blank, so that it never runs into the next one.
void pad_to(std::string& line, int start) {
  std::int64_t gap = start - 1 - static_cast<std::int64_t>(len(line));
  if (gap <= 0 && !line.empty() && !line.ends_with(' ')) gap = 1;
  if (gap > 0) line.append(static_cast<std::size_t>(gap), ' ');
}

// With the label "14 " and 125 QSOs the row gets ten blanks and "  125" in columns 14 to 18, then
// five blanks before the next field at column 24. Padding is worked out from the line's real
// length, so an overlong number shifts the next field only as far as needed.
template <class ValueOf>
std::string table_row(std::string_view label, const sheet_layout& layout, ValueOf value_of) {
  std::string line(label);
  for (std::size_t i = 0; i < layout.value_count; ++i) {
    pad_to(line, VALUE_COLUMNS[i].start);
    line += sheet_number(value_of(layout.values[i]), VALUE_COLUMNS[i].width);
  }
  return line;
}

std::string settings_path() {
  const std::string& ini = state().settings.ini_file;
  if (ini.empty()) return app_file(INI_NAME);
  std::string found = find_file_ci(ini);
  // The configured name is handed back even when no such file is found, so that the caller's
  // failed open can name it in its note.
  return found.empty() ? ini : found;
}

// The settings file under the name it was given, before any search in another case: it is
// almost always there, and a read of it by that name is what settings_path() would give.
std::string settings_named() {
  const std::string& ini = state().settings.ini_file;
  return ini.empty() ? state().paths.app_dir + INI_NAME : ini;
}

// The contest of the chosen-contest file in the current folder; a folder without the file gets
// one holding "contest". With no folder known nothing is written (a bare name would land in
// whatever folder the process runs in) and the contest is "contest".
std::string contest_from_cont_name_txt() {
  const auto& p = state().paths;
  std::string folder = p.current_dir.empty() ? p.in_dir : p.current_dir;
  if (folder.empty()) return std::string(CONT_NAME_TXT_DEFAULT);
  std::string path = folder + std::string(CONT_NAME_TXT);
  std::string found = find_file_ci(path);
  if (found.empty()) {
    text_writer w(path);
    w.line(CONT_NAME_TXT_DEFAULT);
    if (!w.commit()) {
      add_red_note(std::string(CONT_NAME_TXT) + " を作成できません ： " + path + "\r\n" +
                   w.error());
    }
    // Its one line, just written: not read back.
    return std::string(CONT_NAME_TXT_DEFAULT);
  }
  line_reader r;
  std::string first;
  if (!r.open(found) || !r.next(first)) return {};
  return first;
}

// For CCC logs this is more than a lookup: it runs the category setter first. It must therefore be
// called before the category line is printed.
std::string contest_line(const sheet_layout& layout) {
  auto& in = state().input;
  if (in.in_type == "zlog_zlo") return in.zlo_contest;
  if (in.in_type == "zlog_all") return in.cont_sel;
  if (in.in_type == "ccc_txt") {
    set_category_ct2c_zsm();
    return in.cont_sel;
  }
  if (in.in_type == "ccc_bin" && layout.ccc_bin_contest) {
    set_category_cb2c_zsm();
    return in.cont_sel;
  }
  // Also reached by a CCC binary log when the layout has ccc_bin_contest off.
  return in.cont_sel2;
}

// What a sheet prints above its tail, gathered as it is made.
struct sheet_head {
  std::string path;
  const sheet_layout* layout = nullptr;
  std::string contest, call, category;
  sheet_counts counts;
  std::int32_t total_score = 0;
};

void put_head(text_writer& sheet, const sheet_head& head) {
  const sheet_layout& layout = *head.layout;
  const sheet_counts& counts = head.counts;
  sheet.line(head.contest);
  sheet.line("");
  sheet.line(std::string(SHEET_CALL_SIGN) + head.call);
  sheet.line("");
  sheet.line(std::string(SHEET_CATEGORY) + head.category);
  sheet.line("");
  sheet.line(layout.header);
  for (int band = 1; band <= BANDS; ++band) {
    sheet.line(table_row(SHEET_BAND_LABELS[band], layout,
                         [&](count_field f) { return band_value(counts, f, band); }));
  }
  sheet.line(
      table_row(SHEET_TOTAL_ROW, layout, [&](count_field f) { return total_value(counts, f); }));
  if (layout.prefix_line) {
    sheet.line(std::string(SHEET_TOTAL_PREFIXES) + sheet_number(counts.tot_mult1, PREFIX_WIDTH));
  }
  std::string score(SHEET_TOTAL_SCORE);
  pad_to(score, layout.score_start);
  sheet.line(score + sheet_number(head.total_score, SCORE_WIDTH));
}

// True while a replaced_sheet_scope lives.
bool keeping_sheets();
bool finish_sheet(sheet_head head, bool keep);

bool write_sheet(sheet_kind kind, const sheet_counts& counts) {
  const sheet_layout& layout = LAYOUTS[static_cast<std::size_t>(kind)];
  return traced(layout.signature, [&] {
    auto& st = state();
    if (kind == sheet_kind::general || kind == sheet_kind::general_cont_file) {
      get_call_from_cfg();
    }
    if (kind == sheet_kind::general_cont_file) st.input.cont_sel = contest_from_cont_name_txt();

    // The logger's own summary sheet is an input: the program's sheet goes beside it.
    auto& p = st.paths;
    if (!p.zsm_file.empty() && p.zsm_use == p.zsm_file) {
      const bool zlo = st.input.in_type == "zlog_zlo";
      p.zsm_use = replace_in_name(p.zsm_file, ".zsm", zlo ? "_zz2c.zsm" : "_za2c.zsm");
    }
    sheet_head head;
    head.path = st.paths.zsm_use;
    head.layout = &layout;
    head.contest = contest_line(layout);
    head.call = trim(st.settings.CALLSIGN);
    auto& category = st.category.zsm_category;
    if (layout.collapse_category) category = collapse_blank_pairs(category);
    head.category = category;
    head.counts = counts;
    head.total_score = st.counts.total_score;

    if (kind == sheet_kind::cqww) {
      st.counts.jidx_score_text = num_text(st.counts.total_score) + " " + num_text(counts.tot_qso) +
                                  "-" + num_text(counts.tot_pts) + "-" +
                                  num_text(std::int64_t{counts.tot_mult1} + counts.tot_mult2);
    }
    if (kind == sheet_kind::general_cont_file) {
      st.input.cont_name = st.input.cont_sel2;
      st.counts.total_score_text = num_text(st.counts.total_score);
    }
    // A pass's sheet that the chosen-contest file's sheet replaces next is kept, not written.
    const bool keep = kind != sheet_kind::general_cont_file && keeping_sheets() && !tracing();
    return finish_sheet(std::move(head), keep);
  });
}

// A settings line of the tail in the sheet's words: "NAME=Taro" gives "Name :  Taro",
// "ADDRESS2=Tokyo" gives ten blanks and "Tokyo".
struct tail_text {
  bool written = true;
  bool blank_before = false;  // the address begins after an empty line
  bool comment = false;
  std::string line;
};

// Every `key` in `line` replaced; a line without one is not copied.
void replace_key(std::string& line, std::string_view key, std::string_view with) {
  if (contains(line, key)) line = replace_all(line, key, with);
}

tail_text tail_line(std::string line) {
  tail_text t;
  if (contains(line, TAIL_SKIP_KEY)) {
    t.written = false;
    return t;
  }
  for (auto key : TAIL_NAME_KEYS) replace_key(line, key, TAIL_NAME);
  if (contains(line, TAIL_ADDRESS1_KEYS[0]) || contains(line, TAIL_ADDRESS1_KEYS[1])) {
    for (auto key : TAIL_ADDRESS1_KEYS) replace_key(line, key, TAIL_ADDRESS);
    t.blank_before = true;
  }
  for (auto key : TAIL_ADDRESS23_KEYS) replace_key(line, key, TAIL_ADDRESS23);
  if (contains(line, TAIL_SOAPBOX_KEYS[0]) || contains(line, TAIL_SOAPBOX_KEYS[1])) {
    for (auto key : TAIL_SOAPBOX_KEYS) replace_key(line, key, TAIL_COMMENT);
    t.comment = true;
  }
  t.line = line;
  return t;
}

// The settings file's lines up to the last of the tail (how many it has), and the tail made
// of them when it has them all.
struct settings_tail {
  std::size_t lines = 0;
  std::vector<tail_text> tail;
};

// The tail of the settings file at `path` as it is now, made again only when the file changed;
// null when the file cannot be read.
const settings_tail* tail_of(const std::string& path) {
  static stamped_memo<settings_tail> memo;
  return memo.get(path, [](const std::string& file, settings_tail& out) {
    line_reader r;
    if (!r.open(file)) return false;
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < TAIL_LAST_LINE && r.next(line)) lines.push_back(line);
    out.lines = lines.size();
    if (out.lines < TAIL_LAST_LINE) return true;
    for (int n = TAIL_FIRST_LINE; n <= TAIL_LAST_LINE; ++n) {
      out.tail.push_back(tail_line(lines[static_cast<std::size_t>(n - 1)]));
    }
    return true;
  });
}

// A sheet made and not written, with the tail made of the settings file: while a
// replaced_sheet_scope lives, at most one. It is put into words only if it is written.
struct kept_sheet {
  sheet_head head;
  std::vector<tail_text> tail;
  std::string e_mail;
};

struct kept_sheets {
  int scopes = 0;
  std::optional<kept_sheet> sheet;
};

kept_sheets& kept() {
  static kept_sheets k;
  return k;
}

bool keeping_sheets() { return kept().scopes > 0; }

}  // namespace

// Band figures come as the state's tables hold them, so a count capped there at 32767 is printed
// capped; callers with the full counts pass their own sheet_counts. Slot 0 is not copied, as bands
// start at 1.
sheet_counts sheet_counts_from_state() {
  const auto& c = state().counts;
  sheet_counts s;
  for (int b = 1; b <= BANDS; ++b) {
    s.qso[b] = c.cnt_qso[b];
    s.pts[b] = c.cnt_pts[b];
    s.qtc[b] = c.cnt_qtc[b];
    s.mult1[b] = c.cnt_mult1[b];
    s.mult2[b] = c.cnt_mult2[b];
  }
  s.tot_qso = c.tot_qso;
  s.tot_pts = c.tot_pts;
  s.tot_qtc = c.tot_qtc;
  s.tot_mult1 = c.tot_mult1;
  s.tot_mult2 = c.tot_mult2;
  return s;
}

bool make_za2c_zsm_CQWW(const sheet_counts& counts) {
  return write_sheet(sheet_kind::cqww, counts);
}
bool make_za2c_zsm_CQWPX(const sheet_counts& counts) {
  return write_sheet(sheet_kind::cqwpx, counts);
}
bool make_za2c_zsm_WAEDC(const sheet_counts& counts) {
  return write_sheet(sheet_kind::waedc, counts);
}
bool make_za2c_zsm(const sheet_counts& counts) { return write_sheet(sheet_kind::general, counts); }
bool Make_zlo2_za2c_zsm2(const sheet_counts& counts) {
  return write_sheet(sheet_kind::general_cont_file, counts);
}

// The forms without arguments drop the result; a failure then shows only in the red note.
void make_za2c_zsm_CQWW() { make_za2c_zsm_CQWW(sheet_counts_from_state()); }
void make_za2c_zsm_CQWPX() { make_za2c_zsm_CQWPX(sheet_counts_from_state()); }
void make_za2c_zsm_WAEDC() { make_za2c_zsm_WAEDC(sheet_counts_from_state()); }
void make_za2c_zsm() { make_za2c_zsm(sheet_counts_from_state()); }
void Make_zlo2_za2c_zsm2() { Make_zlo2_za2c_zsm2(sheet_counts_from_state()); }

namespace {

void tell_unwritten(const std::string& path, const std::string& error) {
  add_red_note("ｻﾏﾘｰ ﾌｧｲﾙを書き込めません ： " + path + "\r\n" + error);
}

void put_tail(text_writer& sheet, const std::vector<tail_text>& tail, const std::string& e_mail) {
  sheet.line("");
  for (auto text : SHEET_CERTIFY) sheet.line(text);
  sheet.line("");
  bool comment = false;
  for (const tail_text& t : tail) {
    if (!t.written) continue;
    if (t.blank_before) sheet.line("");
    if (t.comment) comment = true;
    sheet.line(t.line);
  }
  sheet.line("");
  sheet.line(std::string(SHEET_MAIL_TO) + e_mail);
  if (!comment) {
    sheet.line("");
    sheet.line(SHEET_NO_COMMENT);
  }
  sheet.line("");
}

// The kept sheet written now, told in red when it cannot be.
void write_kept() {
  auto& k = kept();
  if (!k.sheet) return;
  kept_sheet made = std::move(*k.sheet);
  k.sheet.reset();
  text_writer sheet(made.head.path);
  put_head(sheet, made.head);
  put_tail(sheet, made.tail, made.e_mail);
  if (!sheet.commit()) tell_unwritten(sheet.path(), sheet.error());
}

// The tail of the settings file; null when the file cannot give it, told in red (a kept sheet
// is then written and the menus refreshed).
const settings_tail* tail_settings() {
  const std::string& zsm_use = state().paths.zsm_use;
  // The settings file under its own name first, as settings_path() would find it.
  std::string ini = settings_named();
  const settings_tail* read = tail_of(ini);
  if (!read) {
    ini = settings_path();
    read = tail_of(ini);
  }
  if (!read) {
    add_red_note("ｻﾏﾘｰ ﾌｧｲﾙを作成できません ： " + zsm_use + "\r\n名前と住所を取る設定ﾌｧｲﾙ " + ini +
                 " を読み込めません。");
    write_kept();
    zsm_disp_chk();
    return nullptr;
  }
  if (read->lines < TAIL_LAST_LINE) {
    add_red_note(
        "ｻﾏﾘｰ ﾌｧｲﾙを作成できません ： " + zsm_use + "\r\n設定ﾌｧｲﾙ " + ini + " は " +
        num_text(static_cast<std::int64_t>(read->lines)) +
        " 行しかありません（名前と住所の 9 行目まで必要）。「 環境 」で作り直して下さい。");
    write_kept();
    zsm_disp_chk();
    return nullptr;
  }
  return read;
}

// The sheet committed and the summary viewer menus refreshed.
bool commit_sheet(text_writer& sheet) {
  auto& k = kept();
  // A kept sheet of another file is written first, as it was made first.
  if (k.sheet && k.sheet->head.path != sheet.path()) write_kept();
  bool written = sheet.commit();
  if (!written) tell_unwritten(state().paths.zsm_use, sheet.error());
  // Written over: the kept sheet is dropped. Not written: it stays on disk as it would have.
  if (written) k.sheet.reset();
  write_kept();
  zsm_disp_chk();
  return written;
}

// The tail, then the sheet committed, or kept when `keep`.
bool finish_sheet(sheet_head head, bool keep) {
  return traced("Public Sub make_za2c_zsm_etc()", [&] {
    const settings_tail* read = tail_settings();
    if (!read) return false;
    const std::string& e_mail = state().settings.e_mail;
    if (keep) {
      // The menus are refreshed by the sheet that replaces this one.
      write_kept();
      kept().sheet = kept_sheet{std::move(head), read->tail, e_mail};
      return true;
    }
    text_writer sheet(head.path);
    put_head(sheet, head);
    put_tail(sheet, read->tail, e_mail);
    return commit_sheet(sheet);
  });
}

}  // namespace

bool make_za2c_zsm_etc(text_writer& sheet) {
  return traced("Public Sub make_za2c_zsm_etc()", [&] {
    const settings_tail* read = tail_settings();
    if (!read) return false;
    put_tail(sheet, read->tail, state().settings.e_mail);
    return commit_sheet(sheet);
  });
}

replaced_sheet_scope::replaced_sheet_scope() { ++kept().scopes; }

replaced_sheet_scope::~replaced_sheet_scope() {
  if (--kept().scopes > 0 || !kept().sheet) return;
  // The sheet that was to replace it never came: the pass's sheet as the pass would leave it.
  write_kept();
  zsm_disp_chk();
}

void get_call_from_cfg() {
  traced("Public Sub get_call_from_cfg()", [] {
    // The file's CALLSIGN (nothing for a file without the key), parsed again only when the
    // file changed.
    static stamped_memo<std::optional<std::string>> memo;
    const auto* call =
        memo.get_ci(settings_named(), [](const std::string& path, std::optional<std::string>& out) {
          profile_file ini;
          if (!ini.load(path)) return false;
          if (ini.has(INI_SECTION, "CALLSIGN")) out = trim(ini.get(INI_SECTION, "CALLSIGN"));
          return true;
        });
    if (call && *call) state().input.my_call = **call;
  });
}

std::string sheet_number(std::int64_t value, int width) {
  std::string digits = num_text(value);
  std::int64_t n = static_cast<std::int64_t>(digits.size());
  if (n < width) digits.insert(0, static_cast<std::size_t>(width - n), ' ');
  return digits;
}

std::string collapse_blank_pairs(const std::string& text) { return replace_all(text, "  ", " "); }

}  // namespace kv
