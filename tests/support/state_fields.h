#pragma once

#include <optional>
#include <string>
#include <vector>

// The shared values by their bare field names, as the driver's `state` step prints them.
namespace kv::testing {

// The value of a field of any record in app/state.h: texts as they are, numbers in decimal.
// A table takes its index in brackets, as the arrays are indexed: "cnt_qso[3]" is the 7 MHz
// count, "contest_cfg_key[1]" the first record. Null for a name that is no field, a table
// without an index or with one out of its range, and a plain field with an index.
std::optional<std::string> state_value(const std::string& name);

// Every field name state_value knows, tables without an index ("cnt_qso").
std::vector<std::string> state_field_names();

}  // namespace kv::testing
