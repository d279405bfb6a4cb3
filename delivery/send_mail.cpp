#include "delivery/send_mail.h"

#include <cstddef>

#include "app/debug_trace.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "writers/summary/summary_words.h"

namespace kv {
namespace {

// Removed in this order from the contest id to make the subject's contest word.
const char* const MODE_WORDS[] = {"-SSB", "-PH", "-CW", "-RTTY"};

// The indent of the summary's second line, one blank more when the subject is the summary's.
constexpr int INDENT_LIKE_CBR = 18;
constexpr int INDENT_LIKE_SUMMARY = 19;

// One left-to-right pass: "a  b" gives "a b", three blanks give two.
std::string collapse_blank_pairs(const std::string& text) { return replace_all(text, "  ", " "); }

bool subject_like_cbr() { return state().settings.e_mail_subject_flag == "1"; }

// The mode words a summary category ends with, upper-cased.
const char* const SUMMARY_MODE_WORDS[] = {"CW", "PH", "SSB", "FM", "MIXED", "RTY", "RTTY"};

// With every QSO of a zLog log written as RTTY (the box Check2) the summary's category names
// RTTY, as the Cabrillo file does: "Single-op All Band CW" gives "Single-op All Band Rtty".
std::string with_rtty_mode(const std::string& category) {
  const auto& in = state().input;
  if (contains(in.in_type, "ccc") || main_form().ctl("Check2").value != 1) return category;
  const std::string text = rtrim(category);
  const std::size_t blank = text.rfind(' ');
  if (blank == std::string::npos) return category;
  const std::string last = ucase(text.substr(blank + 1));
  for (const char* w : SUMMARY_MODE_WORDS) {
    if (last == w) return text.substr(0, blank + 1) + std::string(CATEGORY_MODE_RTTY);
  }
  return category;
}

}  // namespace

std::string mail_contest_of(const std::string& cbr_contest) {
  std::string out = cbr_contest;
  for (const char* w : MODE_WORDS) out = replace_all(out, w, "");
  return out;
}

std::string subject_category() {
  const auto& c = state().category;
  return subject_like_cbr() ? c.cbr_category : with_rtty_mode(c.zsm_cat_text);
}

std::string mail_summary_text() {
  const auto& st = state();
  const std::string call = trim(st.settings.CALLSIGN);
  const int indent = subject_like_cbr() ? INDENT_LIKE_CBR : INDENT_LIKE_SUMMARY;
  return " E-mail subject : " + call + " " + st.mail.mail_contest + "\r\n" + space(indent) +
         subject_category() + " " + st.input.this_year + "\r\n" +
         " send e-mail to : " + st.mail.send_to + "\r\n" + " " + st.paths.cbr_file;
}

void send_add() {
  traced("Public Sub send_add()", [] {
    auto& st = state();
    auto& f = main_form();
    auto& m = st.mail;
    st.window.send_add_flag = 0;
    // A contest no key matches has no sponsor's address: never the one of an earlier log.
    m.send_to.clear();
    const std::string& contest = st.category.cbr_contest;
    for (int i = 1; i <= f.mail_add_cnt; ++i) {
      const auto at = static_cast<std::size_t>(i);
      if (at >= f.mail_add_key.size() || at >= f.mail_add_to.size()) break;
      const std::string& key = f.mail_add_key[at];
      // An empty key would match every contest and send the log to the wrong sponsor.
      if (key.empty() || !contains(contest, key)) continue;
      m.send_to = f.mail_add_to[at];
      st.window.send_add_flag = 1;
      break;
    }
    m.mail_contest = mail_contest_of(contest);
    const std::string head =
        trim(st.settings.CALLSIGN) + " " + m.mail_contest + " " + subject_category();
    m.send_subject_short = collapse_blank_pairs(head);
    m.send_subject = collapse_blank_pairs(head + " " + st.input.this_year);
    control& text = f.ctl("Text1");
    if (st.window.send_add_flag == 1) {
      text.color = COLOR_NOTE;
      text.text = mail_summary_text();
    } else {
      text.color = COLOR_NEUTRAL;
      text.text.clear();
    }
  });
}

}  // namespace kv
