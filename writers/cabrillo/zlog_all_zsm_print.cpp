#include <string>

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/main_window/option_groups.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "writers/cabrillo/cabrillo_output.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/category_tables.h"
#include "writers/cabrillo/sep_space_cbr.h"
#include "writers/cabrillo/zlog_all_cabrillo.h"

// The Cabrillo writer of a zLog ALL text whose category comes from the logger's summary sheet.
namespace kv {
namespace {

// "1200 123-456-7" gives 1200; a text that does not start with a whole number leaves the score.
void score_from_jidx_text() {
  auto& counts = state().counts;
  const std::string text = trim(counts.jidx_score_text);
  const std::string first = text.substr(0, text.find(' '));
  const std::size_t digits = first.starts_with('-') ? 1 : 0;
  // Refuses an empty text and a lone "-", which have no digit to convert.
  if (first.size() == digits ||
      first.find_first_not_of("0123456789", digits) != std::string::npos) {
    return;
  }
  double v = val(first);
  // The range is checked before clng, so a number beyond 32 bits leaves total_score alone.
  if (v < -2147483648.0 || v > 2147483647.0) return;
  counts.total_score = clng(v);
}

bool power_button(int index) { return main_form().ctl("Option1", index).value == 1; }

}  // namespace

void zlog_all_zsm_print() {
  traced("Public Sub zlog_all_zsm_print()", [] {
    if (refuse_empty_call()) return;
    auto& st = state();
    auto& c = st.category;
    sep_space_cbr();
    c.cbr_category = halve_blanks(c.cbr_category);
    reset_power();
    const bool jidx = contains(c.cbr_contest, CBR_ID_JIDX);
    if (!jidx && st.settings.select_cont_yusen == "1") c.cbr_category = c.cat_line;
    c.cbr_category = replace_all(c.cbr_category, "--", "-");
    if (drops_mode_words(c.cbr_contest)) c.cbr_category = without_mode_words(c.cbr_category);

    std::string output;
    if (!jidx) {
      output = cabrillo_path(contains(c.cbr_contest, CBR_ID_ARRL) ? CBR_EXT_LOG : CBR_EXT_CBR);
      c.cbr_category = metre_bands(c.cbr_category);
    } else {
      const std::string upper = ucase(c.cbr_category);
      if (contains(upper, " LOW") || power_button(1)) {
        c.cbr_category = replace_all(upper, " LOW", "L");
      } else if (contains(upper, " HIGH") || power_button(0)) {
        c.cbr_category = replace_all(upper, " HIGH", "");
      }
      output = jidx_cabrillo_path(c.cbr_category);
      // No counting pass made a score text of this log: the claimed score is its sheet's.
      if (trim(st.counts.jidx_score_text).empty()) {
        st.counts.jidx_score_text = num_text(st.counts.total_score);
      }
      score_from_jidx_text();
    }
    c.cbr_category = ucase(c.cbr_category);
    c.cbr_category = replace_all(c.cbr_category, "SSB  SSB", "SSB");
    c.cbr_category = replace_all(c.cbr_category, "SSB  CW", "CW");
    c.cbr_category = replace_all(c.cbr_category, "CW  CW", "CW");
    c.cbr_category = replace_all(c.cbr_category, "--", "-");
    c.cbr_contest = replace_all(c.cbr_contest, "--", "-");

    write_zlog_all_cabrillo(st.paths.in_file, output, {false, trim(st.settings.CALLSIGN)});
  });
}

}  // namespace kv
