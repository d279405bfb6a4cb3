/*
 * Turns the ALL line in line_in into the Cabrillo fields of the shared QSO record. The shorter
 * overloads first read the form's boxes or build the view, then hand on to the one that fills the
 * record. Frequency comes last: it starts from the band, and a usable memo replaces it. The memo's
 * outcome is returned through the overloads, so a caller can tell a refused bracket from none.
 */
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

}  // namespace

// A word of no row gives "": never the word of the line before.
std::string_view cabrillo_mode_of(std::string_view word) {
  // A line that ends right after "CW" still says CW: the word is compared filled to 3.
  for (const auto& m : ALL_MODES) {
    // What the row holds beyond the word must be blank: "CW" matches "CW ", but "SS" does not
    // match "SSB". An empty word matches no row, as each starts with a letter.
    if (word.size() <= m.all.size() && m.all.starts_with(word) &&
        m.all.find_first_not_of(' ', word.size()) == std::string_view::npos) {
      return m.cabrillo;
    }
  }
  return {};
}

all_line_boxes all_line_boxes_now() {
  auto& f = main_form();
  return {f.ctl("Check2").value == 1, f.ctl("Check5").value == 1};
}

memo_freq all_line_to_qso() { return all_line_to_qso(all_line_boxes_now()); }

memo_freq all_line_to_qso(const all_line_boxes& boxes) {
  return all_line_to_qso(boxes, all_line_view(state().work.line_in));
}

// The view must be of the present line_in: the fields come through the view, but the memo is
// looked for in line_in itself.
memo_freq all_line_to_qso(const all_line_boxes& boxes, const all_line_view& view) {
  auto& st = state();
  auto& q = st.qso;
  const std::string& line = st.work.line_in;
  auto field = [&](all_window w) { return view.field(w); };
  // A window of an ASCII line is ASCII: its characters are its bytes.
  auto pad = [&](std::string& out, std::string_view text, std::size_t width) {
    if (!view.ascii()) {
      pad_right_to(out, text, static_cast<std::int64_t>(width));
      return;
    }
    set_text(out, text.substr(0, width));
    if (text.size() < width) out.append(width - text.size(), ' ');
  };

  set_text(q.qso_mode, boxes.all_rtty ? CBR_MODE_RY : cabrillo_mode_of(field(all_window::mode)));
  set_text(q.qso_day, field(all_window::day));
  set_text(q.qso_month, field(all_window::month));
  set_text(q.qso_year, field(all_window::year));
  // Joined from the record's own fields, so year, month and day must be set before it: "2024",
  // "05" and "03" give "2024-05-03".
  set_text(q.qso_date, q.qso_year);
  q.qso_date.append(1, '-').append(q.qso_month).append(1, '-').append(q.qso_day);
  set_text(q.qso_time, field(all_window::hour));
  q.qso_time.append(field(all_window::minute));
  pad(q.qso_call, field(all_window::call), 14);
  pad(q.qso_rst_sent, field(all_window::sent_rst), 4);
  set_text(q.qso_sent_exch, field(all_window::sent_exch));
  if (q.qso_sent_exch.empty() && contains(st.category.cbr_contest, CBR_ID_JIDX)) {
    q.qso_sent_exch = st.settings.JIDX_No;
  }
  pad(q.qso_rst_rcvd, field(all_window::rcvd_rst), 4);
  set_text(q.qso_rcvd_exch, field(all_window::rcvd_exch));
  set_text(q.qso_multi1, field(all_window::multi1));
  set_text(q.qso_multi2, field(all_window::multi2));
  set_text(q.qso_points, field(all_window::points));
  set_text(q.qso_col80, field(all_window::after_points));

  return all_line_freq(line, field(all_window::band),
                       st.settings.get_freq_flag == "1" && contains(line, "("), boxes.band_1800);
}

memo_freq memo_freq_of(std::string_view line, std::string_view band_word) {
  memo_freq out;
  const cbr_band* band = cbr_band_of(band_word);
  // From 50 MHz up the line carries the band word, whatever the memo says.
  if (!band || band->band_word) return out;
  paren_freq paren = get_paren_freq(line);
  if (paren.bracket.empty()) return out;
  // Both band limits count as inside. A bracket with no kHz figure leaves khz unset and is refused
  // like a figure outside the band.
  if (paren.khz && *paren.khz >= band->khz_low && *paren.khz <= band->khz_high) {
    out.freq = align_right(num_text(*paren.khz), 5);
  } else {
    out.refused = true;
  }
  out.bracket = std::move(paren.bracket);
  return out;
}

std::string memo_refused_why(const memo_freq& memo, std::string_view band_word) {
  return "memo の \"" + memo.bracket + "\" は " + std::string(band_word) +
         " MHz ﾊﾞﾝﾄﾞの周波数 (kHz) ではありません";
}

memo_freq all_line_freq(std::string_view line, std::string_view band_word, bool memo,
                        bool band_1800) {
  auto& q = state().qso;
  const cbr_band* band = cbr_band_of(band_word);
  // Set before the memo is tried, so a refused memo leaves the band's frequency standing; a word
  // of no band clears the previous line's value.
  set_text(q.qso_freq, band ? band->freq : std::string_view());
  memo_freq m;
  if (memo) {
    m = memo_freq_of(line, band_word);
    if (!m.freq.empty()) q.qso_freq = m.freq;
  }
  // Comes after the memo, so a memo's " 1900" is rewritten too, while " 1910" stays. The returned
  // memo keeps its own figure.
  if (band_1800 && q.qso_freq == " 1900") q.qso_freq = " 1800";
  return m;
}

}  // namespace kv
