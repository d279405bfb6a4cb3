#pragma once

#include <string>
#include <string_view>
#include <vector>

// A profile (INI) file as the settings are kept in: "[section]" lines and "key=value" lines.
// Section and key names match whatever their letter case. Setting a key keeps every other line
// where it is; a new key goes to the end of its section, a new section to the end of the file.
namespace kv {

class profile_file {
 public:
  // Reads the file (CP932); a missing file gives an empty profile and false.
  bool load(const std::string& path);
  // The value as written after the "=", or `fallback` when the key is not there.
  std::string get(std::string_view section, std::string_view key,
                  std::string_view fallback = {}) const;
  bool has(std::string_view section, std::string_view key) const;
  void set(std::string_view section, std::string_view key, std::string_view value);
  // Writes the whole file at once (CP932, CR LF); false with `error` set when it failed. A file
  // that holds these bytes already is not written again.
  bool save(const std::string& path, std::string* error = nullptr) const;
  const std::vector<std::string>& lines() const { return m_lines; }

 private:
  // Index of the section's line, or -1.
  long section_line(std::string_view section) const;
  // Index of the key's line inside the section starting at `sec`, or -1.
  long key_line(long sec, std::string_view key) const;
  std::vector<std::string> m_lines;
};

}  // namespace kv
