/*
 * Owns the loaded windows by name and tells listeners when one is shown, hidden or dropped. An
 * unloaded form leaves the map at once but stays alive in m_unloaded until release_unloaded(), so
 * that must not be called while a handler of such a form is running. reset() and restore() free
 * the forms they drop themselves, after the listeners have heard of it.
 */
#include "app/forms/form_set.h"

#include <vector>

namespace kv {

form* form_set::find(std::string_view name) {
  auto it = m_forms.find(name);
  return it == m_forms.end() ? nullptr : it->second.get();
}

void form_set::show(form& f) {
  f.shown = true;
  tell(form_event::shown, f.name(), &f);
}

void form_set::hide(form& f) {
  f.shown = false;
  tell(form_event::hidden, f.name(), &f);
}

void form_set::unload(std::string_view name) {
  auto it = m_forms.find(name);
  if (it == m_forms.end()) return;
  std::unique_ptr<form> f = std::move(it->second);
  // Out of the map before Form_Unload runs: find() no longer returns the form, and a nested unload
  // of the same name does nothing.
  m_forms.erase(it);
  ++m_changes;
  f->Form_Unload();
  std::string n = f->name();
  tell(form_event::unloaded, n, f.get());
  m_unloaded.push_back(std::move(f));
}

void form_set::release_unloaded() { m_unloaded.clear(); }

void form_set::reset() {
  auto dropped = std::move(m_forms);
  m_forms.clear();
  ++m_changes;
  // A window of a dropped form lets go of it before the form is freed.
  for (auto& [n, f] : dropped) tell(form_event::unloaded, n, f.get());
  m_unloaded.clear();
}

form_set::kept_forms form_set::keep() const {
  kept_forms kept;
  for (auto& [n, f] : m_forms) {
    kept[n] = {f->control_values(), f->shown, f->topmost, f->caption, f->mouse_pointer};
  }
  return kept;
}

void form_set::restore(const kept_forms& kept) {
  m_unloaded.clear();
  for (auto it = m_forms.begin(); it != m_forms.end();) {
    auto k = kept.find(it->first);
    if (k == kept.end()) {
      std::unique_ptr<form> dropped = std::move(it->second);
      // The key is copied because erase() destroys it with its entry, and the listeners still need
      // the name.
      std::string n = it->first;
      it = m_forms.erase(it);
      ++m_changes;
      tell(form_event::unloaded, n, dropped.get());
      continue;
    }
    form& f = *it->second;
    f.set_control_values(k->second.controls);
    f.shown = k->second.shown;
    f.topmost = k->second.topmost;
    f.caption = k->second.caption;
    f.mouse_pointer = k->second.mouse_pointer;
    ++it;
  }
}

void form_set::unload_all() {
  std::vector<std::string> names;
  for (auto& [n, f] : m_forms) names.push_back(n);
  for (auto& n : names) unload(n);
}

void form_set::notify_all() {
  // Collected first, since a listener may load or unload forms and change the map. A form unloaded
  // meanwhile is still held by m_unloaded, so its pointer stays good.
  std::vector<form*> live;
  for (auto& [n, f] : m_forms) live.push_back(f.get());
  for (form* f : live) f->notify();
}

int form_set::subscribe(std::function<void(form_event, const std::string&, form*)> listener) {
  int id = m_next++;
  m_listeners[id] = std::move(listener);
  return id;
}

void form_set::unsubscribe(int id) { m_listeners.erase(id); }

void form_set::tell(form_event e, const std::string& name, form* f) {
  auto copy = m_listeners;
  for (auto& [id, l] : copy) {
    if (l) l(e, name, f);
  }
}

form_set& forms() {
  static form_set s;
  return s;
}

}  // namespace kv
