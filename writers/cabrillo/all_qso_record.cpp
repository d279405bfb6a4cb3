#include "writers/cabrillo/all_qso_record.h"

#include <string>
#include <string_view>

#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/text.h"
#include "readers/zlog_all_layout.h"
#include "writers/cabrillo/cabrillo_words.h"

namespace kv {
namespace {

struct word_map {
  std::string_view all;
  std::string_view cabrillo;
};

// The mode window 72-74 as read, untrimmed; AM is phone.
constexpr word_map ALL_MODES[] = {
    {"CW ", CBR_MODE_CW}, {"SSB", CBR_MODE_PH}, {"AM ", CBR_MODE_PH}, {"RY ", CBR_MODE_RY},
    {"RTY", CBR_MODE_RY}, {"RTT", CBR_MODE_RY}, {"FM ", CBR_MODE_FM},
};

// A word of no row gives "": never the word of the line before.
std::string map_word(const std::string& word) {
  // A line that ends right after "CW" still says CW.
  const std::string w = pad_right(word, 3);
  for (const auto& m : ALL_MODES) {
    if (w == m.all) return std::string(m.cabrillo);
  }
  return "";
}

}  // namespace

void all_line_to_qso() {
  auto& st = state();
  auto& q = st.qso;
  const std::string& line = st.work.line_in;
  auto field = [&](all_window w) { return all_field(line, w); };
  auto& f = main_form();

  if (f.ctl("Check2").value == 1) {
    q.qso_mode = CBR_MODE_RY;
  } else {
    q.qso_mode = map_word(field(all_window::mode));
  }
  q.qso_day = field(all_window::day);
  q.qso_month = field(all_window::month);
  q.qso_year = field(all_window::year);
  q.qso_date = q.qso_year + "-" + q.qso_month + "-" + q.qso_day;
  q.qso_time = field(all_window::hour) + field(all_window::minute);
  q.qso_call = pad_right(field(all_window::call), 14);
  q.qso_rst_sent = pad_right(field(all_window::sent_rst), 4);
  q.qso_sent_exch = field(all_window::sent_exch);
  if (q.qso_sent_exch.empty() && contains(st.category.cbr_contest, CBR_ID_JIDX)) {
    q.qso_sent_exch = st.settings.JIDX_No;
  }
  q.qso_rst_rcvd = pad_right(field(all_window::rcvd_rst), 4);
  q.qso_rcvd_exch = field(all_window::rcvd_exch);
  q.qso_multi1 = field(all_window::multi1);
  q.qso_multi2 = field(all_window::multi2);
  q.qso_points = field(all_window::points);
  q.qso_col80 = field(all_window::after_points);

  // "(14025)" in the memo gives 14025 kHz on HF; from 50 MHz up the line carries the band word.
  const cbr_band* band = cbr_band_of(field(all_window::band));
  q.qso_freq = band ? std::string(band->freq) : std::string();
  if (st.settings.get_freq_flag == "1" && contains(line, "(") && (!band || !band->band_word)) {
    get_paren_freq();
  }
  if (f.ctl("Check5").value == 1 && q.qso_freq == " 1900") q.qso_freq = " 1800";
}

}  // namespace kv
