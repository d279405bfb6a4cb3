/*
 * Checks the Qt view of the selection dialog against its form model. SetUp opens the dialog for a
 * small CW log and builds the view on the loaded form. The tests then act on the widgets and look
 * for the effect in the model, in the shared state and in other widgets, down to the window's
 * close box, which has to unload the form.
 */
#include "dialogs/select_cont_view.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QWidget>
#include <memory>
#include <string>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "dialogs/select_cont.h"
#include "platform/qt/control_binding.h"
#include "tests/dialogs/select_cont_fixture.h"

namespace kv {
namespace {

std::string u(const QString& s) { return s.toUtf8().toStdString(); }

class select_cont_view_test : public testing::select_cont_fixture {
 protected:
  void SetUp() override {
    select_cont_fixture::SetUp();
    log = write_log("ja1abc.all", {{"14", "CW"}});
    // The pointer refers to the form found in the form set and does not own it; after an unload it
    // must not be used.
    model = &open_dialog(log);
    view.reset(make_select_cont_view(*model));
  }

  void TearDown() override {
    // The view goes first, while the fixture's state and forms are still there.
    view.reset();
    select_cont_fixture::TearDown();
  }

  template <class W>
  W* widget(const char* name) {
    // The result is null when no child has both this name and this type, and the callers use it
    // unchecked. A button in a group is named with its index, so Option3[4] is "Option3_4".
    return view->findChild<W*>(name);
  }

  std::string log;
  select_cont* model = nullptr;
  std::unique_ptr<QWidget> view;
};

TEST_F(select_cont_view_test, EveryControlHasAWidgetOfItsName) {
  for (const auto& c : model->controls()) {
    EXPECT_NE(view->findChild<QWidget*>(widget_name(*c)), nullptr) << c->name << " " << c->index;
  }
  EXPECT_EQ(u(view->windowTitle()), log);
  EXPECT_EQ(widget<QListWidget>("List1")->count(), 8);
  EXPECT_EQ(u(widget<QGroupBox>("Frame1")->title()), " Operator ");
  // The IOTA classes stay closed until an IOTA contest is chosen.
  EXPECT_FALSE(widget<QRadioButton>("Option5_0")->isEnabled());
  EXPECT_TRUE(widget<QRadioButton>("Option3_0")->isChecked());
}

TEST_F(select_cont_view_test, ClickingAnOptionSetsTheCategory) {
  // Button 0 was checked on opening. The click has to move the model's value and also release the
  // old button on screen.
  auto* multi_two = widget<QRadioButton>("Option3_4");
  multi_two->click();
  EXPECT_EQ(model->ctl("Option3", 4).value, 1);
  EXPECT_EQ(state().category.CAT_OPERATOR, "MULTI-OP");
  EXPECT_EQ(state().category.tx_no_flag, 1);
  EXPECT_TRUE(multi_two->isChecked());
  EXPECT_FALSE(widget<QRadioButton>("Option3_0")->isChecked());

  // Changing the row by code has to act like a user's choice: row 7 is the IOTA contest, and its
  // class buttons open.
  widget<QListWidget>("List1")->setCurrentRow(7);
  EXPECT_EQ(state().input.cont_sel, "IOTA Contest");
  EXPECT_TRUE(widget<QRadioButton>("Option5_1")->isEnabled());
}

TEST_F(select_cont_view_test, CloseBoxUnloadsTheDialog) {
  view->show();
  // The form leaves the form set here, while the view object stays with its unique_ptr until
  // TearDown.
  view->close();
  EXPECT_EQ(forms().find(SELECT_CONT_FORM), nullptr);
}

}  // namespace
}  // namespace kv
