#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QObject;
class QRadioButton;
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
// A list box's rows and selected row; the rows are rebuilt only when they differ, and true
// tells that they were. Signals are blocked, so a copy never runs a handler.
bool show_list(const control& c, QListWidget& list);

// A user's click on a button or check box, or an option button the user selects, becomes the
// model's click, run through run_event.
void connect_control(form& model, const control& c, QWidget& widget);
void connect_menu(form& model, const control& c, QAction& action);

// A menu control and the action that shows it.
struct menu_binding {
  const control* ctl;
  QAction* action;
};
// Adds the model's menus to the bar, each named as its control: a top menu with entries opens
// them, one without acts on its click ("Web"); an entry whose name the test accepts carries a
// check mark. The actions are shown by show_menu.
std::vector<menu_binding> add_menus(form& model, QMenuBar& bar,
                                    bool (*checkable)(const std::string& name) = nullptr);
// What the user types into a text box becomes the model's text, run through run_event.
void connect_text_box(form& model, const control& c, QLineEdit& edit);
// The row the user selects in a list box becomes the model's list index, run through
// run_event.
void connect_list_box(form& model, const control& c, QListWidget& list);

// The option buttons of each frame as one group: the user's click selects one of them, yet the
// model may hold none selected.
class option_groups {
 public:
  explicit option_groups(QObject& owner) : m_owner(&owner) {}
  // Puts the option button into the group of its control's frame.
  void add(const control& c, QRadioButton& option);
  // An exclusive group keeps one button checked: copy the model while the groups are open.
  void open();
  void close();

 private:
  QObject* m_owner;
  std::map<std::string, QButtonGroup*> m_groups;
};

}  // namespace kv
