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

bool profile_file::load(const std::string& path) {
  m_lines.clear();
  line_reader r;
  if (!r.open(path)) return false;
  std::string line;
  while (r.next(line)) m_lines.push_back(line);
  return true;
}

long profile_file::section_line(std::string_view section) const {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (is_section_line(m_lines[i]) && same_ignoring_case(section_name(m_lines[i]), section)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

long profile_file::key_line(long sec, std::string_view key) const {
  for (std::size_t i = static_cast<std::size_t>(sec) + 1; i < m_lines.size(); ++i) {
    const std::string& line = m_lines[i];
    if (is_section_line(line)) break;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (same_ignoring_case(strip(std::string_view(line).substr(0, eq)), key))
      return static_cast<long>(i);
  }
  return -1;
}

bool profile_file::has(std::string_view section, std::string_view key) const {
  long sec = section_line(section);
  return sec >= 0 && key_line(sec, key) >= 0;
}

std::string profile_file::get(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
  long sec = section_line(section);
  if (sec < 0) return std::string(fallback);
  long k = key_line(sec, key);
  if (k < 0) return std::string(fallback);
  const std::string& line = m_lines[static_cast<std::size_t>(k)];
  return line.substr(line.find('=') + 1);
}

void profile_file::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string entry = std::string(key) + "=" + std::string(value);
  long sec = section_line(section);
  if (sec < 0) {
    m_lines.push_back("[" + std::string(section) + "]");
    m_lines.push_back(entry);
    return;
  }
  long k = key_line(sec, key);
  if (k >= 0) {
    m_lines[static_cast<std::size_t>(k)] = entry;
    return;
  }
  // After the section's last non-blank line.
  std::size_t end = static_cast<std::size_t>(sec) + 1;
  while (end < m_lines.size() && !is_section_line(m_lines[end])) ++end;
  std::size_t at = end;
  while (at > static_cast<std::size_t>(sec) + 1 && strip(m_lines[at - 1]).empty()) --at;
  m_lines.insert(m_lines.begin() + static_cast<long>(at), entry);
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
