#pragma once

// The two roads between the main window and the settings editor: only one of them is loaded at
// a time.
namespace kv {

// The main window's "環境" - "作成": the status line emptied, the operator words brought in line
// with the operator buttons, the main window unloaded and the editor shown.
void open_settings_editor();
// Unloads the editor and shows the main window, whose load reads the settings again.
void close_settings_editor();

}  // namespace kv
