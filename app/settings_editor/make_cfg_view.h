#pragma once

class QWidget;

namespace kv {

class form;

// The settings editor's window over its model: one widget per control, named as the control.
// Closing the window by its close box runs the model's Form_QueryUnload.
QWidget* make_Make_cfg_view(form& model);

}  // namespace kv
