/*
 * Builds the link page anew at each load, writes it to disk and keeps the same HTML in the form's
 * text control. Problems with the list or the write are gathered into one note, and clicked
 * addresses are handed to open_in_browser().
 */
#include "delivery/frm_web_url.h"

#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/text.h"
#include "delivery/web_links.h"
#include "platform/text_file.h"

namespace kv {

frmWeb_URL::frmWeb_URL() : form(FRM_WEB_URL_FORM) {
  caption = " Web_URL";
  add("mnuMain", control_kind::menu, "メイン画面へ");
  add("mnuGoBack", control_kind::menu, "戻る").enabled = false;
  add("mnuGoForward", control_kind::menu, "進む").enabled = false;
  add("mnuWeb", control_kind::menu, "Web");
  for (const auto& l : fixed_links()) {
    // A fixed link with an empty address stays in the menu but is disabled.
    add(l.menu, control_kind::menu, l.caption, -1, "mnuWeb").enabled = *l.address != '\0';
    // The handler captures its own copy of the name, which lasts after the loop has ended.
    std::string menu = l.menu;
    on_click(menu, [menu](int) { fixed_link_Click(menu); });
  }
  add("WebBrowser1", control_kind::text_box);
  add("lblNote", control_kind::label).color = COLOR_ERROR;
  on_click("mnuMain", [this](int) { mnuMain_Click(); });
}

void frmWeb_URL::Form_Load() {
  const std::string list = app_file(WEB_URL_LIST);
  page_file = state().paths.app_dir + WEB_URL_PAGE;
  link_page page = make_link_page(list);
  std::string html;
  text_writer out(page_file);
  for (const auto& l : page.lines) {
    out.line(l);
    html += l + "\r\n";
  }
  // Shown from memory, so the links appear even if the page file cannot be written.
  ctl("WebBrowser1").text = html;
  std::string note;
  if (!page.list_found) note = std::string(WEB_URL_LIST) + " がありません： " + list;
  if (page.short_record_line > 0) {
    note = std::string(WEB_URL_LIST) + " の " + num_text(page.short_record_line) +
           " 行目からの項目は 3 つに足りないため読み飛ばしました。";
  }
  // A failed commit adds its text on a new line below an earlier note instead of replacing it.
  if (!out.commit()) {
    note += (note.empty() ? "" : "\r\n") + std::string(WEB_URL_PAGE) +
            " を書き込めませんでした： " + out.error();
  }
  ctl("lblNote").caption = note;
}

void frmWeb_URL::mnuMain_Click() { forms().unload(FRM_WEB_URL_FORM); }

void frmWeb_URL::WebBrowser1_LinkClick(const std::string& address) { open_in_browser(address); }

}  // namespace kv
