#include "readers/zlo/get_mode_band_zlo.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "app/debug_trace.h"
#include "app/state.h"
#include "app/steps.h"
#include "readers/main_window_access.h"
#include "readers/zlo/zlo_to_all.h"
#include "readers/zlog_all_layout.h"

namespace kv {
namespace {

// The mode words that are counted; FM, AM and Other are not.
constexpr std::string_view MODE_CW = "CW", MODE_PH = "SSB", MODE_RY = "RTY";
constexpr const char* ALL_RTTY_MODE = "RTY";

struct scanned_band {
  std::string_view word;  // band word of the binary log's band code
  int band;               // 1 to 6, 0: a band word that is none of the six (10 MHz)
};

// The band words the scan keeps in cat_band; the others leave it as it was.
constexpr scanned_band SCANNED_BANDS[] = {
    {"1.9", 1}, {"3.5", 2}, {"7", 3}, {"10", 0}, {"14", 4}, {"21", 5}, {"28", 6},
};

const scanned_band* scanned(std::uint8_t band_code) {
  for (const auto& b : SCANNED_BANDS) {
    if (b.word == ALL_BAND_WORDS[band_code]) return &b;
  }
  return nullptr;
}

// The shared counters are 16 bits: a count beyond them stays at the largest.
std::int16_t to_i16(std::int32_t v) {
  return static_cast<std::int16_t>(
      std::min<std::int32_t>(v, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

zlo_mode_band scan_zlo_mode_band(const zlo_qso_list& qsos, bool all_rtty) {
  zlo_mode_band s;
  for (const zlo_qso_view q : qsos) {
    if (!all_rtty) {
      const std::string_view mode = ALL_MODE_WORDS[q.mode];
      s.cw += mode == MODE_CW;
      s.ph += mode == MODE_PH;
      s.ry += mode == MODE_RY;
    }
    // A QSO on a band that is not scanned (18 MHz, 50 MHz) counts nothing.
    if (const auto* b = scanned(q.band); b && b->band > 0) ++s.bands[b->band];
  }
  if (s.cw > 0 && s.ph == 0 && s.ry == 0) {
    s.mode_idx = 2;
  } else if (s.cw == 0 && s.ph > 0 && s.ry == 0) {
    s.mode_idx = 1;
  } else if (s.cw == 0 && s.ph == 0 && s.ry > 0) {
    s.mode_idx = 3;
  }
  int used = 0, only = 0;
  for (int b = 1; b <= BANDS; ++b) {
    if (s.bands[b] > 0) {
      ++used;
      only = b;
    }
  }
  s.band_idx = static_cast<std::int16_t>(used == 1 ? only : 0);
  s.jidx_lf_hf = s.bands[1] > 0 || s.bands[2] > 0 || s.bands[3] > 0 ? 1 : 2;
  return s;
}

void get_mode_band_zlo() {
  traced("Public Sub get_mode_band_zlo()", [] {
    auto& st = state();
    zlo_read read = read_zlo_log(st.paths.in_file);
    if (!read.log) {
      report_zlo_fault(read.fault);
      return;
    }
    const auto& qsos = read.log->qsos;
    const bool all_rtty = mw::ticked("Check2");
    zlo_mode_band s = scan_zlo_mode_band(qsos, all_rtty);

    auto& counts = st.counts;
    counts.cnt_mode_cw = to_i16(s.cw);
    counts.cnt_mode_ph = to_i16(s.ph);
    counts.cnt_mode_ry = to_i16(s.ry);
    counts.cnt_mode_fm = 0;
    auto& c = st.category;
    c.mode_idx = s.mode_idx;
    c.band_idx = s.band_idx;
    c.jidx_lf_hf = s.jidx_lf_hf;
    c.jidx_band_mode = s.mode_idx;
    st.input.zlo_mode = s.mode_idx;
    st.input.zlo_band = s.band_idx;
    if (all_rtty && !qsos.empty()) {
      st.qso.qso_mode = ALL_RTTY_MODE;
    } else if (!qsos.empty()) {
      st.qso.qso_mode = ALL_MODE_WORDS[qsos.back().mode];
    }
    for (std::size_t i = qsos.size(); i > 0; --i) {
      const std::uint8_t band = qsos[i - 1].band;
      if (scanned(band)) {
        c.cat_band = ALL_BAND_WORDS[band];
        break;
      }
    }
  });
}

}  // namespace kv
