/*
 * Drives the Qt window built over the settings editor form and checks both directions: a click or
 * key in a widget has to reach the form and the settings, and what the form decides has to show in
 * the widgets. The fixture starts the app on settings with an empty call and name, opens the
 * editor form and builds the view on it. Tests then look widgets up by object name, act on them,
 * and read the form's controls, state() or the saved file.
 */
#include "app/settings_editor/make_cfg_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <memory>
#include <string>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/settings_editor/make_cfg.h"
#include "app/settings_editor/open_settings_editor.h"
#include "app/state.h"
#include "platform/qt/control_binding.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

std::string u(const QString& s) { return s.toUtf8().toStdString(); }

class make_cfg_view_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings({"CALLSIGN=", "NAME="});
    Main(app_dir());
    open_settings_editor();
    // Opening the editor unloads the main window's form, and this drops it, so a main form found
    // later in a test is a newly loaded one.
    forms().release_unloaded();
    editor = static_cast<Make_cfg*>(forms().find(MAKE_CFG_FORM));
    ASSERT_NE(editor, nullptr);
    view.reset(make_Make_cfg_view(*editor));
  }

  void TearDown() override {
    // The view was built on *editor, so it goes first, while the form still exists.
    view.reset();
    app_fixture::TearDown();
  }

  template <class W>
  W* widget(const char* name) {
    return view->findChild<W*>(name);
  }

  // Keys as a user types them: each goes through the window's key handling.
  void type(QLineEdit* edit, const std::string& keys) {
    for (char c : keys) {
      // The key code is 0 and the character travels only in the event's text, so the window has to
      // work from the text. sendEvent delivers at once, so the effect can be checked on return.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
      QApplication::sendEvent(edit, &press);
    }
  }

  Make_cfg* editor = nullptr;
  std::unique_ptr<QWidget> view;
};

TEST_F(make_cfg_view_test, EveryControlHasAWidgetOfItsName) {
  for (const auto& c : editor->controls()) {
    EXPECT_NE(view->findChild<QWidget*>(widget_name(*c)), nullptr) << c->name << " " << c->index;
  }
  // The loop above takes its names from widget_name itself; this literal pins the format, control
  // name, underscore, index.
  EXPECT_NE(view->findChild<QLineEdit*>("txtCom_5"), nullptr);
  EXPECT_EQ(u(view->windowTitle()), " 環境設定 " + app_dir() + "Korvanel.ini");
  EXPECT_EQ(u(widget<QPushButton>("cmdOK")->text()), "作成");
  EXPECT_EQ(u(widget<QPushButton>("cmdOK")->toolTip()), "個人情報を Korvanel.ini に保存します");
  EXPECT_GT(widget<QListWidget>("List1")->count(), 0);
}

TEST_F(make_cfg_view_test, TypingFillsTheFormAndOkSaves) {
  auto* ok = widget<QPushButton>("cmdOK");
  auto* msg = widget<QLabel>("lblMsg");
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_EQ(u(msg->text()), "作成必要");

  auto* call = widget<QLineEdit>("txtCall");
  type(call, "ja1abc");
  EXPECT_EQ(u(call->text()), "JA1ABC");
  EXPECT_EQ(editor->ctl("txtCall").text, "JA1ABC");
  // The name is still empty, so a filled call alone doesn't enable the button.
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_EQ(u(msg->text()), "空白をあり");

  type(widget<QLineEdit>("txtName"), "Taro");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(u(msg->text()), "作成可能");
  ok->click();
  EXPECT_EQ(u(msg->text()), "作成終了");
  EXPECT_NE(bytes_of(app_dir() + "Korvanel.ini").find("CALLSIGN=JA1ABC\r\n"), std::string::npos);
}

TEST_F(make_cfg_view_test, BoxesAndListReachTheModel) {
  widget<QCheckBox>("Check1")->click();
  EXPECT_EQ(state().settings.e_add2_use_flag, "1");
  EXPECT_EQ(editor->ctl("lblE_add2").color, COLOR_ERROR);
  // Pins the starting value, so the "1" below can only come from the click.
  ASSERT_EQ(state().settings.iota_name_only, "0");
  widget<QRadioButton>("Option1")->click();
  EXPECT_EQ(state().settings.iota_name_only, "1");
  auto* list = widget<QListWidget>("List1");
  ASSERT_GT(list->count(), 1);
  list->setCurrentRow(1);
  EXPECT_EQ(editor->ctl("List1").list_index, 1);
  EXPECT_EQ(u(widget<QLabel>("lblIota")->text()), state().settings.op_iota_island);
}

TEST_F(make_cfg_view_test, CloseBoxShowsTheMainWindowAgain) {
  view->show();
  view->close();
  EXPECT_EQ(forms().find(MAKE_CFG_FORM), nullptr);
  form* main = forms().find(MAIN_FORM);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->shown);
}

}  // namespace
}  // namespace kv

// The UI tests need an application object; a shared main of the UI tests takes this one's place.
__attribute__((weak)) int main(int argc, char** argv) {
  // Must run before QApplication is constructed, which picks the platform plugin. The offscreen
  // one needs no display; a platform already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
