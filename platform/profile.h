#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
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
  // Names as the lookups match them: ASCII letters in either case are the same.
  struct name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct name_equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  template <class T>
  using by_name = std::unordered_map<std::string, T, name_hash, name_equal>;
  // The first section of a name, and the first line of each key between it and the next
  // section line: what a scan from the top would find, kept right as lines are set.
  struct section_index {
    long line;
    by_name<long> keys;
  };

  // Index of the key's line inside the first section of that name, or -1.
  long key_line(std::string_view section, std::string_view key) const;
  void index_all();
  // Adds the line at `i` to the index, as the last line read so far; `current` is the section
  // whose keys it may hold (null before any section and inside a later one of the same name).
  void index_line(std::size_t i, section_index*& current);

  std::vector<std::string> m_lines;
  by_name<section_index> m_sections;
};

}  // namespace kv
