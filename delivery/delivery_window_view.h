#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "platform/qt/control_binding.h"
#include "platform/qt/form_window.h"

class QCloseEvent;
class QMenuBar;

namespace kv {

class form;
struct control;

// What the delivery windows share: a window over its model that names each widget as its
// control, copies the model into the widgets after every event and sends the user's actions
// back through run_event. The model goes when its form is unloaded; closing the window by its
// close box unloads the form.
class delivery_window : public form_window<QWidget> {
 public:
  explicit delivery_window(form& model);

  // The widget of a control: named, wired and shown from now on. A line edit or plain text
  // edit sends what the user types to the model; a list widget shows the list's rows.
  QWidget* bind(QWidget* widget, const char* name, int index = -1);
  // The model's menus as a menu bar: a top menu with entries opens them, one without acts on
  // its click.
  QMenuBar* make_menu_bar();
  // Copies the model into the bound widgets and menus.
  void refresh() override;
  // Run after the form was unloaded by the close box.
  std::function<void()> after_close;
  // What the close box runs on the model in place of unloading the form, when set.
  std::function<void()> close_action;

 protected:
  std::function<void()> close_box() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct binding {
    const control* ctl;
    QWidget* widget;
  };

  std::vector<binding> m_bindings;
  std::vector<menu_binding> m_menus;
};

}  // namespace kv
