#pragma once

#include <string>

#include "app/forms/form.h"

// The browser window `frmWeb_URL`. Its load rewrites the link page "web_url.htm" from
// "web_url.txt" and shows it as a list of links in WebBrowser1 (its text holds the page); a
// link clicked there opens in the desktop's browser. The fixed link entries sit in its menu
// "Web". The window has no browser of its own, so "戻る" and "進む" have no page to go to.
namespace kv {

inline constexpr const char* FRM_WEB_URL_FORM = "frmWeb_URL";

class frmWeb_URL : public form {
 public:
  frmWeb_URL();
  void Form_Load() override;
  void mnuMain_Click();
  // A link of the page was clicked: only an http or https address is opened.
  void WebBrowser1_LinkClick(const std::string& address);

  // The page file as written.
  std::string page_file;
};

}  // namespace kv
