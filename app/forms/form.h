#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A window as data: its controls (caption, text, value, enabled, visible, colour, tool tip) and
// its event handlers. Setting a value through the form runs the handler as a user's action does.
namespace kv {

enum class control_kind {
  label,
  button,
  check_box,
  option_button,
  text_box,
  list_box,
  frame,
  menu
};

struct control {
  std::string name;
  int index = -1;  // -1: not part of a control array
  control_kind kind = control_kind::label;
  std::string caption;
  std::string text;
  std::string tool_tip;
  int value = 0;  // check box 0/1, option button 0/1, menu check mark 0/1
  bool enabled = true;
  bool visible = true;
  int color = 0;                   // foreground colour, index into the sixteen-colour palette
  std::string container;           // the frame or menu that holds the control ("" for the window)
  std::vector<std::string> items;  // list box rows
  int list_index = -1;             // selected list row, -1 none

  bool operator==(const control&) const = default;
};

class form {
 public:
  using handler = std::function<void(int index)>;

  explicit form(std::string name);
  virtual ~form();
  form(const form&) = delete;
  form& operator=(const form&) = delete;

  const std::string& name() const { return m_name; }

  // The control by name and index; a name that does not exist throws vb_error 340.
  control& ctl(std::string_view name, int index = -1);
  const control& ctl(std::string_view name, int index = -1) const;
  control* find(std::string_view name, int index = -1);
  const std::vector<std::unique_ptr<control>>& controls() const { return m_controls; }
  // The controls' data, and putting it back: a reset that does not load the form anew.
  std::vector<control> control_values() const;
  void set_control_values(const std::vector<control>& values);

  // What a user's click does: a button or menu runs its handler, a check box toggles, an option
  // button is selected, a list row is chosen (index = row for a list box).
  void click(std::string_view name, int index = -1);
  // A check box to 0/1 or an option button to 1: the click handler runs when the value changes.
  void set_value(std::string_view name, int index, int value);
  void set_value(std::string_view name, int value) { set_value(name, -1, value); }
  // A text box's text: the change handler runs when the text changes.
  void set_text(std::string_view name, int index, std::string_view text);
  void set_text(std::string_view name, std::string_view text) { set_text(name, -1, text); }
  // A list box's selected row: the click handler runs when the row changes.
  void set_list_index(std::string_view name, int index, int row);

  // A key typed into a text box: the key-press handler may change or cancel it (0).
  int key_press(std::string_view name, int index, int key_ascii);

  // Views listen to this; the event boundary calls notify() after each event.
  int subscribe(std::function<void()> listener);
  void unsubscribe(int id);
  void notify();

  // Whether the window is shown, and kept above the others.
  bool shown = false;
  bool topmost = false;
  std::string caption;
  int mouse_pointer = 0;  // 11: the hourglass

  virtual void Form_Load() {}
  virtual void Form_Unload() {}

 protected:
  control& add(std::string name, control_kind kind, std::string caption = {}, int index = -1,
               std::string container = {});
  void on_click(std::string name, handler h);
  void on_change(std::string name, handler h);
  void on_key_press(std::string name, std::function<int(int index, int key)> h);

 private:
  void run(const std::map<std::string, handler, std::less<>>& table, std::string_view name,
           int index);

  std::string m_name;
  std::vector<std::unique_ptr<control>> m_controls;
  // Hashes a name given as any string type, so that a lookup makes no string.
  struct name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  // The controls of one name, the members of an array in the order they were added; most names
  // have one control, which takes no room of its own.
  struct named {
    control* first = nullptr;
    std::vector<control*> more;
  };
  // The controls by name: every event looks up controls by name, the main window's among some
  // hundreds.
  std::unordered_map<std::string, named, name_hash, std::equal_to<>> m_by_name;
  // The name looked up last: a handler walks the members of one array one after another.
  const std::pair<const std::string, named>* m_last_found = nullptr;
  std::map<std::string, handler, std::less<>> m_click;
  std::map<std::string, handler, std::less<>> m_change;
  std::map<std::string, std::function<int(int, int)>, std::less<>> m_key_press;
  std::map<int, std::function<void()>> m_listeners;
  int m_next_listener = 1;
};

}  // namespace kv
