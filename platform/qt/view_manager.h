#pragma once

#include <functional>
#include <string>

class QWidget;

namespace kv {

class form;

// Makes the window of a form: the view reads the model and turns the user's actions into
// calls on it. Views are created when their form is shown and deleted when it is unloaded.
using view_factory = std::function<QWidget*(form& model)>;

void register_view(const std::string& form_name, view_factory factory);
// Starts following the form set: shows, hides and deletes windows as forms come and go.
void start_view_manager();
// The window of a loaded form, or null.
QWidget* view_of(const std::string& form_name);

// Runs one user action on the models: errors and the end of the program stop here, and every
// loaded form is told to refresh afterwards.
void run_event(const std::function<void()>& action);

}  // namespace kv
