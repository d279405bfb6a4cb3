/*
 * Opens the version form, builds its Qt view by hand and checks that texts and the bold font reach
 * the widgets. Pressing the real OK button must take the model out of the form set, which shows
 * that the view passes clicks on.
 */
#include "delivery/frm_ver_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "app/forms/form_set.h"
#include "app/steps.h"
#include "delivery/frm_ver.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

std::string u(const QString& s) { return s.toUtf8().toStdString(); }

using frm_ver_view_test = testing::app_fixture;

TEST_F(frm_ver_view_test, ShowsNameAndVersionInBoldAndOkCloses) {
  show_frmVer();
  form* model = forms().find(FRM_VER_FORM);
  ASSERT_NE(model, nullptr);
  std::unique_ptr<QWidget> view(make_frmVer_view(*model));
  EXPECT_EQ(u(view->windowTitle()), "　Korvanel.exe  3.09");
  auto* name = view->findChild<QLabel*>("Label1");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(u(name->text()), "Korvanel.exe  3.09");
  EXPECT_TRUE(name->font().bold());
  EXPECT_FALSE(view->findChild<QLabel*>("Label2")->text().isEmpty());
  auto* ok = view->findChild<QPushButton*>("cmdOK");
  EXPECT_EQ(u(ok->text()), "Ｏ　Ｋ");
  // The view outlives the form's place in the set here, and from now on only the set is read.
  ok->click();
  EXPECT_EQ(forms().find(FRM_VER_FORM), nullptr);
}

}  // namespace
}  // namespace kv
