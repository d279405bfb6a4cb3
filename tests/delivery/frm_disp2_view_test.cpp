/*
 * Builds the Qt window of the file viewer over its form model and checks its text, its column
 * widths and the ways to close it. The order is fixed: disp_file is set, show_frmDisp2() loads the
 * model from it, and make_frmDisp2_view() then wraps that model. Closing works the other way
 * round, from the widget to the model, so the tests look for the form having left the form set.
 */
#include "delivery/frm_disp2_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QWidget>
#include <memory>
#include <string>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "delivery/frm_disp2.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// Turns Qt text into UTF-8 bytes, the form in which the rest of the program and the literals here
// hold it.
std::string u(const QString& s) { return s.toUtf8().toStdString(); }

using frm_disp2_view_test = testing::app_fixture;

TEST_F(frm_disp2_view_test, ShowsTheLinesInAFixedPitchListAndBackClosesIt) {
  std::string file = write_cp932(folder("logs") + "ja1abc.cbr", {"START-OF-LOG: 3.0", "QSO: 山"});
  state().window.disp_file = file;
  show_frmDisp2();
  form* model = forms().find(FRM_DISP2_FORM);
  ASSERT_NE(model, nullptr);
  // The test owns the widget, while the model belongs to the form set. After the back action only
  // the form set is asked, not the model pointer.
  std::unique_ptr<QWidget> view(make_frmDisp2_view(*model));
  EXPECT_EQ(u(view->windowTitle()), file);
  auto* list = view->findChild<QListWidget*>("List1");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(u(list->item(1)->text()), "QSO: 山");
  auto* back = view->findChild<QAction*>("mnuBack");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(u(back->text()), "戻る");
  back->trigger();
  EXPECT_EQ(forms().find(FRM_DISP2_FORM), nullptr);
}

// A check report's ruler lines and a JARL sheet's columns line up only when every CP932 byte
// takes one column: each line here against its twin with one "-" for every byte of a character
// that is not ASCII.
TEST_F(frm_disp2_view_test, ColumnsLineUpWhateverTheCharacters) {
  const char* const lines[] = {
      "入力ファイル名 ： C:\\logs\\ja1abc.all",
      "3 行目の            freq が空白です。",
      "QSO: 14000 CW 2026-11-28 0000 JA1ABC        599 25     K1AR          599 05     0",
      "ＪＳＴ を ＵＴＣ に変換",
      "ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ ON",
      "ｺﾝﾃｽﾄ名: 全市全郡コンテスト  得点: 1200",
      "iiiiiiii WWWWWWWW",
  };
  // One line in the file is enough: the list is needed for its font, and the other lines are
  // measured directly.
  state().window.disp_file = write_cp932(folder("logs") + "check_Cabrillo.txt", {lines[0]});
  show_frmDisp2();
  std::unique_ptr<QWidget> view(make_frmDisp2_view(*forms().find(FRM_DISP2_FORM)));
  auto* list = view->findChild<QListWidget*>("List1");
  ASSERT_NE(list, nullptr);
  const QFontMetrics metrics(list->font());
  const int column = metrics.horizontalAdvance(QStringLiteral("-"));
  for (const char* line : lines) {
    std::string twin;
    // The loop goes by UTF-16 units, which fits because every character in the table is a single
    // unit. A full-width letter becomes "--", a half-width katakana "-".
    for (const QChar ch : QString::fromUtf8(line)) {
      std::string one = QString(ch).toUtf8().toStdString();
      twin += ch.unicode() < 0x80 ? one : std::string(ansi_len(one), '-');
    }
    ASSERT_EQ(ansi_len(twin), ansi_len(line)) << line;
    // For example, the JST to UTC line is 23 code page bytes wide and must measure exactly 23
    // times the width of "-". The line of i and W would miss its 17 columns in a proportional
    // font.
    EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8(line)), ansi_len(line) * column)
        << line << " in " << u(QFontInfo(list->font()).family());
    EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8(twin.c_str())), ansi_len(line) * column)
        << twin;
  }
}

TEST_F(frm_disp2_view_test, CloseBoxUnloadsTheViewer) {
  // The file does not exist, yet the viewer must still load and close.
  state().window.disp_file = app_dir() + "missing.txt";
  show_frmDisp2();
  std::unique_ptr<QWidget> view(make_frmDisp2_view(*forms().find(FRM_DISP2_FORM)));
  QCloseEvent close;
  // sendEvent runs the close handler before it returns, so the result can be checked at once
  // without an event loop.
  QApplication::sendEvent(view.get(), &close);
  EXPECT_EQ(forms().find(FRM_DISP2_FORM), nullptr);
}

}  // namespace
}  // namespace kv
