/*
 * Drives the Qt view of the mail dialog together with its model. SetUp starts the program, puts
 * the log, summary and address into the state and clicks cmdMail_Send, which loads the model; the
 * view is then built on that model. The tests act on widgets and look for the effect in the model,
 * the recorded mails and the loaded forms.
 */
#include "delivery/frm_send_mail_view.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "delivery/frm_send_mail.h"
#include "delivery/mail_words.h"
#include "platform/qt/control_binding.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

std::string u(const QString& s) { return s.toUtf8().toStdString(); }

class frm_send_mail_view_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    Main(app_dir());
    std::string logs = folder("logs");
    state().paths.in_dir = logs;
    state().paths.cbr_file = write_cp932(logs + "JA1ABC.cbr", {"START-OF-LOG: 3.0"});
    state().mail.zsm_send = write_cp932(logs + "test.zsm", {"Name:"});
    state().input.cont_name = "CQ-WW-CW";
    state().mail.send_to = "cw@cqww.com";
    main_form().click("cmdMail_Send");
    // The cast gives null when the form is absent or of another type; the assertion then stops
    // SetUp before the model is dereferenced.
    model = dynamic_cast<frmSend_Mail*>(forms().find(FRM_SEND_MAIL_FORM));
    ASSERT_NE(model, nullptr);
    view.reset(make_frmSend_Mail_view(*model));
  }

  void TearDown() override {
    // The view was built on the model, so it goes before the base fixture's own clean-up.
    view.reset();
    app_fixture::TearDown();
  }

  // Borrowed from the form set, not owned: it must not be used once sending or closing has taken
  // the form away.
  frmSend_Mail* model = nullptr;
  std::unique_ptr<QWidget> view;
};

TEST_F(frm_send_mail_view_test, ShowsTheBoxesAndTheUsersChoicesReachTheModel) {
  for (const auto& c : model->controls()) {
    EXPECT_NE(view->findChild<QWidget*>(widget_name(*c)), nullptr) << c->name << c->index;
  }
  EXPECT_EQ(u(view->windowTitle()), "e-mail を実際に送信する。");
  EXPECT_EQ(u(view->findChild<QLineEdit*>("txtSend_Add1")->text()), "cw@cqww.com");
  EXPECT_EQ(u(view->findChild<QLabel*>("Label5")->text()), "　件　　　名　　：");
  EXPECT_TRUE(view->findChild<QRadioButton*>("Option1_2")->isChecked());
  // Qt makes radio buttons under one parent exclusive, so the click on Option1_0 below also clears
  // Option1_2.
  EXPECT_EQ(view->findChild<QRadioButton*>("Option1_0")->parent(),
            view->findChild<QGroupBox*>("Frame1"));

  view->findChild<QRadioButton*>("Option1_0")->click();
  EXPECT_EQ(model->mail_attach_mode, MAIL_ADD_NO);
  auto* body = view->findChild<QPlainTextEdit*>("txtHonbun");
  EXPECT_EQ(u(body->toPlainText()), "Name:  Taro Yamada\nmail to : ja1abc@example.jp\n");
  QTest::keyClicks(view->findChild<QLineEdit*>("txtSend_Name2"), "x");
  EXPECT_EQ(model->ctl("txtSend_Name2").text, "x");
  // The box holds bare line feeds, the model CR LF. The text already ends in a line break, and
  // appendPlainText starts a new paragraph, hence two breaks before "PS".
  body->appendPlainText("PS");
  EXPECT_EQ(model->ctl("txtHonbun").text,
            "Name:  Taro Yamada\r\nmail to : ja1abc@example.jp\r\n\r\nPS");

  view->findChild<QPushButton*>("cmdSend")->click();
  ASSERT_EQ(services.mails.size(), 1u);
  EXPECT_EQ(services.mails[0].to[0].address, "cw@cqww.com");
  EXPECT_EQ(forms().find(FRM_SEND_MAIL_FORM), nullptr);
}

// The close box acts as the back button: the main window is loaded again.
TEST_F(frm_send_mail_view_test, CloseBoxGoesBackToTheMainWindow) {
  // With the main window absent here, finding it after close() shows that closing loaded it.
  ASSERT_EQ(forms().find(MAIN_FORM), nullptr);
  view->close();
  EXPECT_EQ(forms().find(FRM_SEND_MAIL_FORM), nullptr);
  ASSERT_NE(forms().find(MAIN_FORM), nullptr);
  EXPECT_EQ(main_form().ctl("lblShori").caption, "送信中止");
  EXPECT_TRUE(services.mails.empty());
}

}  // namespace
}  // namespace kv
