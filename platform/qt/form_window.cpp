/*
 * Ties a window to its form through two subscriptions: the form's own notifications call
 * refresh(), and the form set's unloaded event makes the window drop its model pointer. While
 * there is a model, the close box is not obeyed directly but turned into an action for run_event.
 */
#include "platform/qt/form_window.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QWidget>

#include "app/forms/form.h"
#include "app/forms/form_set.h"
#include "platform/qt/view_manager.h"

namespace kv {

template <class Base>
form_window<Base>::form_window(form& model) : m_model(&model), m_name(model.name()) {
  m_listener = model.subscribe([this] { refresh(); });
  m_forms_listener = forms().subscribe([this](form_event e, const std::string&, form* f) {
    if (e == form_event::unloaded && f == m_model) forget_model();
  });
}

template <class Base>
form_window<Base>::~form_window() {
  forget_model();
  forms().unsubscribe(m_forms_listener);
}

template <class Base>
void form_window<Base>::forget_model() {
  // The null check lets this run twice, at the unload and again in the destructor.
  if (m_model) m_model->unsubscribe(m_listener);
  m_model = nullptr;
}

template <class Base>
std::function<void()> form_window<Base>::close_box() {
  std::string name = m_name;
  // The name is copied, so the action does not depend on the window.
  return [name] { forms().unload(name); };
}

template <class Base>
void form_window<Base>::closeEvent(QCloseEvent* event) {
  std::function<void()> action = m_model ? close_box() : nullptr;
  if (!action) {
    event->accept();
    return;
  }
  event->ignore();
  run_event(action);
}

template class form_window<QWidget>;
template class form_window<QMainWindow>;

}  // namespace kv
