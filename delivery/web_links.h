#pragma once

#include <string>
#include <vector>

// The web links: the fixed pages of the "Web" entries, opened in the desktop's browser, and
// the link page "web_url.htm" built from the user's list "web_url.txt". mnuWeb_Click() (app/
// steps.h) opens the browser window with the link page.
namespace kv {

inline constexpr const char* WEB_URL_LIST = "web_url.txt";
inline constexpr const char* WEB_URL_PAGE = "web_url.htm";

// A fixed link entry: its menu control, caption, trace line and address. An entry without an
// address is shown disabled.
struct fixed_link {
  const char* menu;
  const char* caption;
  const char* signature;
  const char* address;
};
const std::vector<fixed_link>& fixed_links();

// The text with & < > " written as HTML entities: "a<b" gives "a&lt;b".
std::string html_escape(const std::string& text);
// Only an http or https address is made a link or opened ("HTTPS://x" counts, "file:/x" not).
bool is_web_address(const std::string& address);

// The link page of a list: its lines, and what was wrong with the list.
struct link_page {
  std::vector<std::string> lines;
  bool list_found = false;
  int links = 0;
  // A last record with fewer than three fields is left out: the line it starts on, or 0.
  int short_record_line = 0;
};
// Reads the list's fields three at a time (a line end separates fields as a comma does) and
// makes one link line and a "<br><br>" line per record whose link text is not blank.
link_page make_link_page(const std::string& list_path);

// Opens an address in the desktop's browser; a failure is told in a message box.
void open_in_browser(const std::string& address);
// Runs the fixed link entry named by its menu control ("mnuARRL").
void fixed_link_Click(const std::string& menu);
// The "Web URL" entry: the browser window, brought to the front when it is open.
void mnuWeb_URL_Click();

}  // namespace kv
