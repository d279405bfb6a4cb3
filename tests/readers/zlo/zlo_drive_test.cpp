/*
 * Runs the scripted driver over a ZLO log and checks what it prints and which files it leaves.
 * Each test writes its log next to the summary that SetUp has made, passes the path to the shared
 * script, and then searches the output for whole control lines and state values. The summary must
 * exist before the script clicks, since the score in the text box comes from it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

using testing::head_named;
using testing::qso_with;
using testing::zlo_bytes;

// Choosing a zLog binary log with the logger's summary beside it, end to end through the driver.
class zlo_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
    // The score 1200 is nowhere in the binary log, so seeing it in Text1 shows that the summary
    // was read as well.
    write_cp932(logs + "ja1zlo.zsm",
                {"CQ World Wide DX Contest", "Call sign: JA1ZLO", "Category: Single-op 7 MHz CW",
                 "Total score : 1200 = 40 x 30"});
  }

  // The answer to the open dialog is given before the click that uses it. A wrong status is
  // reported with both streams, and the output is still returned for the checks that follow.
  std::string drive(const std::string& zlo) {
    std::ostringstream out, err;
    int status = testing::run_drive_script(
        app_dir(),
        "answer open " + quote_text(zlo) +
            "\nclick main_form mnuOpen_zlo\nshow main_form Text1\nshow main_form kaishi\n"
            "state cont_name\nstate my_call\nstate mode_idx\nstate band_idx\n",
        out, err);
    EXPECT_EQ(status, 0) << err.str() << out.str();
    return out.str();
  }

  std::string logs;
};

TEST_F(zlo_drive, ChoosingALogDumpsItAndNamesTheContest) {
  // Band 2 prints as 7 and the default band 4 is 14 MHz, so the log holds two bands but only one
  // mode.
  std::string zlo =
      write_bytes(logs + "ja1zlo.ZLO", zlo_bytes(head_named("CQWW DX Contest", "JA1ZLO"),
                                                 {qso_with([](auto& q) { q.band = 2; }), {}}));
  std::string out = drive(zlo);
  EXPECT_NE(out.find("main_form.Text1 caption=\"\" text=" +
                     quote_text("取得 ｺﾝﾃｽﾄ 名 ： CQWW DX Contest\r\nTotal score   :  1200 ") +
                     " value=0 enabled=1 visible=1 color=2"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("cont_name=\"CQ-WW\""), std::string::npos) << out;
  EXPECT_NE(out.find("my_call=\"JA1ZLO\""), std::string::npos) << out;
  EXPECT_NE(out.find("mode_idx=\"2\""), std::string::npos) << out;  // CW only
  EXPECT_NE(out.find("band_idx=\"0\""), std::string::npos) << out;  // 7 and 14 MHz
  // The dump made on choosing the log carries no transmitter field.
  auto lines = lines_of(logs + "ja1zlo_z2a.all");
  // The header line and two QSOs. The test stops here on a wrong count, because lines[1] is read
  // next.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1],
            "2016/05/18 12:34 JA1ABC       599 25M     599 13M     13    -     7    CW   1  ");
}

TEST_F(zlo_drive, TruncatedLogIsRefusedWithItsRecord) {
  std::string whole = zlo_bytes(head_named("CQWW DX Contest"), {{}, {}});
  // Three records are 768 bytes; without the last 56 there are 712 = 2 x 256 + 200, hence 200
  // bytes in record 3. The header counts as record 1.
  std::string zlo = write_bytes(logs + "ja1zlo.ZLO", whole.substr(0, whole.size() - 56));
  std::string out = drive(zlo);
  EXPECT_NE(
      out.find("main_form.Text1 caption=\"\" text=" +
               quote_text("zLog の ZLO ﾌｧｲﾙが途中で切れています ： " + zlo +
                          "\r\nﾚｺｰﾄﾞ 3 は 200 ﾊﾞｲﾄ しかありません（1 ﾚｺｰﾄﾞ は 256 ﾊﾞｲﾄ）。"
                          "\r\n何も書き出していません。zLog で保存し直したﾌｧｲﾙを開いて下さい。") +
               " value=0 enabled=1 visible=1 color=12"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find("main_form.kaishi caption=\"開始\" text=\"\" value=0 enabled=0"),
            std::string::npos)
      << out;
  // The first QSO was complete, yet nothing of it may be written.
  EXPECT_FALSE(file_exists(logs + "ja1zlo_z2a.all"));
  EXPECT_EQ(bytes_of(zlo), whole.substr(0, whole.size() - 56));
}

}  // namespace
}  // namespace kv
