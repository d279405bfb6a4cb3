#pragma once

#include <string>
#include <vector>

#include "app/forms/form.h"

// Every window by its instance name, for those that reach a form by name (the test driver).
namespace kv {

// The form, loaded on first use as a reference to it would load it; null for an unknown name.
form* form_by_name(const std::string& name);
// The instance names known.
std::vector<std::string> form_names();

}  // namespace kv
