#include "readers/ccc/ccc_text_readers.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/ccc/ccc_text_layout.h"
#include "readers/ccc/ccc_words.h"
#include "readers/get_power_all.h"
#include "readers/main_window_access.h"
#include "writers/summary/summary_sheet.h"

namespace kv {
namespace {

// by_rcvd_rst serves CQ WW and JIDX, whose column tables hold no sent RST: it is derived from the
// length of the received one.
enum class sent_rst_rule { from_log, by_rcvd_rst };
enum class sent_exch_rule { from_log, kotei, cqww_zone };
enum class mode_rule { by_sent_rst, by_rcvd_rst };
enum class multi_rule {
  first,             // not empty and not "-"
  prefix,            // not empty, so that a prefix "-" counts
  first_and_second,  // both columns, each not empty and not "-"
};

struct reader_rules {
  ccc_contest contest;
  const char* signature;
  sent_rst_rule rst;
  sent_exch_rule exch;
  mode_rule mode;
  bool rtty_box;  // "Mode 及びｺﾝﾃｽﾄ名を　RTTY に変更" makes every QSO "RY"
  multi_rule multi;
  std::string_view cont_sel2;
  bool (*writer)(const sheet_counts&);
};

// The rules of each contest, in ccc_contest order.
// clang-format off
constexpr reader_rules READERS[] = {
    {ccc_contest::ardx, "Public Sub ccc_ardx()", sent_rst_rule::from_log, sent_exch_rule::kotei,
     mode_rule::by_sent_rst, true, multi_rule::first, CCC_CONT_ARDX, make_za2c_zsm},
    {ccc_contest::cqwpx, "Public Sub ccc_cqwpx()", sent_rst_rule::from_log,
     sent_exch_rule::from_log, mode_rule::by_sent_rst, false, multi_rule::prefix, CCC_CONT_CQWPX,
     make_za2c_zsm_CQWPX},
    {ccc_contest::cqww, "Public Sub ccc_cqww()", sent_rst_rule::by_rcvd_rst,
     sent_exch_rule::cqww_zone, mode_rule::by_rcvd_rst, true, multi_rule::first_and_second,
     CCC_CONT_CQWW, make_za2c_zsm_CQWW},
    {ccc_contest::iaru, "Public Sub ccc_iaru()", sent_rst_rule::from_log,
     sent_exch_rule::from_log, mode_rule::by_sent_rst, true, multi_rule::first, CCC_CONT_IARU,
     make_za2c_zsm},
    {ccc_contest::jidx, "Public Sub ccc_jidx()", sent_rst_rule::by_rcvd_rst,
     sent_exch_rule::kotei, mode_rule::by_rcvd_rst, false, multi_rule::first_and_second,
     CCC_CONT_JIDX, make_za2c_zsm_CQWW},
};
// clang-format on

constexpr bool readers_in_order() {
  for (std::size_t i = 0; i < std::size(READERS); ++i) {
    if (static_cast<std::size_t>(READERS[i].contest) != i) return false;
  }
  return true;
}
static_assert(readers_in_order(), "READERS is indexed by ccc_contest");

// The band index 1 to 6 of a band text, 0 for any other.
int band_index(std::string_view band) {
  // The words are two or three bytes: compared byte by byte, without a call.
  for (int i = 1; i <= BANDS; ++i) {
    const std::string_view word = CCC_BAND_WORDS[i];
    if (band.size() != word.size()) continue;
    std::size_t k = 0;
    while (k < word.size() && band[k] == word[k]) ++k;
    if (k == word.size()) return i;
  }
  return 0;
}

bool is_multiplier(std::string_view text) { return !text.empty() && text != "-"; }

bool three_characters(std::string_view rst) {
  // A text has no more characters than bytes, and three ASCII bytes are three characters.
  if (rst.size() < 3) return false;
  if (rst.size() == 3 && static_cast<unsigned char>(rst[0] | rst[1] | rst[2]) < 0x80) return true;
  return len(rst) == 3;
}

// Counted wider than the shared tables, so that a big log is reported instead of wrapping.
struct tally {
  std::array<std::int64_t, BANDS + 1> qso{}, pts{}, mult1{}, mult2{};
  std::int64_t cw = 0, ph = 0, ry = 0;
};

// Line numbers of what the operator is told about.
struct notes {
  std::vector<std::int32_t> short_lines, quoted_lines, other_band;
  std::int32_t qso_lines = 0;
  std::vector<std::string> over_16;  // "14 MHz の QSO 数 36000"
};

constexpr std::size_t LINES_SHOWN = 10;

// "12, 15, 20 行目（計 3 行）"; of twelve lines the first ten and "行目ほか（計 12 行）".
std::string line_list(const std::vector<std::int32_t>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < LINES_SHOWN; ++i) {
    if (i > 0) text += ", ";
    text += num_text(lines[i]);
  }
  text += lines.size() > LINES_SHOWN ? " 行目ほか" : " 行目";
  return text + "（計 " + num_text(static_cast<std::int64_t>(lines.size())) + " 行）";
}

std::string notes_text(const std::string& log, const notes& n) {
  std::string text;
  auto add = [&](const std::string& line) {
    if (!text.empty()) text += "\r\n";
    text += line;
  };
  const std::string in_log = "[ " + log + " ] の ";
  if (!n.short_lines.empty()) {
    add(in_log + line_list(n.short_lines) + "は欄が足りないため読み飛ばしました。");
  }
  if (!n.quoted_lines.empty()) {
    add(in_log + line_list(n.quoted_lines) + "の「\"」は「" + std::string(CCC_QUOTE_STAND_IN) +
        "」に置き換えました。");
  }
  if (!n.other_band.empty()) {
    add(in_log + line_list(n.other_band) +
        "はバンドが 160 / 80 / 40 / 20 / 15 / 10 のいずれでもないため、"
        "周波数を空欄にしてバンド別の集計から外しました。");
  }
  if (n.qso_lines == 0) add("[ " + log + " ] には QSO の行がありません。");
  if (!n.over_16.empty()) {
    std::string most = num_text(std::numeric_limits<std::int16_t>::max());
    std::string over = "集計値が集計表の上限 " + most + " を超えました。表には " + most +
                       " を記録し、ｻﾏﾘｰ ﾌｧｲﾙには正しい値を書きます ：";
    for (const auto& o : n.over_16) over += "\r\n    " + o;
    add(over);
  }
  return text;
}

// The refused pass: counts 0, nothing of it stays, and a list of an earlier pass cannot be taken
// for it.
void refuse_pass(const std::string& message) {
  // Reads nothing from the failed pass, so it can be called at any stage of it, before or after
  // the shared tables were filled.
  auto& st = state();
  zero_clear();
  st.counts.total_score = 0;
  std::string list = ccc_qso_list_path();
  if (file_exists(list)) remove_file(list);
  mw::set_text1(message, mw::RED);
  st.window.start_ng = 1;
  mw::set_enabled("kaishi", false);
}

const char* const BAND_MHZ[BANDS + 1] = {"", "1.9", "3.5", "7", "14", "21", "28"};

struct count_out {
  const char* what;
  const std::array<std::int64_t, BANDS + 1> tally::*from;
  band_table count_tab::*to;
  std::array<std::int32_t, BANDS + 1> sheet_counts::*sheet;
};

// In the order of the totals: QSOs, points, multipliers, second multipliers.
constexpr count_out COUNT_TABLES[] = {
    {" QSO 数", &tally::qso, &count_tab::cnt_qso, &sheet_counts::qso},
    {"得点", &tally::pts, &count_tab::cnt_pts, &sheet_counts::pts},
    {"マルチ", &tally::mult1, &count_tab::cnt_mult1, &sheet_counts::mult1},
    {"第２マルチ", &tally::mult2, &count_tab::cnt_mult2, &sheet_counts::mult2},
};

bool fits32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

// A count into a 16-bit table field: one beyond it is kept at the field's limit and named, so
// that a big log is counted and told, never wrapped.
std::int16_t to_16(std::int64_t v, std::string what, notes& n) {
  constexpr std::int64_t most = std::numeric_limits<std::int16_t>::max();
  constexpr std::int64_t least = std::numeric_limits<std::int16_t>::min();
  if (v > most || v < least) {
    n.over_16.push_back(std::move(what) + " " + num_text(v));
    return static_cast<std::int16_t>(v > 0 ? most : least);
  }
  return static_cast<std::int16_t>(v);
}

// The counts into the shared tables and the totals; the 32-bit counts for the summary sheet in
// `sheet`. A total beyond 32 bits is described instead.
std::string store_counts(const tally& t, notes& n, sheet_counts& sheet) {
  auto& c = state().counts;
  std::int64_t totals[std::size(COUNT_TABLES)] = {};
  for (std::size_t i = 0; i < std::size(COUNT_TABLES); ++i) {
    for (int b = 1; b <= BANDS; ++b) totals[i] += (t.*COUNT_TABLES[i].from)[b];
    if (!fits32(totals[i])) {
      return std::string("合計の") + COUNT_TABLES[i].what + " " + num_text(totals[i]) +
             " が上限 2147483647 を超えます。";
    }
  }
  for (const auto& tab : COUNT_TABLES) {
    for (int b = 1; b <= BANDS; ++b) {
      std::int64_t v = (t.*tab.from)[b];
      (c.*tab.to)[b] = to_16(v, std::string(BAND_MHZ[b]) + " MHz の" + tab.what, n);
      (sheet.*tab.sheet)[b] = static_cast<std::int32_t>(v);
    }
  }
  c.cnt_mode_cw = to_16(t.cw, std::string(CCC_MODE_CW) + " の QSO 数", n);
  c.cnt_mode_ph = to_16(t.ph, std::string(CCC_MODE_PH) + " の QSO 数", n);
  c.cnt_mode_ry = to_16(t.ry, std::string(CCC_MODE_RY) + " の QSO 数", n);
  sheet.tot_qso = c.tot_qso = static_cast<std::int32_t>(totals[0]);
  sheet.tot_pts = c.tot_pts = static_cast<std::int32_t>(totals[1]);
  sheet.tot_mult1 = c.tot_mult1 = static_cast<std::int32_t>(totals[2]);
  sheet.tot_mult2 = c.tot_mult2 = static_cast<std::int32_t>(totals[3]);
  return {};
}

// The list writes every field between double quotes without escaping, so a double quote in a
// field would break its line: it becomes an apostrophe. True when the line held one.
bool replace_quotes(ccc_line_fields& f) {
  bool any = false;
  for (std::size_t i = 0; i < CCC_FIELD_COUNT; ++i) {
    if (f.text[i].find('"') == std::string_view::npos) continue;
    f.set_own(i, replace_all(f.text[i], "\"", CCC_QUOTE_STAND_IN));
    any = true;
  }
  return any;
}

// The sent exchange of a contest whose log does not hold it: the exchange typed into the CCC
// summary dialog, or the own prefecture of the settings before the dialog gave one.
std::string own_exchange(ccc_contest contest) {
  const auto& st = state();
  if (contest == ccc_contest::jidx && trim(st.input.kotei).empty()) return st.settings.JIDX_No;
  return replace_all(st.input.kotei, "\"", std::string(CCC_QUOTE_STAND_IN));
}

// band_henkan with the box Check5 given (a pass looks at the box once, not once a line) and
// the band index of band_text.
void band_henkan_with(bool low_160, int b) {
  traced("Public Sub band_henkan()", [low_160, b] {
    auto& st = state();
    if (b != 0) set_text(st.qso.qso_freq, CCC_BAND_FREQS[b]);
    if (low_160 && st.qso.qso_freq == CCC_FREQ_19) st.qso.qso_freq = CCC_FREQ_18;
  });
}

// One QSO of a pass: its list fields in list order, views of the line, of the pass's own
// words and of qso_freq; and what is counted.
struct line_qso {
  ccc_list_views list;
  std::string_view band, multi1, multi2, points;
  int band_no = 0;  // band_index(band)
};

// The list field index of a QSO field: the list holds them in CCC_LIST_FIELDS order.
constexpr std::size_t list_index(std::string qso_rec::*member) {
  for (std::size_t i = 0; i < std::size(CCC_LIST_FIELDS); ++i) {
    if (CCC_LIST_FIELDS[i] == member) return i;
  }
  return std::size(CCC_LIST_FIELDS);
}
constexpr std::size_t L_MONTH = list_index(&qso_rec::qso_month);
constexpr std::size_t L_DAY = list_index(&qso_rec::qso_day);
constexpr std::size_t L_TIME = list_index(&qso_rec::qso_time);
constexpr std::size_t L_CALL = list_index(&qso_rec::qso_call);
constexpr std::size_t L_FREQ = list_index(&qso_rec::qso_freq);
constexpr std::size_t L_RST_SENT = list_index(&qso_rec::qso_rst_sent);
constexpr std::size_t L_SENT = list_index(&qso_rec::qso_sent_exch);
constexpr std::size_t L_RST_RCVD = list_index(&qso_rec::qso_rst_rcvd);
constexpr std::size_t L_RCVD = list_index(&qso_rec::qso_rcvd_exch);
constexpr std::size_t L_MODE = list_index(&qso_rec::qso_mode);

// The QSO of one line by the contest's rules; `own` is the pass's own_exchange, `low_160` the
// box Check5. band_text and qso_freq are set here, line by line, as band_henkan works on
// them; the other QSO fields are set from the last line (set_last_qso). False for a line of
// another band.
bool take_qso(const reader_rules& r, const ccc_line_fields& f, bool rtty, bool low_160,
              const std::string& own, line_qso& l) {
  auto& st = state();
  auto& q = st.qso;
  auto& v = l.list;
  v[L_MONTH] = field_of(f, ccc_field::month);
  v[L_DAY] = field_of(f, ccc_field::day);
  v[L_TIME] = field_of(f, ccc_field::time);
  v[L_CALL] = field_of(f, ccc_field::call);
  l.band = field_of(f, ccc_field::band);
  set_text(st.category.band_text, l.band);
  l.band_no = band_index(l.band);
  // A band outside the six gets no frequency rather than the QSO before it; one of the six
  // gets its own from band_henkan.
  if (l.band_no == 0) q.qso_freq.clear();
  band_henkan_with(low_160, l.band_no);
  v[L_FREQ] = q.qso_freq;
  v[L_RST_RCVD] = field_of(f, ccc_field::rst_rcvd);
  v[L_RCVD] = field_of(f, ccc_field::rcvd_exch);
  l.multi1 = field_of(f, ccc_field::multi1);
  l.multi2 = field_of(f, ccc_field::multi2);
  l.points = field_of(f, ccc_field::points);
  if (r.rst == sent_rst_rule::from_log) {
    v[L_RST_SENT] = field_of(f, ccc_field::rst_sent);
  } else {
    v[L_RST_SENT] = three_characters(v[L_RST_RCVD]) ? CCC_RST_CW : CCC_RST_PH;
  }
  switch (r.exch) {
    case sent_exch_rule::from_log:
      v[L_SENT] = field_of(f, ccc_field::sent_exch);
      break;
    case sent_exch_rule::kotei:
      v[L_SENT] = own;
      break;
    case sent_exch_rule::cqww_zone:
      v[L_SENT] = CCC_CQWW_SENT_ZONE;
      break;
  }
  std::string_view mode_rst = r.mode == mode_rule::by_sent_rst ? v[L_RST_SENT] : v[L_RST_RCVD];
  if (r.rtty_box && rtty) {
    v[L_MODE] = CCC_MODE_RY;
  } else {
    v[L_MODE] = three_characters(mode_rst) ? CCC_MODE_CW : CCC_MODE_PH;
  }
  return !q.qso_freq.empty();
}

// The QSO fields the pass's last QSO line leaves, as every line set them in turn.
void set_last_qso(const line_qso& l) {
  auto& q = state().qso;
  for (std::size_t i = 0; i < std::size(CCC_LIST_FIELDS); ++i) {
    if (i != L_FREQ) (q.*CCC_LIST_FIELDS[i]).assign(l.list[i]);
  }
  q.qso_multi1.assign(l.multi1);
  q.qso_multi2.assign(l.multi2);
  q.qso_points.assign(l.points);
}

void count_qso(const reader_rules& r, const line_qso& l, tally& t) {
  const int b = l.band_no;
  if (b != 0) {
    t.pts[b] += static_cast<std::int64_t>(std::nearbyint(val(l.points)));
    bool first = r.multi == multi_rule::prefix ? !l.multi1.empty() : is_multiplier(l.multi1);
    if (first) ++t.mult1[b];
    if (r.multi == multi_rule::first_and_second && is_multiplier(l.multi2)) ++t.mult2[b];
    ++t.qso[b];
  }
  std::string_view mode = l.list[L_MODE];
  if (mode == CCC_MODE_CW) ++t.cw;
  if (mode == CCC_MODE_PH) ++t.ph;
  if (mode == CCC_MODE_RY) ++t.ry;
}

void read_pass(ccc_contest contest) {
  const reader_rules& r = READERS[static_cast<std::size_t>(contest)];
  traced(r.signature, [&] {
    auto& st = state();
    zero_clear();
    const std::string log = st.paths.cb2t_file;
    line_reader in;
    if (!in.open(log)) {
      refuse_pass("ﾌｧｲﾙを読み込めません ： " + log);
      return;
    }
    if (r.contest == ccc_contest::ardx) {
      st.input.kotei = st.input.kotei_yusen == 1 ? st.input.kotei_in : get_power_ccc_ardx();
      mw::set_caption("lblPower", std::string(CCC_POWER_LABEL) + st.input.kotei);
    }
    const std::string list = ccc_qso_list_path();
    text_writer out(list);
    // The list is made again by the next pass, or read by the Cabrillo writer that follows the
    // last: either takes this writer's room rather than new memory.
    out.keep_room_for_next();
    const bool rtty = mw::ticked("Check2");
    const std::string own = r.exch == sent_exch_rule::kotei ? own_exchange(r.contest) : "";
    const bool low_160 = mw::ticked("Check5");
    tally t;
    notes n;
    // Two lines' fields in turn: a short line read into one leaves the last QSO's in the other.
    ccc_line_fields fields[2];
    line_qso qso;
    int next = 0;
    std::string list_line;
    std::string_view line;
    in.next(line);  // the header
    while (in.next(line)) {
      if (blank_ccc_line(line)) continue;
      ccc_line_fields& f = fields[next];
      if (!take_ccc_line(line, r.contest, f)) {
        n.short_lines.push_back(in.line_no());
        continue;
      }
      next ^= 1;
      // A field holds a double quote only when its line does.
      if (line.find('"') != std::string_view::npos && replace_quotes(f)) {
        n.quoted_lines.push_back(in.line_no());
      }
      if (!take_qso(r, f, rtty, low_160, own, qso)) n.other_band.push_back(in.line_no());
      count_qso(r, qso, t);
      ccc_qso_list_line(qso.list, list_line);
      if (all_ascii(list_line)) {
        // An ASCII line is its own CP932 bytes.
        list_line += "\r\n";
        out.raw(list_line);
      } else {
        out.line(list_line);
      }
      ++n.qso_lines;
    }
    if (n.qso_lines > 0) set_last_qso(qso);
    sheet_counts sheet;
    std::string too_big = store_counts(t, n, sheet);
    if (!too_big.empty()) {
      refuse_pass("[ " + log + " ] は集計できません： " + too_big);
      return;
    }
    auto& c = st.counts;
    std::int64_t multipliers = c.tot_mult1;
    if (r.multi == multi_rule::first_and_second) multipliers += c.tot_mult2;
    std::int64_t score = multipliers * c.tot_pts;
    if (score > std::numeric_limits<std::int32_t>::max() ||
        score < std::numeric_limits<std::int32_t>::min()) {
      refuse_pass("[ " + log + " ] は集計できません： 得点 " + num_text(score) +
                  " が上限 2147483647 を超えます。");
      return;
    }
    if (!out.commit()) {
      refuse_pass("ﾌｧｲﾙに書き込めません ： " + list + "\r\n" + out.error());
      return;
    }
    c.total_score = static_cast<std::int32_t>(score);
    st.input.cont_sel2 = std::string(r.cont_sel2);
    std::string told = notes_text(log, n);
    if (!told.empty()) mw::set_text1(told, mw::RED);
    r.writer(sheet);
  });
}

}  // namespace

std::string ccc_qso_list_path() {
  const auto& p = state().paths;
  std::string folder = p.current_dir.empty() ? path_folder(p.cb2t_file) : p.current_dir;
  return folder + std::string(CCC_QSO_LIST);
}

void band_henkan() {
  band_henkan_with(mw::ticked("Check5"), band_index(state().category.band_text));
}

std::string get_power_ccc_ardx() {
  return traced("Public Sub get_power_ccc_ardx()", [] {
    std::string power = "0";
    double highest = 0;
    line_reader in;
    if (!in.open(state().paths.cb2t_file)) return power;
    ccc_line_fields f;
    std::string_view line;
    in.next(line);  // the header
    while (in.next(line)) {
      if (blank_ccc_line(line) || !take_ccc_line(line, ccc_contest::ardx, f)) continue;
      std::string_view text = field_of(f, ccc_field::sent_exch);
      double v = power_value(text);
      if (v > highest) {
        highest = v;
        power = text;
      }
    }
    return power;
  });
}

// The entry points differ only in the row of READERS they select.
void ccc_ardx() { read_pass(ccc_contest::ardx); }
void ccc_cqwpx() { read_pass(ccc_contest::cqwpx); }
void ccc_cqww() { read_pass(ccc_contest::cqww); }
void ccc_iaru() { read_pass(ccc_contest::iaru); }
void ccc_jidx() { read_pass(ccc_contest::jidx); }

}  // namespace kv
