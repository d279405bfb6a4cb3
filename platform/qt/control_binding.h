#pragma once

#include <string>

#include <QString>

class QAction;
class QWidget;

// What every view does with a control: copies the model into the widget and sends the user's
// action back to the model.
namespace kv {

struct control;
class form;

// The model's UTF-8 text for Qt; its CR LF line ends become Qt's line breaks.
QString display_text(const std::string& text);
// The object name of a control's widget: "kaishi", or for an array member "Option3_4".
QString widget_name(const control& c);

// Copies the control into its widget: a label's, button's or frame's caption, a text box's
// text, the check state, enabled, visible, tool tip and text colour. Signals are blocked, so a
// copy never runs a handler.
void show_control(const control& c, QWidget& widget);
// The same for a menu entry: caption, enabled, visible and, when checkable, the check mark.
void show_menu(const control& c, QAction& action);

// A user's click on a button or check box, or an option button the user selects, becomes the
// model's click, run through run_event.
void connect_control(form& model, const control& c, QWidget& widget);
void connect_menu(form& model, const control& c, QAction& action);

}  // namespace kv
