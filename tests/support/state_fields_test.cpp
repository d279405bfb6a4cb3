/*
 * Holds the name table against the header it describes, then checks what lookups by name return.
 * The first test parses app/state.h as text while it runs, so a field added to or removed from
 * only one of the two places makes it fail. The others write to the shared state directly and read
 * it back through state_value, or ask for names that must give nothing.
 */
#include "tests/support/state_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/state.h"
#include "tests/support/app_fixture.h"

namespace kv::testing {
namespace {

// A text of blanks only gives an empty string. Past that check a non-blank character exists, so
// the second search cannot fail.
std::string trimmed(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") + 1 - a);
}

// The field names declared in the records of app/state.h: "  std::int32_t tot_qso = 0,
// tot_pts = 0;" -> tot_qso, tot_pts.
std::vector<std::string> fields_declared_in_state_h() {
  std::ifstream in(std::string(KORVANEL_SOURCE_DIR) + "/app/state.h");
  std::vector<std::string> names;
  bool in_record = false;
  std::string line;
  while (std::getline(in, line)) {
    line = trimmed(line.substr(0, line.find("//")));
    if (line.rfind("struct ", 0) == 0 && line.back() == '{') {
      // program_state holds the records themselves, not values, so its members must not be
      // collected.
      in_record = line != "struct program_state {";
      continue;
    }
    if (line == "};") in_record = false;
    if (!in_record || line.empty() || line.back() != ';') continue;
    // An array type may hold a blank after its comma, so it is cut after the first '>'; other
    // types are cut at the first blank. This relies on types written as one word and on element
    // types without a '>' of their own.
    std::size_t type_end = line.rfind("std::array<", 0) == 0 ? line.find('>') + 1 : line.find(' ');
    std::string rest = line.substr(type_end, line.size() - 1 - type_end);
    std::size_t from = 0;
    while (from <= rest.size()) {
      // std::min turns "no further comma" into the end of the text; from then becomes size + 1 and
      // the loop stops. Every comma separates two names, so an initialiser must not contain one.
      std::size_t comma = std::min(rest.find(',', from), rest.size());
      std::string part = trimmed(rest.substr(from, comma - from));
      names.push_back(part.substr(0, part.find_first_of(" ={")));
      from = comma + 1;
    }
  }
  return names;
}

TEST(StateFields, EveryFieldOfTheRecordsHasAName) {
  auto declared = fields_declared_in_state_h();
  // These samples show that the parse itself worked. If the header could not be opened or read
  // properly, the test stops here instead of blaming the table.
  for (const char* known : {"ini_version", "cbr_file", "cnt_qso", "contest_cfg_key", "fno_jarl",
                            "ksort_param", "tot_mult2", "ADDRESS3"}) {
    ASSERT_NE(std::find(declared.begin(), declared.end(), known), declared.end()) << known;
  }
  auto named = state_field_names();
  // Sorting takes the order out of the comparison, while a name listed twice on one side still
  // counts as a difference.
  std::sort(declared.begin(), declared.end());
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, declared) << "app/state.h and the table of tests/support/state_fields.cpp "
                                "no longer name the same fields";
}

class StateFieldsTest : public app_fixture {};

TEST_F(StateFieldsTest, ValuesAreTextsAsTheyAreAndNumbersInDecimal) {
  auto& s = state();
  s.paths.cbr_file = "/logs/JA1ABC.cbr";
  s.settings.NAME = "山田 太郎";
  s.counts.total_score = -123456;
  s.counts.cnt_qso[3] = 42;
  s.counts.cnt_qso[6] = -1;
  s.input.contest_cfg_key[50] = "ALLJA1";
  s.fno.fno_jarl = 11;
  s.debug.debug_flag = 1;
  const std::pair<const char*, const char*> cases[] = {
      {"cbr_file", "/logs/JA1ABC.cbr"},
      {"NAME", "山田 太郎"},
      {"CALLSIGN", ""},
      {"total_score", "-123456"},
      {"tot_qso", "0"},
      {"cnt_qso[3]", "42"},
      {"cnt_qso[6]", "-1"},
      {"cnt_qso[0]", "0"},
      {"contest_cfg_key[50]", "ALLJA1"},
      {"contest_cfg_key[0]", ""},
      {"fno_jarl", "11"},
      {"debug_flag", "1"},
  };
  for (const auto& [name, value] : cases) {
    auto got = state_value(name);
    // Having a value is checked apart from its text, because an empty field such as CALLSIGN must
    // give an empty string and not a missing value.
    ASSERT_TRUE(got.has_value()) << name;
    EXPECT_EQ(*got, value) << name;
  }
}

TEST_F(StateFieldsTest, WhatNamesNoValueGivesNothing) {
  // cnt_qso[7] and contest_cfg_key[51] lie one past the last element, and "paths.cbr_file" shows
  // that a record prefix is not understood.
  for (const char* name : {"", "no_such_field", "cbr_File", "cnt_qso", "cnt_qso[7]", "cnt_qso[-1]",
                           "cnt_qso[x]", "cnt_qso[3", "cnt_qso[]", "cnt_qso[3]x", "cnt_qso(3)",
                           "contest_cfg_key[51]", "total_score[1]", "[3]", "paths.cbr_file"}) {
    EXPECT_FALSE(state_value(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace kv::testing
