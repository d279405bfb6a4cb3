#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/forms/form.h"

// One instance of each window, created and loaded on first use. Unloading drops it, so the
// next use loads it anew from its design.
namespace kv {

enum class form_event { shown, hidden, unloaded };

class form_set {
 public:
  // The form by its instance name, created and loaded (Form_Load) on first use.
  template <class T>
  T& get(std::string_view name) {
    if (form* f = find(name)) return static_cast<T&>(*f);
    auto made = std::make_unique<T>();
    T& ref = *made;
    m_forms[std::string(name)] = std::move(made);
    ++m_changes;
    ref.Form_Load();
    return ref;
  }

  // A loaded form, or null.
  form* find(std::string_view name);
  // Counts the forms loaded and dropped: a form found before is still the one of its name while
  // the count stands.
  std::uint64_t changes() const { return m_changes; }
  // Makes the form visible; the view layer opens its window.
  void show(form& f);
  void hide(form& f);
  // Runs Form_Unload and drops the instance. A form may unload itself inside its own handler:
  // the instance is destroyed only by release_unloaded(), at the event boundary.
  void unload(std::string_view name);
  void unload_all();
  void release_unloaded();
  // Drops every form without running its unload (tests); its listeners are told it is unloaded.
  void reset();
  // The loaded forms' controls as they are now; restore() drops the forms loaded since
  // (without their unload) and puts the kept controls back, so that a main window is not
  // loaded anew with its settings file (fuzzing). Fields of a form's own class stay as they are.
  struct kept_form {
    std::vector<control> controls;
    bool shown = false, topmost = false;
    std::string caption;
    int mouse_pointer = 0;
  };
  using kept_forms = std::map<std::string, kept_form, std::less<>>;
  kept_forms keep() const;
  void restore(const kept_forms& kept);
  // Tells every loaded form's listeners that the event changed something.
  void notify_all();

  // Listeners of shown, hidden and unloaded windows (the views, the test driver).
  int subscribe(std::function<void(form_event, const std::string& name, form* f)> listener);
  void unsubscribe(int id);

 private:
  void tell(form_event e, const std::string& name, form* f);
  std::map<std::string, std::unique_ptr<form>, std::less<>> m_forms;
  std::vector<std::unique_ptr<form>> m_unloaded;
  std::map<int, std::function<void(form_event, const std::string&, form*)>> m_listeners;
  int m_next = 1;
  std::uint64_t m_changes = 0;
};

form_set& forms();

}  // namespace kv
