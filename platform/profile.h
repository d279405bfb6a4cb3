#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A profile (INI) file as the settings are kept in: "[section]" lines and "key=value" lines.
// Section and key names match whatever their letter case. Setting a key keeps every other line
// where it is; a new key goes to the end of its section, a new section to the end of the file.
namespace kv {

class profile_file {
 public:
  profile_file() = default;
  // The lines are views of what the file keeps: a copy would point into another's.
  profile_file(const profile_file&) = delete;
  profile_file& operator=(const profile_file&) = delete;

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
  std::vector<std::string> lines() const;

 private:
  // The first section of a name: what a scan from the top finds.
  struct section_entry {
    std::string_view name;
    long line;
  };
  // The first line of a key between such a section's line and the next section line.
  struct key_entry {
    std::size_t hash;
    std::size_t section;
    std::string_view name;
    long line;
  };

  // Index in m_sections, or -1.
  long section_of(std::string_view section) const;
  // Index in m_keys, or -1.
  long key_of(std::size_t section, std::string_view key, std::size_t hash) const;
  long key_line(std::string_view section, std::string_view key) const;
  void index_all();
  // Adds the line at `i` to the index, as the last line read so far; `current` is the section
  // whose keys it may hold (-1 before any section and inside a later one of the same name).
  void index_line(std::size_t i, long& current);
  void add_key(std::size_t section, std::string_view name, long line);
  void place_keys();

  // The text read, which the lines not set since are views of, and the lines set, each kept in
  // its place until the profile goes.
  std::shared_ptr<const std::string> m_text;
  std::deque<std::string> m_made;
  std::vector<std::string_view> m_lines;
  std::vector<section_entry> m_sections;
  std::vector<key_entry> m_keys;
  // Open addressing over m_keys by hash: an entry's index, or -1 for an empty place.
  std::vector<long> m_places;
};

}  // namespace kv
