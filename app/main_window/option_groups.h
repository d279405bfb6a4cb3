#pragma once

// The main window's option groups and check boxes.
namespace kv {

// Derives operator_sel and the operator words from the selected operator button.
void Option3_Check();

}  // namespace kv
