/*
 * Checks the Cabrillo header line by line: a test puts category words, settings and counts into
 * the shared state(), has the header written to a file and reads the lines back. SetUp gives each
 * test a low power single operator entry in CQ-WW-CW, and the test changes only what it looks at.
 * Changes to the state last from one write to the next within a test, and the writer itself stores
 * some of its corrections there, so the order of writes matters. One test compares the whole
 * header with a golden file; the others pick single lines by tag.
 */
#include "writers/cabrillo/cabrillo_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "platform/text_file.h"
#include "tests/writers/cabrillo/cabrillo_fixture.h"

namespace kv {
namespace {

class cabrillo_header_test : public testing::cabrillo_fixture {
 protected:
  // The base has to run first, as it loads the main window and sets category words of its own,
  // which the values here then replace. cat_operator and CAT_OPERATOR are two separate fields
  // differing only in letter case, and both feed the header.
  void SetUp() override {
    cabrillo_fixture::SetUp();
    auto& c = state().category;
    c.cbr_contest = "CQ-WW-CW";
    c.cbr_category = "SINGLE-OP ALL LOW";
    c.cat_operator = "SINGLE-OP";
    c.CAT_OPERATOR = "SINGLE-OP";
    c.CAT_POWER = "LOW";
    c.CAT_MODE = "CW";
    c.CAT_BAND = "ALL";
    c.CAT_STATION = "FIXED";
    c.CAT_TRANSMITTER = "ONE";
  }

  // Each call writes the same header.cbr again, so a returned path shows the latest header only;
  // read what you need before calling again. The first rule switches the IARU championship
  // handling, and the third, every_qso_rtty, is left out here.
  std::string written(const cabrillo_header_rules& rules = {false, "JA1ABC"}) {
    const std::string path = logs + "header.cbr";
    text_writer out(path);
    write_cabrillo_header(out, cabrillo_header(rules));
    EXPECT_TRUE(out.commit());
    return path;
  }

  // The tag must stand at the very start of the line and the first match wins. Keep the colon in
  // the tag, or "CATEGORY" would also find "CATEGORY-MODE:". An absent line gives nullopt, which
  // lets tests check that a line was not written.
  std::optional<std::string> line_of(const std::string& path, const std::string& tag) {
    for (const auto& l : lines_of(path)) {
      if (l.rfind(tag, 0) == 0) return l;
    }
    return std::nullopt;
  }
};

TEST_F(cabrillo_header_test, EveryOptionalLine) {
  auto& st = state();
  auto& c = st.category;
  auto& s = st.settings;
  c.cbr_contest = "ARRL-DX-CW";
  c.cbr_category = "MULTI-TWO ALL HIGH";
  c.cat_operator = "MULTI-TWO";
  c.CAT_OPERATOR = "MULTI-OP";
  c.CAT_TRANSMITTER = "TWO";
  c.cat_part_tx = "TWO";
  c.CAT_POWER = "HIGH";
  // A station word of blanks only counts as missing: the writer falls back to FIXED and stores it
  // in the state, as the last check of this test confirms.
  c.CAT_STATION = "  ";
  c.CAT_OVERLAY = "TB-WIRES";
  st.counts.total_score = 1234567;
  s.OPERATORS = "JA1ABC JA1XYZ";
  s.Comments_1 = "Thanks for all the QSOs.";
  s.Comments_2 = "Rig: IC-7300, 100 W";
  s.Comments_3 = "Antenna: 3-element Yagi";
  s.Comments_4 = "Conditions were poor on Sunday.";
  s.Comments_5 = "73";
  // Full-width letters and kanji make the golden comparison cover the encoding of the text as
  // well, since it compares bytes.
  s.Comments_6 = "ＪＡ１ＡＢＣ 山田";
  std::string path = written({false, "JA1ABC"});
  expect_golden(path, "header_every_line.cbr");
  EXPECT_EQ(c.CAT_STATION, "FIXED");
}

TEST_F(cabrillo_header_test, ContestFallbackAndIaruChampionship) {
  auto& st = state();
  // A blank contest id is replaced by the name chosen in cont_sel, and the state keeps the
  // replacement, so later writes would see it too.
  st.category.cbr_contest = " ";
  st.input.cont_sel = "CQ WPX Contest";
  std::string path = written();
  EXPECT_EQ(line_of(path, "CONTEST:"), "CONTEST: CQ WPX Contest");
  EXPECT_EQ(st.category.cbr_contest, "CQ WPX Contest");
  EXPECT_FALSE(line_of(path, "LOCATION:"));

  // Unlike the fallback above, the renaming to IARU-HF touches the written line only: the next
  // write, without setting cbr_contest again, still gives the full name.
  st.category.cbr_contest = "IARU HF Championship";
  path = written({true, "JA1ABC"});
  EXPECT_EQ(line_of(path, "LOCATION:"), "LOCATION: DX");
  EXPECT_EQ(line_of(path, "CONTEST:"), "CONTEST: IARU-HF");
  // The other writers neither locate nor rename it.
  path = written({false, "JA1ABC"});
  EXPECT_FALSE(line_of(path, "LOCATION:"));
  EXPECT_EQ(line_of(path, "CONTEST:"), "CONTEST: IARU HF Championship");
}

TEST_F(cabrillo_header_test, AssistedRule) {
  // The test's own table: flag 1 asks for the line, either ASSISTED or NON-ASSISTED, and flag 0
  // leaves it out even for an assisted operator, as the JIDX-CW row expects. The table must be
  // read in after the file is written.
  write_cp932(app_dir() + "category-assisted.txt", {"; test", "CQ-WW-CW,1", "JIDX-CW,0"});
  read_category_assisted();
  struct row {
    const char* contest;
    const char* cat_operator;
    const char* cbr_category;
    std::optional<std::string> line;
  };
  const row rows[] = {
      {"CQ-WW-CW", "SINGLE-OP-ASSISTED", "SINGLE-OP-ASSISTED ALL LOW",
       "CATEGORY-ASSISTED: ASSISTED"},
      {"CQ-WW-CW", "SINGLE-OP", "SINGLE-OP ALL LOW", "CATEGORY-ASSISTED: NON-ASSISTED"},
      // The operator buttons' word is assisted too, whatever its letter case.
      {"CQ-WW-CW", "Single-op-Assisted", "SINGLE-OP-ASSISTED ALL LOW",
       "CATEGORY-ASSISTED: ASSISTED"},
      // A contest the table does not list counts as flag 1; trailing blanks do not matter.
      {"CQ-WPX-CW ", "SINGLE-OP", "SINGLE-OP ALL LOW", "CATEGORY-ASSISTED: NON-ASSISTED"},
      {"JIDX-CW", "SINGLE-OP-ASSISTED", "14L", std::nullopt},
  };
  for (const auto& r : rows) {
    auto& c = state().category;
    c.cbr_contest = r.contest;
    c.cat_operator = r.cat_operator;
    c.cbr_category = r.cbr_category;
    // Both sides are optionals, so a row with nullopt passes only when the header has no such
    // line.
    EXPECT_EQ(line_of(written(), "CATEGORY-ASSISTED:"), r.line) << r.contest << r.cat_operator;
  }
}

TEST_F(cabrillo_header_test, TransmitterScoreAndBlankValues) {
  auto& st = state();
  auto& c = st.category;
  c.CAT_OPERATOR = "MULTI-OP";
  c.CAT_TRANSMITTER = "TWO";
  c.cat_part_tx.clear();
  st.counts.total_score = -5;
  // One blank and an empty value are told apart: ADDRESS2 is still written, as the tag, a space
  // and its own blank, while ADDRESS3 gets no line. With the address from the complete settings
  // that makes the two ADDRESS lines counted below.
  st.settings.ADDRESS2 = " ";
  st.settings.ADDRESS3.clear();
  std::string path = written();
  // A multi-operator entry's own transmitter word, whatever a dialog left in cat_part_tx.
  EXPECT_EQ(line_of(path, "CATEGORY-TRANSMITTER:"), "CATEGORY-TRANSMITTER: TWO");
  EXPECT_EQ(line_of(path, "CLAIMED-SCORE:"), "CLAIMED-SCORE: -5");
  auto lines = lines_of(path);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ADDRESS:  "), 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("ADDRESS:", 0) == 0; }),
            2);

  // For JIDX the score line carries the prepared text instead of total_score, which is still -5
  // here.
  c.cbr_contest = "JIDX-CW";
  st.counts.jidx_score_text = "1234 100-200-34";
  EXPECT_EQ(line_of(written(), "CLAIMED-SCORE:"), "CLAIMED-SCORE: 1234 100-200-34");
}

TEST_F(cabrillo_header_test, ModeAndTransmitterInCabrilloWords) {
  // CAT_MODE as the dialog's mode group or a summary sheet leaves it, the writer's word on
  // its QSO lines, the line written.
  struct mode_row {
    const char* CAT_MODE;
    bool every_qso_rtty;
    const char* line;
  };
  // RTY, RTTY and RY all become RTTY, with trailing blanks ignored. When the writer puts RTTY on
  // every QSO line, that overrides the state's mode, so CW and MIXED turn into RTTY too.
  const mode_row modes[] = {
      {"RTY", false, "CATEGORY-MODE: RTTY"},    {"RTTY", false, "CATEGORY-MODE: RTTY"},
      {"CW", false, "CATEGORY-MODE: CW"},       {"SSB", false, "CATEGORY-MODE: SSB"},
      {"MIXED", false, "CATEGORY-MODE: MIXED"}, {"CW", true, "CATEGORY-MODE: RTTY"},
      {"MIXED", true, "CATEGORY-MODE: RTTY"},  {"RTY ", false, "CATEGORY-MODE: RTTY"},
      {"RY", false, "CATEGORY-MODE: RTTY"},
  };
  for (const auto& r : modes) {
    state().category.CAT_MODE = r.CAT_MODE;
    EXPECT_EQ(line_of(written({false, "JA1ABC", r.every_qso_rtty}), "CATEGORY-MODE:"), r.line)
        << r.CAT_MODE << " " << r.every_qso_rtty;
  }

  // The operator, the transmitter word and the dialog's transmitter choice.
  struct transmitter_row {
    const char* CAT_OPERATOR;
    const char* CAT_TRANSMITTER;
    const char* cat_part_tx;
    const char* line;
  };
  // A multi-operator entry keeps its own word, SWL and UNLIMITED included. The other operators get
  // ONE whatever CAT_TRANSMITTER says, as with TWO or UNLIMITED, unless the dialog's choice in
  // cat_part_tx is SWL.
  const transmitter_row transmitters[] = {
      {"SINGLE-OP", "ONE", "", "CATEGORY-TRANSMITTER: ONE"},
      {"SINGLE-OP", "SWL", "SWL", "CATEGORY-TRANSMITTER: SWL"},
      // The main window's operator buttons set ONE again; the dialog's choice stays SWL.
      {"SINGLE-OP", "ONE", "SWL", "CATEGORY-TRANSMITTER: SWL"},
      {"SINGLE-OP", "TWO", "TWO", "CATEGORY-TRANSMITTER: ONE"},
      {"MULTI-OP", "SWL", "SWL", "CATEGORY-TRANSMITTER: SWL"},
      {"MULTI-OP", "UNLIMITED", "", "CATEGORY-TRANSMITTER: UNLIMITED"},
      {"CHECKLOG", "UNLIMITED", "", "CATEGORY-TRANSMITTER: ONE"},
  };
  // All three fields are set in each round, because the state still holds the words of the row
  // before.
  for (const auto& r : transmitters) {
    auto& c = state().category;
    c.CAT_OPERATOR = r.CAT_OPERATOR;
    c.CAT_TRANSMITTER = r.CAT_TRANSMITTER;
    c.cat_part_tx = r.cat_part_tx;
    EXPECT_EQ(line_of(written(), "CATEGORY-TRANSMITTER:"), r.line)
        << r.CAT_OPERATOR << " " << r.CAT_TRANSMITTER << " " << r.cat_part_tx;
  }
}

}  // namespace
}  // namespace kv
