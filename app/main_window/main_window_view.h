#pragma once

class QWidget;

namespace kv {

class form;

// The main window over its model `Korvanel`: menus, the input line, the result labels, the
// message box, the option groups, the check boxes and the buttons, each widget named as its
// control ("kaishi", "Option3_4"). Closing it by its close box ends the program and runs none
// of the quit steps.
QWidget* make_main_window_view(form& model);

}  // namespace kv
