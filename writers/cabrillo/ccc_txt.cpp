#include <iterator>
#include <string>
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

// All records of the list, or nothing when a line has not ten fields (told in Text1).
std::optional<std::vector<std::vector<std::string>>> read_qso_list(const std::string& path) {
  line_reader in;
  if (!in.open(path)) {
    report_unreadable_input(path);
    return std::nullopt;
  }
  std::vector<std::vector<std::string>> records;
  std::string line;
  while (in.next(line)) {
    if (trim(line).empty()) continue;
    std::vector<std::string> fields = split_fields(line);
    if (fields.size() != CCC_FIELDS) {
      report_malformed_input(path + " の " + num_text(in.line_no()) + " 行目は項目が " +
                             num_text(static_cast<std::int64_t>(fields.size())) +
                             " 個です (10 個のはずです)。");
      return std::nullopt;
    }
    // A record of its ten fields only: a split line's list has room for sixteen, and 50,000
    // records of sixteen would hold 10 MB of nothing.
    records.emplace_back(std::make_move_iterator(fields.begin()),
                         std::make_move_iterator(fields.end()));
  }
  return records;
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

    const auto records = read_qso_list(st.paths.current_dir + CCC_QSO_LIST);
    if (!records) return;
    text_writer out(output);
    write_cabrillo_header(out, cabrillo_header({false, trim(in.my_call)}));

    auto& q = st.qso;
    const qso_family family = formatter_for_ccc(in.cont_name);
    // The QSO lines name the station the CALLSIGN line names: the call the CCC dialog
    // confirmed, for this file only.
    const std::string settings_call = st.settings.my_call14;
    if (!trim(in.my_call).empty()) st.settings.my_call14 = pad_right(trim(in.my_call), 14);
    for (const auto& fields : *records) {
      for (std::size_t i = 0; i < CCC_FIELDS; ++i) q.*CCC_FIELD_ORDER[i] = fields[i];
      q.qso_date = q.qso_year + "-" + q.qso_month + "-" + q.qso_day;
      q.qso_call = pad_right(q.qso_call, 14);
      q.qso_rst_sent = pad_right(q.qso_rst_sent, 4);
      q.qso_rst_rcvd = pad_right(q.qso_rst_rcvd, 4);
      if (jidx) q.qso_sent_exch = st.settings.JIDX_No;
      print_qso_line(family, out);
    }
    st.settings.my_call14 = settings_call;
    out.line(CBR_END_OF_LOG);
    commit_cabrillo(out);
  });
}

}  // namespace kv
