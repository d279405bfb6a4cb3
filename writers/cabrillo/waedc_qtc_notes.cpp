// What the QTC merge and the QTC log share: the QTC note of an ALL line, the ALL text as both
// read it, their messages and the QTC log's name.
#include <algorithm>
#include <array>
#include <cstddef>

#include "app/file_names.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/column_sort.h"
#include "platform/services.h"
#include "readers/main_window_access.h"
#include "readers/zlog_all_layout.h"
#include "writers/cabrillo/waedc_qtc_merge.h"

namespace kv {
namespace {

constexpr std::size_t QTC_NOTE_WORDS = 5;
constexpr std::size_t PROBLEMS_LISTED = 10;

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_date(std::string_view w) {
  return w.size() == 10 && digits(w.substr(0, 4)) && w[4] == '-' && digits(w.substr(5, 2)) &&
         w[7] == '-' && digits(w.substr(8, 2));
}

// The first five of the words between single blanks, and how many words there are up to five:
// "a  b" is "a", "", "b".
struct note_words {
  std::array<std::string_view, QTC_NOTE_WORDS> word;
  std::size_t count = 0;
};

note_words split_single_blanks(std::string_view text) {
  note_words w;
  std::size_t pos = 0;
  while (w.count < QTC_NOTE_WORDS) {
    std::size_t blank = text.find(' ', pos);
    w.word[w.count++] = text.substr(pos, blank == std::string_view::npos ? blank : blank - pos);
    if (blank == std::string_view::npos) break;
    pos = blank + 1;
  }
  return w;
}

// Where the first "[QTC" in any letter case starts; most lines hold no "[" at all.
std::size_t note_mark(std::string_view line) {
  // c | 0x20 is 'q' for "Q" and "q" only, and so on.
  auto is = [](char c, char lower) { return (c | 0x20) == lower; };
  for (std::size_t at = line.find('['); at != std::string_view::npos; at = line.find('[', at + 1)) {
    if (line.size() - at >= 4 && is(line[at + 1], 'q') && is(line[at + 2], 't') &&
        is(line[at + 3], 'c')) {
      return at;
    }
  }
  return std::string_view::npos;
}

struct note_band {
  std::string_view word;
  std::string_view code;
};
// The band words of a note with the band codes of the call-band keys.
constexpr note_band NOTE_BANDS[] = {{"160m", "1"}, {"80m", "3"},  {"40m", "7"},
                                    {"20m", "14"}, {"15m", "21"}, {"10m", "28"}};

}  // namespace

std::string_view qtc_note_band_code(std::string_view word) {
  // c | 0x20 is 'm' for "M" and "m" only; the digits are compared as they are.
  for (const auto& b : NOTE_BANDS) {
    if (b.word.size() != word.size()) continue;
    const std::size_t last = word.size() - 1;
    if (word.substr(0, last) == b.word.substr(0, last) && (word[last] | 0x20) == 'm') {
      return b.code;
    }
  }
  return {};
}

qtc_note_scan scan_qtc_note(std::string_view line) {
  qtc_note_scan s;
  // "[" and "]" are bytes of their own in UTF-8: the note's bytes are its characters.
  const std::size_t open = note_mark(line);
  if (open == std::string_view::npos) return s;
  s.found = true;
  const std::size_t close = line.find(']', open + 1);
  const std::string_view shown = line.substr(
      open, close == std::string_view::npos ? std::string_view::npos : close - open + 1);
  auto problem = [&](const std::string& what) {
    s.problem = "QTC の記入 " + std::string(shown) + " " + what;
    return s;
  };
  if (close == std::string_view::npos) return problem("に閉じ括弧 \"]\" がありません。");
  const std::string_view text = line.substr(open + 1, close - open - 1);
  if (text.find('"') != std::string_view::npos) return problem("に \" があります。");
  const auto [words, count] = split_single_blanks(text);
  if (count < QTC_NOTE_WORDS) {
    return problem("は 5 語 (QTC番号/数、相手局、日付、時刻、バンド) に足りません。");
  }
  for (std::size_t i = 0; i < QTC_NOTE_WORDS; ++i) {
    if (words[i].empty()) return problem("の語の間に空白が続いています。");
  }
  auto group = split_group_word(words[0]);
  if (!group) return problem("の 1 語目が QTC番号/数 (例 QTC3/10) ではありません。");
  if (!is_date(words[2])) return problem("の 3 語目が日付 (yyyy-mm-dd) ではありません。");
  if (words[3].size() != 4 || !digits(words[3])) {
    return problem("の 4 語目が時刻 (hhmm) ではありません。");
  }
  // A QTC of no band would be matched on the band of whatever line came before it.
  if (qtc_note_band_code(words[4]).empty()) {
    return problem("の 5 語目がバンド (160m、80m、40m、20m、15m、10m) ではありません。");
  }
  s.note = qtc_note{std::string(words[0]), std::move(group->first), std::move(group->second),
                    std::string(words[1]), std::string(words[2]),   std::string(words[3]),
                    std::string(words[4])};
  return s;
}

std::optional<std::pair<std::string, std::string>> split_group_word(std::string_view word) {
  if (word.size() < 3 || ucase(word.substr(0, 3)) != "QTC") return std::nullopt;
  std::string_view rest = word.substr(3);
  std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view group = rest.substr(0, slash);
  std::string_view count = rest.substr(slash + 1);
  if (!digits(group) || group.size() > 3 || !digits(count) || count.size() > 3) {
    return std::nullopt;
  }
  return std::pair{std::string(group), std::string(count)};
}

bool all_text_for_qtc::open(const std::string& path, std::string* why) {
  if (path.empty() || !m_in.open(path)) {
    if (why) *why = "ALL ファイルを読めません。\r\n" + path;
    return false;
  }
  std::string_view first;
  if (!m_in.next(first) || !starts_with(first, ZLOG_ALL_MARK)) {
    if (why) {
      *why = path + "\r\n1 行目が \"" + std::string(ZLOG_ALL_MARK) +
             "\" で始まっていないため、zLog の ALL 形式として QTC を読めません。";
    }
    return false;
  }
  return true;
}

std::string line_problem_list(const std::string& path, const std::vector<line_problem>& problems) {
  std::string text = path;
  for (std::size_t i = 0; i < problems.size() && i < PROBLEMS_LISTED; ++i) {
    text += "\r\n" + num_text(problems[i].line_no) + " 行目: " + problems[i].what;
  }
  if (problems.size() > PROBLEMS_LISTED) {
    text += "\r\nほか " + num_text(problems.size() - PROBLEMS_LISTED) + " 行。";
  }
  return text;
}

void tell_qtc_not_done(const std::string& headline, const std::string& details) {
  svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
                    headline + "\r\n\r\n" + details);
}

bool set_qtc_file(const std::string& headline) {
  auto& st = state();
  const std::string call = trim(st.settings.my_call14);
  if (call.empty()) {
    mw::set_text1(
        headline + "\r\nコールサインが設定されていません。設定の CALLSIGN を確認して下さい。",
        mw::RED);
    return false;
  }
  st.paths.qtc_file = st.paths.in_dir + call_file_name(call) + std::string(QTC_LOG_EXT);
  return true;
}

std::int16_t run_ksort(std::string* error) { return ksort(state().work.ksort_param, error); }

}  // namespace kv
