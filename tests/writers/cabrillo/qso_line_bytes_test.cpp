#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/writers/cabrillo/cabrillo_fixture.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/qso_line_formatters.h"

// The QSO line of every formatter family, pinned byte for byte on a wide table of cases: every
// band row, each mode, exchanges empty, short, long, blank-framed and full-width, calls and
// reports of odd widths, the transmitter number and the WAEDC QTC fields. The ALL writer and
// the CCC writer both print through it.
namespace kv {
namespace {

class qso_line_bytes : public testing::cabrillo_fixture {};

const qso_family FAMILIES[] = {qso_family::ARRL_10, qso_family::ARRL_DX, qso_family::WAEDC,
                               qso_family::CQ_WW, qso_family::Else_};
const char* const FAMILY_NAMES[] = {"ARRL_10", "ARRL_DX", "WAEDC", "CQ_WW", "Else_"};

// The frequency texts: every band row, then an empty one, a short one and one too wide.
std::vector<std::string> frequencies() {
  std::vector<std::string> f;
  for (const auto& b : CBR_BANDS) f.emplace_back(b.freq);
  f.insert(f.end(), {"", "50", "123456", "14025"});
  return f;
}

const char* const MODES[] = {"CW", "PH", "RY", "FM", "AM", "", "C", "CWX"};

struct exchange_pair {
  const char* sent;
  const char* rcvd;
};
const exchange_pair EXCHANGES[] = {
    {"", ""},
    {"5", "7"},
    {"001", "0123"},
    {" 25 ", " 05"},
    {"   ", "  "},
    {"1234567", "12345678"},
    {"010103P", "120101M"},
    {"123456", "123456"},
    {"MA", "-12"},
    {"+5", "-0"},
    {"0", "0"},
    {"007A", "A007"},
    {"  東京 ", "ｱｲｳｴｵｶｷ"},
    {"ＡＢＣＤＥＦＧ", "全角全角全角全角"},
    {"東京都千代田区", "12ｱ"},
};

const char* const CALLS[] = {"W1AW", "JD1ABC/JA1XYZ9", "JD1ABC/JA1XYZ99", "ＪＡ１ＡＢＣ",
                             "",     "W1AW          "};
const char* const MY_CALLS[] = {"JA1ABC        ", "JA1ABC/JD1XYZ1", "ＪＡ１ＸＹＺ   ",
                                "JA1ABC/JD1XYZ1/QRP"};
const char* const REPORTS[] = {"599 ", "59  ", "    ", "5999", "599", "", "５９９ "};
const char* const DATES[] = {"2016-11-26", "2016-1-5", "2016-11-26X", ""};
const char* const TIMES[] = {"0012", "12", "00123", ""};
const char* const WORK_TEXTS[] = {"all", "ALL", "ZLO", "txt", "zlo"};
// ALL lines as the formatter reads them for "TX#" and the WAEDC memo.
const char* const LINES_IN[] = {
    "2016/11/26 00:12 W1AW  599 001 599 023 14 CW %%JA1XYZ%%TX#2  [QTC3/10 DL1ABC x 1234]",
    "2016/11/26 00:13 K1AR TX# ",
    "2016/11/26 00:14 K1AR",
    "2016/11/26 00:15 ＪＡ１ＡＢＣ %%ｵﾍﾟ%%TX#4  [QTC12/10 OK1AB x 0815]",
    "2016/11/26 00:16 W1AW  [QTC1/5 DL1ABC",
    "2016/11/26 00:17 W1AW  TX#1  [QTC1/5]",
};

// One line per case: its inputs, the line (or "-" for none) and the fields it leaves.
std::string table_of_lines() {
  auto& st = state();
  auto& q = st.qso;
  const auto freqs = frequencies();
  std::string out;
  int n = 0;
  for (std::size_t f = 0; f < std::size(FAMILIES); ++f) {
    for (std::size_t b = 0; b < freqs.size(); ++b) {
      for (std::size_t e = 0; e < std::size(EXCHANGES); ++e, ++n) {
        const std::size_t k = b * 7 + e * 3 + f;
        q.qso_freq = freqs[b];
        q.qso_mode = MODES[(b + e) % std::size(MODES)];
        q.qso_date = DATES[k % 5 == 4 ? (k / 5) % std::size(DATES) : 0];
        q.qso_time = TIMES[k % 7 == 6 ? (k / 7) % std::size(TIMES) : 0];
        st.settings.my_call14 = MY_CALLS[k % 11 < 8 ? 0 : k % std::size(MY_CALLS)];
        q.qso_call = pad_right(CALLS[(k / 2) % std::size(CALLS)], 14);
        if (k % 13 == 0) q.qso_call = CALLS[(k / 13) % std::size(CALLS)];
        q.qso_rst_sent = REPORTS[(k / 3) % std::size(REPORTS)];
        q.qso_rst_rcvd = REPORTS[(k / 5) % std::size(REPORTS)];
        q.qso_sent_exch = EXCHANGES[e].sent;
        q.qso_rcvd_exch = EXCHANGES[e].rcvd;
        st.work.work_text = WORK_TEXTS[k % std::size(WORK_TEXTS)];
        st.work.line_in = LINES_IN[(k / 4) % std::size(LINES_IN)];
        st.category.tx_no_flag = (k / 3) % 2;
        main_form().set_value("Check8", static_cast<int>((k / 2) % 2));
        std::string inputs =
            std::string(FAMILY_NAMES[f]) + " f=" + q.qso_freq + " m=" + q.qso_mode +
            " d=" + q.qso_date + " t=" + q.qso_time + " my=" + st.settings.my_call14 +
            " rs=" + q.qso_rst_sent + " se=" + q.qso_sent_exch + " c=" + q.qso_call +
            " rr=" + q.qso_rst_rcvd + " re=" + q.qso_rcvd_exch + " w=" + st.work.work_text +
            " tx=" + num_text(st.category.tx_no_flag) +
            " q=" + num_text(main_form().ctl("Check8").value) +
            " in=" + num_text(static_cast<std::int64_t>((k / 4) % std::size(LINES_IN)));
        const qso_rec before = q;
        auto line = format_qso_line(FAMILIES[f]);
        out += num_text(n) + " [" + inputs + "]\n  <" + (line ? *line : std::string("-")) +
               ">\n  se=<" + q.qso_sent_exch + "> re=<" + q.qso_rcvd_exch + "> tx=<" + q.qso_tx_no +
               ">\n";
        if (all_ascii(inputs)) {
          // Told that its texts are ASCII, the formatter gives the same bytes and fields.
          const qso_rec after = q;
          q = before;
          std::string room = "an earlier line";
          const bool made = format_qso_line(FAMILIES[f], room, true);
          EXPECT_EQ(made, line.has_value()) << inputs;
          if (made && line) EXPECT_EQ(room, *line) << inputs;
          EXPECT_EQ(q.qso_sent_exch, after.qso_sent_exch) << inputs;
          EXPECT_EQ(q.qso_rcvd_exch, after.qso_rcvd_exch) << inputs;
          EXPECT_EQ(q.qso_tx_no, after.qso_tx_no) << inputs;
        }
      }
    }
  }
  return out;
}

TEST_F(qso_line_bytes, EveryFamilyBandModeAndExchangeAsPinned) {
  const std::string golden =
      std::string(KORVANEL_SOURCE_DIR) + "/tests/golden/writers/cabrillo/qso_line_table.txt";
  const std::string got = table_of_lines();
  if (std::getenv("KORVANEL_WRITE_GOLDEN")) write_file_atomic(golden, got);
  auto want = read_file_bytes(golden);
  ASSERT_TRUE(want) << golden;
  if (got == *want) return;
  // The first case that differs, with its inputs.
  std::size_t at = 0;
  while (at < got.size() && at < want->size() && got[at] == (*want)[at]) ++at;
  const std::size_t from = want->rfind("\n", at) == std::string::npos ? 0 : want->rfind("\n", at);
  FAIL() << "first difference at byte " << at << ":\nwanted " << want->substr(from, 400)
         << "\ngot    " << got.substr(from, 400);
}

// The same line is given by the form that prints and the form that fills a room used again,
// whatever the room held before (a longer line, a line of another family).
TEST_F(qso_line_bytes, ARoomUsedAgainGivesTheSameLine) {
  auto& st = state();
  auto& q = st.qso;
  std::string room = std::string(200, 'x');
  for (std::size_t f = 0; f < std::size(FAMILIES); ++f) {
    for (const auto& e : EXCHANGES) {
      q.qso_freq = "14000";
      q.qso_mode = "CW";
      q.qso_date = "2016-11-26";
      q.qso_time = "0012";
      q.qso_call = pad_right("W1AW", 14);
      q.qso_rst_sent = q.qso_rst_rcvd = "599 ";
      q.qso_sent_exch = e.sent;
      q.qso_rcvd_exch = e.rcvd;
      auto fresh = format_qso_line(FAMILIES[f]);
      ASSERT_TRUE(fresh);
      q.qso_sent_exch = e.sent;
      q.qso_rcvd_exch = e.rcvd;
      ASSERT_TRUE(format_qso_line(FAMILIES[f], room));
      EXPECT_EQ(room, *fresh) << FAMILY_NAMES[f] << " " << e.sent;
    }
  }
}

}  // namespace
}  // namespace kv
