/*
 * Follows the mail window from its opening to the return to the main window, with a scripted
 * service in place of the mail client that records what it is handed. after_run() builds the state
 * that a finished run leaves, and open() clicks a main window button, which puts the mail window
 * in place of the main one. Sending, a failed hand-over and going back all swap the windows again
 * and leave their outcome in lblShori. That return is what lets one test open the window several
 * times.
 */
#include "delivery/frm_send_mail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "delivery/mail_words.h"
#include "delivery/send_mail.h"
#include "platform/scripted_services.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// The mail window opened from the main window after a run of a CQ WW log.
class frm_send_mail_test : public testing::app_fixture {
 protected:
  void SetUp() override { app_fixture::SetUp(); }

  // The settings given are extra lines for the settings file, such as another call or a second
  // recipient.
  void after_run(const std::vector<std::string>& settings = {}) {
    copy_reference_files();
    write_complete_settings(settings);
    logs = folder("logs");
    // The settings file has to be in place before the program starts on this folder. The results
    // of the run are put into the state afterwards, so that start-up cannot replace them.
    Main(app_dir());
    auto& st = state();
    st.paths.in_file = logs + "test.all";
    st.paths.in_dir = logs;
    // A real file is needed, because a send whose attachment does not exist is refused.
    st.paths.cbr_file = write_cp932(logs + "JA1ABC.cbr", {"START-OF-LOG: 3.0", "END-OF-LOG:"});
    // The sheet has an empty name, a filled one and a blank address, which shows which lines get
    // filled in when it is copied into the body.
    st.mail.zsm_send = write_cp932(
        logs + "test.zsm", {"CQ WW DX Contest", "Name:", "Name: Hanako", "Address:  ", "Score: 9"});
    st.input.cont_name = "CQ-WW-CW";
    st.input.this_year = "2016";
    st.mail.send_to = "cw@cqww.com";
    // The short subject goes into the first sentence of the body, the long one with the year into
    // the subject box.
    st.mail.send_subject_short = "JA1ABC CQ-WW SINGLE-OP";
    st.mail.send_subject = "JA1ABC CQ-WW SINGLE-OP 2016";
  }

  // The reference holds only for this opening: sending or going back unloads the window, so each
  // round calls open() again.
  frmSend_Mail& open(const char* button) {
    main_form().click(button);
    auto* f = dynamic_cast<frmSend_Mail*>(forms().find(FRM_SEND_MAIL_FORM));
    EXPECT_NE(f, nullptr);
    return *f;
  }

  bool mail_window_open() { return forms().find(FRM_SEND_MAIL_FORM) != nullptr; }

  static std::string default_body() {
    return "I send Log of JA1ABC CQ-WW SINGLE-OP.\r\n\r\nde JA1ABC\r\nmail to : ja1abc@example.jp";
  }

  std::string logs;
};

TEST_F(frm_send_mail_test, OpeningUnloadsTheMainWindowAndFillsTheBoxes) {
  after_run();
  frmSend_Mail& f = open("cmdMail_Send");
  EXPECT_EQ(forms().find(MAIN_FORM), nullptr);
  EXPECT_TRUE(f.shown);
  EXPECT_EQ(state().mail.mail_mode, "Send_OK");
  EXPECT_EQ(f.caption, "e-mail を実際に送信する。");
  EXPECT_EQ(f.ctl("cmdSend").caption, "e-mail を実際に送信する。");
  EXPECT_EQ(f.ctl("txtSend_Name1").text, "CQ-WW-CW");
  EXPECT_EQ(f.ctl("txtSend_Add1").text, "cw@cqww.com");
  EXPECT_EQ(f.ctl("txtSubject").text, "JA1ABC CQ-WW SINGLE-OP 2016");
  EXPECT_EQ(f.ctl("txtAdd_File").text, logs + "JA1ABC.cbr");
  EXPECT_EQ(f.ctl("txtHonbun").text, default_body());
  EXPECT_EQ(f.ctl("lblZsm").color, COLOR_NOTE);
  // Index 2 leaves the summary sheet out and is the choice a new window starts with.
  EXPECT_EQ(f.ctl("Option1", 2).value, 1);
  EXPECT_EQ(f.ctl("Check1").value, 0);
  EXPECT_EQ(f.ctl("txtSend_Add2").text, "");
}

TEST_F(frm_send_mail_test, SendAndTestSendHandTheComputedMailOver) {
  struct row {
    const char* button;
    const char* to;
    const char* status;
  };
  // A test send differs in the address alone: the recipient keeps the contest's name but the mail
  // goes to the user. The status tells the two apart afterwards.
  const std::vector<row> rows = {
      {"cmdMail_Send", "CQ-WW-CW <cw@cqww.com>", "送信完了"},
      {"cmdMail_Send_test", "CQ-WW-CW <ja1abc@example.jp>", "ﾃｽﾄ 完了"},
  };
  after_run();
  for (const auto& r : rows) {
    frmSend_Mail& f = open(r.button);
    // What was typed into these boxes gives way to the computed values.
    f.set_text("txtSend_Add1", "typed@example.com");
    f.set_text("txtSubject", "typed");
    f.set_text("txtHonbun", "typed");
    // Events recorded while the window opened are dropped, so the list compared below holds just
    // what the send caused: one mail.
    services.events.clear();
    f.click("cmdSend");
    EXPECT_EQ(services.take_events(),
              std::vector<std::string>{
                  "mail " + quote_text(r.to) + " " + quote_text("JA1ABC CQ-WW SINGLE-OP 2016") +
                  " " + quote_text(default_body()) + " " + quote_text(logs + "JA1ABC.cbr")})
        << r.button;
    EXPECT_FALSE(mail_window_open());
    ASSERT_NE(forms().find(MAIN_FORM), nullptr);
    EXPECT_TRUE(main_form().shown);
    EXPECT_EQ(main_form().ctl("lblShori").caption, r.status);
  }
}

TEST_F(frm_send_mail_test, SecondRecipientGoesOnlyWhileItsBoxIsTicked) {
  after_run({"e_add2_use_flag=1", "e_add2_to=Club", "e_add2=club@example.jp"});
  frmSend_Mail& f = open("cmdMail_Send");
  EXPECT_EQ(f.ctl("Check1").value, 1);
  EXPECT_EQ(f.ctl("txtSend_Add2").text, "club@example.jp");
  EXPECT_EQ(f.ctl("txtSend_Add2").color, COLOR_NEUTRAL);
  // Each click flips the box. Unticking replaces name and address with a notice, and ticking again
  // has to bring the real ones back, or the notice would be mailed as an address.
  f.click("Check1");
  EXPECT_EQ(f.ctl("txtSend_Name2").text, "２ の宛先には");
  EXPECT_EQ(f.ctl("txtSend_Add2").text, "　　送付しません。");
  EXPECT_EQ(f.ctl("txtSend_Add2").color, COLOR_NOTE);
  f.click("Check1");
  f.click("cmdSend");
  // The sizes are asserted, not just expected, because the lines below index into these lists.
  ASSERT_EQ(services.mails.size(), 1u);
  ASSERT_EQ(services.mails[0].to.size(), 2u);
  EXPECT_EQ(services.mails[0].to[1].name, "Club");
  EXPECT_EQ(services.mails[0].to[1].address, "club@example.jp");

  frmSend_Mail& again = open("cmdMail_Send");
  again.click("Check1");
  again.click("cmdSend");
  ASSERT_EQ(services.mails.size(), 2u);
  // The settings still name a second recipient; the cleared box alone keeps it out.
  EXPECT_EQ(services.mails[1].to.size(), 1u);
}

TEST_F(frm_send_mail_test, AttachedSummaryIsACopyNamedAfterTheCall) {
  after_run({"CALLSIGN=JA1ABC/1"});
  // A copy from an earlier send is already there, so the new one has to replace it. The slash of
  // JA1ABC/1 cannot stand in a file name and becomes "_".
  write_cp932(logs + "JA1ABC_1.sum", {"older copy"});
  frmSend_Mail& f = open("cmdMail_Send");
  // Choosing the option makes the copy at once; the checks before cmdSend rely on that.
  f.set_value("Option1", 1, 1);
  const std::string copy = logs + "JA1ABC_1.sum";
  EXPECT_EQ(f.sum_copy_file, copy);
  EXPECT_EQ(bytes_of(copy), bytes_of(state().mail.zsm_send));
  EXPECT_EQ(f.ctl("lblZsm").caption, copy);
  EXPECT_EQ(f.mail_attach_mode, MAIL_ADD_YES);
  f.click("cmdSend");
  ASSERT_EQ(services.mails.size(), 1u);
  EXPECT_EQ(services.mails[0].attachments, (std::vector<std::string>{logs + "JA1ABC.cbr", copy}));
  EXPECT_TRUE(file_exists(copy));  // the copy stays after sending
}

TEST_F(frm_send_mail_test, SummaryCopiedIntoTheBodyFillsEmptyNameAndAddress) {
  after_run({"ADDRESS2=", "ADDRESS3=Japan"});
  frmSend_Mail& f = open("cmdMail_Send");
  f.set_value("Option1", 0, 1);
  // Only the empty name is filled from the settings; the line with Hanako stays as it is. The
  // blank address becomes three lines, the later ones indented by ten spaces, the width of
  // "Address:  ". The empty ADDRESS2 keeps its line, so the third part does not move up.
  EXPECT_EQ(f.ctl("txtHonbun").text,
            "CQ WW DX Contest\r\n"
            "Name:  Taro Yamada\r\n"
            "Name: Hanako\r\n"
            "Address:  1-2-3 Chiyoda\r\n"
            "          \r\n"
            "          Japan\r\n"
            "Score: 9\r\n"
            "mail to : ja1abc@example.jp\r\n");
  f.click("cmdSend");
  ASSERT_EQ(services.mails.size(), 1u);
  // The sheet is in the body now, so the Cabrillo log is the only attachment.
  EXPECT_EQ(services.mails[0].attachments, (std::vector<std::string>{logs + "JA1ABC.cbr"}));
  EXPECT_EQ(services.mails[0].body, f.ctl("txtHonbun").text);
}

// A summary sheet that cannot be used as chosen stops the send: the mail would leave without
// what the operator chose to send.
TEST_F(frm_send_mail_test, MissingSummarySheetStopsTheSendUntilAnotherUseIsChosen) {
  after_run();
  // Removed only after after_run(), which writes the sheet.
  remove_file(state().mail.zsm_send);
  frmSend_Mail& f = open("cmdMail_Send");
  // 0 copies the sheet into the body and 1 attaches it: both need the file. The label turns to the
  // error colour on choosing, and the send then stops with the window still open for another
  // choice.
  for (int use : {0, 1}) {
    f.set_value("Option1", use, 1);
    EXPECT_EQ(f.ctl("lblZsm").color, COLOR_ERROR) << use;
    f.click("cmdSend");
    EXPECT_TRUE(mail_window_open());
    EXPECT_EQ(take_message_boxes(),
              std::vector<std::string>{"msgbox exclamation \"Korvanel\" " +
                                       quote_text("サマリー ファイルがありません： " +
                                                  state().mail.zsm_send +
                                                  "\r\n＊．zsm の使用を選び直して下さい。")})
        << use;
  }
  EXPECT_TRUE(services.mails.empty());
  f.set_value("Option1", 2, 1);
  EXPECT_EQ(f.ctl("lblZsm").color, COLOR_NOTE);
  f.click("cmdSend");
  EXPECT_EQ(services.mails.size(), 1u);
}

TEST_F(frm_send_mail_test, FailedHandOverIsToldAndNotReportedAsSent) {
  struct row {
    bool client_fails;
    std::string box;
  };
  after_run();
  const std::string cbr = state().paths.cbr_file;
  // The box shows the error number, a carriage return and the message. The row that deletes the
  // Cabrillo log comes last, because the file is not written again.
  const std::vector<row> rows = {
      {true, "32002\rメールソフトがありません"},
      {false, "32011\r添付ファイルがありません： " + cbr},
  };
  for (const auto& r : rows) {
    if (r.client_fails) {
      // Queues one failure for the client to report when it is handed the mail.
      services.mail_errors.push_back("メールソフトがありません");
    } else {
      remove_file(cbr);
    }
    open("cmdMail_Send").click("cmdSend");
    EXPECT_EQ(take_message_boxes(),
              std::vector<std::string>{"msgbox exclamation \"Korvanel\" " + quote_text(r.box)});
    EXPECT_FALSE(mail_window_open());
    EXPECT_EQ(main_form().ctl("lblShori").caption, "送信中止");
  }
  // The one mail recorded is that of the first row, which reached the client and was turned down
  // there.
  EXPECT_EQ(services.mails.size(), 1u);  // the missing attachment never reached the client
}

// The back button and the window's close box go back alike: the program goes on.
TEST_F(frm_send_mail_test, BackAndTheCloseBoxReturnToTheMainWindowWithTheSummary) {
  after_run();
  state().mail.mail_contest = "CQ-WW";
  for (bool close_box : {false, true}) {
    SCOPED_TRACE(close_box ? "close box" : "back button");
    frmSend_Mail& mail = open("cmdMail_Send_test");
    if (close_box) {
      // Calls the handler of the close box directly, as there is no real window in this test.
      mail.Form_QueryUnload();
    } else {
      mail.click("cmdBack");
    }
    // Clears away the forms already unloaded, so the reference mail must not be used below this
    // line.
    forms().release_unloaded();
    EXPECT_FALSE(mail_window_open());
    EXPECT_TRUE(main_form().shown);
    EXPECT_EQ(main_form().ctl("lblShori").caption, "送信中止");
    EXPECT_EQ(main_form().ctl("Text1").color, COLOR_NOTE);
    EXPECT_EQ(main_form().ctl("Text1").text, mail_summary_text());
    // The check above compares the text with its own source and would also pass if both were
    // empty; this one pins the first 30 characters.
    EXPECT_EQ(mail_summary_text().substr(0, 30), " E-mail subject : JA1ABC CQ-WW");
  }
  EXPECT_TRUE(services.mails.empty());
}

}  // namespace
}  // namespace kv
