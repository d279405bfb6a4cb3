#pragma once

class QWidget;

namespace kv {

class form;

// The browser window over its model: the menus "メイン画面へ", "戻る", "進む" and "Web" with the
// fixed links, the link page in a text browser ("WebBrowser1") that follows no link itself: a
// click goes to the model, which opens the address in the desktop's browser; and the note.
QWidget* make_frmWeb_URL_view(form& model);

}  // namespace kv
