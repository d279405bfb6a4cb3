#include "readers/zlo/zlo_to_all.h"

#include <string>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/main_window/dispatcher.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "readers/zlo/zlo_words.h"

namespace kv {
namespace {

// The fill of the band and mode words the conversion leaves in cat_band and qso_mode.
constexpr int LAST_WORD_FILL = 5;

// The ALL text's exchange columns (8 code-page columns each).
constexpr std::size_t ALL_EXCH_WIDTH =
    static_cast<std::size_t>(ALL_COLUMNS[static_cast<std::size_t>(all_value::sent_exch)].width);
static_assert(ALL_COLUMNS[static_cast<std::size_t>(all_value::rcvd_exch)].width ==
              static_cast<int>(ALL_EXCH_WIDTH));

// What the log holds beyond the ALL text's exchange columns is named: "2016/05/18 12:34 K1ABC
// の送信ｴｸｽﾁｪﾝｼﾞ "123456789" は ... "12345678" ...".
class cut_exchanges {
 public:
  void look_at(const zlo_qso_view& q) {
    look_at(q, q.sent_exch, "送信");
    look_at(q, q.rcvd_exch, "受信");
  }
  std::string note() const {
    if (m_count == 0) return {};
    std::string text = m_named;
    if (m_count > ZLO_RECORDS_NAMED) {
      text += "\r\nほか " + num_text(m_count - ZLO_RECORDS_NAMED) + " 件";
    }
    return text + "\r\n" + std::string(ZLO_EXCH_CUT_ADVICE);
  }

 private:
  void look_at(const zlo_qso_view& q, std::string_view exch, const char* which) {
    // The ALL text's field is 8 columns of the code page: "東京都千代田区" is cut to "東京都千".
    const auto width = static_cast<std::int64_t>(ALL_EXCH_WIDTH);
    if (exch.size() <= ALL_EXCH_WIDTH || ansi_len(exch) <= width) return;
    if (++m_count > ZLO_RECORDS_NAMED) return;
    if (!m_named.empty()) m_named += "\r\n";
    m_named += zlo_date_text(q.date_time, '/') + " " + zlo_time_text(q.date_time) + " " +
               std::string(q.call) + " の" + which + "ｴｸｽﾁｪﾝｼﾞ \"" + std::string(exch) +
               "\" は ALL ﾃｷｽﾄと Cabrillo ﾌｧｲﾙに \"" + ansi_left(exch, width) + "\" と書きました。";
  }
  std::size_t m_count = 0;
  std::string m_named;
};

// Commits the writer and, if that fails, shows the path and the error. True means failure, so the
// caller can chain calls with || and stop at the first one.
bool write_failed(text_writer& w) {
  if (w.commit()) return false;
  mw::set_text1(std::string(ZLO_UNWRITABLE) + w.path() + "\r\n" + w.error(), mw::RED);
  return true;
}

}  // namespace

all_qso zlo_all_qso(const zlo_qso_view& q, bool with_tx) {
  all_qso a;
  a.date = zlo_date_text(q.date_time, '/');
  a.time = zlo_time_text(q.date_time);
  a.call = q.call;
  a.rst_sent = num_text(q.rst_sent);
  a.sent_exch = q.sent_exch;
  a.rst_rcvd = num_text(q.rst_rcvd);
  a.rcvd_exch = q.rcvd_exch;
  a.multi1 = q.multi1;
  a.new_multi1 = q.new_multi1 == 1;
  a.multi2 = q.multi2;
  a.new_multi2 = q.new_multi2 == 1;
  a.band = ALL_BAND_WORDS[q.band];
  a.mode = ALL_MODE_WORDS[q.mode];
  a.points = num_text(q.points);
  a.operator_name = q.operator_name;
  if (with_tx) a.tx_no = num_text(q.tx_no);
  return a;
}

jarl_qso zlo_jarl_qso(const zlo_qso_view& q) {
  jarl_qso j;
  j.date = zlo_date_text(q.date_time, '-');
  j.time = zlo_time_text(q.date_time);
  j.band = ALL_BAND_WORDS[q.band];
  j.mode = ALL_MODE_WORDS[q.mode];
  j.call = q.call;
  j.rst_sent = num_text(q.rst_sent);
  j.sent_exch = q.sent_exch;
  j.rst_rcvd = num_text(q.rst_rcvd);
  j.rcvd_exch = q.rcvd_exch;
  j.multi1 = q.multi1;
  j.new_multi1 = q.new_multi1 == 1;
  j.points = num_text(q.points);
  return j;
}

std::string zlo_score_report() {
  const auto& st = state();
  // Shows the score text as it stands at the call. In read_zlo_head the conversion shows this
  // report before the count has run, so it is set again afterwards.
  std::string text = std::string(REPORT_CONTEST) + st.input.zlo_contest + "\r\n" +
                     std::string(REPORT_SCORE) + st.counts.total_score_text;
  if (contains(st.input.zlo_contest, "JIDX")) {
    text += "\r\n" + std::string(REPORT_JIDX_HIGH) + "\r\n" + std::string(REPORT_JIDX_LOW);
  }
  return text;
}

void report_zlo_fault(const std::string& fault) {
  mw::set_text1(fault, mw::RED);
  state().window.start_ng = 1;
  mw::set_enabled("kaishi", false);
}

std::string zlo_conversion_notes(const zlo_read& read) {
  cut_exchanges cut;
  for (const zlo_qso_view q : read.log->qsos) cut.look_at(q);
  const std::string note = cut.note();
  if (note.empty() || read.damage.empty()) return read.damage + note;
  return read.damage + "\r\n" + note;
}

bool zlo_to_all(zlo_conversion kind) {
  auto& st = state();
  auto& p = st.paths;
  const bool run = kind != zlo_conversion::dump;
  const bool jarl = kind == zlo_conversion::run;
  // "/logs/my.test.ZLO" gives "/logs/my.test_z2a.all", the name the dump was given.
  if (run) p.z2a_file = replace_ext(p.in_file, Z2A_SUFFIX);

  zlo_read read = read_zlo_log(p.in_file);
  if (!read.log) {
    p.z2a_file.clear();
    report_zlo_fault(read.fault);
    return false;
  }

  const auto variant = kind == zlo_conversion::iota ? all_variant::iota : all_variant::standard;
  text_writer all(p.z2a_file);
  text_writer sheet(p.jarl_file);
  all.line(zlog_all_header());
  if (jarl) {
    // The sheet carries the times as logged; no later pass shifts them.
    for (const auto& l : jarl_sheet_header(read.log->head.utc)) sheet.line(l);
  }
  for (const zlo_qso_view q : read.log->qsos) {
    all.part(zlog_all_line(zlo_all_qso(q, run), variant));
    // The memo's stored bytes: a double-byte memo is not changed by a trip through UTF-8.
    all.raw(cp932_checked(q.memo_cp932));
    all.line("");
    if (jarl) sheet.line(jarl_line(zlo_jarl_qso(q)));
  }
  // The sheet first: when it cannot be written, no ALL text is left behind for the run.
  if ((jarl && write_failed(sheet)) || write_failed(all)) {
    p.z2a_file.clear();
    return false;
  }

  if (!read.log->qsos.empty()) {
    const zlo_qso_view last = read.log->qsos.back();
    st.category.cat_band = pad_right(ALL_BAND_WORDS[last.band], LAST_WORD_FILL);
    st.qso.qso_mode = pad_right(ALL_MODE_WORDS[last.mode], LAST_WORD_FILL);
  }
  // The IOTA variant writes the exchanges whole.
  st.input.in_damage = variant == all_variant::iota ? read.damage : zlo_conversion_notes(read);
  if (!run) {
    mw::set_enabled("mnuZsm", true);
  } else {
    mw::set_enabled("all_Disp_z2a", true);
    mw::set_text1(zlo_score_report(), COLOR_NOTE);
  }
  show_input_damage();
  return true;
}

void mnuMake_z2a_Click() {
  traced("Private Sub mnuMake_z2a_Click()", [] { zlo_to_all(zlo_conversion::dump); });
}

void Make_zlo2all() {
  traced("Public Sub Make_zlo2all()", [] { zlo_to_all(zlo_conversion::run); });
}

void Make_zlo2all_iota() {
  traced("Public Sub Make_zlo2all_iota()", [] { zlo_to_all(zlo_conversion::iota); });
}

}  // namespace kv
