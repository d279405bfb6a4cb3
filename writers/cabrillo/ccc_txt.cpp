#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/debug_trace.h"
#include "app/main_window/option_groups.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "writers/cabrillo/cabrillo_header.h"
#include "writers/cabrillo/cabrillo_output.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/category_tables.h"
#include "writers/cabrillo/qso_line_formatters.h"
#include "writers/cabrillo/set_category_cbr.h"

// The Cabrillo writer of a CCC log: the CCC readers have put its QSOs into the work file
// "in_name.000" in the current folder, ten quoted fields a line.
namespace kv {
namespace {

const char* const CCC_QSO_LIST = "in_name.000";
constexpr std::size_t CCC_FIELDS = 10;

// The fields of one list line in order: month, day, time, call, kHz, RST sent, sent exchange,
// RST received, received exchange, mode.
std::string qso_rec::*const CCC_FIELD_ORDER[CCC_FIELDS] = {
    &qso_rec::qso_month,     &qso_rec::qso_day,      &qso_rec::qso_time,
    &qso_rec::qso_call,      &qso_rec::qso_freq,     &qso_rec::qso_rst_sent,
    &qso_rec::qso_sent_exch, &qso_rec::qso_rst_rcvd, &qso_rec::qso_rcvd_exch,
    &qso_rec::qso_mode,
};
// The width a field is padded to in the QSO line (0: as it stands): the call 14, each RST 4.
constexpr int CCC_FIELD_WIDTH[CCC_FIELDS] = {0, 0, 0, 14, 0, 4, 0, 4, 0, 0};

// Text1 for a line of the list that has not ten fields.
void report_short_line(const std::string& path, std::int32_t line_no, std::size_t fields) {
  report_malformed_input(path + " の " + num_text(line_no) + " 行目は項目が " +
                         num_text(static_cast<std::int64_t>(fields)) +
                         " 個です (10 個のはずです)。");
}

// The ten fields of a list line in the form the CCC readers write it, each in double quotes
// and the quotes joined by single commas ("05","20",...,"CW"), as split_field_views reads
// them. False for a line of any other form, which split_field_views reads itself.
bool split_list_line(std::string_view line, std::array<std::string_view, CCC_FIELDS>& fields) {
  const char* p = line.data();
  const char* const end = p + line.size();
  for (std::size_t i = 0; i < CCC_FIELDS; ++i) {
    if (p == end || *p != '"') return false;
    const char* const from = ++p;
    // Fields are short: a look at each byte costs less than a search call.
    while (p != end && *p != '"') ++p;
    if (p == end) return false;
    fields[i] = std::string_view(from, static_cast<std::size_t>(p - from));
    ++p;
    if (i + 1 < CCC_FIELDS) {
      if (p == end || *p != ',') return false;
      ++p;
    }
  }
  return p == end;
}

}  // namespace

void ccc_txt() {
  traced("Public Sub ccc_txt()", [] {
    if (refuse_empty_call()) return;
    auto& st = state();
    auto& c = st.category;
    auto& in = st.input;
    set_category_cbr();
    std::string output;
    if (contains(c.cbr_contest, CBR_ID_JIDX)) {
      output = jidx_cabrillo_path(c.cbr_category);
    } else if (contains(in.cont_name, "CQWW")) {
      c.cbr_contest = "CQ-WW-" + contest_mode_word(c.cat_mode);
      check_contest_mode("CQ-WW", c.cat_mode);
      output = cabrillo_path(CBR_EXT_CBR);
    } else if (contains(c.cbr_contest, CBR_ID_ARRL)) {
      output = cabrillo_path(CBR_EXT_LOG);
    } else {
      output = cabrillo_path(CBR_EXT_CBR);
    }
    reset_power();

    const bool jidx = contains(c.cbr_contest, CBR_ID_JIDX);
    if (!jidx && st.settings.select_cont_yusen == "1") c.cbr_category = c.cat_line;
    if (drops_mode_words(c.cbr_contest)) {
      c.cbr_category = metre_bands(without_mode_words(c.cbr_category));
    }
    c.cbr_category = replace_all(halve_blanks(c.cbr_category), "--", "-");
    c.cbr_contest = replace_all(halve_blanks(c.cbr_contest), "--", "-");

    const std::string list = st.paths.current_dir + CCC_QSO_LIST;
    line_reader records;
    if (!records.open(list)) {
      report_unreadable_input(list);
      return;
    }
    auto& q = st.qso;
    // A list cut short writes nothing (the file is written at its end) and changes nothing:
    // what the header and the QSO lines set is put back.
    const qso_rec qso_before = q;
    const category_rec category_before = c;
    text_writer out(output);
    write_cabrillo_header(out, cabrillo_header({false, trim(in.my_call)}));

    const qso_family family = formatter_for_ccc(in.cont_name);
    // The QSO lines name the station the CALLSIGN line names: the call the CCC dialog
    // confirmed, for this file only.
    const std::string settings_call = st.settings.my_call14;
    if (!trim(in.my_call).empty()) st.settings.my_call14 = pad_right(trim(in.my_call), 14);
    std::array<std::string_view, CCC_FIELDS> fields;
    std::vector<std::string_view> other_form;
    std::string_view line;
    std::string qso_line;  // one room for every QSO line
    while (records.next(line)) {
      if (trim_view(line).empty()) continue;
      if (!split_list_line(line, fields)) {
        split_field_views(line, other_form);
        if (other_form.size() != CCC_FIELDS) {
          q = qso_before;
          c = category_before;
          st.settings.my_call14 = settings_call;
          report_short_line(list, records.line_no(), other_form.size());
          return;
        }
        std::copy(other_form.begin(), other_form.end(), fields.begin());
      }
      for (std::size_t i = 0; i < CCC_FIELDS; ++i) {
        if (CCC_FIELD_WIDTH[i] == 0) {
          (q.*CCC_FIELD_ORDER[i]).assign(fields[i]);
        } else {
          pad_right_to(q.*CCC_FIELD_ORDER[i], fields[i], CCC_FIELD_WIDTH[i]);
        }
      }
      q.qso_date.assign(q.qso_year).append("-").append(q.qso_month).append("-").append(q.qso_day);
      if (jidx) q.qso_sent_exch = st.settings.JIDX_No;
      if (format_qso_line(family, qso_line)) out.line(qso_line);
    }
    st.settings.my_call14 = settings_call;
    out.line(CBR_END_OF_LOG);
    commit_cabrillo(out);
  });
}

}  // namespace kv
