/*
 * Checks that the Qt view mirrors the contest dialog's model and passes clicks and closing back to
 * it. SetUp loads the model through show_set_contest and then builds the view on it, so the path
 * must be set first.
 */
#include "dialogs/set_contest_view.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <memory>
#include <string>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "dialogs/set_contest.h"
#include "platform/qt/control_binding.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

std::string u(const QString& s) { return s.toUtf8().toStdString(); }

class set_contest_view_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    state().paths.in_file = "/logs/ja1abc_cqww.bin";
    show_set_contest();
    model = dynamic_cast<set_contest*>(forms().find(SET_CONTEST_FORM));
    ASSERT_NE(model, nullptr);
    view.reset(make_set_contest_view(*model));
  }

  void TearDown() override {
    // The view works on the model, so it goes before the base fixture is torn down.
    view.reset();
    app_fixture::TearDown();
  }

  set_contest* model = nullptr;
  std::unique_ptr<QWidget> view;
};

TEST_F(set_contest_view_test, ShowsTheModelAndAClickChoosesTheContest) {
  for (const auto& c : model->controls()) {
    // Widgets are found by the name widget_name derives from a control; Option1 with index 2
    // becomes "Option1_2".
    EXPECT_NE(view->findChild<QWidget*>(widget_name(*c)), nullptr) << c->name << c->index;
  }
  EXPECT_EQ(u(view->windowTitle()), "/logs/ja1abc_cqww.bin");
  EXPECT_EQ(u(view->findChild<QPushButton*>("cmdOK")->text()), "Ｏ Ｋ");
  auto* cqww = view->findChild<QRadioButton*>("Option1_2");
  auto* jidx = view->findChild<QRadioButton*>("Option1_3");
  // The path holds "cqww", which preselects button 2.
  EXPECT_TRUE(cqww->isChecked());
  jidx->click();
  EXPECT_EQ(model->contest_index, 3);
  EXPECT_TRUE(jidx->isChecked());
  EXPECT_FALSE(cqww->isChecked());
}

TEST_F(set_contest_view_test, CloseBoxUnloadsTheDialog) {
  view->show();
  view->close();
  // Closing the window must unload the model too, not merely hide the view.
  EXPECT_EQ(forms().find(SET_CONTEST_FORM), nullptr);
}

}  // namespace
}  // namespace kv
