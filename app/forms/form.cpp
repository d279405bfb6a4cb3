/*
 * Turns actions on a window's controls into calls of the handlers registered by name. add() fills
 * an owning list and a name index that points into it; nothing takes a control out again, so those
 * pointers last as long as the form. The setters find the control through ctl(), store the new
 * value and then run the handler, which therefore sees the new state. Setting the value already
 * held runs nothing, which also stops a handler that sets its own control again.
 */
#include "app/forms/form.h"

#include "app/vb_error.h"

namespace kv {

form::form(std::string name) : m_name(std::move(name)) {}

form::~form() = default;

control& form::add(std::string name, control_kind kind, std::string caption, int index,
                   std::string container) {
  auto c = std::make_unique<control>();
  c->container = std::move(container);
  c->name = std::move(name);
  c->kind = kind;
  c->caption = std::move(caption);
  c->index = index;
  named& same = m_by_name[c->name];
  if (same.first) {
    same.more.push_back(c.get());
  } else {
    same.first = c.get();
  }
  m_controls.push_back(std::move(c));
  return *m_controls.back();
}

std::vector<control> form::control_values() const {
  std::vector<control> out;
  out.reserve(m_controls.size());
  for (const auto& c : m_controls) out.push_back(*c);
  return out;
}

void form::set_control_values(const std::vector<control>& values) {
  // Most controls are as kept: looking costs less than copying them over.
  for (std::size_t i = 0; i < values.size() && i < m_controls.size(); ++i) {
    // Matched by position and assigned in place, because m_by_name points at these objects. The
    // values must come from the same set of controls in the same order. No handler runs.
    if (!(*m_controls[i] == values[i])) *m_controls[i] = values[i];
  }
}

control* form::find(std::string_view name, int index) {
  if (!m_last_found || m_last_found->first != name) {
    auto it = m_by_name.find(name);
    if (it == m_by_name.end()) return nullptr;
    // The pointer outlives later add() calls: an unordered_map keeps its elements where they are
    // when it rehashes, and no name is erased.
    m_last_found = &*it;
  }
  const named& same = m_last_found->second;
  if (same.first->index == index) return same.first;
  // Members added in the order of their indices, as an array is: 0 first, then 1, 2, ...
  const auto at = static_cast<std::size_t>(index - same.first->index - 1);
  if (at < same.more.size() && same.more[at]->index == index) return same.more[at];
  for (control* c : same.more) {
    if (c->index == index) return c;
  }
  return nullptr;
}

control& form::ctl(std::string_view name, int index) {
  control* c = find(name, index);
  if (!c) throw vb_error(340, m_name + "." + std::string(name) + " does not exist");
  return *c;
}

const control& form::ctl(std::string_view name, int index) const {
  return const_cast<form*>(this)->ctl(name, index);
}

void form::on_click(std::string name, handler h) { m_click[std::move(name)] = std::move(h); }

void form::on_change(std::string name, handler h) { m_change[std::move(name)] = std::move(h); }

void form::on_key_press(std::string name, std::function<int(int, int)> h) {
  m_key_press[std::move(name)] = std::move(h);
}

void form::run(const std::map<std::string, handler, std::less<>>& table, std::string_view name,
               int index) {
  auto it = table.find(name);
  if (it != table.end() && it->second) it->second(index);
}

void form::click(std::string_view name, int index) {
  control& c = ctl(name, index);
  switch (c.kind) {
    case control_kind::check_box:
      set_value(name, index, c.value == 1 ? 0 : 1);
      return;
    case control_kind::option_button:
      set_value(name, index, 1);
      return;
    default:
      run(m_click, name, index);
  }
}

void form::set_value(std::string_view name, int index, int value) {
  control& c = ctl(name, index);
  if (c.kind == control_kind::option_button) {
    if (value == 0) {
      c.value = 0;
      return;
    }
    if (c.value == 1) return;
    // The group is the control array of this name, not the container. Its other members are
    // cleared without their handlers; one click handler runs, with the index of the chosen button.
    const named& same = m_by_name.find(name)->second;
    same.first->value = 0;
    for (control* other : same.more) other->value = 0;
    c.value = 1;
    run(m_click, name, index);
    return;
  }
  if (c.value == value) return;
  c.value = value;
  // For other kinds, such as a menu's check mark, the value is stored and no handler runs.
  if (c.kind == control_kind::check_box) run(m_click, name, index);
}

void form::set_text(std::string_view name, int index, std::string_view text) {
  control& c = ctl(name, index);
  if (c.text == text) return;
  c.text = std::string(text);
  run(m_change, name, index);
}

void form::set_list_index(std::string_view name, int index, int row) {
  control& c = ctl(name, index);
  if (row < -1 || row >= static_cast<int>(c.items.size())) throw vb_error(380, "invalid row");
  if (c.list_index == row) return;
  c.list_index = row;
  if (row >= 0) c.text = c.items[static_cast<std::size_t>(row)];
  run(m_click, name, index);
}

int form::key_press(std::string_view name, int index, int key_ascii) {
  auto it = m_key_press.find(name);
  // Without a handler the key passes unchanged. The control's text is not touched here in either
  // case.
  if (it == m_key_press.end() || !it->second) return key_ascii;
  return it->second(index, key_ascii);
}

int form::subscribe(std::function<void()> listener) {
  int id = m_next_listener++;
  m_listeners[id] = std::move(listener);
  return id;
}

void form::unsubscribe(int id) { m_listeners.erase(id); }

void form::notify() {
  // Loops over a copy, since a listener may subscribe or unsubscribe while it runs, which would
  // upset iteration over the map itself.
  auto copy = m_listeners;
  for (auto& [id, l] : copy) {
    if (l) l();
  }
}

}  // namespace kv
