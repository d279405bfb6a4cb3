/*
 * Works on the records in state() that other procedures read: it zeroes counts, splits the input
 * path and fits a path for display. The contest lookup runs in two steps: get_contest_name has
 * read_contest_name fill the table in state().input, then walks that table. A private copy of the
 * last reading, tied to the file's path and stamp, spares parsing an unchanged file again. The
 * helpers for file names, memo frequencies and skipped records return their results instead.
 */
#include "app/shared_procs.h"

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"

namespace kv {

std::string app_file(const std::string& name) {
  std::string path = state().paths.app_dir + name;
  std::string found = find_file_ci(path);
  // When the search finds nothing the plain path is returned, so a caller learns of a missing file
  // from its own stat or open.
  return found.empty() ? path : found;
}

bool has_sep(const std::string& path) { return path.find(path_sep) != std::string::npos; }

// tot_qso_bands and the score texts, like total_score, are not touched here and keep their last
// values.
void zero_clear() {
  traced("Public Sub zero_clear()", [] {
    auto& c = state().counts;
    c.cnt_qso.fill(0);
    c.cnt_pts.fill(0);
    c.cnt_qtc.fill(0);
    c.cnt_mult1.fill(0);
    c.cnt_mult2.fill(0);
    c.tot_qso = c.tot_pts = c.tot_qtc = c.tot_mult1 = c.tot_mult2 = 0;
    c.cnt_mode_cw = c.cnt_mode_ph = c.cnt_mode_ry = c.cnt_mode_fm = 0;
    state().qso.qso_tx_no = "0";
  });
}

// For "(7025.5)" the figure is split at the point into 7025 and 5, both sides must be digits, and
// khz becomes 7025: decimals are dropped, not rounded. "(7025.)" and "(.5)" have an empty side and
// give no khz, but bracket is already set by then.
paren_freq get_paren_freq(std::string_view line) {
  paren_freq out;
  const std::size_t open = line.find('(');
  if (open == std::string_view::npos) return out;
  const std::size_t close = line.find(')', open + 1);
  if (close == std::string_view::npos) {
    out.bracket = rtrim(line.substr(open));
    return out;
  }
  out.bracket = line.substr(open, close - open + 1);
  const std::string_view figure = trim_view(line.substr(open + 1, close - open - 1));
  const std::size_t dot = figure.find('.');
  // Without a point dot is npos, and substr(0, npos) takes the entire figure.
  const std::string_view whole = figure.substr(0, dot);
  const std::string_view decimals =
      dot == std::string_view::npos ? std::string_view() : figure.substr(dot + 1);
  auto digits = [](std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // A figure longer than any frequency in kHz is none: "(99999999999999)" cannot overflow.
  constexpr std::size_t MOST_DIGITS = 9;
  if (!digits(whole) || whole.size() > MOST_DIGITS) return out;
  if (dot != std::string_view::npos && !digits(decimals)) return out;
  std::int64_t khz = 0;
  for (char c : whole) khz = khz * 10 + (c - '0');
  out.khz = khz;
  return out;
}

namespace {

// contest_name.cfg as it was last read, with the stamp of the file it came from: one log
// looks its contest up several times, and the file changes only when the operator edits it.
struct contest_cfg_read {
  std::string path;
  file_stamp stamp;
  std::int16_t count = 0;
  std::array<std::string, CONTEST_CFG_MAX + 1> key, name, field3;
  std::string note;
};

// The copy lives outside state(), so reset_state() does not empty it; the path and stamp decide
// whether it still holds.
contest_cfg_read& last_contest_cfg() {
  static contest_cfg_read read;
  return read;
}

}  // namespace

void read_contest_name() {
  traced("Public Sub read_contest_name()", [] {
    auto& in = state().input;
    // One stat when the file has its own name: app_file would take one more.
    std::string path = state().paths.app_dir + CONTEST_CFG_NAME;
    auto stamp = file_stamp_of(path);
    if (!stamp) {
      path = app_file(CONTEST_CFG_NAME);
      stamp = file_stamp_of(path);
    }
    auto& last = last_contest_cfg();
    // Both must match, since an equal stamp under another path is another file. A missing file has
    // no stamp and is never answered from the copy.
    if (stamp && last.path == path && last.stamp == *stamp) {
      in.contest_cfg_count = last.count;
      in.contest_cfg_key = last.key;
      in.contest_cfg_name = last.name;
      in.contest_cfg_field3 = last.field3;
      in.contest_cfg_note = last.note;
      return;
    }
    // Emptied before the read, so that a failed open below leaves neither an old copy nor old
    // records in the table.
    last = {};
    in.contest_cfg_count = 0;
    for (int i = 0; i <= CONTEST_CFG_MAX; ++i) {
      in.contest_cfg_key[i].clear();
      in.contest_cfg_name[i].clear();
      in.contest_cfg_field3[i].clear();
    }
    in.contest_cfg_note.clear();
    field_reader r;
    if (!r.open(path)) return;
    std::vector<std::string> f;
    std::vector<std::int32_t> short_lines;
    // Skipped records use up no slot. Reading ends with the 50th stored record, so short ones
    // after it are not noted.
    while (in.contest_cfg_count < CONTEST_CFG_MAX && r.next_record(f)) {
      // A record cut short is not made up from the next line's fields.
      if (f.size() < CONTEST_CFG_FIELDS) {
        short_lines.push_back(r.record_line());
        continue;
      }
      // Counted up first, so records go to indexes 1 to 50 and the count is also the last index
      // used.
      int i = ++in.contest_cfg_count;
      in.contest_cfg_key[i] = f[0];
      in.contest_cfg_name[i] = f[1];
      in.contest_cfg_field3[i] = f[2];
    }
    in.contest_cfg_note = skipped_records_note(CONTEST_CFG_NAME, short_lines, CONTEST_CFG_FIELDS);
    // The stamp from before the read: a file changed meanwhile is read again next time.
    if (stamp) {
      last = {path,
              *stamp,
              in.contest_cfg_count,
              in.contest_cfg_key,
              in.contest_cfg_name,
              in.contest_cfg_field3,
              in.contest_cfg_note};
    }
  });
}

std::string skipped_records_note(const std::string& file, const std::vector<std::int32_t>& lines,
                                 std::size_t fields) {
  if (lines.empty()) return {};
  constexpr std::size_t SHOWN = 10;
  std::string text = "[ " + file + " ] の ";
  for (std::size_t i = 0; i < lines.size() && i < SHOWN; ++i) {
    text += (i > 0 ? ", " : "") + num_text(lines[i]);
  }
  // With 12 skipped lines the first ten numbers are listed and this ending tells that there are
  // others.
  text += lines.size() > SHOWN ? " 行目ほか" : " 行目";
  return text + "は項目が足りないため読み飛ばしました（1 行に " +
         num_text(static_cast<std::int64_t>(fields)) + " 項目）。";
}

void get_contest_name() {
  traced("Public Sub get_contest_name()", [] {
    read_contest_name();
    auto& in = state().input;
    // The first key found wins, in file order: of the keys "JA" and "JA TEST" the longer must
    // stand first to be reached. The return also keeps the new name from being matched against
    // later keys. Without a match cont_name stays as it was.
    for (int i = 1; i <= in.contest_cfg_count; ++i) {
      if (contains(in.cont_name, in.contest_cfg_key[i])) {
        in.cont_name = in.contest_cfg_name[i];
        return;
      }
    }
  });
}

bool set_topmost(form& window, bool on_top) {
  window.topmost = on_top;
  window.notify();
  return true;
}

void split_file_path(const std::string& path) {
  // Checked before the first assignment, so the four parts change together or not at all.
  if (path.empty() || !file_exists(path)) return;
  auto& p = state().paths;
  p.in_file_name = path_name(path);
  p.in_file_ext = path_ext(path);
  p.in_file_dir = path_folder(path);
  p.in_file_stem_dot = replace_ext(path, ".");
}

void count_file_lines(const std::string& path) { state().work.file_line_count = count_lines(path); }

void shorten_path(int width) {
  auto& p = state().paths;
  const std::string& src = p.disp_path_src;
  // A path that fits is shown as it is, blanks included; only a shortened one gets underscores.
  if (ansi_len(src) <= width) {
    p.disp_path = src;
    return;
  }
  std::string last = path_name(src);
  std::string tail = std::string("...") + path_sep + last;
  std::string out;
  if (ansi_len(tail) <= width) {
    // With width 20, a one-byte separator and the last element "all.txt", the tail takes 11 bytes
    // and leaves 9 for the path's beginning.
    out = ansi_left(src, width - ansi_len(tail)) + tail;
  } else {
    // The last element alone is too wide: keep its end.
    out = "..." + ansi_right(last, width > 3 ? width - 3 : width);
  }
  out = replace_all(out, " ", "_");
  // The full-width blank is two bytes in CP932 and the underscore one, so this can only narrow the
  // text.
  out = replace_all(out, "　", "_");
  p.disp_path = out;
}

}  // namespace kv
