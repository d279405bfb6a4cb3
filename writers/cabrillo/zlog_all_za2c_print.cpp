#include <array>
#include <cstdint>

#include "app/debug_trace.h"
#include "app/main_window/option_groups.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "writers/cabrillo/cabrillo_output.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/category_tables.h"
#include "writers/cabrillo/set_category_cbr.h"
#include "writers/cabrillo/zlog_all_cabrillo.h"

// The Cabrillo writer of a zLog ALL text whose category the program worked out itself, and of
// every zLog binary log (through its ALL text).
namespace kv {

void zlog_all_za2c_print() {
  traced("Public Sub zlog_all_za2c_print()", [] {
    if (refuse_empty_call()) return;
    auto& st = state();
    auto& c = st.category;
    auto& p = st.paths;
    set_category_cbr();
    std::string output;
    if (contains(c.cbr_contest, CBR_ID_JIDX)) {
      output = jidx_cabrillo_path(c.cbr_category);
    } else if (contains(c.cbr_contest, CBR_ID_ARRL)) {
      output = cabrillo_path(CBR_EXT_LOG);
    } else {
      output = cabrillo_path(CBR_EXT_CBR);
    }
    // The log's mode tally outlives the writer's own count: a second start, or a re-select
    // that runs no count pass, takes the contest's mode from it ("CQ-WW-CW", not "-MIXED").
    auto& n = st.counts;
    const std::array<std::int16_t, 4> modes = {n.cnt_mode_cw, n.cnt_mode_ph, n.cnt_mode_ry,
                                               n.cnt_mode_fm};
    zero_clear();
    n.cnt_mode_cw = modes[0];
    n.cnt_mode_ph = modes[1];
    n.cnt_mode_ry = modes[2];
    n.cnt_mode_fm = modes[3];
    reset_power();

    if (!contains(c.cbr_contest, CBR_ID_JIDX) && st.settings.select_cont_yusen == "1") {
      c.cbr_category = c.cat_line;
    }
    if (drops_mode_words(c.cbr_contest)) {
      c.cbr_category = metre_bands(without_mode_words(c.cbr_category));
    }
    c.cbr_category = replace_all(ucase(halve_blanks(c.cbr_category)), "--", "-");
    c.cbr_contest = replace_all(c.cbr_contest, "--", "-");

    if (st.input.in_type == "zlog_all") {
      p.in_file_used = p.in_file;
    } else if (st.input.in_type == "zlog_zlo") {
      p.in_file_used = p.z2a_file;
    }
    write_zlog_all_cabrillo(p.in_file_used, output, {true, trim(st.settings.CALLSIGN)});
  });
}

}  // namespace kv
