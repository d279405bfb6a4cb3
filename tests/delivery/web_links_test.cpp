/*
 * Checks how the link list becomes an HTML page, and the two helpers behind it: the test for a web
 * address and the escaping of text. The page is compared line by line on disk and then as one
 * string in the window's browser control, so both must hold the same content.
 */
#include "delivery/web_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "delivery/frm_web_url.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

class web_links_test : public testing::app_fixture {
 protected:
  frmWeb_URL* window() { return dynamic_cast<frmWeb_URL*>(forms().find(FRM_WEB_URL_FORM)); }

  std::vector<std::string> page() { return lines_of(app_dir() + "web_url.htm"); }

  // Builds the expected page: three head lines, two lines for each entry and two closing lines, so
  // six entries give 3 + 12 + 2 = 17 lines. Entries are given as finished HTML and are not escaped
  // here.
  static std::vector<std::string> page_of(const std::vector<std::string>& links) {
    std::vector<std::string> lines = {"<HTML><HEAD><TITLE>web_url.htm</TITLE>",
                                      "<BODY vLink=#0000ff link=#0000ff bgColor=#ffffff>",
                                      "<br><br>"};
    for (const auto& l : links) {
      lines.push_back(l);
      lines.push_back("<br><br>");
    }
    lines.push_back("<br><br>");
    lines.push_back("</BODY></HTML>");
    return lines;
  }
};

TEST_F(web_links_test, PageHasOneEscapedLinkPerRecordWithALinkText) {
  // Eight records give six entries. The one with a blank link text is dropped, the empty line adds
  // no field, and the script address leaves its text without a link. "split,over two" has two
  // fields and takes its third, the address, from the next line. Quotes around a whole field are
  // removed, while those inside one stay and are escaped.
  write_cp932(app_dir() + "web_url.txt",
              {"JARL,JARL,https://www.jarl.org/", "blank,  ,https://www.example.com/",
               "q,\"R&D <new>\",https://example.com/?a=1&b=2", "", "x,say \"hi\",https://a.jp/",
               "ja,日本語のページ,HTTP://example.jp/", "bad,Script,javascript:alert(1)",
               "split,over two", "https://b.example/"});
  mnuWeb_Click();
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(window()->shown);
  EXPECT_EQ(window()->caption, " Web_URL");
  // Only an http or https address becomes a link; a line end separates fields as a comma does.
  const auto want = page_of({"<A HREF=\"https://www.jarl.org/\">JARL</A>",
                             "<A HREF=\"https://example.com/?a=1&amp;b=2\">R&amp;D &lt;new&gt;</A>",
                             "<A HREF=\"https://a.jp/\">say &quot;hi&quot;</A>",
                             "<A HREF=\"HTTP://example.jp/\">日本語のページ</A>", "Script",
                             "<A HREF=\"https://b.example/\">over two</A>"});
  EXPECT_EQ(page(), want);
  std::string html;
  // The control holds the same lines, each ended by "\r\n", the last one included.
  for (const auto& l : want) html += l + "\r\n";
  EXPECT_EQ(window()->ctl("WebBrowser1").text, html);
  EXPECT_EQ(window()->ctl("lblNote").caption, "");
}
// The scheme may be in capitals, but it must stand at the very start and be followed by "//" and
// some further text.
TEST_F(web_links_test, OnlyHttpAndHttpsAreWebAddresses) {
  const std::vector<std::pair<const char*, bool>> rows = {
      {"http://a", true}, {"HTTPS://A.example/", true}, {"https://", false},     {"http:/a", false},
      {"ftp://a", false}, {" https://a", false},        {"javascript:x", false}, {"", false},
  };
  for (const auto& [address, web] : rows) EXPECT_EQ(is_web_address(address), web) << address;
  // The ampersands of the new entities are not escaped a second time, and the single quote is left
  // as it is; the page puts its addresses in double quotes.
  EXPECT_EQ(html_escape("a&b<c>\"d\"'"), "a&amp;b&lt;c&gt;&quot;d&quot;'");
}

}  // namespace
}  // namespace kv
