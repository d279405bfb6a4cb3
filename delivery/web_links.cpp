/*
 * Turns the user's link list into an HTML page and opens fixed contest addresses in the desktop's
 * browser. make_link_page() reads the list into a queue of fields, cuts records of three from its
 * front and writes them out through html_escape(). A menu click goes through fixed_link_Click(),
 * which finds the entry by its menu name and hands the address to open_in_browser(). Both paths
 * pass is_web_address(), so one rule decides what becomes a link and what reaches the browser.
 */
#include "delivery/web_links.h"

#include <deque>

#include "app/debug_trace.h"
#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "delivery/frm_web_url.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace kv {
namespace {

constexpr int RECORD_FIELDS = 3;
constexpr const char* PAGE_HEAD[] = {"<HTML><HEAD><TITLE>web_url.htm</TITLE>",
                                     "<BODY vLink=#0000ff link=#0000ff bgColor=#ffffff>",
                                     "<br><br>"};
constexpr const char* PAGE_BREAK = "<br><br>";
constexpr const char* PAGE_END = "</BODY></HTML>";

struct entity {
  char c;
  const char* text;
};
const entity ENTITIES[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}};

struct list_field {
  std::string text;
  // The list line the field came from, kept so that a leftover record can be reported by its first
  // line.
  int line = 0;
};

}  // namespace

// The table is built on the first call and lives until the program ends, so references into it
// stay valid.
const std::vector<fixed_link>& fixed_links() {
  // The author's page is not known to this build: its entry stays disabled until it is set.
  static const std::vector<fixed_link> links = {
      {"mnuWeskal", "Weskal", "Private Sub mnuWeskal_Click()", "https://www.contestcalendar.com/"},
      {"mnuARRL", "ARRL", "Private Sub mnuARRL_Click()", "https://www.arrl.org/contests"},
      {"mnuCQWW", "CQWW", "Private Sub mnuCQWW_Click()", "https://www.cqww.com/cabrillo.htm"},
      {"mnuWAEDC", "WAEDC", "Private Sub mnuWAEDC_Click()",
       "https://www.darc.de/der-club/referate/conteste/wae-dx-contest/"},
      {"mnuAA", "All Asian DX", "Private Sub mnuAA_Click()", "https://www.jarl.org/English/"},
      {"mnuJIDX", "JIDX", "Private Sub mnuJIDX_Click()", "https://www.jidx.org/"},
      {"mnuCabrillo", "Cabrillo", "Private Sub mnuCabrillo_Click()", "https://wwrof.org/cabrillo/"},
      {"mnuzLog", "zLog", "Private Sub mnuzLog_Click()", "https://zlog.org/"},
      {"mnuHamlog", "Hamlog", "Private Sub mnuHamlog_Click()", "https://hamlog.sakura.ne.jp/"},
      {"mnuTalven", "Talven", "Private Sub mnuTalven_Click()", ""},
  };
  return links;
}

// Looks at each source character once and not at its own output, so "&lt;" in the text becomes
// "&amp;lt;". The quote is replaced too because make_link_page() puts the address between quotes
// in HREF.
std::string html_escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    const char* with = nullptr;
    for (const auto& e : ENTITIES) {
      if (c == e.c) with = e.text;
    }
    if (with) {
      out += with;
    } else {
      out += c;
    }
  }
  return out;
}

bool is_web_address(const std::string& address) {
  const std::string head = lcase(left(address, 8));
  return (starts_with(head, "http://") && len(address) > 7) ||
         (head == "https://" && len(address) > 8);
}

link_page make_link_page(const std::string& list_path) {
  link_page page;
  for (const char* l : PAGE_HEAD) page.lines.emplace_back(l);
  line_reader r;
  page.list_found = file_exists(list_path) && r.open(list_path);
  std::deque<list_field> fields;
  std::string line;
  auto take_records = [&] {
    while (fields.size() >= RECORD_FIELDS) {
      const std::string text = fields[1].text;
      const std::string address = fields[2].text;
      fields.erase(fields.begin(), fields.begin() + RECORD_FIELDS);
      if (trim(text).empty()) continue;
      // An address that is no web address is shown as text: nothing else is ever opened.
      if (is_web_address(address)) {
        page.lines.push_back("<A HREF=\"" + html_escape(address) + "\">" + html_escape(text) +
                             "</A>");
        ++page.links;
      } else {
        page.lines.push_back(html_escape(text));
      }
      page.lines.emplace_back(PAGE_BREAK);
    }
  };
  while (page.list_found && r.next(line)) {
    // Blank lines hold no fields, as the list's field reader passes them over.
    if (trim(line).empty()) continue;
    for (auto& f : split_fields(line)) fields.push_back({std::move(f), r.line_no()});
    take_records();
  }
  // Fewer than three fields are left here, so the front one starts the incomplete record.
  if (!fields.empty()) page.short_record_line = fields.front().line;
  page.lines.emplace_back(PAGE_BREAK);
  page.lines.emplace_back(PAGE_END);
  return page;
}

void open_in_browser(const std::string& address) {
  // An entry with an empty address ends here without a message.
  if (!is_web_address(address)) return;
  if (!svc().open_url(address)) {
    svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
                      "ブラウザを起動できませんでした。\r\n" + address);
  }
}

void fixed_link_Click(const std::string& menu) {
  for (const auto& l : fixed_links()) {
    if (menu != l.menu) continue;
    traced(l.signature, [&] { open_in_browser(l.address); });
    return;
  }
}

void mnuWeb_URL_Click() { forms().show(forms().get<frmWeb_URL>(FRM_WEB_URL_FORM)); }

// The main window's "Web" menu has no entries of its own: it opens the browser window, which
// carries the link page and the fixed link entries.
void mnuWeb_Click() { mnuWeb_URL_Click(); }

}  // namespace kv
