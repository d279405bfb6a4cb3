#pragma once

class QWidget;

namespace kv {

class form;

// The overlay dialog over its model: the use buttons in their frame, the overlay list, the
// chosen value, OK and back, each widget named as its control ("Option1_1", "List1").
QWidget* make_frmOVERLAY_view(form& model);

}  // namespace kv
