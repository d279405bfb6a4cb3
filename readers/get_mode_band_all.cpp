/*
 * Tallies the QSO lines of one ALL text by mode and by band, then turns the tallies into the
 * category indexes in the shared state. A scan's tallies are remembered with the file's path,
 * stamp, read generation and RTTY box; when these match again the log is not read. Both roads end
 * in the same choice of indexes, so a remembered scan must leave the state just as a fresh one
 * does.
 */
#include "readers/get_mode_band_all.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "readers/zlog_all_layout.h"

namespace kv {
namespace {

// The values index the five-slot modes tally, so a further mode needs larger arrays in
// mode_band_scan and get_mode_band_all.
enum scan_mode { MODE_NONE, MODE_PH, MODE_CW, MODE_RY, MODE_FM };

struct mode_word {
  std::string_view window;  // columns 72-74 as written
  scan_mode mode;
};

constexpr mode_word MODE_WORDS[] = {
    {"CW ", MODE_CW}, {"SSB", MODE_PH}, {"RY ", MODE_RY},
    {"RTY", MODE_RY}, {"RTT", MODE_RY}, {"FM ", MODE_FM},
};

struct band_word {
  std::string_view mhz;
  int band;  // 1 to 6: 1.9, 3.5, 7, 14, 21, 28 MHz
};

constexpr band_word BAND_WORDS[] = {
    {"1.9", 1}, {"1.8", 1}, {"3.5", 2}, {"7", 3}, {"14", 4}, {"21", 5}, {"28", 6}, {"29", 6},
};

scan_mode mode_of(std::string_view window) {
  // A line that ends right after "CW" still says CW: the window is filled with blanks to 3.
  // More than 3 bytes are no ASCII word.
  if (window.size() > 3) return MODE_NONE;
  char filled[3] = {' ', ' ', ' '};
  window.copy(filled, window.size());
  for (const auto& m : MODE_WORDS) {
    if (std::string_view(filled, 3) == m.window) return m.mode;
  }
  return MODE_NONE;
}

// Text of no row gives 0; such a QSO lands in bands[0], which the choice of band_idx does not look
// at.
int band_of(std::string_view mhz) {
  for (const auto& b : BAND_WORDS) {
    if (mhz == b.mhz) return b.band;
  }
  return 0;
}

// What one scan of a log found; the selection dialog's load and its list ask for the same log
// again, and an unchanged file with the same RTTY box gives the same counts.
struct mode_band_scan {
  std::string path;
  file_stamp stamp;
  std::uint64_t generation = 0;
  bool rtty_box = false;
  bool any_qso = false;
  std::array<std::int32_t, 5> modes{};
  std::array<std::int32_t, BANDS + 1> bands{};
};

mode_band_scan& last_scan() {
  static mode_band_scan scan;
  return scan;
}

}  // namespace

bool get_mode_band_all() {
  return traced("Public Sub get_mode_band_all()", [] {
    auto& st = state();
    std::array<std::int32_t, 5> modes{};
    std::array<std::int32_t, BANDS + 1> bands{};
    std::string& in_file = st.paths.in_file;
    // in_file is a reference into the state, so the new name stays there even when the text cannot
    // be opened.
    if (ucase(right(in_file, 3)) == "BIN") in_file = replace_ext(in_file, "_cb2t.txt");

    bool rtty_box = mw::ticked("Check2");
    auto& last = last_scan();
    auto now = file_stamp_of(in_file);
    if (now && last.path == in_file && last.stamp == *now && last.rtty_box == rtty_box &&
        last.generation == read_files_generation()) {
      modes = last.modes;
      bands = last.bands;
      // The scan's side effect has to be repeated here, as no line is read on this road.
      if (rtty_box && last.any_qso) st.qso.qso_mode = "RY";
    } else {
      line_reader r;
      if (!r.open(in_file)) {
        mw::set_text1("ﾌｧｲﾙを読み込めません ： " + in_file, mw::RED);
        return false;
      }
      bool any_qso = false;
      std::string_view line;
      r.next(line);  // the header
      while (r.next(line)) {
        any_qso = true;
        const all_line_view qso(line);
        // With the box ticked the mode tallies stay 0 and mode_idx ends as 0; the bands are still
        // counted.
        if (!rtty_box) ++modes[mode_of(qso.field(all_window::mode))];
        ++bands[band_of(qso.field(all_window::band))];
      }
      if (rtty_box && any_qso) st.qso.qso_mode = "RY";
      // Without a stamp nothing is remembered. The stamp was taken before reading, so a file
      // changed since then does not match next time.
      last = {};
      if (now) last = {in_file, *now, read_files_generation(), rtty_box, any_qso, modes, bands};
    }

    auto& c = st.category;
    std::int32_t ph = modes[MODE_PH], cw = modes[MODE_CW], ry = modes[MODE_RY];
    if (cw > 0 && ph == 0 && ry == 0) {
      c.mode_idx = 2;
    } else if (cw == 0 && ph > 0 && ry == 0) {
      c.mode_idx = 1;
    } else if (cw == 0 && ph == 0 && ry > 0) {
      c.mode_idx = 3;
    } else {
      c.mode_idx = 0;
    }
    // QSOs on band 3 alone give used 1 and band_idx 3; on bands 3 and 5, used 2 and band_idx 0.
    int used = 0, only = 0;
    for (int b = 1; b <= BANDS; ++b) {
      if (bands[b] > 0) {
        ++used;
        only = b;
      }
    }
    c.band_idx = static_cast<std::int16_t>(used == 1 ? only : 0);
    c.jidx_lf_hf = bands[1] > 0 || bands[2] > 0 || bands[3] > 0 ? 1 : 2;
    c.jidx_band_mode = c.mode_idx;
    return true;
  });
}

}  // namespace kv
