/*
 * Converts whole logs through the main window and checks the files and messages that come out. A
 * test writes a log, as ALL text or as binary ZLO, mostly with a .zsm summary sheet of the same
 * name beside it, and run() plays the menu click, the options and the start as a drive script. The
 * results are then read from the Cabrillo file, and where needed from the ADIF file, the JARL
 * sheet, the check report and the shown controls. Tests that convert several logs empty the logs
 * folder between cases, because the output is named after the own call JA1ABC and an earlier file
 * would otherwise pass for the new one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/text.h"
#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

// Logs as the zLog logger writes them, converted end to end through the main window: bands
// above 28 MHz, lines that are no QSO, empty logs.
namespace kv {
namespace {

using testing::head_named;
using testing::qso_with;
using testing::zlo_bytes;

class real_logs_drive : public testing::app_fixture {
 protected:
  // The reference files and settings are written before a script runs, since run_drive_script is
  // given the same app_dir().
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
  }

  // The number n gives both the minute and the call, so a QSO can be recognised in the output:
  // qso(2, "14") is K2AR at 00:02. It must stay below 60 to be a valid time; the largest used is
  // 17.
  static all_qso qso(int n, const std::string& band, const std::string& mode = "CW") {
    all_qso q;
    q.date = "2016/11/26";
    q.time = "00:" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    q.call = "K" + std::to_string(n) + "AR";
    q.rst_sent = "599";
    q.sent_exch = "25";
    q.rst_rcvd = "599";
    q.rcvd_exch = "05";
    q.multi1 = "-";
    q.multi2 = "-";
    q.band = band;
    q.mode = mode;
    q.points = "3";
    return q;
  }

  // The score is the fixed 1200, which EmptyLogsAreNoSuccess looks for to see whether a sheet's
  // score outlives its log. The path has to share the log's stem for the sheet to belong to it.
  void summary_sheet(const std::string& path, const std::string& contest,
                     const std::string& category) {
    write_cp932(path,
                {contest, "Call sign: JA1ABC", "Category: " + category, "Total score : 1200"});
  }

  // Chooses the log by the menu entry, runs the script's further steps and start.
  std::string run(const std::string& log, const std::string& menu, const std::string& more = "") {
    // The answer for the file dialog must be queued before the click that opens the dialog. The
    // steps in `more` fall between loading and start, so options set there act on the conversion,
    // and each of them must end with a newline or it would run into the next command.
    std::ostringstream out, err;
    int status = testing::run_drive_script(app_dir(),
                                           "answer open " + quote_text(log) + "\nclick main_form " +
                                               menu + "\n" + more +
                                               "click main_form kaishi\n"
                                               "show main_form Text1\nshow main_form lblShori\n",
                                           out, err);
    // Not fatal: the output is still returned, so the caller's own checks can print it.
    EXPECT_EQ(status, 0) << err.str() << out.str();
    return out.str();
  }

  // Keeps file order, so index i is the i-th QSO that was written, which differs from the i-th
  // input line when lines were dropped.
  std::vector<std::string> qso_lines(const std::string& cbr) {
    std::vector<std::string> out;
    for (const auto& l : lines_of(cbr)) {
      if (l.rfind("QSO:", 0) == 0) out.push_back(l);
    }
    return out;
  }

  // The folder path, with file names appended straight to it. Tests that remove the folder assign
  // it again from folder("logs").
  std::string logs;
};

// One band as the log formats and the output files spell it. freq is five characters wide with its
// leading blanks, because it is compared with columns 6 to 10 of the QSO line as they stand.
struct band_case {
  const char* all_band;  // band word of the ALL line
  int zlo_code;          // the binary log's band code; -1: none (a text only an ALL line has)
  const char* freq;      // the QSO line's frequency
  const char* adif;      // the eQSL ADIF file's BAND; "": the record is left out
};

// The BAND values of an ADIF file in record order: "<BAND:2>6m" gives "6m".
std::vector<std::string> adif_bands(const std::string& text) {
  std::vector<std::string> out;
  const std::string tag = "<BAND:";
  for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
    const std::size_t close = text.find('>', at);
    // In "<BAND:2>6m" the tag takes 6 characters and ">" is at 7, so one digit is read, 2, and the
    // two characters after ">" are the value "6m". Taking the length from the tag means the value
    // needs no end mark.
    const std::size_t n = std::stoul(text.substr(at + tag.size(), close - at - tag.size()));
    out.push_back(text.substr(close + 1, n));
  }
  return out;
}

// A 50 MHz line after a 7 MHz line, and a text that is no band after a 14 MHz line.
constexpr band_case BANDS[] = {
    {"7", 2, " 7000", "40M"},     {"50", 9, "   50", "6m"},      {"144", 10, "  144", "2m"},
    {"430", 11, "  432", "70cm"}, {"1200", 12, " 1.2G", "23cm"}, {"2400", 13, " 2.3G", "13cm"},
    {"5600", 14, " 5.7G", "6cm"}, {"10G", 15, "  10G", "3cm"},   {"14", 4, "14000", "20M"},
    {"99", -1, "     ", ""},      {"1.9", 0, " 1900", "160M"},   {"3.5", 1, " 3500", "80M"},
    {"10", 3, "10100", "30M"},    {"18", 5, "18068", "17M"},     {"21", 6, "21000", "15M"},
    {"24", 7, "24890", "12M"},    {"28", 8, "28000", "10M"},
};

TEST_F(real_logs_drive, EveryBandOnTheAllAndTheBinaryRoad) {
  std::vector<all_qso> all;
  std::vector<testing::zlo_qso_fields> zlo;
  // The index also sets the minute, i + 1, on both roads, so the records stand in table order. The
  // binary log skips "99", which has no code, and so holds 16 records against 17 lines.
  for (int i = 0; i < static_cast<int>(std::size(BANDS)); ++i) {
    all.push_back(qso(i + 1, BANDS[i].all_band));
    if (BANDS[i].zlo_code >= 0) {
      zlo.push_back(qso_with([&](auto& q) {
        q.band = static_cast<std::uint8_t>(BANDS[i].zlo_code);
        q.when = testing::ole_date(2016, 11, 26, 0, i + 1);
      }));
    }
  }
  std::vector<std::string> lines = {zlog_all_header()};
  for (const auto& q : all) lines.push_back(zlog_all_line(q));
  const std::string all_log = write_cp932(logs + "ja1abc.all", lines);
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op All Band CW");
  const std::string all_out = run(all_log, "mnuOpen_all", "set main_form Check3 1\n");

  auto got = qso_lines(logs + "JA1ABC.cbr");
  // The line with the unknown band is not dropped: it is written with five blanks for its
  // frequency, so the count equals the whole table.
  ASSERT_EQ(got.size(), std::size(BANDS)) << all_out;
  for (std::size_t i = 0; i < got.size(); ++i) {
    // Following a band with a different one matters here: a value left over from the QSO before
    // would show up as that QSO's frequency, most plainly at "99" after "14".
    EXPECT_EQ(mid(got[i], 6, 5), BANDS[i].freq) << BANDS[i].all_band << ": " << got[i];
  }
  // The band that is none is the tenth QSO, on line 11: told in red and listed by the check.
  const std::string note = "11 行目 ： " + trim(lines[10]) +
                           "\r\n    ﾊﾞﾝﾄﾞ \"99\" は Cabrillo の"
                           "ﾊﾞﾝﾄﾞ表にありません。";
  // The note is a part of a longer text that the script shows in quoted form. Quoting the note
  // gives the same escapes for its line break and inner quotes, and the substr then drops the two
  // outer quotes, which would not match in the middle.
  EXPECT_NE(all_out.find(quote_text(note).substr(1, quote_text(note).size() - 2)),
            std::string::npos)
      << all_out;
  EXPECT_NE(all_out.find("color=12"), std::string::npos) << all_out;
  const std::string report = bytes_of(app_dir() + "check_Cabrillo.txt");
  // The report is stored in code page 932, so it is turned into UTF-8 before the search.
  EXPECT_NE(cp932_to_utf8(report).find("11 行目 ： " + trim(lines[10])), std::string::npos);
  // The eQSL ADIF file gives each band its ADIF word.
  std::vector<std::string> want_adif;
  for (const auto& b : BANDS) {
    if (*b.adif) want_adif.emplace_back(b.adif);
  }
  // The whole list is compared, so the record of "99" must be missing and must not appear under
  // the 20M of the QSO before it.
  EXPECT_EQ(adif_bands(bytes_of(logs + "JA1ABC.adi")), want_adif) << all_out;

  // Both roads write JA1ABC.cbr and JA1ABC.adi; without the removal the files of the ALL run could
  // be taken for those of the binary run.
  std::filesystem::remove_all(logs);
  logs = folder("logs");
  const std::string zlo_log =
      write_bytes(logs + "ja1abc.ZLO", zlo_bytes(head_named("CQWW DX Contest", "JA1ABC"), zlo));
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op All Band CW");
  const std::string zlo_out = run(zlo_log, "mnuOpen_zlo", "set main_form Check3 1\n");
  got = qso_lines(logs + "JA1ABC.cbr");
  ASSERT_EQ(got.size(), zlo.size()) << zlo_out;
  std::size_t z = 0;
  // z runs over the written QSO lines and moves only for rows that have a band code, so the table
  // and the shorter list stay in step.
  for (const auto& b : BANDS) {
    if (b.zlo_code < 0) continue;
    EXPECT_EQ(mid(got[z], 6, 5), b.freq) << b.all_band << ": " << got[z];
    ++z;
  }
  // Each band of the binary log is in the Cabrillo table, so nothing may be told in red.
  EXPECT_EQ(zlo_out.find("color=12"), std::string::npos) << zlo_out;
  want_adif.clear();
  for (const auto& b : BANDS) {
    if (b.zlo_code >= 0) want_adif.emplace_back(b.adif);
  }
  EXPECT_EQ(adif_bands(bytes_of(logs + "JA1ABC.adi")), want_adif) << zlo_out;
}

TEST_F(real_logs_drive, ASevenCharacterExchangeIsReadBackByEveryPass) {
  // A domestic contest's city and power code, sent and received: "010103P".
  all_qso a = qso(1, "14");
  // Seven characters fill the exchange column, which leaves a single blank before the call. A pass
  // that cut the line at narrower columns would lose the "P" or join it to the call.
  a.sent_exch = "010103P";
  a.rcvd_exch = "120101M";
  a.call = "JR8VSE";
  const std::string log = write_cp932(logs + "ja1abc.all", {zlog_all_header(), zlog_all_line(a)});
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op 14 MHz CW");
  // Check6 asks for the shift from JST to UTC: 00:01 on 26 November becomes 15:01 on the 25th, so
  // the date must move with the time.
  const std::string out =
      run(log, "mnuOpen_all", "set main_form Check6 1\nset main_form Check3 1\n");
  const auto q = qso_lines(logs + "JA1ABC.cbr");
  ASSERT_EQ(q.size(), 1u) << out;
  // The time shifted from JST to UTC, the fields apart.
  EXPECT_EQ(q[0],
            "QSO: 14000 CW 2016-11-25 1501 JA1ABC        599 010103P JR8VSE        599 "
            "120101M")
      << out;
  // The check writes its report when it has lines to list, so the missing file shows that it read
  // this line without complaint.
  EXPECT_FALSE(std::filesystem::exists(app_dir() + "check_Cabrillo.txt")) << out;
  const std::string adi = bytes_of(logs + "JA1ABC.adi");
  EXPECT_NE(adi.find("<call:6>JR8VSE"), std::string::npos) << adi;
  // The ADIF record carries the shifted time too, the same 1501 as the Cabrillo line.
  EXPECT_NE(adi.find("<TIME_ON:4>1501"), std::string::npos) << adi;
}

// The header lines from CONTEST to CATEGORY-ASSISTED of a written file.
std::vector<std::string> category_lines(const std::vector<std::string>& lines) {
  // Lines are picked by how they begin and kept in file order, so the comparison pins their order
  // too. LOCATION is picked so that an unexpected one makes the comparison fail; no case here
  // lists one.
  std::vector<std::string> out;
  for (const auto& l : lines) {
    if (l.rfind("CONTEST:", 0) == 0 || l.rfind("CATEGORY-", 0) == 0 || l.rfind("LOCATION:", 0) == 0)
      out.push_back(l);
  }
  return out;
}

TEST_F(real_logs_drive, TheOperatorsCategoryAsTheSheetGivesIt) {
  struct sheet_case {
    const char* category;
    std::vector<std::string> header;
    const char* qso_tail;  // the end of the second QSO line
  };
  const sheet_case cases[] = {
      {"Multi-op All band CW",
       {"CONTEST: CQ-WW-CW", "CATEGORY-OPERATOR: MULTI-OP", "CATEGORY-TRANSMITTER: ONE",
        "CATEGORY-POWER: LOW", "CATEGORY-MODE: CW", "CATEGORY-BAND: ALL", "CATEGORY-STATION: FIXED",
        "CATEGORY-ASSISTED: NON-ASSISTED"},
       "05     "},
      // TX# 0 and 1 in a ".ALL" export: the numbers end the lines.
      {"Multi-Two All band CW",
       {"CONTEST: CQ-WW-CW", "CATEGORY-OPERATOR: MULTI-OP", "CATEGORY-TRANSMITTER: TWO",
        "CATEGORY-POWER: LOW", "CATEGORY-MODE: CW", "CATEGORY-BAND: ALL", "CATEGORY-STATION: FIXED",
        "CATEGORY-ASSISTED: NON-ASSISTED"},
       "05      1"},
      {"Single-op Assisted 14 MHz CW",
       {"CONTEST: CQ-WW-CW", "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-TRANSMITTER: ONE",
        "CATEGORY-POWER: LOW", "CATEGORY-MODE: CW", "CATEGORY-BAND: 20M", "CATEGORY-STATION: FIXED",
        "CATEGORY-ASSISTED: ASSISTED"},
       "05     "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    std::filesystem::remove_all(logs);
    logs = folder("logs");
    all_qso a = qso(1, "14"), b = qso(2, "14");
    // All three cases log the same two transmitter numbers, so whether a number ends the line
    // depends on the category alone.
    a.tx_no = "0";
    b.tx_no = "1";
    const std::string log =
        write_cp932(logs + "JA1ABC.ALL", {zlog_all_header(), zlog_all_line(a), zlog_all_line(b)});
    summary_sheet(logs + "JA1ABC.zsm", "CQWW DX Contest", c.category);
    const std::string out = run(log, "mnuOpen_all");
    const auto lines = lines_of(logs + "JA1ABC.cbr");
    EXPECT_EQ(category_lines(lines), c.header) << out;
    const auto q = qso_lines(logs + "JA1ABC.cbr");
    ASSERT_EQ(q.size(), 2u) << out;
    // The second line is the one whose number is 1. "05" is padded to seven characters; only
    // Multi-Two adds a blank and the number after it.
    EXPECT_TRUE(q[1].ends_with(c.qso_tail)) << q[1];
  }
}

TEST_F(real_logs_drive, AnOperatorWordOfNoRowIsToldAndNothingOfAnEarlierLogStays) {
  // Both logs are opened in one session: the first sheet sets ASSISTED, and the second, with a
  // word that fits no category, must not inherit it.
  const std::string log =
      write_cp932(logs + "ja1abc.all", {zlog_all_header(), zlog_all_line(qso(1, "14"))});
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op Assisted 14 MHz CW");
  write_cp932(logs + "ja2abc.all", {zlog_all_header(), zlog_all_line(qso(1, "14"))});
  summary_sheet(logs + "ja2abc.zsm", "CQWW DX Contest", "Rover 14 MHz CW");
  std::ostringstream out, err;
  ASSERT_EQ(testing::run_drive_script(app_dir(),
                                      "answer open " + quote_text(log) +
                                          "\nclick main_form mnuOpen_all\n"
                                          "answer open " +
                                          quote_text(logs + "ja2abc.all") +
                                          "\nclick main_form mnuOpen_all\n"
                                          "show main_form Text1\nclick main_form kaishi\n",
                                      out, err),
            0)
      << err.str();
  // Text1 is shown before kaishi, so the message has to come on loading the second log. The quotes
  // around Rover carry backslashes because the script shows texts in quoted form.
  EXPECT_NE(out.str().find("運用区分 \\\"Rover\\\" はどの区分にも当たりません。"),
            std::string::npos)
      << out.str();
  // The output has the name JA1ABC.cbr although the input was ja2abc.all. With the unknown word
  // the operator line falls to SINGLE-OP and the assisted line to NON-ASSISTED.
  const auto header = category_lines(lines_of(logs + "JA1ABC.cbr"));
  EXPECT_NE(std::find(header.begin(), header.end(), "CATEGORY-ASSISTED: NON-ASSISTED"),
            header.end());
  EXPECT_NE(std::find(header.begin(), header.end(), "CATEGORY-OPERATOR: SINGLE-OP"), header.end());
}

// Gives an empty text when there is no CONTEST line, which equals no expected value, so a missing
// line fails the comparison.
std::string contest_line(const std::vector<std::string>& lines) {
  for (const auto& l : lines) {
    if (l.rfind("CONTEST:", 0) == 0) return l;
  }
  return "";
}

TEST_F(real_logs_drive, ContestIdsOfEveryShippedContestAreWhatSponsorsAccept) {
  struct id_case {
    const char* title;  // the summary sheet's first line and the binary log's contest
    const char* category;
    const char* contest;
  };
  const id_case cases[] = {
      {"ARRL International DX Contest", "Single-op 14 MHz CW", "CONTEST: ARRL-DX-CW"},
      {"ARRL 10m Contest", "Single-op 28 MHz Ph", "CONTEST: ARRL-10"},
      {"CQ WPX Contest", "Single-op 14 MHz CW", "CONTEST: CQ-WPX-CW"},
      {"CQ WPX Contest", "Single-op 14 MHz RTTY", "CONTEST: CQ-WPX-RTTY"},
      {"CQWW DX Contest", "Single-op 14 MHz Ph", "CONTEST: CQ-WW-SSB"},
      {"CQWW DX Contest", "Single-op 14 MHz RTTY", "CONTEST: CQ-WW-RTTY"},
      {"IARU HF World Championship", "Single-op 14 MHz CW", "CONTEST: IARU-HF"},
      {"WAEDC Contest", "Single-op 14 MHz CW", "CONTEST: WAEDC-CW"},
      {"ARRL 160m Contest", "Single-op 1.9 MHz CW", "CONTEST: ARRL-160"},
      {"CQWW160 Contest", "Single-op 1.9 MHz CW", "CONTEST: CQ-160-CW"},
      {"All Asian DX Contest", "Single-op 14 MHz CW", "CONTEST: AA-DX-CW"},
      {"Asia Pacific Sprint", "Single-op 14 MHz CW", "CONTEST: AA-SP-CW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " / " + c.category);
    std::filesystem::remove_all(logs);
    logs = folder("logs");
    // The QSO's mode follows the category word, so the log and its sheet agree: "Ph" gives SSB,
    // "RTTY" gives RTY, and the rest CW. The band is 1.9 for the two 160 m contests and 14
    // otherwise, even for the 10 m contest, whose ID is expected all the same.
    all_qso a = qso(1, contains(c.category, "1.9") ? "1.9" : "14",
                    contains(c.category, "Ph")     ? "SSB"
                    : contains(c.category, "RTTY") ? "RTY"
                                                   : "CW");
    const std::string log = write_cp932(logs + "ja1abc.all", {zlog_all_header(), zlog_all_line(a)});
    summary_sheet(logs + "ja1abc.zsm", c.title, c.category);
    const std::string out = run(log, "mnuOpen_all");
    const auto lines = lines_of(logs + "JA1ABC.cbr");
    EXPECT_EQ(contest_line(lines), c.contest) << out;
    // LOCATION: DX is expected for the ARRL and IARU IDs and must be absent for the others, so the
    // comparison works both ways.
    const bool dx = contains(c.contest, "ARRL-") || contains(c.contest, "IARU-");
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "LOCATION: DX") != lines.end(), dx);
    EXPECT_EQ(out.find("color=12"), std::string::npos) << out;

    // The same log kept as a binary log, with the same sheet: the same CONTEST value.
    std::filesystem::remove_all(logs);
    logs = folder("logs");
    const std::string zlo = write_bytes(
        logs + "ja1abc.ZLO",
        zlo_bytes(head_named(c.title, "JA1ABC"), {qso_with([&](auto& q) {
                    // These are the binary codes for the values used in the ALL line above: band 0
                    // is 1.9 and 4 is 14; mode 1 is phone, 4 is RTTY and 0 is CW.
                    q.band = contains(c.category, "1.9") ? 0 : 4;
                    q.mode = contains(c.category, "Ph") ? 1 : contains(c.category, "RTTY") ? 4 : 0;
                  })}));
    summary_sheet(logs + "ja1abc.zsm", c.title, c.category);
    const std::string zlo_out = run(zlo, "mnuOpen_zlo");
    EXPECT_EQ(contest_line(lines_of(logs + "JA1ABC.cbr")), c.contest) << zlo_out;
  }
}

TEST_F(real_logs_drive, AModeTheContestHasNoIdForIsToldInRed) {
  // One CW and one SSB QSO under a "Mixed" sheet. CQ-WW has an ID for each single mode but none
  // for a mixed log, so the user must be told.
  std::vector<std::string> lines = {zlog_all_header(), zlog_all_line(qso(1, "14", "CW")),
                                    zlog_all_line(qso(2, "14", "SSB"))};
  const std::string log = write_cp932(logs + "ja1abc.all", lines);
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op All Band Mixed");
  const std::string out = run(log, "mnuOpen_all");
  EXPECT_NE(out.find("コンテスト CQ-WW にはモード \\\"MIXED\\\" の CONTEST ID がありません"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("color=12"), std::string::npos) << out;
}

TEST_F(real_logs_drive, ALogKeptInUtcIsNotShiftedAgain) {
  const auto record = qso_with([](auto& q) { q.when = testing::ole_date(2016, 11, 26, 0, 30); });
  // The same record and the same Check6 are used twice; only the two zone bytes in the header
  // differ, so a difference in the result comes from them.
  for (const bool utc : {true, false}) {
    SCOPED_TRACE(utc ? "UTC" : "JST");
    std::filesystem::remove_all(logs);
    logs = folder("logs");
    std::string bytes = zlo_bytes(head_named("CQWW DX Contest", "JA1ABC"), {record});
    // The header's time zone where a QSO record keeps its RST sent: UTC, or JST (-540).
    const std::uint16_t zone = utc ? 32767 : static_cast<std::uint16_t>(-540);
    // The zone is stored low byte first: -540 is 0xFDE4 as 16 bits, so byte 84 gets 0xE4 and byte
    // 85 gets 0xFD. For UTC, 32767 gives 0xFF and 0x7F.
    bytes[84] = static_cast<char>(zone & 0xFF);
    bytes[85] = static_cast<char>(zone >> 8);
    const std::string zlo = write_bytes(logs + "ja1abc.ZLO", bytes);
    summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op 14 MHz CW");
    const std::string out = run(zlo, "mnuOpen_zlo", "set main_form Check6 1\n");
    const auto q = qso_lines(logs + "JA1ABC.cbr");
    ASSERT_EQ(q.size(), 1u) << out;
    // Column 15 is where the date begins, and 15 characters cover the date, a blank and the time.
    // 00:30 JST less nine hours is 15:30 of the day before; a UTC log keeps 00:30.
    EXPECT_EQ(mid(q[0], 15, 15), utc ? "2016-11-26 0030" : "2016-11-25 1530") << q[0];
    // When the shift is asked for but not made, the user is told that the log is in UTC already;
    // for a JST log that note must not appear.
    EXPECT_EQ(out.find("既に UTC") != std::string::npos, utc) << out;
    // The JARL sheet keeps the logged times, under the heading of the time they are in, when
    // the Cabrillo file is shifted too.
    const auto sheet = lines_of(logs + "ja1abc_jarl.txt");
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[1].substr(0, 11), utc ? "DATE (UTC) " : "DATE (JST) ");
    EXPECT_EQ(sheet[2].substr(0, 16), "2016-11-26 00:30");
  }
}

TEST_F(real_logs_drive, EmptyLogsAreNoSuccess) {
  // An ALL export of its header alone, after a log with a score: no file, no "処理終了", and
  // not the score of the log before.
  const std::string good =
      write_cp932(logs + "ja1abc.all", {zlog_all_header(), zlog_all_line(qso(1, "14"))});
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op 14 MHz CW");
  // ja2abc.all gets no summary sheet, so the contest is chosen in the select_cont dialog, and a
  // score shown afterwards could only come from the first log.
  const std::string empty = write_cp932(logs + "ja2abc.all", {zlog_all_header()});
  std::ostringstream out, err;
  ASSERT_EQ(testing::run_drive_script(
                app_dir(),
                "answer open " + quote_text(good) +
                    "\nclick main_form mnuOpen_all\nclick main_form kaishi\n"
                    "answer open " +
                    quote_text(empty) +
                    "\nclick main_form mnuOpen_all\n"
                    "click select_cont List1 3\nclick select_cont cmdOK\n"
                    "click main_form kaishi\n"
                    "show main_form Text1\nshow main_form lblShori\nshow main_form lblGet_zsm2\n",
                out, err),
            0)
      << err.str();
  const std::string o = out.str();
  // The expected piece runs from the control's name through its whole text, so no other note may
  // stand before or after this one in Text1.
  EXPECT_NE(
      o.find("main_form.Text1 caption=\"\" text=" +
             quote_text("[ " + empty +
                        " ] に交信の行が 1 行もありません。\r\nCabrillo ファイルは作成されません"
                        "でした。\r\n入力ﾌｧｲﾙとコンテストの選択を確認して下さい。")),
      std::string::npos)
      << o;
  // An empty lblShori also proves that the end message of the first conversion was taken away.
  EXPECT_NE(o.find("main_form.lblShori caption=\"\""), std::string::npos) << o;
  EXPECT_EQ(testing::output_lines_with(o, "main_form.lblGet_zsm2").at(0).find("1200"),
            std::string::npos)
      << o;

  // A binary log of its header record alone.
  std::filesystem::remove_all(logs);
  logs = folder("logs");
  const std::string zlo =
      write_bytes(logs + "ja1abc.ZLO", zlo_bytes(head_named("CQWW DX Contest", "JA1ABC"), {}));
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op 14 MHz CW");
  const std::string zlo_out = run(zlo, "mnuOpen_zlo");
  EXPECT_NE(zlo_out.find("に交信の行が 1 行もありません。"), std::string::npos) << zlo_out;
  EXPECT_NE(zlo_out.find("main_form.lblShori caption=\"\""), std::string::npos) << zlo_out;
  // The folder was made anew for this part, so the file's absence can be checked here. In the part
  // above, JA1ABC.cbr of the first log is still there.
  EXPECT_FALSE(std::filesystem::exists(logs + "JA1ABC.cbr"));
}

TEST_F(real_logs_drive, CutAndGarbageLinesAreToldAndTheRestConverts) {
  const std::string whole = zlog_all_line(qso(2, "14"));
  const std::vector<std::string> lines = {zlog_all_header(), zlog_all_line(qso(1, "14")),
                                          whole.substr(0, 40), "", "@@@@ ####  ~~~~ garbage",
                                          zlog_all_line(qso(5, "21", "SSB")),
                                          // A date that does not parse.
                                          "2016/13/45" + zlog_all_line(qso(6, "14")).substr(10)};
  const std::string log = write_cp932(logs + "ja1abc.all", lines);
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op All Band Mixed");
  const std::string out = run(log, "mnuOpen_all");
  const auto q = qso_lines(logs + "JA1ABC.cbr");
  ASSERT_EQ(q.size(), 2u) << out;
  EXPECT_EQ(mid(q[0], 56, 4), "K1AR");
  EXPECT_EQ(mid(q[1], 6, 8), "21000 PH");  // not the mode or band of a line before
  EXPECT_NE(out.find("処理終了"), std::string::npos) << out;
  const std::string report = cp932_to_utf8(bytes_of(app_dir() + "check_Cabrillo.txt"));
  // Each faulty line must be told twice, in the window and in the report, under its number in the
  // file and with its text trimmed.
  for (const auto& [no, text] : {std::pair<int, std::string>{3, trim(lines[2])},
                                 {5, "@@@@ ####  ~~~~ garbage"},
                                 {7, trim(lines[6])}}) {
    const std::string note = std::to_string(no) + " 行目 ： " + text;
    EXPECT_NE(out.find(note), std::string::npos) << note << "\n" << out;
    EXPECT_NE(report.find(note), std::string::npos) << note << "\n" << report;
  }
  // The blank line is no QSO and no fault.
  EXPECT_EQ(out.find("4 行目"), std::string::npos) << out;
}

TEST_F(real_logs_drive, ReSelectLeavesTheLoggersSheetAsItWas) {
  std::vector<std::string> lines = {zlog_all_header(), zlog_all_line(qso(1, "14")),
                                    zlog_all_line(qso(2, "21"))};
  const std::string log = write_cp932(logs + "ja1abc.all", lines);
  summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op All Band CW");
  // Kept as bytes before the run, so that any rewriting of the sheet shows, even one that changes
  // nothing but line ends.
  const std::string before = bytes_of(logs + "ja1abc.zsm");
  // The contest is chosen again after the sheet was read. The new choice goes to a sheet of its
  // own, ja1abc_za2c.zsm, and the logger's file must stay byte for byte.
  const std::string out = run(log, "mnuOpen_all",
                              "click main_form cmdReSelect\nclick select_cont List1 3\n"
                              "click select_cont cmdOK\n");
  EXPECT_EQ(bytes_of(logs + "ja1abc.zsm"), before);
  EXPECT_TRUE(std::filesystem::exists(logs + "ja1abc_za2c.zsm")) << out;
  EXPECT_NE(out.find("処理終了"), std::string::npos) << out;
}

TEST_F(real_logs_drive, AnOrdinaryLogThroughTheSelectionDialogShowsNoRedNote) {
  std::vector<std::string> lines = {zlog_all_header(), zlog_all_line(qso(1, "14")),
                                    zlog_all_line(qso(2, "14"))};
  const std::string log = write_cp932(logs + "ja1abc.all", lines);
  // No sheet is written for this log, so loading it leads to the selection dialog, which the extra
  // steps answer before the start.
  const std::string out = run(log, "mnuOpen_all",
                              "click select_cont List1 3\nclick select_cont cmdOK\n"
                              "show main_form Text1\n");
  EXPECT_EQ(out.find("color=12"), std::string::npos) << out;
  EXPECT_EQ(out.find("IOTA"), std::string::npos) << out;
  EXPECT_NE(out.find("処理終了"), std::string::npos) << out;
  EXPECT_EQ(qso_lines(logs + "JA1ABC.cbr").size(), 2u);
  // The logs folder must hold no file whose name ends in "_2" or "_3" once the conversion is done.
  for (const auto& e : std::filesystem::directory_iterator(logs)) {
    EXPECT_FALSE(e.path().string().ends_with("_2") || e.path().string().ends_with("_3"))
        << e.path();
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Exchanges as wide as the ALL text's 8 columns, and wider, on the binary log's road and the
// ALL export's: the Cabrillo file carries what the ALL text holds, the JARL sheet what the
// record holds, and what the ALL text cuts is told.
TEST_F(real_logs_drive, ExchangesUpToTheirEightColumnsReachTheFiles) {
  // The limit counts columns, while the padding counts characters. "ABC東京都" takes 3 + 2 + 2 = 7
  // columns up to "京", and "都" would make 9, so it is cut to "ABC東京"; these five characters are
  // then padded with three blanks to eight.
  const struct {
    const char* stored;  // the record's exchange, both ways
    const char* cbr;     // the Cabrillo line's, both ways
    const char* jarl;    // the JARL sheet's, both ways
    bool told;
    const char* all;  // the ALL line's exchange column, both ways: 8 characters
  } rows[] = {
      {"1234567", "1234567", "1234567", false, "1234567 "},
      {"12345678", "12345678", "12345678", false, "12345678"},
      {"123456789", "12345678", "123456789", true, "12345678"},
      {"1234567890", "12345678", "1234567890", true, "12345678"},
      {"12345678901", "12345678", "12345678901", true, "12345678"},
      // As much as the record's field holds.
      {"123456789012345678901234567890", "12345678", "123456789012345678901234567890", true,
       "12345678"},
      // A full-width character is 2 of the 8 columns; the blanks after it keep the 8
      // characters the ALL text is read back by.
      {"東京都", "東京都", "東京都", false, "東京都     "},
      {"東京都千", "東京都千", "東京都千", false, "東京都千    "},
      {"東京都千代", "東京都千", "東京都千代", true, "東京都千    "},
      {"東京都千代田区中央区港区新宿区", "東京都千", "東京都千代田区中央区港区新宿区", true,
       "東京都千    "},
      {"東京都千代田区ABCDEFGHIJKLMNO", "東京都千", "東京都千代田区ABCDEFGHIJKLMNO", true,
       "東京都千    "},
      // The 8th column would split "都": it is left out.
      {"ABC東京都", "ABC東京", "ABC東京都", true, "ABC東京   "},
      {"1234567東", "1234567", "1234567東", true, "1234567 "},
      // A half-width katakana is 1 column.
      {"ﾄｳｷｮｳﾄﾁﾖ", "ﾄｳｷｮｳﾄﾁﾖ", "ﾄｳｷｮｳﾄﾁﾖ", false, "ﾄｳｷｮｳﾄﾁﾖ"},
      {"ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ", "ﾄｳｷｮｳﾄﾁﾖ", "ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ", true, "ﾄｳｷｮｳﾄﾁﾖ"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stored);
    std::filesystem::remove_all(logs);
    logs = folder("logs");
    // The same text is stored as sent and received exchange, so one row checks both columns of
    // each output.
    const auto record = qso_with([&](auto& q) {
      q.sent = r.stored;
      q.rcvd = r.stored;
    });
    const std::string zlo = write_bytes(
        logs + "ja1abc.ZLO", zlo_bytes(head_named("CQWW DX Contest", "JA1ABC"), {record}));
    summary_sheet(logs + "ja1abc.zsm", "CQWW DX Contest", "Single-op 14 MHz CW");
    const std::string out = run(zlo, "mnuOpen_zlo");
    const std::string cbr(r.cbr);
    auto q = qso_lines(logs + "JA1ABC.cbr");
    ASSERT_EQ(q.size(), 1u) << out;
    EXPECT_NE(q[0].find(" 599 " + cbr + " "), std::string::npos) << q[0];
    // The search before this may be met by the sent exchange alone. Trimming the line and testing
    // its end makes sure of the received one.
    EXPECT_TRUE(rtrim(q[0]).ends_with(" 599 " + cbr)) << q[0];
    const auto all_lines = lines_of(logs + "ja1abc_z2a.all");
    ASSERT_EQ(all_lines.size(), 2u);
    const std::string& line = all_lines[1];
    // "599 東京都千    599 東京都千    13": each column where the reader counts it.
    EXPECT_EQ(mid(line, 31, 24), "599 " + std::string(r.all) + "599 " + r.all) << line;
    // Measured in columns, where a full-width character counts 2, the exchange keeps within eight
    // whatever the padding adds in characters.
    EXPECT_LE(ansi_len(rtrim(r.all)), 8);
    EXPECT_EQ(all_field(line, all_window::rcvd_exch), rtrim(r.all)) << line;
    // The multiplier must still begin at column 55 however wide the exchange was, or the fields
    // after it would be read from the wrong place.
    EXPECT_EQ(mid(line, 55, 12), "13    -     ") << line;
    const auto sheet = lines_of(logs + "ja1abc_jarl.txt");
    ASSERT_EQ(sheet.size(), 3u);
    const std::string jarl = " 599 " + std::string(r.jarl) + " ";
    // The first and the last find differ only if the text stands in the line twice, as sent and as
    // received. With one hit, or none, they would be equal.
    EXPECT_NE(sheet[2].find(jarl), sheet[2].rfind(jarl)) << sheet[2];
    EXPECT_EQ(out.find("ｴｸｽﾁｪﾝｼﾞ \\\"" + std::string(r.stored) +
                       "\\\" は ALL ﾃｷｽﾄと Cabrillo ﾌｧｲﾙに \\\"" + cbr + "\\\" と書きました") !=
                  std::string::npos,
              r.told)
        << out;
    // Red is tied to the cut: a row whose exchange fits must show no red note, and a row that
    // loses characters must.
    EXPECT_EQ(out.find("color=12") != std::string::npos, r.told) << out;

    // The logger's own ALL export holds at most 8: its Cabrillo line is the same.
    all_qso a = qso(1, "14");
    a.sent_exch = a.rcvd_exch = r.stored;
    const std::string all = write_cp932(logs + "ja1abc.all", {zlog_all_header(), zlog_all_line(a)});
    // The sheet ja1abc.zsm written for the binary log serves this log too, because both have the
    // same stem.
    run(all, "mnuOpen_all");
    q = qso_lines(logs + "JA1ABC.cbr");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NE(q[0].find(" 599 " + cbr + " "), std::string::npos) << q[0];
  }
}

// An ALL JA log chosen through the selection dialog: the 8 columns are cut before the
// multiplier, not run into it.
TEST_F(real_logs_drive, AFullWidthExchangeThroughTheDialogKeepsTheMultiplierApart) {
  // The received exchange is the long one and the sent "10H" is short, so the two columns can be
  // told apart in the result. Band code 2 is the 7 MHz band.
  const auto record = qso_with([](auto& q) {
    q.call = "JA2AAA";
    q.band = 2;
    q.sent = "10H";
    q.rcvd = "東京都千代田区ABCDEFGHIJKLMNO";
    q.multi1 = "12";
  });
  const std::string zlo =
      write_bytes(logs + "ja1abc.ZLO", zlo_bytes(head_named("ALL JA Contest", "JA1ABC"), {record}));
  // There is no summary sheet, and cmdOK is clicked without choosing a row, so the contest the
  // dialog offers for this log is taken.
  const std::string out = run(zlo, "mnuOpen_zlo", "click select_cont cmdOK\n");
  const auto all = lines_of(logs + "ja1abc_z2a.all");
  ASSERT_EQ(all.size(), 2u) << out;
  // "東京都千" fills eight columns and is padded with four blanks to eight characters; the multiplier
  // 12 then begins at its own column instead of touching the exchange.
  EXPECT_EQ(all[1],
            "2016/05/18 12:34 JA2AAA       599 10H     599 東京都千    12    -     7    CW   1  "
            "TX#0  ");
  const auto q = qso_lines(logs + "JA1ABC.cbr");
  ASSERT_EQ(q.size(), 1u) << out;
  EXPECT_TRUE(rtrim(q[0]).ends_with("JA2AAA        599 東京都千")) << q[0];
  // The note names the received exchange alone, since "10H" fits its column and loses nothing.
  EXPECT_NE(out.find("の受信ｴｸｽﾁｪﾝｼﾞ \\\"東京都千代田区ABCDEFGHIJKLMNO\\\" は ALL ﾃｷｽﾄと "
                     "Cabrillo ﾌｧｲﾙに \\\"東京都千\\\" と書きました"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace kv
