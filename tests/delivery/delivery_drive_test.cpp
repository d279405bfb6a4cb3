/*
 * Runs the program from a text script of clicks, answers and queries, and checks the transcript it
 * prints along with the files left on disk. The fixture writes the settings, a summary sheet and a
 * log of one contact; drive() opens that log and then plays the steps of the test. The click on
 * kaishi has to come before the mail and viewer steps, which work on the outputs of that run.
 * Expectations print the transcript on failure, as it is the main trace of what happened.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"

namespace kv {
namespace {

// After a run: the outputs in the viewer, the log mailed to the sponsor, the web links.
class delivery_drive : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("logs");
    write_cp932(logs + "ja1abc.zsm", {"CQWW DX Contest", "Call sign: JA1ABC",
                                      "Category: Single-op 14 MHz CW", "Total score : 1200"});
    all_qso q;
    q.date = "2016/11/26";
    q.time = "00:01";
    q.call = "K1AR";
    q.rst_sent = "599";
    q.sent_exch = "25";
    q.rst_rcvd = "599";
    q.rcvd_exch = "05";
    q.multi1 = "05";
    q.new_multi1 = true;
    q.multi2 = "-";
    q.band = "14";
    q.mode = "CW";
    q.points = "3";
    all = write_cp932(logs + "ja1abc.all", {zlog_all_header(), zlog_all_line(q)});
  }

  // The answer for the open dialog is queued before the click that asks for it. A failed script is
  // reported with both streams, and the transcript is still returned.
  std::string drive(const std::string& steps) {
    std::ostringstream out, err;
    int status = testing::run_drive_script(
        app_dir(), "answer open " + quote_text(all) + "\nclick main_form mnuOpen_all\n" + steps,
        out, err);
    EXPECT_EQ(status, 0) << err.str() << out.str();
    return out.str();
  }

  // Gives the first line that begins with start, without its line end, or "" if there is none. The
  // "\n" in the search keeps out matches in the middle of a line, and so also the very first line
  // of the transcript. In "a\nsend_to=x\n" the match is at 1 and the nine characters from 2 are
  // returned.
  static std::string line_of(const std::string& out, const std::string& start) {
    std::size_t at = out.find("\n" + start);
    if (at == std::string::npos) return "";
    return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
  }

  std::string logs;
  std::string all;
};

TEST_F(delivery_drive, TestSendWithTheSummaryAttachedGoesToTheUsersOwnAddress) {
  // Option1 index 1 is the choice that attaches the summary sheet. It is set before cmdSend, since
  // the copy it makes has to be there to go along.
  std::string out = drive(
      "click main_form kaishi\n"
      "state send_to\n"
      "click main_form cmdMail_Send_test\n"
      "set frmSend_Mail Option1 1 1\n"
      "click frmSend_Mail cmdSend\n"
      "show main_form lblShori\n");
  EXPECT_EQ(line_of(out, "send_to="), "send_to=\"cw@cqww.com\"") << out;
  // The mail window is up before the main window goes.
  EXPECT_NE(out.find("form frmSend_Mail shown\nform main_form unloaded\n"), std::string::npos)
      << out;
  // Recipient 1 is named after the contest and is the user's own address in a test send.
  const std::string mail = line_of(out, "mail ");
  // Fields of the mail line are quoted and parted by a space, so the first quote-space-quote ends
  // the recipient; adding 1 keeps its closing quote. If that mark is missing, npos + 1 wraps to 0,
  // the field is empty and the checks below fail.
  const std::string to = mail.substr(0, mail.find("\" \"") + 1);
  EXPECT_NE(to.find(" <ja1abc@example.jp>\""), std::string::npos) << out;
  EXPECT_NE(to.find("CQ-WW"), std::string::npos) << out;
  // Both attachments stand in one quoted field, the Cabrillo log first.
  EXPECT_NE(mail.find(quote_text(logs + "JA1ABC.cbr; " + logs + "JA1ABC.sum")), std::string::npos)
      << mail;
  EXPECT_EQ(bytes_of(logs + "JA1ABC.sum"), bytes_of(logs + "ja1abc.zsm"));
  EXPECT_NE(line_of(out, "main_form.lblShori").find("caption=\"ﾃｽﾄ 完了\""), std::string::npos)
      << out;
}

TEST_F(delivery_drive, OutputsInTheViewerAndTheWebLinks) {
  std::string out = drive(
      "click main_form kaishi\n"
      "click main_form mnuDisp2_out1\n"
      "state disp_file\n"
      "click frmDisp2 mnuBack\n"
      "click main_form mnuWeb_URL\n"
      "click frmWeb_URL mnuARRL\n"
      "click frmWeb_URL mnuMain\n"
      "click main_form mnuJIDX\n"
      "click main_form mnuVer\n"
      "show frmVer Label1\n");
  EXPECT_NE(out.find("form frmDisp2 shown\n"), std::string::npos) << out;
  EXPECT_EQ(line_of(out, "disp_file="), "disp_file=" + quote_text(logs + "JA1ABC.cbr")) << out;
  // One unbroken piece of transcript proves the order as well as the events: each window is gone
  // before the next step shows, with nothing in between.
  EXPECT_NE(out.find("form frmDisp2 unloaded\nform frmWeb_URL shown\n"
                     "url \"https://www.arrl.org/contests\"\nform frmWeb_URL unloaded\n"
                     "url \"https://www.jidx.org/\"\nform frmVer shown\n"),
            std::string::npos)
      << out;
  EXPECT_NE(line_of(out, "frmVer.Label1").find("caption=\"Korvanel.exe  3.09\""), std::string::npos)
      << out;
  EXPECT_NE(bytes_of(app_dir() + "web_url.htm").find("<A HREF=\"https://www.jidx.org/\">"),
            std::string::npos);
}

}  // namespace
}  // namespace kv
