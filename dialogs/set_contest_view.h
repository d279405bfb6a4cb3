#pragma once

class QWidget;

namespace kv {

class form;

// The contest dialog for CCC binary logs over its model: the hint, the five contest buttons
// and OK, each widget named as its control ("Option1_2", "cmdOK").
QWidget* make_set_contest_view(form& model);

}  // namespace kv
