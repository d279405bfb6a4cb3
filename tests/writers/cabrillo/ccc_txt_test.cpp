#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/writers/cabrillo/cabrillo_fixture.h"
#include "writers/cabrillo/qso_line.h"

namespace kv {
namespace {

class ccc_txt_test : public testing::cabrillo_fixture {
 protected:
  void SetUp() override {
    cabrillo_fixture::SetUp();
    auto& st = state();
    st.paths.in_file = logs + "ja1abc.txt";
    st.input.in_type = "ccc_txt";
    st.input.zsm_kind = "ccc_txt";
    // The CALLSIGN line prints this call without its trailing blank, while the QSO lines and the
    // file name use plain JA1ABC.
    st.input.my_call = "JA1ABC/1 ";
    // The records hold month and day but no year, so the year comes from here: 11 and 26 become
    // 2016-11-26.
    st.qso.qso_year = "2016";
    st.work.work_text = "txt";
    st.counts.cnt_qso[4] = 2;
    st.counts.cnt_mode_cw = 2;
    st.category.band_idx = 4;
  }

  // One line of the CCC QSO list: ten quoted fields.
  static std::string record(const std::vector<std::string>& fields) {
    std::string line;
    // line is empty only before the first field, so that one gets no comma in front. Fields must
    // not hold quotes, as nothing is escaped.
    for (const auto& f : fields) line += (line.empty() ? "\"" : ",\"") + f + "\"";
    return line;
  }

  void write_list(const std::vector<std::string>& lines) {
    write_cp932(logs + "in_name.000", lines);
  }

  // Reads through cbr_file, so it is of use only after ccc_txt has set that path.
  std::vector<std::string> qso_lines() {
    std::vector<std::string> out;
    for (const auto& l : lines_of(state().paths.cbr_file)) {
      if (l.rfind("QSO:", 0) == 0) out.push_back(l);
    }
    return out;
  }

  std::string line_of(const std::string& tag) {
    for (const auto& l : lines_of(state().paths.cbr_file)) {
      if (l.rfind(tag, 0) == 0) return l;
    }
    return "";
  }
};

// In order: month, day, time, call, frequency, report and exchange sent, report and exchange
// received, mode. The JIDX test changes the sent exchange by its index, 6.
const std::vector<std::string> K1AR = {"11",  "26", "0001", "K1AR", "14000",
                                       "599", "25", "599",  "05",   "CW"};
const std::vector<std::string> DL1ABC = {"11",  "27", "2359", "DL1ABC", " 7000",
                                         "599", "25", "599",  "14",     "CW"};

TEST_F(ccc_txt_test, CqWwLogThroughItsKey) {
  write_list({record(K1AR), record(DL1ABC)});
  state().input.cont_name_ccc = "CQWW DX Contest";
  ccc_txt();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.cbr");
  EXPECT_EQ(line_of("CONTEST:"), "CONTEST: CQ-WW-CW");
  // The station's call as the CCC dialog gave it, on the CALLSIGN line and every QSO line.
  EXPECT_EQ(line_of("CALLSIGN:"), "CALLSIGN: JA1ABC/1");
  EXPECT_EQ(qso_lines(),
            (std::vector<std::string>{
                "QSO: 14000 CW 2016-11-26 0001 JA1ABC/1      599 25     K1AR          599 05     ",
                "QSO:  7000 CW 2016-11-27 2359 JA1ABC/1      599 25     DL1ABC        599 14     ",
            }));
  // The settings' call is the next log's as before.
  EXPECT_EQ(state().settings.my_call14, pad_right("JA1ABC", 14));
  EXPECT_EQ(lines_of(state().paths.cbr_file).back(), "END-OF-LOG:");
}

TEST_F(ccc_txt_test, CqWwNameNoKeyMatched) {
  write_list({record(K1AR)});
  state().input.cont_name_ccc = "";
  state().input.cont_sel = "CQWW DX Contest";
  ccc_txt();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.cbr");
  EXPECT_EQ(line_of("CONTEST:"), "CONTEST: CQ-WW-CW");
}

TEST_F(ccc_txt_test, JidxSentExchangeIsTheStationsNumber) {
  auto jidx = K1AR;
  // The list now carries 599 and 25 as sent exchanges. Both must come out as 13, so the list's
  // value is not what JIDX prints.
  jidx[6] = "599";
  write_list({record(jidx), record(DL1ABC)});
  state().input.cont_name_ccc = "JIDX CW";
  ccc_txt();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC-14L.log");
  auto lines = qso_lines();
  ASSERT_EQ(lines.size(), 2u);
  // Offset 48 is where the sent exchange starts: 30 characters up to and with the time, 14 for the
  // own call and 4 for the report. The field is 7 wide.
  for (const auto& l : lines) EXPECT_EQ(l.substr(48, 7), "13     ") << l;
  EXPECT_EQ(line_of("CONTEST:"), "CONTEST: JIDX-CW");
}

TEST_F(ccc_txt_test, ArrlDxLogAndAnEmptyList) {
  // An empty list is valid input, unlike a missing one: header and end line are written with no
  // QSO between them, whatever the counters from SetUp say.
  write_list({});
  state().input.cont_name_ccc = "ARRLDX CW";
  ccc_txt();
  EXPECT_EQ(state().paths.cbr_file, logs + "JA1ABC.log");
  EXPECT_EQ(line_of("LOCATION:"), "LOCATION: DX");
  EXPECT_TRUE(qso_lines().empty());
  EXPECT_EQ(lines_of(state().paths.cbr_file).back(), "END-OF-LOG:");
}

TEST_F(ccc_txt_test, ListLinesOfAnotherFormReadAsTheQuotedForm) {
  // The readers' own form, then the same fields with blanks around them, unquoted, mixed, and
  // with a blank after the last: every line gives the one QSO line.
  const std::string quoted = record(K1AR);
  const std::string want =
      "QSO: 14000 CW 2016-11-26 0001 JA1ABC/1      599 25     K1AR          599 05     ";
  const std::string forms[] = {
      quoted,
      "\"11\", \"26\" ,\"0001\",\"K1AR\",\"14000\",\"599\",\"25\",\"599\",\"05\",\"CW\"",
      "11,26,0001,K1AR,14000,599,25,599,05,CW",
      "11 ,\"26\",0001,\"K1AR\",14000,\"599\",25,\"599\",05,\"CW\"",
      quoted + " ",
      " " + quoted,
  };
  for (const auto& form : forms) {
    write_list({form});
    state().input.cont_name_ccc = "CQWW DX Contest";
    ccc_txt();
    EXPECT_EQ(qso_lines(), std::vector<std::string>{want}) << form;
    EXPECT_EQ(state().qso.qso_call, pad_right("K1AR", 14)) << form;
    EXPECT_EQ(state().qso.qso_date, "2016-11-26") << form;
  }
  // Fields of every length up to a whole call, empty ones among them, each read to its quote.
  const std::string call = "JD1ABC/JA1XYZ9";
  for (std::size_t n = 0; n <= call.size(); ++n) {
    auto f = K1AR;
    f[3] = call.substr(0, n);
    f[6] = call.substr(0, n % 8);
    write_list({record(f)});
    ccc_txt();
    ASSERT_EQ(qso_lines().size(), 1u) << n;
    EXPECT_EQ(qso_line_value(qso_lines()[0], qso_field::call), call.substr(0, n)) << n;
    EXPECT_EQ(qso_line_value(qso_lines()[0], qso_field::sent_exch), call.substr(0, n % 8)) << n;
  }
  // A comma after the last field, or an eleventh field, makes eleven: nothing is written.
  for (const auto& form : {quoted + ",", quoted + ",\"X\""}) {
    std::remove((logs + "JA1ABC.cbr").c_str());
    write_list({quoted, form});
    ccc_txt();
    EXPECT_FALSE(file_exists(logs + "JA1ABC.cbr")) << form;
    EXPECT_NE(main_form().ctl("Text1").text.find("in_name.000 の 2 行目は項目が 11 個です"),
              std::string::npos)
        << form << main_form().ctl("Text1").text;
  }
}

// A list of 2,000 lines runs over several of the blocks it is read in. Line ends of each kind,
// a CR LF cut between two blocks, blank lines and a last line without its end are read as line
// by line; a wide character far into the list reads the whole list again from its start.
TEST_F(ccc_txt_test, ALongListReadsAsItsLinesWhateverTheirEnds) {
  state().input.cont_name_ccc = "CQWW DX Contest";
  std::vector<std::string> records;
  for (int i = 0; i < 2000; ++i) {
    auto f = K1AR;
    f[2] = pad_right(num_text(i % 2400), 4);
    f[3] = "K" + num_text(i) + "AR";
    records.push_back(record(f));
  }
  auto bytes_of_list = [&](const std::vector<std::string>& ends) {
    std::string bytes;
    for (std::size_t i = 0; i < records.size(); ++i) {
      bytes += records[i];
      if (i + 1 < records.size()) bytes += ends[i % ends.size()];
    }
    return bytes;
  };
  write_file_atomic(logs + "in_name.000", bytes_of_list({"\r\n"}) + "\r\n");
  ccc_txt();
  const std::vector<std::string> want = qso_lines();
  ASSERT_EQ(want.size(), records.size());
  EXPECT_EQ(want[1999].substr(55, 14), pad_right("K1999AR", 14));
  for (const std::vector<std::string>& ends :
       {std::vector<std::string>{"\n"}, {"\r"}, {"\r\n", "\n", "\r", "\r\n\r\n", "\n  \n"}}) {
    write_file_atomic(logs + "in_name.000", bytes_of_list(ends));
    ccc_txt();
    EXPECT_EQ(qso_lines(), want) << ends.size();
    EXPECT_EQ(state().qso.qso_call, pad_right("K1999AR", 14));
  }
  // Each line moved by one byte more, so that a CR LF stands across a block's end once.
  for (int shift = 1; shift <= 70; shift += 23) {
    write_file_atomic(logs + "in_name.000",
                      std::string(shift, ' ') + "\r\n" + bytes_of_list({"\r\n"}));
    ccc_txt();
    EXPECT_EQ(qso_lines(), want) << shift;
  }
  // A wide character in the last line: the same lines, each once.
  auto wide = K1AR;
  wide[3] = "ＪＡ１ＸＹＺ";
  records.push_back(record(wide));
  write_cp932(logs + "in_name.000", records);
  ccc_txt();
  auto got = qso_lines();
  ASSERT_EQ(got.size(), records.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.end() - 1), want);
  EXPECT_EQ(mid(got.back(), 56, 14), pad_right("ＪＡ１ＸＹＺ", 14));
  EXPECT_EQ(state().qso.qso_call, pad_right("ＪＡ１ＸＹＺ", 14));
  // A short line far into the list, with a wide character before it and without, and after a
  // first line of each length up to one of the list's: so that once a CR LF stands across the
  // end of a block. Nothing is written and its number is told.
  auto lines = std::vector<std::string>(records.begin(), records.end() - 1);
  lines.insert(lines.begin() + 1500, "\"11\",\"26\"");
  for (std::size_t first = 0; first <= lines[0].size() + 2; ++first) {
    for (bool with_wide : {false, true}) {
      if (with_wide && first > 0) continue;
      std::remove((logs + "JA1ABC.cbr").c_str());
      auto list = lines;
      if (with_wide) list[10] = record(wide);
      list.insert(list.begin(), std::string(first, ' '));
      write_cp932(logs + "in_name.000", list);
      state().qso.qso_call = "JA9XYZ";
      ccc_txt();
      EXPECT_FALSE(file_exists(logs + "JA1ABC.cbr")) << with_wide;
      EXPECT_EQ(state().qso.qso_call, "JA9XYZ") << with_wide;
      EXPECT_NE(main_form().ctl("Text1").text.find("in_name.000 の 1502 行目は項目が 2 個です"),
                std::string::npos)
          << first << " " << with_wide << main_form().ctl("Text1").text;
    }
  }
}

TEST_F(ccc_txt_test, MissingOrMalformedListWritesNothing) {
  state().input.cont_name_ccc = "CQWW DX Contest";
  ccc_txt();
  EXPECT_EQ(state().paths.cbr_file, "");
  EXPECT_NE(main_form().ctl("Text1").text.find("入力ファイルを読めません。"), std::string::npos);

  // The short line comes after a whole one, which the writer has already taken: the QSO, the
  // category and the own call stay as they were before the run.
  auto short_record = K1AR;
  short_record.pop_back();
  write_list({record(K1AR), record(short_record)});
  auto& st = state();
  st.qso.qso_call = "JA9XYZ";
  st.qso.qso_rcvd_exch = "25";
  st.category.CAT_STATION.clear();
  const std::string own_call = st.settings.my_call14;
  ccc_txt();
  EXPECT_EQ(st.paths.cbr_file, "");
  EXPECT_FALSE(file_exists(logs + "JA1ABC.cbr"));
  EXPECT_EQ(st.qso.qso_call, "JA9XYZ");
  EXPECT_EQ(st.qso.qso_rcvd_exch, "25");
  EXPECT_EQ(st.category.CAT_STATION, "");
  EXPECT_EQ(st.settings.my_call14, own_call);
  EXPECT_EQ(main_form().ctl("Text1").color, COLOR_ERROR);
  EXPECT_NE(main_form().ctl("Text1").text.find("in_name.000 の 2 行目は項目が 9 個です"),
            std::string::npos)
      << main_form().ctl("Text1").text;
}

}  // namespace
}  // namespace kv
