/*
 * Builds the Qt view of the link window over a page made from a two-record list, one with a web
 * address and one with a script address. It checks what the browser widget displays, then follows
 * a link and two menu actions through to the recorded events and the form set.
 */
#include "delivery/frm_web_url_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/steps.h"
#include "delivery/frm_web_url.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

std::string u(const QString& s) { return s.toUtf8().toStdString(); }

using frm_web_url_view_test = testing::app_fixture;

TEST_F(frm_web_url_view_test, PageShowsTheLinksAndAClickOpensTheDesktopsBrowser) {
  write_cp932(app_dir() + "web_url.txt",
              {"j,JARL <home>,https://www.jarl.org/", "b,Script,javascript:alert(1)"});
  mnuWeb_Click();
  form* model = forms().find(FRM_WEB_URL_FORM);
  ASSERT_NE(model, nullptr);
  std::unique_ptr<QWidget> view(make_frmWeb_URL_view(*model));
  EXPECT_EQ(u(view->windowTitle()), " Web_URL");
  auto* page = view->findChild<QTextBrowser*>("WebBrowser1");
  ASSERT_NE(page, nullptr);
  // With both settings off, QTextBrowser only reports a clicked link through anchorClicked and
  // neither loads nor opens it itself, which leaves the choice to the form.
  EXPECT_FALSE(page->openLinks());
  EXPECT_FALSE(page->openExternalLinks());
  // The angle brackets come back as plain text only if the page escaped them; otherwise "<home>"
  // would be taken for a tag and vanish.
  EXPECT_NE(u(page->toPlainText()).find("JARL <home>"), std::string::npos);
  EXPECT_NE(u(page->toPlainText()).find("Script"), std::string::npos);
  EXPECT_EQ(u(page->toHtml()).find("javascript"), std::string::npos);

  // Emitting the signal stands for a mouse click, whose position would depend on the page's
  // layout.
  emit page->anchorClicked(QUrl("https://www.jarl.org/"));
  auto* links = view->findChild<QMenu*>("mnuWeb");
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(links->actions().size(), 10);
  view->findChild<QAction*>("mnuJIDX")->trigger();
  EXPECT_FALSE(view->findChild<QAction*>("mnuGoBack")->isEnabled());
  EXPECT_EQ(services.take_events(), (std::vector<std::string>{"url \"https://www.jarl.org/\"",
                                                              "url \"https://www.jidx.org/\""}));
  view->findChild<QAction*>("mnuMain")->trigger();
  EXPECT_EQ(forms().find(FRM_WEB_URL_FORM), nullptr);
}

}  // namespace
}  // namespace kv
