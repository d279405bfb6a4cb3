#include "platform/profile.h"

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
  return s.size() >= 2 && s.front() == '[';
}

std::string_view section_name(std::string_view line) {
  std::string_view s = strip(line);
  s.remove_prefix(1);
  std::size_t close = s.find(']');
  if (close != std::string_view::npos) s = s.substr(0, close);
  return strip(s);
}

}  // namespace

std::size_t profile_file::name_hash::operator()(std::string_view name) const {
  // FNV-1a over the letters as lower case.
  std::size_t h = 14695981039346656037ull;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return h;
}

bool profile_file::name_equal::operator()(std::string_view a, std::string_view b) const {
  return same_ignoring_case(a, b);
}

bool profile_file::load(const std::string& path) {
  m_lines.clear();
  line_reader r;
  bool read = r.open(path);
  std::string line;
  while (read && r.next(line)) m_lines.push_back(line);
  index_all();
  return read;
}

void profile_file::index_all() {
  m_sections.clear();
  section_index* current = nullptr;
  for (std::size_t i = 0; i < m_lines.size(); ++i) index_line(i, current);
}

void profile_file::index_line(std::size_t i, section_index*& current) {
  const std::string& line = m_lines[i];
  const long at = static_cast<long>(i);
  if (is_section_line(line)) {
    auto [it, first] =
        m_sections.try_emplace(std::string(section_name(line)), section_index{at, {}});
    current = first ? &it->second : nullptr;
    return;
  }
  std::size_t eq = line.find('=');
  if (current && eq != std::string::npos) {
    current->keys.try_emplace(std::string(strip(std::string_view(line).substr(0, eq))), at);
  }
}

long profile_file::key_line(std::string_view section, std::string_view key) const {
  auto found = m_sections.find(section);
  if (found == m_sections.end()) return -1;
  auto k = found->second.keys.find(key);
  return k == found->second.keys.end() ? -1 : k->second;
}

bool profile_file::has(std::string_view section, std::string_view key) const {
  return key_line(section, key) >= 0;
}

std::string profile_file::get(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
  long k = key_line(section, key);
  if (k < 0) return std::string(fallback);
  const std::string& line = m_lines[static_cast<std::size_t>(k)];
  return line.substr(line.find('=') + 1);
}

void profile_file::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string entry = std::string(key) + "=" + std::string(value);
  auto found = m_sections.find(section);
  if (found == m_sections.end()) {
    m_lines.push_back("[" + std::string(section) + "]");
    m_lines.push_back(std::move(entry));
    section_index* current = nullptr;
    index_line(m_lines.size() - 2, current);
    index_line(m_lines.size() - 1, current);
    return;
  }
  section_index& sec = found->second;
  if (auto k = sec.keys.find(key); k != sec.keys.end()) {
    // The line keeps its place and its key: the index stays as it is.
    m_lines[static_cast<std::size_t>(k->second)] = std::move(entry);
    return;
  }
  // After the section's last non-blank line.
  const std::size_t first = static_cast<std::size_t>(sec.line) + 1;
  std::size_t end = first;
  while (end < m_lines.size() && !is_section_line(m_lines[end])) ++end;
  std::size_t at = end;
  while (at > first && strip(m_lines[at - 1]).empty()) --at;
  m_lines.insert(m_lines.begin() + static_cast<long>(at), std::move(entry));
  // A key such as "[x" makes a section line of its own, which splits the section.
  if (is_section_line(m_lines[at])) {
    index_all();
    return;
  }
  const long moved = static_cast<long>(at);
  for (auto& [name, s] : m_sections) {
    if (s.line >= moved) ++s.line;
    for (auto& [k, line] : s.keys) {
      if (line >= moved) ++line;
    }
  }
  section_index* current = &sec;
  index_line(at, current);
}

bool profile_file::save(const std::string& path, std::string* error) const {
  std::string bytes;
  for (const auto& line : m_lines) {
    bytes += utf8_to_cp932(line);
    bytes += "\r\n";
  }
  // The settings are saved at every start without an editor: a file that already holds these
  // bytes is left as it is.
  if (auto on_disk = read_file_bytes(path); on_disk && *on_disk == bytes) return true;
  return write_file_atomic(path, bytes, error);
}

}  // namespace kv
