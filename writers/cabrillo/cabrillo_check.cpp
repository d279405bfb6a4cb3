#include "writers/cabrillo/cabrillo_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "writers/cabrillo/cabrillo_words.h"

namespace kv {
namespace {

// The header tags whose value must not be blank, in the order they are checked.
constexpr std::string_view CHECKED_TAGS[] = {
    CBR_LOCATION,
    CBR_CONTEST,
    CBR_CALLSIGN,
    CBR_CATEGORY_OPERATOR,
    CBR_CATEGORY_TRANSMITTER,
    CBR_CATEGORY_POWER,
    CBR_CATEGORY_MODE,
    CBR_CATEGORY_BAND,
    CBR_CATEGORY_STATION,
    CBR_CATEGORY_ASSISTED,
    CBR_CLAIMED_SCORE,
    CBR_OPERATORS,
    CBR_NAME,
};

constexpr std::string_view BLANK_TAG_SUFFIX = " 項目が空白です。";

struct checked_field {
  qso_field field;
  iota_field iota;  // the same field in an IOTA line
  std::string_view message;
};

// The fields of a "QSO:" line, in the order their messages are written.
constexpr checked_field CHECKED_FIELDS[] = {
    {qso_field::freq, iota_field::freq, "            freq が空白です。"},
    {qso_field::mode, iota_field::mode, "            mode が空白です。"},
    {qso_field::date, iota_field::date, "            date が空白です。"},
    {qso_field::time, iota_field::time, "            time が空白です。"},
    {qso_field::my_call, iota_field::my_call, "            my call が空白です。"},
    {qso_field::rst_sent, iota_field::rst_sent, "            his rst が空白です。"},
    {qso_field::sent_exch, iota_field::sent_serial, "            his exch が空白です。"},
    {qso_field::call, iota_field::call, "            his call が空白です。"},
    {qso_field::rst_rcvd, iota_field::rst_rcvd, "            his rst が空白です。"},
    {qso_field::rcvd_exch, iota_field::rcvd_serial, "            his exch が空白です。"},
};

// Printed above each faulty QSO line so that the empty columns can be seen against their headings.
constexpr std::string_view RULER_LINES[] = {
    "                              --------info sent------- -------info rcvd--------",
    "QSO: freq  mo date       time call          rst exch   call          rst exch   t",
    "QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ****** ************* nnn ****** n",
};

constexpr std::string_view LINE_NO_SUFFIX = " 行目の";

// "NAME:  Taro NAME: x" gives "Taro": the text after the first tag up to the next one.
std::string tag_value(std::string_view line, std::string_view tag) {
  std::int64_t at = instr(line, tag);
  std::string_view rest = mid_view(line, at + static_cast<std::int64_t>(len(tag)));
  std::int64_t next = instr(rest, tag);
  return trim(next > 0 ? left(rest, next - 1) : rest);
}

// Every checked tag ends in its colon.
constexpr bool tags_end_in_colon() {
  for (std::string_view tag : CHECKED_TAGS) {
    if (tag.empty() || tag.back() != ':') return false;
  }
  return true;
}
static_assert(tags_end_in_colon());
static_assert(std::size(CHECKED_TAGS) <= 32);

constexpr std::size_t shortest_tag() {
  std::size_t shortest = CHECKED_TAGS[0].size();
  for (std::string_view tag : CHECKED_TAGS) shortest = std::min(shortest, tag.size());
  return shortest;
}
constexpr std::size_t SHORTEST_TAG = shortest_tag();

// Which checked tags the line contains, bit i for CHECKED_TAGS[i]. A tag ends in ':', so it is
// looked for only where the line has a colon: a QSO line has one, at "QSO:".
std::uint32_t tags_in(std::string_view line) {
  std::uint32_t found = 0;
  for (std::size_t colon = line.find(':'); colon != std::string_view::npos;
       colon = line.find(':', colon + 1)) {
    if (colon + 1 < SHORTEST_TAG) continue;  // "QSO:" ends before any checked tag could
    for (std::size_t i = 0; i < std::size(CHECKED_TAGS); ++i) {
      const std::string_view tag = CHECKED_TAGS[i];
      if (colon + 1 >= tag.size() && line.substr(colon + 1 - tag.size(), tag.size()) == tag) {
        found |= std::uint32_t{1} << i;
      }
    }
  }
  return found;
}

// The layout the file's lines were written in, by its CONTEST line.
check_layout layout_of_contest(std::string_view line, check_layout before) {
  if (!line.starts_with(CBR_CONTEST)) return before;
  if (contains(line, CBR_RSGB_IOTA)) return check_layout::iota;
  if (contains(line, CBR_ID_ARRL_10)) return check_layout::arrl_10;
  return check_layout::wide;
}

// Where each of CHECKED_FIELDS stands among a line's pieces; N when it is not there.
template <class Piece, std::size_t N, class Field>
constexpr std::array<std::size_t, std::size(CHECKED_FIELDS)> checked_pieces(
    const Piece (&pieces)[N], Field checked_field::*field) {
  std::array<std::size_t, std::size(CHECKED_FIELDS)> at{};
  for (std::size_t f = 0; f < std::size(CHECKED_FIELDS); ++f) {
    at[f] = N;
    for (std::size_t i = 0; i < N; ++i) {
      if (pieces[i].field == CHECKED_FIELDS[f].*field) at[f] = i;
    }
  }
  return at;
}

// Each checked field is one piece of each line, so one look per field finds its value.
template <class Piece, std::size_t N, class Field>
constexpr bool each_checked_field_once(const Piece (&pieces)[N], Field checked_field::*field) {
  for (const auto& f : CHECKED_FIELDS) {
    std::size_t seen = 0;
    for (const auto& p : pieces) seen += p.field == f.*field ? 1 : 0;
    if (seen != 1) return false;
  }
  return true;
}
static_assert(each_checked_field_once(QSO_LINE_PIECES, &checked_field::field));
static_assert(each_checked_field_once(IOTA_LINE_PIECES, &checked_field::iota));

constexpr auto QSO_CHECKED_AT = checked_pieces(QSO_LINE_PIECES, &checked_field::field);
constexpr auto IOTA_CHECKED_AT = checked_pieces(IOTA_LINE_PIECES, &checked_field::iota);
constexpr auto WIDE_SLOTS = qso_slots(qso_layout::wide);
constexpr auto ARRL_10_SLOTS = qso_slots(qso_layout::arrl_10);
constexpr auto IOTA_SLOTS = iota_slots();

// The slots of the checked fields, bit i for slot i.
constexpr std::uint32_t checked_mask(const std::array<std::size_t, std::size(CHECKED_FIELDS)>& at) {
  std::uint32_t mask = 0;
  for (std::size_t i : at) mask |= std::uint32_t{1} << i;
  return mask;
}
static_assert(std::size(QSO_LINE_PIECES) <= 32 && std::size(IOTA_LINE_PIECES) <= 32);

// The messages of the blank fields of a line, in the order of CHECKED_FIELDS. An ASCII line with
// every checked field filled is found so by one walk; only another is read slot by slot.
template <const auto& SLOTS, const auto& CHECKED_AT>
std::vector<std::string_view> blank_messages(std::string_view line) {
  constexpr std::uint32_t checked = checked_mask(CHECKED_AT);
  if (all_ascii(line) && (empty_ascii_slots<SLOTS>(line) & checked) == 0) return {};
  const auto& slots = SLOTS;
  const auto& checked_at = CHECKED_AT;
  std::array<std::string_view, std::size(SLOTS)> values;
  read_qso_slots(line, slots, values);
  std::vector<std::string_view> messages;
  for (std::size_t f = 0; f < std::size(CHECKED_FIELDS); ++f) {
    if (values[checked_at[f]].empty()) messages.push_back(CHECKED_FIELDS[f].message);
  }
  return messages;
}

// The fields of a line as the writer put them, in the columns of its layout unless a wider
// value before them pushed them right.
std::vector<std::string_view> blank_field_messages(std::string_view line, check_layout layout) {
  if (layout == check_layout::iota) return blank_messages<IOTA_SLOTS, IOTA_CHECKED_AT>(line);
  if (layout == check_layout::arrl_10) return blank_messages<ARRL_10_SLOTS, QSO_CHECKED_AT>(line);
  return blank_messages<WIDE_SLOTS, QSO_CHECKED_AT>(line);
}

}  // namespace

std::string input_notes_text() {
  const std::string& notes = state().work.input_notes;
  if (notes.empty()) return notes;
  return "次の行は Cabrillo ファイルに書けなかったか、欄が空白か、"
         "memo の周波数を使えませんでした。\r\n" +
         notes.substr(0, notes.size() - 2);
}

// Adds to the text already in Text1, so a second failure does not wipe out the first; the message
// box shows only the new text.
void tell_pass_failure(const std::string& text) {
  auto& t = main_form().ctl("Text1");
  t.text = t.text.empty() ? text : t.text + "\r\n" + text;
  t.color = COLOR_ERROR;
  svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE, text);
}

cabrillo_checker::cabrillo_checker(const std::string& in_file, const std::string& cbr_file,
                                   const std::string& input_notes) {
  auto& r = m_result;
  auto& out = r.report;
  out.push_back("入力ファイル名 ： " + in_file);
  out.push_back("出力ファイル名 ： " + cbr_file);
  out.push_back("");
  if (!input_notes.empty()) {
    out.push_back(
        "入力ファイルの次の行は、交信として書けなかったか、欄が空白か、"
        "memo の周波数を使えませんでした。");
    // "5 行目 ： <line>\r\n    ﾊﾞﾝﾄﾞ ...\r\n": the line, then why.
    std::size_t from = 0;
    for (std::size_t at; (at = input_notes.find("\r\n", from)) != std::string::npos;
         from = at + 2) {
      std::string part = input_notes.substr(from, at - from);
      if (!part.starts_with(" ")) ++r.errors;
      out.push_back(std::move(part));
    }
    out.push_back("");
  }
}

std::vector<std::string>& cabrillo_checker::report() {
  // The one blank line after each line checked: a file's worth is made only when asked for.
  m_result.report.resize(m_result.report.size() + m_blanks_due);
  m_blanks_due = 0;
  return m_result.report;
}

cabrillo_check_result cabrillo_checker::take() {
  report();
  return std::move(m_result);
}

void cabrillo_checker::add(std::string_view line) {
  auto& r = m_result;
  m_layout = layout_of_contest(line, m_layout);
  if (const std::uint32_t tags = tags_in(line); tags != 0) {
    for (std::size_t i = 0; i < std::size(CHECKED_TAGS); ++i) {
      const std::string_view tag = CHECKED_TAGS[i];
      if ((tags >> i & 1) != 0 && tag_value(line, tag).empty()) {
        report().push_back(std::string(tag) + std::string(BLANK_TAG_SUFFIX));
        report().push_back("");
        ++r.errors;
      }
    }
  }
  ++m_blanks_due;
  if (!line.starts_with(CBR_QSO) && !contains(line, CBR_QSO)) return;
  ++m_qso_lines;
  const std::vector<std::string_view> messages = blank_field_messages(line, m_layout);
  if (messages.empty()) return;
  ++r.errors;
  auto& out = report();
  for (std::string_view ruler : RULER_LINES) out.emplace_back(ruler);
  out.emplace_back(line);
  // The line number and the first message share one line: "3 行目の            freq ...".
  std::string first = num_text(m_qso_lines) + std::string(LINE_NO_SUFFIX);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    out.push_back(i == 0 ? first + std::string(messages[i]) : std::string(messages[i]));
  }
  out.push_back("");
}

cabrillo_check_result check_cabrillo_lines(const std::vector<std::string>& lines,
                                           const std::string& in_file, const std::string& cbr_file,
                                           const std::string& input_notes) {
  cabrillo_checker check(in_file, cbr_file, input_notes);
  for (const auto& line : lines) check.add(line);
  return check.take();
}

void check_Cabrillo_sub() {
  auto& st = state();
  const std::string report = st.paths.app_dir + CHECK_REPORT_NAME;
  line_reader in;
  if (!in.open(st.paths.cbr_file)) {
    // A report of an earlier file must not stand for this one.
    if (file_exists(report)) remove_file(report);
    tell_pass_failure("Cabrillo ファイルを読めないため、チェックできませんでした。\r\n" +
                      st.paths.cbr_file);
    return;
  }
  // Line by line: the file's lines are not held together beside its text.
  cabrillo_checker check(st.paths.in_file, st.paths.cbr_file, st.work.input_notes);
  std::string_view line;
  while (in.next(line)) check.add(line);
  if (check.errors() == 0) {
    if (file_exists(report) && !remove_file(report)) {
      tell_pass_failure("前回のチェック結果を削除できませんでした。\r\n" + report);
    }
    return;
  }
  auto result = check.take();
  text_writer out(report);
  for (const auto& l : result.report) out.line(l);
  if (!out.commit()) {
    tell_pass_failure(
        "Cabrillo ファイルに空白の項目がありますが、チェック結果を書けませんでした。\r\n" +
        out.error());
    return;
  }
  st.window.disp_file = report;
  show_frmDisp2();
}

}  // namespace kv
