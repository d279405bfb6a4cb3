#include "platform/profile.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/text_file.h"

namespace kv {
namespace {

std::string_view strip(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool is_section_line(std::string_view line) {
  std::string_view s = strip(line);
  // The closing bracket is not required, so "[Main" starts a section too.
  return s.size() >= 2 && s.front() == '[';
}

// Call it just for a line that is_section_line() accepts, as it drops the first character
// unchecked. " [ Main ] ; x" gives "Main".
std::string_view section_name(std::string_view line) {
  std::string_view s = strip(line);
  s.remove_prefix(1);
  std::size_t close = s.find(']');
  if (close != std::string_view::npos) s = s.substr(0, close);
  return strip(s);
}

// FNV-1a over the bytes with the bit of an ASCII letter's case set: names that match whatever
// their letter case hash the same.
std::size_t name_hash(std::string_view name) {
  std::size_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ (static_cast<unsigned char>(c) | 0x20u)) * 1099511628211ull;
  return h;
}

std::size_t place_of(std::size_t hash, std::size_t section, std::size_t places) {
  return (hash ^ (section * 0x9E3779B97F4A7C15ull)) & (places - 1);
}

}  // namespace

bool profile_file::load(const std::string& path) {
  // The index first: its names are views of the texts dropped below.
  m_sections.clear();
  m_keys.clear();
  m_places.clear();
  m_lines.clear();
  m_text.reset();
  m_made.clear();
  line_reader r;
  const bool read = r.open(path);
  if (read) {
    m_text = r.text();
    std::string_view line;
    while (r.next(line)) m_lines.push_back(line);
  }
  index_all();
  return read;
}

std::vector<std::string> profile_file::lines() const {
  return std::vector<std::string>(m_lines.begin(), m_lines.end());
}

long profile_file::section_of(std::string_view section) const {
  for (std::size_t i = 0; i < m_sections.size(); ++i) {
    if (same_ignoring_case(m_sections[i].name, section)) return static_cast<long>(i);
  }
  return -1;
}

long profile_file::key_of(std::size_t section, std::string_view key, std::size_t hash) const {
  if (m_places.empty()) return -1;
  for (std::size_t p = place_of(hash, section, m_places.size());;
       p = (p + 1) & (m_places.size() - 1)) {
    const long k = m_places[p];
    if (k < 0) return -1;
    const key_entry& e = m_keys[static_cast<std::size_t>(k)];
    if (e.hash == hash && e.section == section && same_ignoring_case(e.name, key)) return k;
  }
}

long profile_file::key_line(std::string_view section, std::string_view key) const {
  const long s = section_of(section);
  if (s < 0) return -1;
  const long k = key_of(static_cast<std::size_t>(s), key, name_hash(key));
  return k < 0 ? -1 : m_keys[static_cast<std::size_t>(k)].line;
}

void profile_file::place_keys() {
  // Room for every line as a key: a file read is placed once.
  std::size_t places = 16;
  while (places < 2 * (std::max(m_keys.size(), m_lines.size()) + 1)) places *= 2;
  m_places.assign(places, -1);
  for (std::size_t k = 0; k < m_keys.size(); ++k) {
    std::size_t p = place_of(m_keys[k].hash, m_keys[k].section, places);
    while (m_places[p] >= 0) p = (p + 1) & (places - 1);
    m_places[p] = static_cast<long>(k);
  }
}

void profile_file::add_key(std::size_t section, std::string_view name, long line) {
  const std::size_t hash = name_hash(name);
  if (key_of(section, name, hash) >= 0) return;
  m_keys.push_back({hash, section, name, line});
  if (2 * (m_keys.size() + 1) > m_places.size()) {
    place_keys();
    return;
  }
  std::size_t p = place_of(hash, section, m_places.size());
  while (m_places[p] >= 0) p = (p + 1) & (m_places.size() - 1);
  m_places[p] = static_cast<long>(m_keys.size() - 1);
}

void profile_file::index_all() {
  m_sections.clear();
  m_keys.clear();
  m_keys.reserve(m_lines.size());
  place_keys();
  long current = -1;
  for (std::size_t i = 0; i < m_lines.size(); ++i) index_line(i, current);
}

void profile_file::index_line(std::size_t i, long& current) {
  const std::string_view line = m_lines[i];
  const long at = static_cast<long>(i);
  if (is_section_line(line)) {
    const std::string_view name = section_name(line);
    current = -1;
    if (section_of(name) < 0) {
      m_sections.push_back({name, at});
      current = static_cast<long>(m_sections.size() - 1);
    }
    return;
  }
  std::size_t eq = line.find('=');
  if (current >= 0 && eq != std::string_view::npos) {
    add_key(static_cast<std::size_t>(current), strip(line.substr(0, eq)), at);
  }
}

bool profile_file::has(std::string_view section, std::string_view key) const {
  return key_line(section, key) >= 0;
}

std::string profile_file::get(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
  long k = key_line(section, key);
  if (k < 0) return std::string(fallback);
  const std::string_view line = m_lines[static_cast<std::size_t>(k)];
  return std::string(line.substr(line.find('=') + 1));
}

void profile_file::set(std::string_view section, std::string_view key, std::string_view value) {
  // A line of three parts, kept for as long as the profile.
  const auto made = [this](std::string_view a, std::string_view mid, std::string_view b) {
    std::string& line = m_made.emplace_back();
    line.reserve(a.size() + mid.size() + b.size());
    line.append(a).append(mid).append(b);
    return std::string_view(line);
  };
  const std::string_view entry = made(key, "=", value);
  const long s = section_of(section);
  if (s < 0) {
    m_lines.push_back(made("[", section, "]"));
    m_lines.push_back(entry);
    long current = -1;
    index_line(m_lines.size() - 2, current);
    index_line(m_lines.size() - 1, current);
    return;
  }
  const std::size_t sec = static_cast<std::size_t>(s);
  if (long k = key_of(sec, key, name_hash(key)); k >= 0) {
    // The line keeps its place and its key: the index stays as it is.
    m_lines[static_cast<std::size_t>(m_keys[static_cast<std::size_t>(k)].line)] = entry;
    return;
  }
  // After the section's last non-blank line.
  const std::size_t first = static_cast<std::size_t>(m_sections[sec].line) + 1;
  std::size_t end = first;
  while (end < m_lines.size() && !is_section_line(m_lines[end])) ++end;
  std::size_t at = end;
  while (at > first && strip(m_lines[at - 1]).empty()) --at;
  m_lines.insert(m_lines.begin() + static_cast<long>(at), entry);
  // A key such as "[x" makes a section line of its own, which splits the section.
  if (is_section_line(m_lines[at])) {
    index_all();
    return;
  }
  const long moved = static_cast<long>(at);
  for (auto& e : m_sections) {
    if (e.line >= moved) ++e.line;
  }
  for (auto& e : m_keys) {
    if (e.line >= moved) ++e.line;
  }
  long current = s;
  index_line(at, current);
}

bool profile_file::save(const std::string& path, std::string* error) const {
  std::size_t size = 0;
  for (const auto line : m_lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const auto line : m_lines) {
    append_cp932(bytes, line);
    bytes += "\r\n";
  }
  // The settings are saved at every start without an editor: a file that already holds these
  // bytes is left as it is. Read afresh: a file written in place within one tick of the clock
  // keeps its size and stamp, and a text kept from before would hide the change.
  if (auto on_disk = read_file_bytes(path); on_disk && *on_disk == bytes) return true;
  return write_file_atomic(path, bytes, error);
}

}  // namespace kv
