/*
 * Checks that the Qt window of the overlay dialog and its model stay in step. The fixture loads
 * the model through the form set and builds the view on it; the test then clicks real widgets and
 * reads the result from both sides.
 */
#include "dialogs/frm_overlay_view.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <memory>
#include <string>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "dialogs/frm_overlay.h"
#include "platform/qt/control_binding.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// Converts to UTF-8 so that Qt text compares with the std::string literals.
std::string u(const QString& s) { return s.toUtf8().toStdString(); }

class frm_overlay_view_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    write_cp932(app_dir() + "OVERLAY.txt", {"CQ-WPX-CW,TB-WIRES", "CQ-WPX-CW,ROOKIE"});
    state().input.cont_name = "CQ-WPX";
    state().qso.qso_mode = "CW";
    show_frmOVERLAY();
    model = dynamic_cast<frmOVERLAY*>(forms().find(FRM_OVERLAY_FORM));
    ASSERT_NE(model, nullptr);
    view.reset(make_frmOVERLAY_view(*model));
  }

  void TearDown() override {
    // The view was built on a reference to the model, so it is destroyed before the base fixture
    // tears down.
    view.reset();
    app_fixture::TearDown();
  }

  frmOVERLAY* model = nullptr;
  std::unique_ptr<QWidget> view;
};

TEST_F(frm_overlay_view_test, UsingAnOverlayShowsTheListAndARowEnablesOk) {
  // Each model control needs a widget under its derived name; index 1 of Option1 becomes
  // Option1_1.
  for (const auto& c : model->controls()) {
    EXPECT_NE(view->findChild<QWidget*>(widget_name(*c)), nullptr) << c->name << c->index;
  }
  EXPECT_TRUE(view->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(u(view->findChild<QGroupBox*>("Frame1")->title()), " CATEGORY-OVERLAY ");
  auto* use = view->findChild<QRadioButton*>("Option1_1");
  ASSERT_EQ(use->parent(), view->findChild<QGroupBox*>("Frame1"));
  auto* list = view->findChild<QListWidget*>("List1");
  auto* ok = view->findChild<QPushButton*>("cmdOK");
  // isHidden reports the widget's own hidden flag and does not need the window on screen.
  EXPECT_TRUE(list->isHidden());
  EXPECT_FALSE(ok->isEnabled());
  use->click();
  EXPECT_FALSE(list->isHidden());
  EXPECT_EQ(list->count(), 2);
  EXPECT_FALSE(ok->isEnabled());
  // Rows count from 0, so this selects ROOKIE, and the model's label shows that the selection
  // reached it.
  list->setCurrentRow(1);
  EXPECT_EQ(model->ctl("Label1").caption, "CATEGORY-OVERLAY : ROOKIE");
  EXPECT_TRUE(ok->isEnabled());
}

}  // namespace
}  // namespace kv
