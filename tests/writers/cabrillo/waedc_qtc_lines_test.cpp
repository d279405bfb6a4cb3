#include "writers/cabrillo/waedc_qtc_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/state.h"
#include "app/text.h"

namespace kv {
namespace {

// Every value at, below and above its column's width, blanks at either end, and texts that
// are no ASCII: the line made by columns is the line made piece by piece, byte for byte.
TEST(MergedQsoLine, ColumnsGiveTheBytesThePiecesGive) {
  const std::vector<std::string_view> freqs = {"", "7", " 7000", "14000", "144000", "ｱ7000"};
  const std::vector<std::string_view> modes = {"", "C", "CW", "RTY"};
  const std::vector<std::string_view> dates = {"2016-08-13", "2016-08-1", "2016-08-133"};
  const std::vector<std::string_view> times = {"1203", "120", "12034"};
  const std::vector<std::string_view> my_calls = {
      "", "JA1ZZZ", "JA1ZZZ/123456", "JA1ZZZ/1234567", "JA1ZZZ/12345678", "ＪＡ１ＺＺＺ"};
  const std::vector<std::string_view> rsts = {"", "599", " 59", "5  "};
  const std::vector<std::string_view> exchanges = {"",       "1",       "001", "12345",
                                                   "123456", "1234567", "1 2", "００１"};
  const std::vector<std::string_view> calls = {
      "", "DL1ABC", " DL1ABC", "DL1ABC  ", "DL1ABC/P12345", "DL1ABC/P123456", "ＤＬ１"};
  int lines = 0;
  std::string by_columns, by_pieces;
  for (auto freq : freqs)
    for (auto mode : modes)
      for (auto my_call : my_calls)
        for (auto rst : rsts)
          for (auto call : calls) {
            for (std::size_t e = 0; e < exchanges.size(); ++e) {
              merged_qso q;
              q.freq = freq;
              q.mode = mode;
              // The date and time with the exchanges, so that every one meets every call.
              q.date = dates[e % dates.size()];
              q.time = times[(e + 1) % times.size()];
              q.call = call;
              q.rst_sent = rst;
              q.rst_rcvd = rsts[(e + 2) % rsts.size()];
              q.sent_exch = exchanges[e];
              q.rcvd_exch = exchanges[(e + 3) % exchanges.size()];
              q.ascii = all_ascii(freq) && all_ascii(mode) && all_ascii(call) &&
                        all_ascii(q.sent_exch) && all_ascii(q.rcvd_exch);
              const bool ascii = merged_qso_line(by_columns, q, my_call);
              merged_qso_line_by_pieces(by_pieces, q, my_call);
              ASSERT_EQ(by_columns, by_pieces)
                  << "freq '" << freq << "' mode '" << mode << "' own call '" << my_call
                  << "' rst '" << rst << "' call '" << call << "' exchange " << e;
              ASSERT_EQ(ascii, q.ascii && all_ascii(my_call)) << by_columns;
              ++lines;
            }
          }
  EXPECT_EQ(lines, 6 * 4 * 6 * 4 * 7 * 8);
}

// A QTC line of ASCII values is the line the values give put one by one as any text: groups
// and counts of one to three digits and more, partners and own calls up to and past their
// columns, reported QSOs' calls and exchanges of every width.
TEST(MergedQtcLine, AsciiValuesGiveTheLineOfAnyText) {
  auto& st = state();
  const std::string saved = st.settings.my_call14;
  int lines = 0;
  for (const char* my_call : {"JA1ZZZ        ", "JA1ZZZ/1234567", "JA1ZZZ/12345678", ""}) {
    st.settings.my_call14 = my_call;
    for (const char* group : {"3", "12", "123", "1234"})
      for (const char* count : {"1", "10", "100"})
        for (const char* partner :
             {"DL1ABC", "DL1ABC/P12345", "DL1ABC/P123456", "OH2/DL1ABC/QRP/P"})
          for (const char* call : {"", "K1A", "OH2AAA       ", "OH2AAA/P12345", "OH2AAA/P123456"})
            for (const char* exch : {"", "7", "1234", "12345"}) {
              qtc_note note{std::string("QTC") + group + "/" + count,
                            group,
                            count,
                            partner,
                            "2016-08-13",
                            "1203",
                            "20m"};
              merged_qso q;
              q.freq = "14000";
              q.mode = "CW";
              q.date = "2016-08-13";
              q.time = "1150";
              q.call = call;
              q.rcvd_exch = exch;
              q.ascii = true;
              const std::string by_views = merged_qtc_line(note, q);
              q.ascii = false;  // every value as a text of any characters
              ASSERT_EQ(by_views, merged_qtc_line(note, q))
                  << my_call << " " << group << "/" << count << " " << partner << " " << call;
              ++lines;
            }
  }
  st.settings.my_call14 = saved;
  EXPECT_EQ(lines, 4 * 4 * 3 * 4 * 5 * 4);
}

TEST(MergedQsoLine, AnOrdinaryLineStandsInItsColumns) {
  merged_qso q;
  q.freq = "14000";
  q.mode = "CW";
  q.date = "2016-08-13";
  q.time = "1203";
  q.call = "DL1ABC       ";
  q.rst_sent = q.rst_rcvd = "599";
  q.sent_exch = "003";
  q.rcvd_exch = "78";
  q.ascii = true;
  std::string line;
  EXPECT_TRUE(merged_qso_line(line, q, "JA1ZZZ"));
  EXPECT_EQ(line,
            "QSO: 14000 CW 2016-08-13 1203 JA1ZZZ        599    003 DL1ABC        599     78");
}

}  // namespace
}  // namespace kv
