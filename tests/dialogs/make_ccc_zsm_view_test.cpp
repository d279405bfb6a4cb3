/*
 * Works the Qt view of the make_ccc_zsm form through its widgets and checks both directions of the
 * binding. A click or an edit in a widget has to reach the form and the shared state, and what the
 * form then decides has to show in other widgets. SetUp fills the state, shows the form and builds
 * the view on it, in that order.
 */
#include "dialogs/make_ccc_zsm_view.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "dialogs/make_ccc_zsm.h"
#include "platform/qt/control_binding.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

std::string u(const QString& s) { return s.toUtf8().toStdString(); }

class make_ccc_zsm_view_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    auto& st = state();
    st.input.ccc_key = "CQWW ";
    st.settings.CALLSIGN = "JA1ABC";
    st.paths.zsm_use = "/logs/ja1abc_ct2c.zsm";
    show_make_ccc_zsm();
    model = dynamic_cast<make_ccc_zsm*>(forms().find(MAKE_CCC_ZSM_FORM));
    // Stops SetUp here when the form is not loaded, since the next line dereferences the pointer.
    ASSERT_NE(model, nullptr);
    view.reset(make_make_ccc_zsm_view(*model));
  }

  void TearDown() override {
    // The view was built on *model, so it goes before the fixture takes the application down.
    view.reset();
    app_fixture::TearDown();
  }

  make_ccc_zsm* model = nullptr;
  std::unique_ptr<QWidget> view;
};

TEST_F(make_ccc_zsm_view_test, ABoxClickUnticksItsGroupAndTypingReachesTheModel) {
  for (const auto& c : model->controls()) {
    EXPECT_NE(view->findChild<QWidget*>(widget_name(*c)), nullptr) << c->name << c->index;
  }
  EXPECT_EQ(u(view->windowTitle()), "/logs/ja1abc_ct2c.zsm");
  EXPECT_EQ(u(view->findChild<QLineEdit*>("txtKotei")->text()), "25");
  EXPECT_EQ(u(view->findChild<QLabel*>("lblShori")->text()), "作成可能");
  auto* mixed = view->findChild<QCheckBox*>("Check8");
  auto* ssb = view->findChild<QCheckBox*>("Check9");
  EXPECT_TRUE(mixed->isChecked());
  ssb->click();
  EXPECT_EQ(state().category.CAT_MODE, "SSB");
  EXPECT_TRUE(ssb->isChecked());
  EXPECT_FALSE(mixed->isChecked());

  auto* call = view->findChild<QLineEdit*>("txtCall");
  // Selecting the text and deleting it goes through the widget's own editing, as a user's key
  // would. The empty call then has to close the OK button and change the status label.
  call->selectAll();
  call->del();
  EXPECT_FALSE(view->findChild<QPushButton*>("cmdOK")->isEnabled());
  EXPECT_EQ(u(view->findChild<QLabel*>("lblShori")->text()), "空白あり");
}

}  // namespace
}  // namespace kv
