#include "writers/cabrillo/iota_cabrillo.h"

#include <string>
#include <string_view>

#include "app/debug_trace.h"
#include "app/ini.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "writers/cabrillo/all_qso_record.h"
#include "writers/cabrillo/cabrillo_header.h"
#include "writers/cabrillo/cabrillo_output.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/category_tables.h"
#include "writers/cabrillo/iota_pass.h"
#include "writers/cabrillo/set_category_cbr.h"
#include "writers/summary/summary_notes.h"

namespace kv {
namespace {

struct text_swap {
  std::string_view from, to;
};

// A power word run into the mode word before it: band_text, then the text on the right.
constexpr text_swap POWER_MODE_SWAPS[] = {
    {"SSBHIGH", " HIGH SSB"}, {"SSBLOW", " LOW SSB"},       {"CWHIGH", " HIGH CW"},
    {"CWLOW", " LOW CW"},     {"MIXEDHIGH", " HIGH MIXED"}, {"MIXEDLOW", " LOW MIXED"},
};

// Two mode words in a row leave the second, in this order.
constexpr text_swap DOUBLED_MODES[] = {
    {"SSB SSB", "SSB"},     {"CW SSB", "SSB"},     {"RTY SSB", "SSB"},     {"MIXED SSB", "SSB"},
    {"SSB CW", "CW"},       {"CW CW", "CW"},       {"RTY CW", "CW"},       {"MIXED CW", "CW"},
    {"SSB RTY", "RTY"},     {"CW RTY", "RTY"},     {"RTY RTY", "RTY"},     {"MIXED RTY", "RTY"},
    {"SSB MIXED", "MIXED"}, {"CW MIXED", "MIXED"}, {"RTY MIXED", "MIXED"}, {"MIXED MIXED", "MIXED"},
};

constexpr std::string_view PHONE_SHORT = "PH", PHONE_WORD = "SSB";
constexpr std::string_view ALL_BAND = "All Band", ALL_BAND_TEXT = "ALL";

std::string collapse_hyphens(std::string_view text) { return replace_all(text, "--", "-"); }

// The IOTA header: the writers' common one, with the contest, the assisted rule, the IOTA
// lines and no overlay of its own.
cabrillo_header_values iota_header() {
  auto& st = state();
  auto& c = st.category;
  // The IOTA file always names its contest; cbr_contest takes no fallback from the dialog.
  const std::string contest = c.cbr_contest;
  // The IOTA pass writes every QSO as RTTY with the box ticked.
  cabrillo_header_values h =
      cabrillo_header({false, trim(st.settings.CALLSIGN), all_line_boxes_now().all_rtty});
  c.cbr_contest = contest;
  h.contest = std::string(CBR_RSGB_IOTA);
  if (c.cat_operator == CBR_SINGLE_OP_ASSISTED) {
    h.cat_assisted = std::string(CBR_ASSISTED);
  } else if (!contains(c.cbr_contest, CBR_ID_JIDX) && !contains(c.cbr_category, CBR_ASSISTED)) {
    h.cat_assisted = std::string(CBR_NON_ASSISTED);
  } else {
    h.cat_assisted.reset();
  }
  h.cat_overlay.reset();
  h.cat_dxpedition = std::string(CBR_NON_DXPEDITION);
  h.cat_time = st.settings.IOTA_class;
  h.claimed_score = num_text(st.counts.total_score);
  h.iota_island_name = st.settings.op_iota_island;
  return h;
}

}  // namespace

void settle_iota_category() {
  auto& st = state();
  auto& c = st.category;
  std::string line = halve_blanks(c.cbr_category) + " " + c.sel_mode;
  line = replace_all(line, PHONE_SHORT, PHONE_WORD);
  if (c.cat_band == ALL_BAND) c.band_text = ALL_BAND_TEXT;
  for (const auto& s : POWER_MODE_SWAPS) {
    line = replace_all(line, s.from, c.band_text + std::string(s.to));
  }
  line = collapse_hyphens(line);
  if (!contains(c.cbr_contest, CBR_ID_JIDX)) {
    if (st.settings.select_cont_yusen == "1") line = c.cat_line;
    line = metre_bands(line);
  }
  line = halve_blanks(line);
  for (const auto& s : DOUBLED_MODES) line = replace_all(line, s.from, s.to);
  c.cbr_category = collapse_hyphens(line);
  c.cbr_contest = collapse_hyphens(c.cbr_contest);
}

void zlog_all_za2c_print_iota() {
  traced("Public Sub zlog_all_za2c_print_iota()", [] {
    // The last pass of the run over this log, however the writer ends.
    struct forget_at_end {
      ~forget_at_end() { forget_iota_reading(); }
    } forget;
    if (refuse_empty_call()) return;
    set_category_cbr();
    // Read again only when there is a file: a missing one would read as empty settings.
    if (file_exists(state().paths.app_dir + INI_NAME)) read_ini();
    settle_iota_category();
    if (!run_iota_pass()) return;

    const std::string output = iota_cabrillo_path();
    const std::string copy = output + std::string(IOTA_COPY_FILE_SUFFIX);
    line_reader in;
    if (!in.open(copy)) {
      add_red_note("IOTA の作業ﾌｧｲﾙを読み込めません ： " + copy +
                   "\r\nCabrillo ファイルは作成されませんでした。");
      remove_iota_line_files();
      return;
    }
    text_writer out(output);
    write_cabrillo_header(out, iota_header());
    std::string line;
    while (in.next(line)) out.line(line);
    out.line(CBR_END_OF_LOG);
    if (!commit_cabrillo(out)) remove_iota_line_files();
  });
}

}  // namespace kv
