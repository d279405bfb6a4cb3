#pragma once

class QWidget;

namespace kv {

class form;

// The text viewer over its model: the menu "戻る" and the file's lines in a list in a fixed-pitch
// font ("List1"), under the file's path as the window's title.
QWidget* make_frmDisp2_view(form& model);

}  // namespace kv
