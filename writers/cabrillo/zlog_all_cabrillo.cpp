#include "writers/cabrillo/zlog_all_cabrillo.h"

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "readers/main_window_access.h"
#include "readers/zlog_all_layout.h"
#include "writers/cabrillo/all_qso_record.h"
#include "writers/cabrillo/cabrillo_check.h"
#include "writers/cabrillo/cabrillo_output.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/qso_line_formatters.h"

namespace kv {
namespace {

// "5 行目 ： 2016/11/26 00:05 K1AR ...\r\n          ﾊﾞﾝﾄﾞ ..."
void note_line(std::int32_t line_no, std::string_view line, const std::string& why) {
  state().work.input_notes +=
      num_text(line_no) + " 行目 ： " + trim(line) + "\r\n    " + why + "\r\n";
}

all_lines_checked& lines_checked() {
  static all_lines_checked checked;
  return checked;
}

}  // namespace

bool all_lines_checked::passed_line(const std::shared_ptr<const std::string>& read,
                                    std::int32_t line_no) const {
  const auto at = static_cast<std::size_t>(line_no);
  return read && read == text.lock() && line_no > 0 && at < passed.size() && passed[at];
}

const all_lines_checked& zlog_all_lines_checked() { return lines_checked(); }

void write_zlog_all_cabrillo(const std::string& input, const std::string& output,
                             const cabrillo_header_rules& rules) {
  auto& st = state();
  st.work.input_notes.clear();
  auto& checked = lines_checked();
  checked = {};
  line_reader in;
  if (input.empty() || !in.open(input)) {
    report_unreadable_input(input);
    return;
  }
  text_writer out(output);
  // The QTC merge writes the file again right after this: it takes the room of this one.
  if (contains(st.input.cont_name, "WAEDC")) out.keep_room_for_next();
  std::string_view line;
  in.next(line);
  const all_line_boxes boxes = all_line_boxes_now();
  cabrillo_header_rules header_rules = rules;
  header_rules.every_qso_rtty = boxes.all_rtty;
  write_cabrillo_header(out, cabrillo_header(header_rules));

  // The first QSO has no line before it: a mode or band without a Cabrillo word gives a blank
  // field (which the check reports), not a word a dialog left behind.
  st.qso.qso_mode.clear();
  st.qso.qso_freq.clear();
  const qso_family family = formatter_for_all(st.input.cont_name);
  std::int32_t line_no = 1;
  std::int32_t written = 0;
  std::string qso;
  checked.text = in.text();
  while (in.next(line)) {
    ++line_no;
    if (trim_view(line).empty()) continue;
    const all_line_view view(line);
    if (std::string fault = all_line_fault(view); !fault.empty()) {
      note_line(line_no, line, fault);
      continue;
    }
    if (checked.passed.size() <= static_cast<std::size_t>(line_no)) {
      checked.passed.resize(static_cast<std::size_t>(line_no) + 1);
    }
    checked.passed[static_cast<std::size_t>(line_no)] = true;
    st.work.line_in.assign(line);
    const memo_freq memo = all_line_to_qso(boxes, view);
    if (memo.refused) {
      note_line(line_no, line,
                memo_refused_why(memo, all_field(line, all_window::band)) + "。Band 欄の周波数 " +
                    trim(st.qso.qso_freq) + " を書きました。");
    }
    if (st.qso.qso_freq.empty()) {
      note_line(line_no, line,
                "ﾊﾞﾝﾄﾞ \"" + all_field(line, all_window::band) +
                    "\" は Cabrillo のﾊﾞﾝﾄﾞ表にありません。");
    }
    if (st.qso.qso_mode.empty()) {
      note_line(line_no, line,
                "ﾓｰﾄﾞ \"" + trim(all_field(line, all_window::mode)) +
                    "\" は Cabrillo のﾓｰﾄﾞ表にありません。");
    }
    if (format_qso_line(family, qso)) {
      // An ASCII line's bytes are its CP932 bytes.
      if (all_ascii(qso)) {
        qso += "\r\n";
        out.raw(qso);
      } else {
        out.line(qso);
      }
      ++written;
    } else {
      note_line(line_no, line, "受信 RST が空白のため書きませんでした。");
    }
  }
  if (written == 0) {
    // The log the operator chose: a binary log's, not its ALL text's, name.
    const std::string notes = input_notes_text();
    mw::set_text1("[ " + st.paths.in_file + " ] に交信の行が 1 行もありません。" +
                      (notes.empty() ? notes : "\r\n" + notes),
                  COLOR_ERROR);
    return;
  }
  out.line(CBR_END_OF_LOG);
  if (commit_cabrillo(out) && !st.work.input_notes.empty()) {
    mw::set_text1(input_notes_text(), COLOR_ERROR);
  }
}

}  // namespace kv
