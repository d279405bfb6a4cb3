/*
 * Turns the "QSO:" lines of a Cabrillo file into fixed-column zLog TXT lines and reports the
 * outcome in the main window. Two tables drive it: one says where each field stands in the
 * Cabrillo line, the other where each value goes in the output and how it is fitted to its width.
 * cbr_2_zlog_txt takes both paths from the shared state, converts line by line into memory, and
 * deletes leftover work files only after the output has been written.
 */
#include "readers/cbr_2_zlog_txt.h"

#include <dirent.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/file_names.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"

namespace kv {
namespace {

enum class cbr_field {
  freq,
  mode,
  month,
  day,
  time,
  rst_sent,
  sent_exch,
  call,
  rst_rcvd,
  rcvd_exch,
};

// `start` counts from 1, as mid() takes it: the frequency at 6 with length 5 covers columns 6 to
// 10.
struct cbr_column {
  cbr_field field;
  int start;
  int length;
};

// The Cabrillo QSO template with RST and a six-character exchange; the own call in 31-43 is
// not read.
constexpr cbr_column CBR_COLUMNS[] = {
    {cbr_field::freq, 6, 5},       {cbr_field::mode, 12, 2},  {cbr_field::month, 20, 2},
    {cbr_field::day, 23, 2},       {cbr_field::time, 26, 4},  {cbr_field::rst_sent, 45, 3},
    {cbr_field::sent_exch, 49, 6}, {cbr_field::call, 56, 13}, {cbr_field::rst_rcvd, 70, 3},
    {cbr_field::rcvd_exch, 74, 6},
};

// A line that ends before the received exchange begins has lost at least one field.
constexpr int SHORT_BELOW = CBR_COLUMNS[std::size(CBR_COLUMNS) - 1].start;

enum class txt_fill {
  right,  // blanks in front, the last characters kept
  left,   // blanks appended, cut to the width
  rst,    // blanks removed; two characters get a blank in front; other lengths unchanged
  mode,   // "PH" "SSB ", "CW" "CW  ", "RY" "RTY ", any other as read and one blank
  as_is,
};

enum class txt_value {
  month,
  day,
  time,
  call,
  rst_sent,
  sent_exch,
  rst_rcvd,
  rcvd_exch,
  multi,
  band,
  mode,
  points,
};

// Nothing is placed at `start` directly; it only fixes the gap after the column before. A value
// must therefore fill exactly its width for the later columns to line up.
struct txt_column {
  txt_value value;
  int start;
  int width;
  txt_fill fill;
};

// The zLog TXT columns; the blanks between fields come from the gaps between one column's end
// and the next one's start.
constexpr txt_column TXT_COLUMNS[] = {
    {txt_value::month, 1, 3, txt_fill::right},   {txt_value::day, 6, 2, txt_fill::left},
    {txt_value::time, 9, 4, txt_fill::left},     {txt_value::call, 14, 11, txt_fill::left},
    {txt_value::rst_sent, 25, 3, txt_fill::rst}, {txt_value::sent_exch, 28, 10, txt_fill::left},
    {txt_value::rst_rcvd, 38, 3, txt_fill::rst}, {txt_value::rcvd_exch, 41, 10, txt_fill::left},
    {txt_value::multi, 51, 6, txt_fill::right},  {txt_value::band, 58, 5, txt_fill::right},
    {txt_value::mode, 65, 4, txt_fill::mode},    {txt_value::points, 69, 1, txt_fill::as_is},
};

struct mode_word {
  const char* cabrillo;
  const char* zlog;
};

// The zLog words are padded to four characters, because the mode starts at 65 and the points
// follow at 69 without a gap.
constexpr mode_word MODE_WORDS[] = {{"PH", "SSB "}, {"CW", "CW  "}, {"RY", "RTY "}};

constexpr const char* POINTS = "1";

std::string cbr_text(std::string_view line, cbr_field f) {
  for (const auto& c : CBR_COLUMNS) {
    if (c.field == f) return mid(line, c.start, c.length);
  }
  return {};
}

// "01" gives "1", "12" stays.
std::string without_leading_zeros(std::string_view text) {
  std::string t = trim(text);
  while (len(t) > 1 && t[0] == '0') t.erase(0, 1);
  return t;
}

std::string fill(const txt_column& c, const std::string& text) {
  switch (c.fill) {
    case txt_fill::right:
      return align_right(text, c.width);
    case txt_fill::left:
      return pad_right(text, c.width);
    case txt_fill::rst: {
      std::string rst = trim(text);
      // "59" becomes " 59", so it ends in the same column as "599".
      return len(rst) == 2 ? " " + rst : rst;
    }
    case txt_fill::mode:
      for (const auto& m : MODE_WORDS) {
        if (text == m.cabrillo) return m.zlog;
      }
      return text + " ";
    case txt_fill::as_is:
      return text;
  }
  return text;
}

std::string value_of(std::string_view line, txt_value v) {
  switch (v) {
    case txt_value::month:
      return without_leading_zeros(cbr_text(line, cbr_field::month));
    case txt_value::day:
      return cbr_text(line, cbr_field::day);
    case txt_value::time:
      return cbr_text(line, cbr_field::time);
    case txt_value::call:
      return cbr_text(line, cbr_field::call);
    case txt_value::rst_sent:
      return cbr_text(line, cbr_field::rst_sent);
    case txt_value::sent_exch:
      return trim(cbr_text(line, cbr_field::sent_exch));
    case txt_value::rst_rcvd:
      return cbr_text(line, cbr_field::rst_rcvd);
    case txt_value::rcvd_exch:
    // The Cabrillo columns read here hold no multiplier, so the received exchange fills this
    // column as well.
    case txt_value::multi:
      return trim(cbr_text(line, cbr_field::rcvd_exch));
    case txt_value::band:
      return cbr_freq_to_zlog_band(cbr_text(line, cbr_field::freq));
    case txt_value::mode:
      return cbr_text(line, cbr_field::mode);
    case txt_value::points:
      return POINTS;
  }
  return {};
}

// The work files a conversion leaves beside its output: the name with "_" and one character.
std::vector<std::string> work_files_of(const std::string& out) {
  std::vector<std::string> found;
  std::string folder = path_folder(out);
  std::string prefix = path_name(out) + "_";
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return found;
  // Names are only gathered here; the caller deletes the files after closedir(), so this code does
  // not change the folder while reading it. For "a.txt" the name "a.txt_1" matches and "a.txt_10"
  // does not.
  while (dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (starts_with(name, prefix) && len(name.substr(prefix.size())) == 1 &&
        file_exists(folder + std::string(name))) {
      found.push_back(folder + std::string(name));
    }
  }
  ::closedir(d);
  return found;
}

// Each way out of cbr_2_zlog_txt after set_busy(true) has to pass through here, or the window
// stays busy and "kaishi" stays disabled.
void finish(bool done) {
  mw::set_busy(false);
  mw::set_enabled("kaishi", true);
  if (done) mw::set_label("lblShori", "処理終了", mw::BLUE);
}

}  // namespace

std::string cbr_freq_to_zlog_band(std::string_view freq_field) {
  std::string mhz = trim(left(freq_field, 2) + "." + mid(freq_field, 3, 1));
  // This test must come first: "14000" gives "14.0", which also begins with "1" and would
  // otherwise end as "1.8". " 3800" gives "3.8", is not above 4, and becomes "3.5".
  if (val(mhz) > 4) return left(freq_field, 2);
  if (starts_with(mhz, "3")) return "3.5";
  if (starts_with(mhz, "1")) return "1.8";
  return mhz;
}

std::string cbr_qso_to_zlog_txt(std::string_view qso_line) {
  std::string out;
  constexpr std::size_t n = std::size(TXT_COLUMNS);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& c = TXT_COLUMNS[i];
    out += fill(c, value_of(qso_line, c.value));
    // The month starts at 1 and is 3 wide and the day starts at 6, so 6 - 1 - 3 = 2 blanks go
    // between them. The last column has no successor and gets none.
    if (i + 1 < n) out += space(TXT_COLUMNS[i + 1].start - c.start - c.width);
  }
  return out;
}

void cbr_2_zlog_txt() {
  auto& st = state();
  const std::string& in = st.paths.in_file;
  const std::string& out = st.paths.cbr_file;
  mw::set_busy(true);
  mw::set_enabled("kaishi", false);
  // The label is cleared and the window repainted before the work starts, so the end message of an
  // earlier run does not stand during this one.
  mw::set_caption("lblShori", "");
  mw::repaint();

  line_reader r;
  if (!r.open(in)) {
    mw::set_text1("Cabrillo ﾌｧｲﾙを読み込めません ： " + in, mw::RED);
    finish(false);
    return;
  }
  text_writer w(out);
  w.line(ZLOG_TXT_HEADER);
  std::string line;
  std::int32_t short_lines = 0, first_short = 0;
  while (r.next(line)) {
    // The line must begin with exactly "QSO:", so an "X-QSO:" line is passed over.
    if (left(line, 4) != "QSO:") continue;
    // The limit is 74, where the received exchange starts: a line of 73 characters counts as
    // short, one of 74 does not. The number kept is that of the first such line, counted over all
    // lines of the input.
    if (static_cast<std::int64_t>(len(line)) < SHORT_BELOW) {
      if (short_lines++ == 0) first_short = r.line_no();
    }
    w.line(cbr_qso_to_zlog_txt(line));
  }
  if (!w.commit()) {
    mw::set_text1("ﾌｧｲﾙに書き込めません ： " + out + "\r\n" + w.error(), mw::RED);
    finish(false);
    return;
  }
  // Short lines are a warning, not a failure: the output is already written and finish(true) still
  // follows.
  if (short_lines > 0) {
    mw::set_text1("[ " + in + " ] の QSO: 行のうち " + num_text(short_lines) +
                      " 行は欄が足りません（最初は " + num_text(first_short) +
                      " 行目）。\r\n足りない欄は空白のまま " + out + " に書きました。",
                  mw::RED);
  }
  finish(true);
  for (const auto& f : work_files_of(out)) remove_file(f);
  if (file_exists(out + "2")) remove_file(out + "2");
}

}  // namespace kv
