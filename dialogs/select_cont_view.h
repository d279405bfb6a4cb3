#pragma once

// The instance name the view is registered under.
#include "dialogs/select_cont.h"

class QWidget;

namespace kv {

class form;

// The selection dialog's window over its model: one widget per control, named as the control.
// Closing it by its close box unloads the dialog.
QWidget* make_select_cont_view(form& model);

}  // namespace kv
