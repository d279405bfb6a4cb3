#pragma once

class QWidget;

namespace kv {

class form;

// The mail window over its model: the recipient, subject and attachment boxes with their
// labels, the body, the summary-sheet choice in its frame, and Send and back, each widget named
// as its control. Its close box unloads the window; with the main window unloaded then, no
// window is left and the program ends, without the quit button's steps.
QWidget* make_frmSend_Mail_view(form& model);

}  // namespace kv
