/*
 * Makes the log of QTC groups from the notes in a zLog ALL text. Data passes through four stages
 * run in a fixed order: the notes are listed as quoted records in a work file, that file is sorted
 * by group key, the first record of each key becomes a row, and the rows are written out under a
 * dated heading. The stages share one run object and the program state, which carries the paths,
 * the sort parameter and the date stamp. Each stage needs what the one before it left behind, so
 * the first that returns false ends the run.
 */
#include "writers/cabrillo/qtc_log.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/debug_trace.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "app/vb_error.h"
#include "platform/column_sort.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "writers/cabrillo/conv_j2u.h"
#include "writers/cabrillo/waedc_qtc_merge.h"
#include "writers/summary/summary_notes.h"

namespace kv {
namespace {

constexpr const char* LIST_FILE = "qtc_001.csv";
constexpr const char* SORTED_FILE = "qtc_002.csv";
// A record: the group key, then the five words of the note.
constexpr std::size_t RECORD_FIELDS = 6;

constexpr std::string_view TITLE_LINE = "WORKED ALL EUROPE QTC LOG";
constexpr int TITLE_INDENT = 27;
constexpr std::string_view CONTEST_WORDS = "   DARC WORKED ALL EUROPE CONTEST   ";
// The headings and the two widths below go together: three characters of group, the slash and five
// of count fill nine columns, which puts the time of each row under "TIME".
constexpr std::string_view COLUMN_HEADINGS = "GRP/NUM  TIME CALL";
constexpr int ROW_GROUP_WIDTH = 3;
constexpr int ROW_COUNT_WIDTH = 5;

constexpr std::string_view MONTH_NAMES[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// 7 in 2 gives "07".
std::string zero_filled(std::int64_t n, int width) {
  std::string t = num_text(n);
  // A number already as wide as asked is kept whole: 2024 in 2 stays "2024". The size test also
  // guards the subtraction, which is unsigned and would wrap round to a huge count of zeros.
  return std::string(t.size() < static_cast<std::size_t>(width) ? width - t.size() : 0, '0') + t;
}

std::string date_text(int y, int m, int d) {
  return zero_filled(y, 4) + "/" + zero_filled(m, 2) + "/" + zero_filled(d, 2);
}

std::string hhmm_text(std::int64_t h, std::int64_t m) {
  return zero_filled(h, 2) + ":" + zero_filled(m, 2);
}

std::chrono::sys_time<std::chrono::minutes> system_utc_now() {
  return std::chrono::floor<std::chrono::minutes>(std::chrono::system_clock::now());
}

// Holds the replaceable clock; null, its first value, means the system clock.
utc_clock& qtc_clock() {
  static utc_clock clock = nullptr;
  return clock;
}

// One row of the log: the first record of a group in key order.
struct qtc_row {
  std::string group_word, partner, time;
};

// What the stages hand on: list_stage counts the records it writes, group_stage checks its own
// count against that and fills the rows, write_stage prints them.
struct qtc_log_run {
  std::vector<qtc_row> rows;
  std::size_t records = 0;
};

// "\"QTC003\",\"QTC3/10\",..." into `line`, made again in its room.
void quoted(std::string& line, std::initializer_list<std::string_view> fields) {
  line.clear();
  for (const auto f : fields) {
    // An empty line marks the first field. The test holds even when that field is empty, since its
    // two quotes are in the line by then.
    line += line.empty() ? "\"" : ",\"";
    line += f;
    line += '"';
  }
}

// The QTC notes of the ALL text, one record each, into the sort's input file.
bool list_stage(qtc_log_run& run) {
  if (!set_qtc_file(QTC_LOG_NOT_DONE)) return false;
  auto& st = state();
  std::string all;
  if (st.input.in_type == "zlog_zlo") {
    all = st.paths.z2a_file;
  } else if (st.input.in_type == "zlog_all") {
    all = st.paths.in_file;
  } else {
    tell_qtc_not_done(QTC_LOG_NOT_DONE,
                      "QTC ログは zLog のログ (ALL 形式または ZLO) からだけ作成できます。");
    return false;
  }
  std::string why;
  all_text_for_qtc in;
  if (!in.open(all, &why)) {
    tell_qtc_not_done(QTC_LOG_NOT_DONE, why);
    return false;
  }
  std::vector<line_problem> problems;
  text_writer out(st.paths.app_drive + LIST_FILE);
  // With the JST option the QTC lines of the Cabrillo file are in UTC, and so is this log.
  const bool shift = mw::ticked("Check6") && !log_kept_in_utc();
  std::string_view text;
  std::string record;
  while (in.next(text)) {
    auto scan = scan_qtc_note(text);
    if (!scan.found) continue;
    // A line without a QTC note is passed over in silence; one with a note that can't be read is
    // kept with its line number for the list shown after the loop.
    if (!scan.note) {
      problems.push_back({in.line_no(), scan.problem});
      continue;
    }
    const qtc_note& n = *scan.note;
    // The sort compares text, so the group is filled with zeros to three digits: "3" gives
    // "QTC003" and comes before "QTC012", where a bare "QTC12" would come before "QTC3". The key
    // has to stay the first field, because the sort finds it by column.
    const std::string key = "QTC" + right("00" + n.group, 3);
    const std::string sent_at = shift ? jst_to_utc_hhmm(n.time) : n.time;
    quoted(record, {key, n.group_word, n.partner, n.date, sent_at, n.band});
    out.line(record);
    ++run.records;
  }
  // A note that cannot be used costs only itself.
  if (!problems.empty()) {
    add_red_note(std::string(QTC_LOG_SKIPPED) + "\r\n" + line_problem_list(all, problems));
  }
  // sort_stage opens this file by its name, so it must be committed before this stage returns.
  if (!out.commit()) {
    tell_qtc_not_done(QTC_LOG_NOT_DONE, "作業ファイルを書けませんでした。\r\n" + out.error());
    return false;
  }
  return true;
}

bool sort_stage() {
  auto& st = state();
  const std::string& d = st.paths.app_drive;
  // 6 columns from column 2: the group key after the opening quote ("QTC012").
  st.work.ksort_param = "/k(2:6)  '" + d + LIST_FILE + "'  " + d + SORTED_FILE + "'";
  std::string error;
  if (run_ksort(&error) != KSORT_DONE) {
    tell_qtc_not_done(QTC_LOG_NOT_DONE, "QTC を並べ替えられませんでした。\r\n" + error);
    return false;
  }
  return true;
}

// The first record of each group key, in the sorted order.
bool group_stage(qtc_log_run& run) {
  const std::string path = state().paths.app_drive + SORTED_FILE;
  line_reader in;
  bool ok = in.open(path);
  std::size_t records = 0;
  std::string_view line;
  std::string prev_key;
  std::vector<std::string_view> f;
  // A file that can't be opened and a record without exactly six fields both end up in the one
  // failure below, through `ok`.
  while (ok && in.next(line)) {
    split_field_views(line, f);
    ok = f.size() == RECORD_FIELDS;
    if (!ok) break;
    ++records;
    if (f[0] == prev_key) continue;
    // Copied into a string of its own, as the fields are only views and are split afresh for each
    // line.
    prev_key = f[0];
    run.rows.push_back({std::string(f[1]), std::string(f[2]), std::string(f[4])});
  }
  // Catches a sorted file that lost or gained records, even if each line in it is well formed: 12
  // listed and 11 read back stops the log.
  if (!ok || records != run.records) {
    tell_qtc_not_done(QTC_LOG_NOT_DONE, "並べ替えた作業ファイルが壊れています (" +
                                            num_text(records) + " / " + num_text(run.records) +
                                            " 件)。\r\n" + path);
    return false;
  }
  return true;
}

// Number "3", count "10", time "1234" and partner "DL1ABC" give "  3/10   1234 DL1ABC". A group
// word that doesn't split leaves both parts blank, with the time still in its column.
std::string row_text(const qtc_row& r) {
  auto group = split_group_word(r.group_word);
  const std::string number = group ? group->first : "";
  const std::string count = group ? group->second : "";
  return align_right(number, ROW_GROUP_WIDTH) + "/" + pad_right(count, ROW_COUNT_WIDTH) + r.time +
         " " + r.partner;
}

bool write_stage(const qtc_log_run& run) {
  auto& st = state();
  using namespace std::chrono;
  // The clock is read once and both date and time are taken from that reading, so they can't fall
  // on different sides of midnight.
  const sys_time<minutes> now = (qtc_clock() ? qtc_clock() : system_utc_now)();
  const sys_days today = floor<days>(now);
  const year_month_day ymd{today};
  const hh_mm_ss<minutes> hm{now - today};
  // J2U_qtc takes its input from these two fields and puts the finished stamp back into qso_date,
  // which the heading then prints. Whatever a QSO had left in them is overwritten.
  st.qso.qso_date = date_text(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                              static_cast<int>(unsigned{ymd.day()}));
  st.qso.qso_hhmm = hhmm_text(hm.hours().count(), hm.minutes().count());
  J2U_qtc();
  text_writer out(st.paths.qtc_file);
  out.line(space(TITLE_INDENT) + std::string(TITLE_LINE));
  out.line("");
  // The station's own call as the Cabrillo file's CALLSIGN line has it, on every road.
  out.line("  " + trim(st.settings.CALLSIGN) + std::string(CONTEST_WORDS) +
           st.category.zsm_cat_text + "     " + st.qso.qso_date);
  out.line("");
  out.line(COLUMN_HEADINGS);
  for (const auto& r : run.rows) out.line(row_text(r));
  if (!out.commit()) {
    tell_qtc_not_done(QTC_LOG_NOT_DONE, "QTC ログを書けませんでした。\r\n" + out.error());
    return false;
  }
  mw::set_enabled("mnuDisp2_Qtc", true);
  return true;
}

// True only if the whole text is a number: "07" gives 7, while "7 " and "" fail. A minus sign is
// accepted, so callers check the range; `out` may be changed even on false, as "12x" leaves 12 in
// it.
bool whole_number(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Null brings the system clock back.
void set_qtc_clock(utc_clock clock) { qtc_clock() = clock; }

void get_qtc() {
  qtc_log_run run;
  if (!traced("Public Sub get_qtc()_1", [&] { return list_stage(run); })) return;
  if (!traced("Public Sub get_qtc()_2_sort", [] { return sort_stage(); })) return;
  if (!traced("Public Sub get_qtc()_3", [&] { return group_stage(run); })) return;
  // Nothing follows this stage, so its result is not looked at; it reports its own failure.
  traced("Public Sub get_qtc()_4", [&] { return write_stage(run); });
}

// Rewrites qso_date from "2024/01/05", with "07:30" in qso_hhmm, to "05 Jan 2024  0730z". The hour
// is taken as UTC already and isn't shifted; qso_hhmm stays as it was.
void J2U_qtc() {
  using namespace std::chrono;
  auto& q = state().qso;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  const bool read =
      whole_number(mid(q.qso_date, 1, 4), y) && whole_number(mid(q.qso_date, 6, 2), mo) &&
      whole_number(mid(q.qso_date, 9, 2), d) && whole_number(mid(q.qso_hhmm, 1, 2), h) &&
      whole_number(mid(q.qso_hhmm, 4, 2), mi);
  const year_month_day stamp_day{year{y}, month{static_cast<unsigned>(mo)},
                                 day{static_cast<unsigned>(d)}};
  // Thrown before anything is stored, so a stamp that can't be read leaves qso_date unchanged. The
  // day is checked against the calendar too: "2023/02/29" is refused.
  if (!read || !stamp_day.ok() || h < 0 || h > 23 || mi < 0 || mi > 59) throw vb_error(13);
  const sys_time<minutes> utc = sys_days{stamp_day} + hours{h} + minutes{mi};
  const sys_days utc_day = floor<days>(utc);
  const year_month_day ymd{utc_day};
  const hh_mm_ss<minutes> hm{utc - utc_day};
  const std::string utc_stamp =
      date_text(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day()))) +
      " " + hhmm_text(hm.hours().count(), hm.minutes().count());
  std::string month_text = mid(utc_stamp, 6, 2);
  int month_no = 0;
  if (whole_number(month_text, month_no) && month_no >= 1 && month_no <= 12) {
    month_text = MONTH_NAMES[month_no - 1];
  }
  // The positions count from 1 in "2024/01/05 07:30": day at 9, year at 1, hour at 12, minute at
  // 15. A change to date_text or hhmm_text would move them.
  q.qso_date = mid(utc_stamp, 9, 2) + " " + month_text + " " + mid(utc_stamp, 1, 4) + "  " +
               mid(utc_stamp, 12, 2) + mid(utc_stamp, 15, 2) + "z";
}

}  // namespace kv
