/*
 * Drives the link window through its menu entry, with a list file written in the application
 * folder beforehand. Opening the window turns that list into an HTML page on disk, and the tests
 * read the page, the note label and the recorded desktop events. The window has to be closed
 * before a changed list shows up in the page.
 */
#include "delivery/frm_web_url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// The browser window opened from the main window's "Web" menu.
class frm_web_url_test : public testing::app_fixture {
 protected:
  // Looked up afresh on each call, so it gives null as soon as the window has been closed.
  frmWeb_URL* window() { return dynamic_cast<frmWeb_URL*>(forms().find(FRM_WEB_URL_FORM)); }

  std::vector<std::string> page() { return lines_of(app_dir() + "web_url.htm"); }
};

TEST_F(frm_web_url_test, EmptyMissingOrShortListsAreTold) {
  struct row {
    bool write;
    std::vector<std::string> list;
    std::string note;
  };
  const std::string list = app_dir() + "web_url.txt";
  const std::vector<row> rows = {
      {true, {}, ""},
      {false, {}, "web_url.txt がありません： " + list},
      {true,
       {"a,A,https://a.example/", "b,B"},
       "web_url.txt の 2 行目からの項目は 3 つに足りないため読み飛ばしました。"},
  };
  for (const auto& r : rows) {
    // The previous row's list must go first, or the row for a missing file would still find one.
    remove_file(list);
    if (r.write) write_cp932(list, r.list);
    mnuWeb_Click();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->ctl("lblNote").caption, r.note);
    // An empty page has three head lines and two closing lines, 5 in all; the one complete record
    // adds its link and a spacer, which makes 7.
    EXPECT_EQ(page().size(), r.list.empty() ? 5u : 7u);
    window()->click("mnuMain");
    EXPECT_EQ(window(), nullptr);
  }
}

TEST_F(frm_web_url_test, OpeningAgainRewritesThePageButAnOpenWindowIsOnlyBroughtToTheFront) {
  const std::string list = app_dir() + "web_url.txt";
  write_cp932(list, {"a,First,https://a.example/"});
  mnuWeb_Click();
  write_cp932(list, {"a,Second,https://a.example/"});
  mnuWeb_Click();
  // Index 3 is the first link, just after the three head lines.
  EXPECT_EQ(page()[3], "<A HREF=\"https://a.example/\">First</A>");
  window()->click("mnuMain");
  mnuWeb_Click();
  EXPECT_EQ(page()[3], "<A HREF=\"https://a.example/\">Second</A>");
}

TEST_F(frm_web_url_test, LinksOpenInTheDesktopsBrowserOnlyForWebAddresses) {
  write_cp932(app_dir() + "web_url.txt", {});
  mnuWeb_Click();
  window()->WebBrowser1_LinkClick("https://www.jarl.org/");
  window()->WebBrowser1_LinkClick("file:///etc/passwd");
  window()->WebBrowser1_LinkClick("-n");
  window()->click("mnuCabrillo");
  EXPECT_FALSE(window()->ctl("mnuTalven").enabled);
  // The whole list is compared, so the file path and "-n" are shown to have left no event.
  EXPECT_EQ(services.take_events(),
            (std::vector<std::string>{"url \"https://www.jarl.org/\"",
                                      "url \"https://wwrof.org/cabrillo/\""}));
}

}  // namespace
}  // namespace kv
