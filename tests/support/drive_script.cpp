/*
 * Runs a script of user actions against a program in this process and prints what the program did
 * as text lines. The whole script is parsed and checked first, so a malformed last line stops the
 * run before the program starts. run_drive_script then resets the global state, installs the
 * scripted services and a form listener, and passes the start and each step through
 * runner::at_boundary. Program, listener and steps all append to the one event list in the
 * services, which at_boundary prints after each event. A vb_error becomes an output line and the
 * run goes on, while other faults end it with an exit status.
 */
#include "tests/support/drive_script.h"

#include <charconv>
#include <exception>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "app/debug_trace.h"
#include "app/forms/form_registry.h"
#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/state.h"
#include "app/step_log.h"
#include "app/vb_error.h"
#include "app/work_folder.h"
#include "platform/scripted_services.h"
#include "tests/support/state_fields.h"

namespace kv::testing {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// An unknown letter throws instead of passing through, so a quoted path needs its backslashes
// doubled: "C:\temp" is refused for its \t, while "C:\new" would turn \n into a line feed.
char unescape(char c) {
  switch (c) {
    case 'r':
      return '\r';
    case 'n':
      return '\n';
    case '"':
      return '"';
    case '\\':
      return '\\';
    default:
      throw drive_error(std::string("unknown escape \\") + c + " in a quoted argument");
  }
}

// The line number starts at 1 and counts blank and comment lines too, so messages match the script
// as an editor shows it. A step from parse_script has at least one argument, its verb.
struct step {
  int line = 0;
  std::vector<std::string> args;
};

// "12" -> 12; a sign, a blank or anything after the digits is no index.
std::optional<int> index_of(const std::string& text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars accepts a minus sign for an int, so that is tested separately. It refuses a plus
  // sign or a leading blank itself, the end test refuses "12x", and ec catches a number too large
  // for an int.
  if (text.empty() || text[0] == '-' || ec != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return n;
}

// Returns -1 when the step has no such argument, the index that form lookups here use for a
// control in no array. As index_of refuses a minus sign, -1 can only mean that the argument was
// absent.
int index_arg(const step& s, std::size_t at) {
  if (s.args.size() <= at) return -1;
  auto n = index_of(s.args[at]);
  if (!n) throw drive_error("\"" + s.args[at] + "\" is no control index");
  return *n;
}

// The step's arguments are counted and its indexes checked before the program starts.
void check_shape(const step& s) {
  const auto& a = s.args;
  const std::string& verb = a[0];
  // The counts include the verb: "click FORM CONTROL" is three arguments and an index makes four.
  auto need = [&](std::size_t least, std::size_t most, const char* usage) {
    if (a.size() < least || a.size() > most) throw drive_error(std::string("usage: ") + usage);
  };
  if (verb == "answer") {
    need(3, 3, "answer open|file PATH|cancel");
    if (a[1] != "open" && a[1] != "file") throw drive_error("usage: answer open|file PATH|cancel");
  } else if (verb == "click") {
    need(3, 4, "click FORM CONTROL [INDEX]");
    // Called only for the exception it throws on a bad index; take reads the number again later.
    index_arg(s, 3);
  } else if (verb == "set") {
    need(4, 5, "set FORM CONTROL [INDEX] VALUE");
    // With four arguments the last one is the value, which may be any text. Only a fifth argument
    // makes the one at position 3 an index.
    if (a.size() == 5) index_arg(s, 3);
  } else if (verb == "show") {
    need(3, 4, "show FORM CONTROL [INDEX]");
    index_arg(s, 3);
  } else if (verb == "state") {
    need(2, 2, "state NAME");
  } else if (verb == "quit") {
    need(1, 1, "quit");
  } else {
    throw drive_error("unknown step \"" + verb + "\"");
  }
}

std::vector<step> parse_script(const std::string& text) {
  std::vector<step> steps;
  std::size_t pos = 0;
  int line_no = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++line_no;
    // The CR goes before the blank test, otherwise an empty line of a CR LF script would count as
    // a step.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    step s{line_no, {}};
    try {
      s.args = split_drive_line(line);
      check_shape(s);
    } catch (const drive_error& e) {
      // Adds the line number here, because the splitter and the shape check do not know it. Faults
      // while running get theirs from run_drive_script.
      throw drive_error("line " + std::to_string(line_no) + ": " + e.what());
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

const char* kind_word(control_kind k) {
  switch (k) {
    case control_kind::label:
      return "label";
    case control_kind::button:
      return "button";
    case control_kind::check_box:
      return "check box";
    case control_kind::option_button:
      return "option button";
    case control_kind::text_box:
      return "text box";
    case control_kind::list_box:
      return "list box";
    case control_kind::frame:
      return "frame";
    case control_kind::menu:
      return "menu";
  }
  return "control";
}

// "main_form.Option3[2]"; "main_form.kaishi" for a control in no array.
std::string control_path(const std::string& form_name, const std::string& name, int index) {
  std::string p = form_name + "." + name;
  if (index >= 0) p += "[" + std::to_string(index) + "]";
  return p;
}

// One run: the scripted services, the program's forms and the output stream.
class runner {
 public:
  // All three are kept as references, so they must outlive the runner.
  runner(const drive_program& program, scripted_services& sv, std::ostream& out)
      : m_program(program), m_sv(sv), m_out(out) {}

  bool ended() const { return m_ended; }

  // Runs one event as a view's slot does: the program's end and its run-time faults stop at
  // this boundary; a script fault is passed on once the events so far are printed.
  void at_boundary(const std::function<void()>& body) {
    // A fault that is not the program's own kind is held back until the events before it have been
    // printed.
    std::exception_ptr fault;
    try {
      body();
    } catch (const program_ended&) {
      // The test keeps an end that the services have already noted from being noted a second time.
      if (!m_sv.ended) m_sv.end_program();
    } catch (const vb_error& e) {
      m_sv.events.push_back("error " + std::to_string(e.number()) + " " + quote_text(e.what()));
    } catch (...) {
      fault = std::current_exception();
    }
    forms().notify_all();
    // A form may unload itself inside its own handler, so it is released only here, when the body
    // has returned. The events are taken after this, so anything these two calls add is printed
    // with the same step.
    forms().release_unloaded();
    for (const auto& e : m_sv.take_events()) m_out << e << '\n';
    m_out.flush();
    if (m_sv.ended) m_ended = true;
    if (fault) std::rethrow_exception(fault);
  }

  // Relies on check_shape for the argument counts and does not test them again. Results of state
  // and show are queued as events, not written directly, so they come out through at_boundary like
  // the program's own.
  void take(const step& s) {
    const auto& a = s.args;
    const std::string& verb = a[0];
    if (verb == "answer") {
      auto& queue = a[1] == "open" ? m_sv.open_answers : m_sv.pick_answers;
      // The word cancel becomes an empty optional, which a dialog returns as a refusal. A file
      // called just "cancel" therefore needs a path in front of it.
      queue.push_back(a[2] == "cancel" ? std::nullopt : std::optional<std::string>(a[2]));
    } else if (verb == "click") {
      click(a[1], a[2], index_arg(s, 3));
    } else if (verb == "set") {
      set(a[1], a[2], a.size() == 5 ? index_arg(s, 3) : -1, a.back());
    } else if (verb == "show") {
      show(a[1], a[2], index_arg(s, 3));
    } else if (verb == "state") {
      auto v = state_value(a[1]);
      if (!v) throw drive_error("no shared value named \"" + a[1] + "\"");
      m_sv.events.push_back(a[1] + "=" + quote_text(*v));
    } else if (verb == "quit") {
      // Goes through the ordinary click, so the main form's own closing handler runs, and a
      // disabled or hidden owari is refused like any other control.
      click("main_form", "owari", -1);
    }
  }

 private:
  form& form_named(const std::string& name) {
    // A program may leave find_form unset; every name is then reported as unknown.
    form* f = m_program.find_form ? m_program.find_form(name) : nullptr;
    if (!f) throw drive_error("no form named \"" + name + "\"");
    return *f;
  }

  control& control_named(form& f, const std::string& form_name, const std::string& name,
                         int index) {
    // The rest only chooses the message. In turn it covers an array named without an index, a
    // single control given one, and a name the form does not have with that index.
    if (control* c = f.find(name, index)) return *c;
    std::string what = control_path(form_name, name, index);
    if (index < 0) {
      for (const auto& c : f.controls()) {
        if (c->name == name) throw drive_error(what + " is a control array: give an index");
      }
    } else if (f.find(name, -1)) {
      throw drive_error(what + ": " + name + " is in no control array");
    }
    throw drive_error("no control " + what);
  }

  // A user cannot reach a disabled or hidden control, nor one in a disabled frame or menu.
  void check_reachable(form& f, const std::string& form_name, const control& c) {
    std::string what = control_path(form_name, c.name, c.index);
    if (!c.enabled) throw drive_error(what + " is disabled");
    if (!c.visible) throw drive_error(what + " is hidden");
    std::string holder = c.container;
    // Climbs from holder to holder, so a control in a frame within a disabled frame is refused
    // too. The climb ends at an empty or unknown name, and the limit of 16 stops it if containers
    // name each other in a circle.
    for (int depth = 0; !holder.empty() && depth < 16; ++depth) {
      const control* h = f.find(holder, -1);
      if (!h) break;
      if (!h->enabled)
        throw drive_error(what + " is in " + form_name + "." + holder + ", which is disabled");
      holder = h->container;
    }
  }

  void click(const std::string& form_name, const std::string& name, int index) {
    form& f = form_named(form_name);
    // An index on a single list box means a row. A control that really has this index wins, so the
    // row reading applies only when that lookup fails: "click main_form List1 0" chooses row 0 of
    // List1.
    control* list = index >= 0 && !f.find(name, index) ? f.find(name, -1) : nullptr;
    if (list && list->kind == control_kind::list_box) {
      check_reachable(f, form_name, *list);
      choose_row(f, form_name, *list, index);
      return;
    }
    control& c = control_named(f, form_name, name, index);
    check_reachable(f, form_name, c);
    f.click(name, index);
  }

  void choose_row(form& f, const std::string& form_name, const control& list, int row) {
    // Row -1 is accepted besides the rows of the list, so three items allow -1 to 2. The cast
    // matters: compared with an unsigned size, -1 would become a huge number and be refused.
    if (row < -1 || row >= static_cast<int>(list.items.size())) {
      throw drive_error(control_path(form_name, list.name, list.index) + " has no row " +
                        std::to_string(row) + " (" + std::to_string(list.items.size()) + " rows)");
    }
    f.set_list_index(list.name, list.index, row);
  }

  void set(const std::string& form_name, const std::string& name, int index,
           const std::string& value) {
    form& f = form_named(form_name);
    control& c = control_named(f, form_name, name, index);
    check_reachable(f, form_name, c);
    std::string what = control_path(form_name, name, index);
    switch (c.kind) {
      case control_kind::check_box:
      case control_kind::option_button:
        if (value != "0" && value != "1") {
          throw drive_error(what + " takes 0 or 1, not \"" + value + "\"");
        }
        f.set_value(name, index, value == "1" ? 1 : 0);
        return;
      case control_kind::text_box:
        f.set_text(name, index, value);
        return;
      case control_kind::list_box: {
        // index_of refuses any minus sign, so -1 is let in by hand.
        auto row = value == "-1" ? std::optional<int>(-1) : index_of(value);
        if (!row) throw drive_error(what + " takes a row number, not \"" + value + "\"");
        choose_row(f, form_name, c, *row);
        return;
      }
      default:
        throw drive_error(what + " is a " + kind_word(c.kind) +
                          ": only a check box, an option button, a text box or a list box is set");
    }
  }

  // Does not check reachability, so a script can also inspect hidden and disabled controls.
  void show(const std::string& form_name, const std::string& name, int index) {
    form& f = form_named(form_name);
    const control& c = control_named(f, form_name, name, index);
    m_sv.events.push_back(
        control_path(form_name, name, index) + " caption=" + quote_text(c.caption) +
        " text=" + quote_text(c.text) + " value=" + std::to_string(c.value) +
        " enabled=" + (c.enabled ? "1" : "0") + " visible=" + (c.visible ? "1" : "0") +
        " color=" + std::to_string(c.color));
  }

  const drive_program& m_program;
  scripted_services& m_sv;
  std::ostream& m_out;
  bool m_ended = false;
};

// Puts back the services and the form listener of before the run, however it ends.
struct run_scope {
  services* previous = nullptr;
  int listener = 0;
  ~run_scope() {
    forms().unsubscribe(listener);
    set_services(previous);
  }
};

// svc() throws a logic_error when nothing is installed. That becomes null here, which run_scope
// can hand back to set_services.
services* installed_services() {
  try {
    return &svc();
  } catch (const std::logic_error&) {
    return nullptr;
  }
}

}  // namespace

std::vector<std::string> split_drive_line(std::string_view line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < line.size()) {
    if (is_blank(line[i])) {
      ++i;
      continue;
    }
    // The argument is stored even if it stays empty, so "" in a script yields an empty value and
    // can clear a text box.
    std::string arg;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A backslash at the very end has nothing to escape; leaving the loop here reports the
          // argument as unclosed.
          if (i == line.size()) break;
          c = unescape(line[i++]);
        }
        arg += c;
      }
      if (!closed) throw drive_error("a quoted argument is not closed");
      // Without this test "a"b would quietly split into two arguments.
      if (i < line.size() && !is_blank(line[i])) {
        throw drive_error("a blank must follow a quoted argument");
      }
    } else {
      while (i < line.size() && !is_blank(line[i])) {
        if (line[i] == '"') throw drive_error("a quote inside an argument: quote all of it");
        arg += line[i++];
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

drive_program korvanel_program() {
  return {[](const std::string& app_dir) { Main(app_dir); },
          [](const std::string& name) { return form_by_name(name); }};
}

int run_drive_script(const std::string& app_dir, const std::string& script_text, std::ostream& out,
                     std::ostream& err) {
  return run_drive_script(korvanel_program(), app_dir, script_text, out, err);
}

int run_drive_script(const drive_program& program, const std::string& app_dir,
                     const std::string& script_text, std::ostream& out, std::ostream& err) {
  std::vector<step> steps;
  try {
    steps = parse_script(script_text);
  } catch (const drive_error& e) {
    err << e.what() << '\n';
    return 2;
  }

  // A run in the same process starts as the program does: nothing left of the run before.
  close_trace();
  remove_work_folder();
  forms().reset();
  reset_state();
  step_log().clear();
  scripted_services sv;
  // Declared after sv and so destroyed before it: the listener that refers to sv and the global
  // pointer to it are gone while sv still exists.
  run_scope scope;
  // Must be read before the next line, or the services saved would be the ones of this run.
  scope.previous = installed_services();
  set_services(&sv);
  // Writes to the same list as the services, so a form line lands between the message boxes and
  // other calls around it. Form events other than these two leave no line.
  scope.listener = forms().subscribe([&sv](form_event e, const std::string& name, form*) {
    if (e == form_event::shown) sv.events.push_back("form " + name + " shown");
    if (e == form_event::unloaded) sv.events.push_back("form " + name + " unloaded");
  });

  runner run(program, sv, out);
  std::string where = "while starting";
  try {
    // The start is an event like the steps: the program may end or raise a vb_error in it without
    // breaking the run.
    run.at_boundary([&] {
      if (program.start) program.start(app_dir);
    });
    for (const auto& s : steps) {
      where = "line " + std::to_string(s.line);
      // Reached only when a real step is left, as blank lines and comments never became steps. It
      // is thrown outside at_boundary and caught below with this step's line number.
      if (run.ended()) throw drive_error("a step after the program ended");
      run.at_boundary([&] { run.take(s); });
    }
  } catch (const drive_error& e) {
    err << where << ": " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    err << where << ": the program failed: " << e.what() << '\n';
    return 1;
  } catch (...) {
    err << where << ": the program failed\n";
    return 1;
  }
  return 0;
}

std::vector<std::string> output_lines_with(const std::string& out, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    // rfind from position 0 matches only at the start of the line, and an empty prefix keeps every
    // line.
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

}  // namespace kv::testing
