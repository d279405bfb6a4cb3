#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/text.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

// A small ALL log on every band turned into the program's own Cabrillo file, and that file
// turned back into zLog text through the main window: the bands, calls and exchanges return.
namespace kv {
namespace {

class cbr_round_trip_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
  }

  std::string drive(const std::string& script) {
    std::ostringstream out, err;
    EXPECT_EQ(testing::run_drive_script(app_dir(), script, out, err), 0) << err.str() << out.str();
    return out.str();
  }

  std::string logs;
};

// The zLog text's band word of each ALL band word.
struct band_row {
  const char* all;
  const char* txt;
};
constexpr band_row BANDS[] = {
    {"1.9", "1.8"}, {"3.5", "3.5"}, {"7", "7"},       {"10", "10"},     {"14", "14"},
    {"18", "18"},   {"21", "21"},   {"24", "24"},     {"28", "28"},     {"50", "50"},
    {"144", "144"}, {"430", "430"}, {"1200", "1200"}, {"2400", "2400"}, {"5600", "5600"},
    {"10G", "10G"},
};

// A memo kHz of each HF band, in the order of BANDS.
constexpr const char* HF_MEMO_KHZ[] = {"1830",  "3525",  "7025",  "10110", "14025",
                                       "18080", "21025", "24900", "28025"};

TEST_F(cbr_round_trip_drive, TheProgramsOwnCabrilloFileComesBackToItsBandsCallsAndExchanges) {
  // The HF lines carry a memo frequency, which the second run writes as the line's kHz.
  for (const bool memo : {false, true}) {
    SCOPED_TRACE(memo ? "memo kHz" : "band column");
    std::vector<std::string> lines = {zlog_all_header()};
    for (std::size_t i = 0; i < std::size(BANDS); ++i) {
      all_qso q;
      q.date = "2026/11/28";
      q.time = "00:" + std::string(i < 10 ? "0" : "") + num_text(static_cast<std::int64_t>(i));
      q.call = "K" + num_text(static_cast<std::int64_t>(i)) + "ABC";
      q.rst_sent = q.rst_rcvd = "599";
      q.sent_exch = "25";
      q.rcvd_exch = num_text(static_cast<std::int64_t>(i + 1));
      q.multi1 = q.multi2 = "-";
      q.band = BANDS[i].all;
      q.mode = "CW";
      q.points = "1";
      if (memo && i < std::size(HF_MEMO_KHZ)) q.memo = std::string("(") + HF_MEMO_KHZ[i] + ")";
      lines.push_back(zlog_all_line(q));
    }
    const std::string all = write_cp932(logs + "ja1abc.all", lines);
    write_cp932(logs + "ja1abc.zsm", {"CQWW DX Contest", "Call sign: JA1ABC",
                                      "Category: Single-op All Band CW", "Total score : 16"});
    const std::string cbr = logs + "JA1ABC.cbr";
    drive("answer open " + quote_text(all) + "\nclick main_form mnuOpen_all\n" +
          (memo ? "set main_form Check4 1\n" : "") + "click main_form kaishi\n");
    ASSERT_TRUE(file_exists(cbr));
    const std::string out = drive("answer open " + quote_text(cbr) +
                                  "\nclick main_form mnuOpen_cbr\nclick main_form kaishi\n"
                                  "show main_form Text1\nshow main_form lblShori\n");
    EXPECT_NE(out.find("caption=\"処理終了\""), std::string::npos) << out;
    EXPECT_EQ(out.find("color=12"), std::string::npos) << out;
    const auto txt = lines_of(logs + "JA1ABC_c2z.txt");
    ASSERT_EQ(txt.size(), std::size(BANDS) + 1);
    for (std::size_t i = 0; i < std::size(BANDS); ++i) {
      const std::string& t = txt[i + 1];
      SCOPED_TRACE(t);
      const std::string n = num_text(static_cast<std::int64_t>(i));
      EXPECT_EQ(trim(mid(t, 58, 5)), BANDS[i].txt);
      EXPECT_EQ(mid(t, 1, 13), " 11  28 00" + std::string(i < 10 ? "0" : "") + n + " ");
      EXPECT_EQ(trim(mid(t, 14, 11)), "K" + n + "ABC");
      EXPECT_EQ(trim(mid(t, 28, 10)), "25");
      EXPECT_EQ(trim(mid(t, 41, 10)), num_text(static_cast<std::int64_t>(i + 1)));
      EXPECT_EQ(mid(t, 65), "CW  1");
    }
  }
}

}  // namespace
}  // namespace kv
