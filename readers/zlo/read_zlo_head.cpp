#include "readers/zlo/read_zlo_head.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/debug_trace.h"
#include "app/main_window/dispatcher.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "readers/main_window_access.h"
#include "readers/zlo/get_mode_band_zlo.h"
#include "readers/zlo/zlo_record.h"
#include "readers/zlo/zlo_to_all.h"
#include "readers/zlo/zlo_words.h"
#include "writers/summary/summary_sheet.h"

namespace kv {
namespace {

constexpr int CONTEST_KEY_CHARS = 12;
constexpr const char* CQWW160 = "CQWW160";
constexpr const char* CQWW160_NAME = "CQWW160 Contest";
constexpr const char* JIDX_NAME = "JIDX Contest";

struct contest_row {
  const char* first12;  // compared exactly with the name's first 12 characters
  const char* id;       // nullptr: the JIDX sections, by the band and mode scan
  bool power_scan;
};

constexpr contest_row CONTESTS[] = {
    {"ARRL 10m Con", "ARRL-10", false},
    {"ARRL Interna", "ARRL-DX", true},
    {"CQ WPX Conte", "CQ-WPX", false},
    {"CQWW DX Cont", "CQ-WW", false},
    {"IARU HF Worl", "IARU-HF", false},
    {"ARRL 160m Co", "ARRL-160", false},
    {"WAEDC Contes", "WAEDC", false},
    {JIDX_NAME, nullptr, false},
    {"All Asian DX", "AA-DX", false},
    {"Asia Pacific", "AA-SP", false},
    {"JIDX", "JIDX", false},
};

// CW only: the low or the high band section; anything else is one JIDX section. A CW scan
// that found neither keeps the name.
std::string jidx_section(const std::string& contest, std::int16_t band_mode, std::int16_t lf_hf) {
  if (band_mode != 2) return "JIDX";
  if (lf_hf == 1) return "JIDX-LF";
  if (lf_hf == 2) return "JIDX-HF";
  return contest;
}

void count_and_summarise() {
  const auto& st = state();
  // The chosen-contest file's sheet comes next and replaces the count pass's own.
  std::optional<replaced_sheet_scope> replaced;
  if (st.input.zsm_kind == "zz2c_zsm") replaced.emplace();
  if (st.input.cont_name == "WAEDC") {
    Make_zlo2_za2c_zsm1_WAEDC();
  } else {
    Make_zlo2_za2c_zsm1();
  }
  set_category_za2c_zsm();
  if (st.input.zsm_kind == "zz2c_zsm") Make_zlo2_za2c_zsm2();
  replaced.reset();
  mw::set_enabled("all_Disp_z2a", true);
}

}  // namespace

zlo_contest_match zlo_contest_id(const std::string& contest, std::int16_t jidx_band_mode,
                                 std::int16_t jidx_lf_hf) {
  const std::string key = left(contest, CONTEST_KEY_CHARS);
  for (const auto& row : CONTESTS) {
    if (key != row.first12) continue;
    return {row.id ? row.id : jidx_section(contest, jidx_band_mode, jidx_lf_hf), row.power_scan};
  }
  return {};
}

void read_zlo_head() {
  traced("Public Sub read_zlo_head()", [] {
    auto& st = state();
    auto& in = st.input;
    zlo_read read = read_zlo_log(st.paths.in_file);
    if (!read.log) {
      report_zlo_fault(read.fault);
      return;
    }
    const zlo_head& head = read.log->head;
    in.my_call = trim(head.own_call);
    in.zlo_utc = head.utc ? 1 : 0;
    in.zlo_contest = trim(head.contest);
    if (contains(in.zlo_contest, CQWW160)) in.zlo_contest = CQWW160_NAME;

    in.cont_name = in.zlo_contest;
    // The JIDX section from this log's own QSOs, not from the scan of the log before it.
    zlo_mode_band scan = scan_zlo_mode_band(read.log->qsos, mw::ticked("Check2"));
    zlo_contest_match match = zlo_contest_id(in.cont_name, scan.mode_idx, scan.jidx_lf_hf);
    if (!match.id.empty()) {
      in.cont_name = match.id;
      if (match.power_scan) get_power_zlo();
    } else {
      get_contest_name();
    }

    const bool zlo = in.in_type == "zlog_zlo";
    std::string count_notes;
    if (zlo && in.zsm_kind != "zlog_zsm") {
      Make_zlo2all();
      // A failed conversion has told why and left no ALL text to count.
      if (st.paths.z2a_file.empty()) return;
      // The conversion's report, its score not yet counted, and its notes (told again below)
      // give way: what is red after the count is what the count told.
      mw::set_text1("", COLOR_NEUTRAL);
      count_and_summarise();
      // What the count told of this log's lines stays above the report, in red.
      const control& t = main_form().ctl("Text1");
      if (t.color == COLOR_ERROR) count_notes = t.text;
    }
    if (zlo && count_notes.empty()) {
      mw::set_text1(zlo_score_report(), COLOR_NOTE);
    } else if (zlo) {
      mw::set_text1(count_notes + "\r\n" + zlo_score_report(), COLOR_ERROR);
    }

    // A header without a contest name: the contest chosen in the dialog, if any.
    if (in.zlo_contest.empty()) {
      auto& cat = st.category;
      const int color = main_form().ctl("Text1").color;
      if (trim(cat.cbr_contest).empty() && !trim(in.cont_sel).empty()) {
        cat.cbr_contest = in.cont_sel;
        mw::set_text1(cat.cbr_contest, color);
      }
      if (cat.cbr_contest.empty()) mw::set_text1(NO_CONTEST_NAME, color);
    }
    if (zlo) {
      // As the run's conversion tells it, also where it is made only at the start: with the
      // summary sheet, and for IOTA, whose conversion writes the exchanges whole.
      in.in_damage = contains(in.cont_name, "IOTA") ? read.damage : zlo_conversion_notes(read);
      show_input_damage();
    }
  });
}

}  // namespace kv
