/*
 * Checks the Qt window over the file viewer form: it shows the form's caption and lines, and both
 * ways of leaving it, the menu action and the close box, unload the form. The form is created
 * first and the view built on it; the view is a local, so it is gone before the fixture's
 * teardown.
 */
#include "delivery/frm_disp2_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QListWidget>
#include <QWidget>
#include <memory>
#include <string>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "delivery/frm_disp2.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// Turns Qt text into UTF-8, so it compares directly with the string literals and the form's text.
std::string u(const QString& s) { return s.toUtf8().toStdString(); }

using frm_disp2_view_test = testing::app_fixture;

TEST_F(frm_disp2_view_test, ShowsTheLinesInAFixedPitchListAndBackClosesIt) {
  std::string file = write_cp932(folder("logs") + "ja1abc.cbr", {"START-OF-LOG: 3.0", "QSO: 山"});
  state().window.disp_file = file;
  show_frmDisp2();
  form* model = forms().find(FRM_DISP2_FORM);
  ASSERT_NE(model, nullptr);
  std::unique_ptr<QWidget> view(make_frmDisp2_view(*model));
  EXPECT_EQ(u(view->windowTitle()), file);
  auto* list = view->findChild<QListWidget*>("List1");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(u(list->item(1)->text()), "QSO: 山");
  // QFontInfo describes the font actually in use, not the one requested, so a substitute of
  // variable pitch would fail here.
  EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
  auto* back = view->findChild<QAction*>("mnuBack");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(u(back->text()), "戻る");
  back->trigger();
  // The form is already out of the set while the widget still exists, so unloading doesn't wait
  // for the view to be destroyed.
  EXPECT_EQ(forms().find(FRM_DISP2_FORM), nullptr);
}

TEST_F(frm_disp2_view_test, CloseBoxUnloadsTheViewer) {
  // A missing file is enough here, since the viewer opens with an empty list.
  state().window.disp_file = app_dir() + "missing.txt";
  show_frmDisp2();
  std::unique_ptr<QWidget> view(make_frmDisp2_view(*forms().find(FRM_DISP2_FORM)));
  QCloseEvent close;
  // The event goes straight to a window that was never shown, and is handled before sendEvent
  // returns.
  QApplication::sendEvent(view.get(), &close);
  EXPECT_EQ(forms().find(FRM_DISP2_FORM), nullptr);
}

}  // namespace
}  // namespace kv
