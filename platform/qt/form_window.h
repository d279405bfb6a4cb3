#pragma once

#include <functional>
#include <string>

class QCloseEvent;

namespace kv {

class form;

// What every window over a model shares: it follows the model's notify() with refresh(),
// forgets the model when its form is unloaded (the window is deleted later) and hands the close
// box to the model. Base is QWidget or QMainWindow.
template <class Base>
class form_window : public Base {
 public:
  explicit form_window(form& model);
  ~form_window() override;
  form_window(const form_window&) = delete;
  form_window& operator=(const form_window&) = delete;

  // The model, or null once its form was unloaded.
  form* model() const { return m_model; }

 protected:
  // Copies the model into the widgets; runs after every event on the model.
  virtual void refresh() = 0;
  // What the close box runs on the model through run_event; an empty action lets the window
  // close by itself. By default the form is unloaded, and the view manager then deletes the
  // window.
  virtual std::function<void()> close_box();
  // Without a model the window closes; with one the close box's action runs and the model
  // decides whether the window goes.
  void closeEvent(QCloseEvent* event) override;

 private:
  void forget_model();

  form* m_model;
  std::string m_name;
  int m_listener = 0;
  int m_forms_listener = 0;
};

}  // namespace kv
