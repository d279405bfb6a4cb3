/*
 * Turns contest names, modes and bands into the words of a Cabrillo category and CONTEST value,
 * driven by the constant tables of the header. A builder looks up an id from the contest name,
 * picks a row for that id with category_row_for, then hands the row to category_line and
 * contest_value, which read its pattern and its contest form. Lookups take the first match, so row
 * order matters. Modes and bands that do not fit are reported in Text1 and stop nothing.
 */
#include "writers/cabrillo/category_tables.h"

#include "app/main_window/main_window.h"
#include "app/text.h"
#include "readers/main_window_access.h"
#include "writers/cabrillo/cabrillo_words.h"

namespace kv {

// The keys that are not `whole` are twelve characters long, trailing blanks included, so a shorter
// name cannot match them. That is why plain "JIDX" has a row compared whole. Null means an
// unlisted contest.
const contest_id_row* contest_id_row_for(std::string_view contest_name) {
  const std::string first12 = left(contest_name, 12);
  for (const auto& row : CONTEST_ID_ROWS) {
    if (row.whole ? contest_name == row.name : first12 == row.name) return &row;
  }
  return nullptr;
}

// The blank in keys such as "CQWW " is part of the five characters compared. An unlisted contest
// gives nullopt, not an empty id.
std::optional<std::string_view> ccc_contest_id(std::string_view ccc_contest) {
  const std::string first5 = left(ccc_contest, 5);
  for (const auto& row : CCC_KEY_ROWS) {
    if (first5 == row.key) return row.id;
  }
  return std::nullopt;
}

// Special ids must stand above the `any` row, which ends the search: "CQ-WW" finds no exact row in
// CATEGORY_ROWS and lands there.
const category_row& category_row_for(std::span<const category_row> rows, std::string_view id) {
  for (const auto& row : rows) {
    switch (row.match) {
      case id_match::exact:
        if (id == row.id) return row;
        break;
      case id_match::contains:
        if (contains(id, row.id)) return row;
        break;
      case id_match::empty_id:
        if (id.empty()) return row;
        break;
      case id_match::any:
        return row;
    }
  }
  // Not reached while a table ends with an `any` row. `rows` must not be empty, as back() needs an
  // element.
  return rows.back();
}

// Words are joined as they are, so blanks come from the words or from '_'. "otp_m" with "Single-op
// ", "LOW" and "CW " gives "Single-op 10M LOW CW ". A letter without a case adds nothing.
std::string category_line(const category_row& row, const category_words& words) {
  std::string line;
  for (char part : row.parts) {
    switch (part) {
      case 'o':
        line += words.op;
        break;
      case 'b':
        line += words.band;
        break;
      case 's':
        line += words.sel_band;
        break;
      case 'p':
        line += words.power;
        break;
      case 'm':
        line += words.mode;
        break;
      case 't':
        line += "10M ";
        break;
      case '_':
        line += ' ';
        break;
    }
  }
  return line;
}

std::string contest_title_without_year(std::string_view title) {
  std::string out;
  std::size_t from = 0;
  // The `<=` lets an empty last word through; `from` then becomes size + 1 and the loop ends.
  while (from <= title.size()) {
    std::size_t blank = title.find(' ', from);
    if (blank == std::string_view::npos) blank = title.size();
    std::string_view word = title.substr(from, blank - from);
    // Four digits starting with 19 or 20, anywhere in the title; "160m" fails the digit test and
    // stays.
    const bool year = word.size() == 4 && (word.starts_with("19") || word.starts_with("20")) &&
                      word.find_first_not_of("0123456789") == std::string_view::npos;
    if (!year) out += (out.empty() ? "" : " ") + std::string(word);
    from = blank + 1;
  }
  return out;
}

std::string contest_mode_word(std::string_view mode) {
  const std::string m = ucase(trim(mode));
  if (m == "SSB" || m == "PH") return "SSB";
  if (m == "RTY" || m == "RTTY" || m == "RY") return "RTTY";
  return m;
}

namespace {

// The row of an id whose CONTEST values carry a mode, by the id without its hyphens.
const contest_id_row* row_with_modes(std::string_view id) {
  // Dropping hyphens on both sides lets "CQ-WW-" find the row "CQ-WW". An id with its mode
  // attached, "CQ-WW-CW", becomes "CQWWCW" and finds none.
  const std::string plain = replace_all(trim(id), "-", "");
  for (const auto& row : CONTEST_ID_ROWS) {
    if (!row.modes.empty() && replace_all(row.id, "-", "") == plain) return &row;
  }
  return nullptr;
}

}  // namespace

bool contest_id_has_mode(std::string_view id) { return row_with_modes(id) != nullptr; }

void check_contest_mode(std::string_view id, std::string_view mode) {
  const contest_id_row* row = row_with_modes(id);
  if (!row) return;
  const std::string word = contest_mode_word(mode);
  // The blanks around both texts force a whole-word match: without them "TTY" would pass inside
  // "RTTY".
  if (!word.empty() && contains(" " + std::string(row->modes) + " ", " " + word + " ")) return;
  const std::string note = "コンテスト " + std::string(row->id) + " にはモード \"" + trim(mode) +
                           "\" の CONTEST ID がありません（" + std::string(row->modes) +
                           " のどれか）。CONTEST 欄を確認して下さい。";
  // The earlier text is put in front of the note, so that messages from previous steps stay
  // readable.
  const std::string& before = main_form().ctl("Text1").text;
  mw::set_text1(before.empty() ? note : before + "\r\n" + note, COLOR_ERROR);
}

std::string contest_value(const category_row& row, std::string_view id, std::string_view mode,
                          const std::string& current) {
  switch (row.contest) {
    case contest_form::unchanged:
      return current;
    case contest_form::id:
      return std::string(id);
    case contest_form::id_dash_mode: {
      // An id that has its mode already keeps it: "CQ-WW-CW" stays, never "CQ-WW-CW-CW".
      const std::string tail = "-" + contest_mode_word(mode);
      if (id.size() > tail.size() && id.ends_with(tail)) return std::string(id);
      return std::string(id) + tail;
    }
    case contest_form::id_mode:
      return std::string(id) + contest_mode_word(mode);
    case contest_form::empty:
      break;
  }
  return "";
}

category_band category_band_of(std::string_view item) {
  const std::string band = trim(item);
  // An empty item counts as known, so a category without a band raises no report.
  if (band.empty()) return {};
  if (band == "ALL" || band == "All") return {"ALL ", "ALL", true};
  const cbr_band* b = cbr_band_of(band);
  // "18" is in the band table but has no category, so it is treated like "999".
  if (!b || b->category.empty()) return {band, "", false};
  // The bands above 30 MHz keep their MHz word in the category line: "SINGLE-OP 50 LOW".
  const std::string category(b->category);
  // The trailing blank separates the band from the next word, since the summary-sheet patterns put
  // none after it. "14" gives "20M " and "20M", "430" gives "430 " and "432".
  return {(b->band_word ? band : category) + " ", category, true};
}

void report_unknown_category_band(std::string_view item, std::string_view sheet) {
  const std::string note = "[ " + std::string(sheet) + " ] の Category のﾊﾞﾝﾄﾞ \"" + trim(item) +
                           "\" は Cabrillo のﾊﾞﾝﾄﾞにありません。CATEGORY-BAND は空白です。";
  const std::string& before = main_form().ctl("Text1").text;
  mw::set_text1(before.empty() ? note : before + "\r\n" + note, COLOR_ERROR);
}

std::string halve_blanks(std::string_view text) { return replace_all(text, "  ", " "); }

}  // namespace kv
