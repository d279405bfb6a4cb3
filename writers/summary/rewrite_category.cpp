#include "writers/summary/rewrite_category.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "readers/get_power_all.h"
#include "readers/main_window_access.h"
#include "writers/summary/category_band_mhz_to_m.h"
#include "writers/summary/summary_notes.h"
#include "writers/summary/summary_sheet.h"
#include "writers/summary/summary_words.h"

namespace kv {
namespace {

struct rewrite_row {
  std::string_view in_type_zsm;
  std::string_view suffix;  // empty: the logger's own sheet itself
};
constexpr rewrite_row REWRITE_ROWS[] = {
    {"zlog_all_zsm1", ""},       {"zlog_zlo_zsm1", ""},      {"zlog_all_zsm0", ZA2C_ZSM},
    {"zlog_zlo_zsm0", ZZ2C_ZSM}, {"ccc_txt_zsm0", CT2C_ZSM}, {"ccc_bin_zsm0", CB2C_ZSM},
};

constexpr std::string_view ASSISTED = "ASSISTED";
constexpr std::string_view DOUBLE_ASSISTED = "-Assisted-Assisted";
constexpr std::string_view ONE_ASSISTED = "-Assisted";

// A file the program must not replace: no write permission for anyone (the read-only
// attribute), or one this process may not write. Renaming a new file over it would succeed in
// a writable folder, so this is asked before.
bool read_only_file(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

// The end of the line starting at `from`: CR LF, CR or LF, or the end of the bytes.
std::size_t line_end(std::string_view bytes, std::size_t from, std::size_t& next) {
  std::size_t end = bytes.find_first_of("\r\n", from);
  if (end == std::string_view::npos) {
    next = bytes.size();
    return bytes.size();
  }
  next = end + 1;
  if (bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
  return end;
}

void tell(const std::string& text) { add_red_note(text); }

// A word begins the line or follows a blank or the tag's ":".
bool word_start(const std::string& text, std::size_t at) {
  return at == 0 || text[at - 1] == ' ' || text[at - 1] == ':';
}

// Every occurrence of `word` that is a whole word of the line: "Single-op" in
// "Category: Single-op-Assisted 14 MHz CW" is part of another word and stays.
std::string replace_word(const std::string& text, const std::string& word,
                         const std::string& with) {
  if (word.empty()) return text;
  std::string out;
  std::size_t from = 0;
  while (true) {
    std::size_t hit = text.find(word, from);
    if (hit == std::string::npos) break;
    std::size_t end = hit + word.size();
    bool whole = word_start(text, hit) && (end == text.size() || text[end] == ' ');
    out.append(text, from, hit - from);
    out.append(whole ? with : word);
    from = end;
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace

std::string rewrite_path_of(const std::string& in_type_zsm, const std::string& zsm_file) {
  for (const auto& r : REWRITE_ROWS) {
    if (in_type_zsm != r.in_type_zsm) continue;
    return r.suffix.empty() ? zsm_file : replace_in_name(zsm_file, ZSM_EXT, r.suffix);
  }
  return {};
}

std::string old_operator_word(const std::string& zsm_cat_text) {
  std::string text = zsm_cat_text;
  if (contains(ucase(text), ASSISTED)) {
    text = replace_all(text, "Single-op A", "Single-op-A");
    text = replace_all(text, "Single-op a", "Single-op-A");
  }
  text = trim(collapse_blank_pairs(text));
  return trim(text.substr(0, text.find(' ')));
}

category_rewrite rewrite_category_bytes(std::string_view bytes, const std::string& zsm_cat_text,
                                        const std::string& new_word) {
  category_rewrite out;
  out.zsm_cat_text = zsm_cat_text;
  std::size_t from = 0;
  bool first = true;
  while (from < bytes.size()) {
    std::size_t next = 0;
    std::size_t end = line_end(bytes, from, next);
    std::string text = cp932_to_utf8(bytes.substr(from, end - from));
    if (first) {
      out.first_line = text;
      first = false;
    } else if (contains(text, SHEET_CATEGORY_TAG)) {
      // "Category: Single-op 14 MHz CW" with Multi-One chosen: "Category: Multi-One 14 MHz CW"
      std::string changed = trim(replace_word(text, old_operator_word(out.zsm_cat_text), new_word));
      out.bytes += utf8_to_cp932(changed);
      out.bytes += bytes.substr(end, next - end);
      std::string category = trim(replace_all(changed, SHEET_CATEGORY_TAG, ""));
      out.zsm_cat_text = replace_all(category, DOUBLE_ASSISTED, ONE_ASSISTED);
      ++out.category_lines;
      from = next;
      continue;
    }
    out.bytes += bytes.substr(from, next - from);
    from = next;
  }
  return out;
}

void cmdRe_write_zlog_zsm_Click() {
  traced("Public Sub cmdRe_write_zlog_zsm_Click()_1", [] {
    auto& st = state();
    auto& cat = st.category;
    auto& w = st.window;
    auto& f = main_form();

    std::string target = rewrite_path_of(st.input.in_type_zsm, st.paths.zsm_file);
    if (target.empty()) {
      tell("書き換えるｻﾏﾘｰ ﾌｧｲﾙがありません。先にﾒﾆｭｰの「 開く 」でﾛｸﾞを開いて下さい。");
      return;
    }
    std::string path = find_file_ci(target);
    if (path.empty()) {
      tell("書き換えるｻﾏﾘｰ ﾌｧｲﾙが見つかりません ： " + target);
      return;
    }
    if (read_only_file(path)) {
      tell("ｻﾏﾘｰ ﾌｧｲﾙが読み取り専用のため書き換えられません ： " + path);
      return;
    }

    Korvanel_op3_color_0();
    for (int i = 0; i < OPERATOR_BUTTONS; ++i) {
      if (f.ctl("Option3", i).value != 1) continue;
      cat.new_op_word = OPERATOR_WORDS[static_cast<std::size_t>(i)].sheet;
      f.ctl("Option3", i).color = COLOR_SELECTED;
      break;
    }
    if (trim(cat.new_op_word).empty()) {
      tell("Operator が選ばれていないため、ｻﾏﾘｰ ﾌｧｲﾙは書き換えません。");
      return;
    }

    auto bytes = read_file_bytes(path);
    if (!bytes) {
      tell("ｻﾏﾘｰ ﾌｧｲﾙを読み込めません ： " + path);
      return;
    }
    category_rewrite r = rewrite_category_bytes(*bytes, cat.zsm_cat_text, cat.new_op_word);
    if (r.category_lines == 0) {
      tell("ｻﾏﾘｰ ﾌｧｲﾙに Category 行がないため、書き換えません ： " + path);
      return;
    }
    if (tracing()) trace_line("Public Sub cmdRe_write_zlog_zsm_Click()_2");
    std::string error;
    if (!write_file_atomic(path, r.bytes, &error)) {
      tell("ｻﾏﾘｰ ﾌｧｲﾙを書き換えられません ： " + path + "\r\n" + error);
      return;
    }
    w.cont_sel_keep = r.first_line;
    cat.zsm_cat_text = r.zsm_cat_text;
    // The sheet's operator word is the new one now; the metre form the main window builds
    // from cat_sum on its next load must not bring the old word back.
    cat.cat_sum = cat.new_op_word + " ";

    if (w.cont_sel_keep.empty() && !st.input.cont_sel.empty()) w.cont_sel_keep = st.input.cont_sel;
    // The label shows the line's own band in metres; band_text may belong to an earlier log.
    std::string shown = category_line_mhz_to_m(cat.zsm_cat_text);
    w.get_zsm1 = st.paths.zsm_use;
    w.get_zsm2 = std::string(LABEL_SCORE) + num_text(st.counts.total_score);
    w.get_zsm3 = std::string(LABEL_CONTEST) + w.cont_sel_keep;
    w.get_zsm4 = std::string(LABEL_CALLSIGN) + trim(st.settings.CALLSIGN) + "\r\n" +
                 std::string(LABEL_CATEGORY) + shown;
    w.get_zsm_color = num_text(COLOR_SELECTED);
    const std::string* captions[] = {&w.get_zsm1, &w.get_zsm2, &w.get_zsm3, &w.get_zsm4};
    for (int i = 0; i < 4; ++i) {
      mw::set_label("lblGet_zsm" + num_text(i + 1), *captions[i], COLOR_SELECTED);
    }

    const std::string& cont_name = st.input.cont_name;
    if (contains(cont_name, "ARRL International DX Contest") &&
        contains(ucase(st.paths.in_file), ".ALL")) {
      get_power_all();
    } else if (contains(cont_name, "JIDX")) {
      mw::set_caption("lblPower", std::string(LABEL_JIDX_POWER) + left(st.settings.JIDX_No, 2));
    }
    zsm_disp_chk();
    mw::repaint();
  });
}

}  // namespace kv
