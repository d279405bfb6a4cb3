#include <algorithm>
#include <array>
#include <optional>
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

// The CCC readers count every QSO of the list by its mode: with the box Check2 a reader that
// takes it writes every QSO as RTTY, and only then is every QSO counted RTTY.
bool every_qso_rtty() {
  const auto& n = state().counts;
  return n.cnt_mode_ry > 0 && n.cnt_mode_cw == 0 && n.cnt_mode_ph == 0 && n.cnt_mode_fm == 0;
}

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

// pad_right_to(out, text, width) for a list field; an ASCII text (`ascii`: known to be) no
// wider than the field is copied and filled with blanks.
void set_padded_field(std::string& out, std::string_view text, int width, bool ascii) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w || !(ascii || all_ascii(text))) {
    pad_right_to(out, text, width);
    return;
  }
  out.resize(w);
  char* end = copy_text(out.data(), text);
  std::fill(end, out.data() + w, ' ');
}

// How a walk of the list ended.
enum class list_walk {
  whole,       // every line taken
  stopped,     // a line stopped the writer, which told the operator
  not_ascii,   // a byte of another code: the list is read again whole and decoded
  unreadable,  // the list cannot be read
};

// The lines of an ASCII list, numbered as line_reader numbers them (a line ends at CR LF, CR
// or LF; a last line without its end is one), handed to `take` while it says true. Read in
// blocks, so that a list of megabytes is never held whole. At a block with a byte of another
// code nothing more is handed on: such a list is decoded whole, as line_reader decodes it.
// `take(line, number, true)`: true, as every line handed on is ASCII.
template <class Take>
list_walk walk_ascii_list(const std::string& path, Take&& take) {
  constexpr std::size_t BLOCK = 1 << 16;
  list_walk walked = list_walk::whole;
  std::string carry;      // the start of a line that a block's end cut
  bool cr_ended = false;  // the last block ended in a CR: an LF that starts the next is its pair
  std::int32_t line_no = 0;
  auto each = [&](std::string_view block) {
    if (walked != list_walk::whole) return;
    if (!all_ascii(block)) {
      walked = list_walk::not_ascii;
      return;
    }
    const char* p = block.data();
    const char* const end = p + block.size();
    if (cr_ended && p < end && *p == '\n') ++p;
    cr_ended = false;
    while (p < end) {
      const char* stop =
          p + first_line_end(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
      if (stop == end) {
        carry.append(p, static_cast<std::size_t>(end - p));
        return;
      }
      std::string_view line(p, static_cast<std::size_t>(stop - p));
      if (!carry.empty()) {
        carry.append(line);
        line = carry;
      }
      if (!take(line, ++line_no, true)) {
        walked = list_walk::stopped;
        return;
      }
      carry.clear();
      p = stop + 1;
      if (*stop == '\r') {
        if (p == end) cr_ended = true;
        if (p < end && *p == '\n') ++p;
      }
    }
  };
  file_stamp stamp;
  const bool read = read_file_blocks(path, BLOCK, each, stamp);
  if (walked != list_walk::whole) return walked;
  if (!read) return list_walk::unreadable;
  if (!carry.empty() && !take(carry, ++line_no, true)) return list_walk::stopped;
  return list_walk::whole;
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
    auto& q = st.qso;
    // A list cut short writes nothing (the file is written at its end) and changes nothing:
    // what the header and the QSO lines set is put back.
    const qso_rec qso_before = q;
    const category_rec category_before = c;
    const std::string settings_call = st.settings.my_call14;
    auto put_back = [&] {
      q = qso_before;
      c = category_before;
      st.settings.my_call14 = settings_call;
    };
    std::optional<text_writer> out;
    // The header, and the QSO lines name the station the CALLSIGN line names: the call the CCC
    // dialog confirmed, for this file only.
    auto start = [&] {
      out.emplace(output);
      write_cabrillo_header(*out, cabrillo_header({false, trim(in.my_call), every_qso_rtty()}));
      if (!trim(in.my_call).empty()) st.settings.my_call14 = pad_right(trim(in.my_call), 14);
    };

    const qso_family family = formatter_for_ccc(in.cont_name);
    std::array<std::string_view, CCC_FIELDS> fields;
    std::vector<std::string_view> other_form;
    std::string qso_line;  // one room for every QSO line
    // The texts of a QSO line that are not the list's, the same for every line.
    bool own_ascii = false;
    auto take = [&](std::string_view line, std::int32_t line_no, bool ascii_line) {
      if (trim_view(line).empty()) return true;
      if (!split_list_line(line, fields)) {
        split_field_views(line, other_form);
        if (other_form.size() != CCC_FIELDS) {
          put_back();
          report_short_line(list, line_no, other_form.size());
          return false;
        }
        std::copy(other_form.begin(), other_form.end(), fields.begin());
      }
      for (std::size_t i = 0; i < CCC_FIELDS; ++i) {
        if (CCC_FIELD_WIDTH[i] == 0) {
          set_text(q.*CCC_FIELD_ORDER[i], fields[i]);  // a view of the list
        } else {
          set_padded_field(q.*CCC_FIELD_ORDER[i], fields[i], CCC_FIELD_WIDTH[i], ascii_line);
        }
      }
      // "2016" "-" "11" "-" "26", in the date's own room.
      q.qso_date.resize(q.qso_year.size() + q.qso_month.size() + q.qso_day.size() + 2);
      char* date = copy_text(q.qso_date.data(), q.qso_year);
      *date++ = '-';
      date = copy_text(date, q.qso_month);
      *date++ = '-';
      copy_text(date, q.qso_day);
      if (jidx) q.qso_sent_exch = st.settings.JIDX_No;
      if (!format_qso_line(family, qso_line, ascii_line && own_ascii)) return true;
      if (all_ascii(qso_line)) {
        // An ASCII line is its own CP932 bytes.
        qso_line += "\r\n";
        out->raw(qso_line);
      } else {
        out->line(qso_line);
      }
      return true;
    };

    start();
    own_ascii = all_ascii(st.settings.my_call14) && all_ascii(q.qso_year) &&
                (!jidx || all_ascii(st.settings.JIDX_No));
    list_walk walked = walk_ascii_list(list, take);
    if (walked == list_walk::not_ascii) {
      // From the start again, the list decoded whole.
      put_back();
      line_reader records;
      if (records.open(list)) {
        start();
        walked = list_walk::whole;
        std::string_view line;
        while (walked == list_walk::whole && records.next(line)) {
          if (!take(line, records.line_no(), false)) walked = list_walk::stopped;
        }
      } else {
        walked = list_walk::unreadable;
      }
    }
    if (walked == list_walk::unreadable) {
      put_back();
      report_unreadable_input(list);
      return;
    }
    if (walked == list_walk::stopped) return;
    st.settings.my_call14 = settings_call;
    out->line(CBR_END_OF_LOG);
    commit_cabrillo(*out);
  });
}

}  // namespace kv
