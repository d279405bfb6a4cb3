/*
 * Turns the QSO lines of the finished Cabrillo file into an eQSL ADIF file, one record per line.
 * Both entry points run write_eqsl and differ only in the columns of the worked call. For each
 * line eqsl_record fills the shared state().qso fields, and freq_band and calls_check then derive
 * the band and the bare call from them, so the fields must be set before those two run. The
 * Cabrillo file must already stand at paths.cbr_file, and the display menu entry is enabled only
 * once the ADIF file is committed.
 */
#include "writers/cabrillo/eqsl_adif.h"

#include <charconv>
#include <cstdint>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "writers/cabrillo/cabrillo_check.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/qso_line.h"

namespace kv {
namespace {

// The zLog and CCC writers' lines are read as the ARRL DX layout of a non-".all" input; the
// fields up to the RST sent stand alike in every layout and in the IOTA line.
constexpr qso_layout EQSL_LAYOUT = qso_layout::narrow_sent;
// Columns are settled at compile time and count from 1, as mid expects.
constexpr qso_span FREQ_COLUMN = qso_value_column(qso_field::freq, EQSL_LAYOUT);
constexpr qso_span MODE_COLUMN = qso_value_column(qso_field::mode, EQSL_LAYOUT);
constexpr qso_span DATE_COLUMN = qso_value_column(qso_field::date, EQSL_LAYOUT);
constexpr qso_span TIME_COLUMN = qso_value_column(qso_field::time, EQSL_LAYOUT);
constexpr qso_span RST_SENT_COLUMN = qso_value_column(qso_field::rst_sent, EQSL_LAYOUT);
constexpr qso_span CALL_COLUMN = qso_value_column(qso_field::call, EQSL_LAYOUT);
// The IOTA worked call without the blank that separates it from the RST received.
constexpr qso_span IOTA_CALL_COLUMN = {iota_column(iota_field::call).start,
                                       iota_column(iota_field::call).width - 1};

// Only the worked call moves between the two layouts. These checks stop the build if a layout
// change breaks that, since eqsl_record reads all other fields from one set of columns.
static_assert(CALL_COLUMN.start == 55 && CALL_COLUMN.width == 13);
static_assert(IOTA_CALL_COLUMN.start == 61 && IOTA_CALL_COLUMN.width == 13);
static_assert(RST_SENT_COLUMN.start == iota_column(iota_field::rst_sent).start);
static_assert(RST_SENT_COLUMN.width == 3);

// The key is compared whole, not as a prefix, so "1" does not catch "14" or "18".
struct band_key {
  std::string_view key;
  std::string_view band;
};

// The band key is the frequency's MHz part: "14000" gives "14", "1800" gives "1".
constexpr band_key BANDS_BY_KEY[] = {
    {"1", "160M"}, {"3", "80M"},  {"7", "40M"},  {"10", "30M"}, {"14", "20M"},
    {"18", "17M"}, {"21", "15M"}, {"24", "12M"}, {"28", "10M"}, {"29", "10M"},
};

struct mode_word {
  std::string_view cabrillo;
  std::string_view adif;
};

// Only words that differ between the two formats are listed; others, such as "CW", pass through
// adif_mode unchanged.
constexpr mode_word ADIF_MODES[] = {{CBR_MODE_PH, ADIF_MODE_SSB}, {CBR_MODE_RY, ADIF_MODE_RTTY}};

std::string adif_mode(const std::string& cabrillo) {
  for (const auto& m : ADIF_MODES) {
    if (cabrillo == m.cabrillo) return std::string(m.adif);
  }
  return cabrillo;
}

// The Cabrillo kHz figure in MHz with three decimals: "14000" gives "14.000"; an empty field
// stays empty.
std::string adif_freq(const std::string& khz) {
  if (khz.empty()) return {};
  char buf[32];
  // to_chars ignores the locale, so the decimal mark is a point on any system. It writes no
  // terminating null, which is why the string is built up to res.ptr.
  auto res = std::to_chars(buf, buf + sizeof buf, val(khz) / 1000.0, std::chars_format::fixed, 3);
  return std::string(buf, res.ptr);
}

std::string cut(const std::string& line, qso_span c) { return mid(line, c.start, c.width); }

// One record from one Cabrillo QSO line; the QSO fields are left as written.
std::string eqsl_record(const std::string& line, qso_span call_column) {
  auto& st = state();
  auto& q = st.qso;
  q.qso_freq = trim(cut(line, FREQ_COLUMN));
  q.qso_mode = adif_mode(cut(line, MODE_COLUMN));
  // ADIF dates carry no hyphens: "2016-01-01" becomes "20160101".
  q.qso_date = replace_all(cut(line, DATE_COLUMN), "-", "");
  q.qso_hhmm = cut(line, TIME_COLUMN);
  q.qso_rst_sent = trim(cut(line, RST_SENT_COLUMN));
  q.qso_call_13 = trim(cut(line, call_column));
  // Reads the qso_freq set above and leaves its result in cat_band, which the BAND field takes
  // below.
  freq_band();

  const std::string& as_read = q.qso_call_13;
  const std::string& eqsl_com = st.settings.eQSLcom;
  const std::int64_t slash_first = instr(as_read, "/");
  std::int64_t slash_last = 0;
  // Walks to the last slash; positions count from 1 and 0 means none. "KH6/JA1ABC/P" gives
  // slash_first 4 and slash_last 11, so the middle part starts at 5 and is 6 characters long.
  for (std::int64_t at = slash_first; at > 0; at = instr(at + 1, as_read, "/")) slash_last = at;
  std::string comment;
  bool comment_tag = false;
  // With the option ticked, a call with a slash is logged under its bare call and the comment
  // keeps the full one. Otherwise the call goes out as read, and the comment is only the
  // operator's own text, if there is any.
  if (main_form().ctl("Check7").value == 1 && slash_first > 0) {
    if (slash_first == slash_last) {
      // With a single slash either side may be the call, so calls_check decides from qso_call_13
      // and fills qso_call.
      calls_check();
    } else {
      // "KH6/JA1ABC/P" gives "JA1ABC".
      q.qso_call = mid(as_read, slash_first + 1, slash_last - slash_first - 1);
    }
    comment = std::string(EQSL_UR) + as_read + " " + eqsl_com;
    comment_tag = true;
  } else {
    q.qso_call = as_read;
    comment = eqsl_com;
    comment_tag = !eqsl_com.empty();
  }

  std::string record = adif_field(ADIF_CALL, q.qso_call);
  record += adif_field(ADIF_QSO_DATE, q.qso_date, ADIF_TYPE_DATE);
  record += adif_field(ADIF_TIME_ON, q.qso_hhmm);
  record += adif_field(ADIF_MODE, q.qso_mode);
  record += adif_field(ADIF_BAND, st.category.cat_band);
  record += adif_field(ADIF_FREQ, adif_freq(q.qso_freq));
  record += adif_field(ADIF_RST_SENT, q.qso_rst_sent);
  if (comment_tag) record += adif_field(ADIF_COMMENT, comment);
  record += ADIF_EOR;
  return record;
}

// Failures are told to the operator and end the pass early; the output writer is created only
// after the input has opened.
void write_eqsl(qso_span call_column) {
  auto& st = state();
  const std::string adi = eqsl_adif_path();
  if (adi.empty()) {
    tell_pass_failure(
        "自局のコールサインが設定されていないため、eQSL 用の ADIF ファイルを作成できません。"
        "\r\n設定でコールサインを入力して下さい。");
    return;
  }
  st.paths.adi_file = adi;
  line_reader in;
  if (!in.open(st.paths.cbr_file)) {
    tell_pass_failure(
        "Cabrillo ファイルを読めないため、eQSL 用の ADIF ファイルを作成できませんでした。"
        "\r\n" +
        st.paths.cbr_file);
    return;
  }
  text_writer out(adi);
  out.line(std::string(ADIF_TITLE) + PROGRAM_VERSION);
  out.line(std::string(ADIF_INTERNET_LABEL) + std::string(ADIF_PUBLISHER_URL));
  out.line(std::string(ADIF_MAIL_LABEL) + std::string(ADIF_PUBLISHER_MAIL));
  out.line(ADIF_EOH);
  out.line("");
  std::string line;
  while (in.next(line)) {
    // Drops the header and the closing line, which hold no QSO word.
    if (!contains(line, CBR_QSO)) continue;
    out.line(eqsl_record(line, call_column));
    out.line("");
  }
  if (!out.commit()) {
    tell_pass_failure("eQSL 用の ADIF ファイルを書けませんでした。\r\n" + out.error());
    return;
  }
  main_form().ctl("mnuDisp2_out2").enabled = true;
}

}  // namespace

std::string adif_field(std::string_view name, std::string_view value, std::string_view type) {
  // The length is taken with ansi_len because a reader uses it to find the end of the value, and
  // text outside ASCII can take a different number of bytes in the file than in memory.
  std::string tag = "<" + std::string(name) + ":" + num_text(ansi_len(value));
  if (!type.empty()) tag += ":" + std::string(type);
  return tag + ">" + std::string(value);
}

std::string eqsl_adif_path() {
  const auto& p = state().paths;
  const std::string call = trim(state().settings.CALLSIGN);
  if (call.empty()) return {};
  // The file name is appended directly, so either folder must already end in a separator.
  const std::string& folder = p.in_dir.empty() ? p.current_dir : p.in_dir;
  return folder + call_file_name(call) + std::string(ADIF_EXT);
}

void conv_eqsl() {
  traced("Public Sub conv_eqsl()", [] { write_eqsl(CALL_COLUMN); });
}

void conv_eqsl_iota() {
  traced("Public Sub conv_eqsl_iota()", [] { write_eqsl(IOTA_CALL_COLUMN); });
}

void freq_band() {
  auto& st = state();
  // The added blank makes a four-digit figure five wide, so the first two characters are the MHz
  // part: "1800" becomes " 1800", then " 1", then "1", while "14000" gives "14".
  const std::string key = replace_all(left(right(" " + st.qso.qso_freq, 5), 2), " ", "");
  for (const auto& b : BANDS_BY_KEY) {
    if (key == b.key) {
      st.category.cat_band = std::string(b.band);
      return;
    }
  }
}

void calls_check() {
  auto& q = state().qso;
  const std::int64_t slash = instr(q.qso_call_13, "/");
  // Without a slash, slash - 1 would be no valid length, so the call is taken whole here.
  if (slash == 0) {
    q.qso_call = q.qso_call_13;
    return;
  }
  const std::string call_pre = trim(left(q.qso_call_13, slash - 1));
  const std::string call_post = trim(mid(q.qso_call_13, slash + 1));
  // Tested before the lengths: "K1A/QRP" has three characters on each side, and the tie below
  // would choose "QRP".
  if (contains(ucase(call_post), "QRP")) {
    q.qso_call = call_pre;
  } else {
    // The longer side wins and a tie goes to the part after the slash.
    q.qso_call = len(call_pre) > len(call_post) ? call_pre : call_post;
  }
}

}  // namespace kv
