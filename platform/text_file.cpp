#include "platform/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/codepage.h"

namespace kv {
namespace {

std::string folder_of(const std::string& path) {
  std::size_t p = path.rfind(path_sep);
  return p == std::string::npos ? std::string(".") + path_sep : path.substr(0, p + 1);
}

std::string name_of(const std::string& path) {
  std::size_t p = path.rfind(path_sep);
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string temp_name_beside(const std::string& path) {
  static std::mt19937 gen{std::random_device{}()};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(gen()));
  return folder_of(path) + "." + name_of(path) + "." + buf + ".tmp";
}

}  // namespace

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool file_exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folder_exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> read_file_bytes(const std::string& path) {
  if (!file_exists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool remove_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string find_file_ci(const std::string& path) {
  if (file_exists(path)) return path;
  std::string folder = folder_of(path);
  std::string name = name_of(path);
  DIR* d = ::opendir(folder.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (same_ignoring_case(e->d_name, name) && file_exists(folder + e->d_name)) {
      found = folder + e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

bool line_reader::open(const std::string& path) {
  auto bytes = read_file_bytes(path);
  m_pos = 0;
  m_line_no = 0;
  if (!bytes) {
    m_text.clear();
    return false;
  }
  m_text = cp932_to_utf8(*bytes);
  return true;
}

bool line_reader::next(std::string& line) {
  if (m_pos >= m_text.size()) return false;
  std::size_t end = m_text.find_first_of("\r\n", m_pos);
  if (end == std::string::npos) {
    line = m_text.substr(m_pos);
    m_pos = m_text.size();
  } else {
    line = m_text.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    if (m_text[end] == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
  }
  ++m_line_no;
  return true;
}

bool field_reader::open(const std::string& path) {
  auto bytes = read_file_bytes(path);
  m_pos = 0;
  if (!bytes) {
    m_text.clear();
    return false;
  }
  m_text = cp932_to_utf8(*bytes);
  return true;
}

void field_reader::skip_blank_lines() {
  while (m_pos < m_text.size()) {
    std::size_t p = m_pos;
    while (p < m_text.size() && (m_text[p] == ' ' || m_text[p] == '\t')) ++p;
    if (p < m_text.size() && (m_text[p] == '\r' || m_text[p] == '\n')) {
      m_pos = p + 1;
      continue;
    }
    if (p >= m_text.size()) m_pos = p;
    break;
  }
}

bool field_reader::at_end() {
  skip_blank_lines();
  return m_pos >= m_text.size();
}

bool field_reader::next(std::string& field) {
  skip_blank_lines();
  if (m_pos >= m_text.size()) return false;
  std::size_t p = m_pos;
  while (p < m_text.size() && (m_text[p] == ' ' || m_text[p] == '\t')) ++p;
  field.clear();
  if (p < m_text.size() && m_text[p] == '"') {
    std::size_t close = m_text.find('"', p + 1);
    if (close == std::string::npos) close = m_text.size();
    field = m_text.substr(p + 1, close - p - 1);
    p = close + (close < m_text.size() ? 1 : 0);
    while (p < m_text.size() && m_text[p] != ',' && m_text[p] != '\r' && m_text[p] != '\n') ++p;
  } else {
    std::size_t end = m_text.find_first_of(",\r\n", p);
    if (end == std::string::npos) end = m_text.size();
    field = m_text.substr(p, end - p);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
    p = end;
  }
  if (p < m_text.size()) {
    if (m_text[p] == '\r' && p + 1 < m_text.size() && m_text[p + 1] == '\n') ++p;
    ++p;
  }
  m_pos = p;
  return true;
}

std::vector<std::string> split_fields(std::string_view line) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while (true) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    std::string field;
    if (p < line.size() && line[p] == '"') {
      std::size_t close = line.find('"', p + 1);
      if (close == std::string_view::npos) close = line.size();
      field = std::string(line.substr(p + 1, close - p - 1));
      p = close + (close < line.size() ? 1 : 0);
      while (p < line.size() && line[p] != ',') ++p;
    } else {
      std::size_t end = line.find(',', p);
      if (end == std::string_view::npos) end = line.size();
      field = std::string(line.substr(p, end - p));
      while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
      p = end;
    }
    out.push_back(field);
    if (p >= line.size()) break;
    ++p;  // the comma
  }
  return out;
}

text_writer::text_writer(std::string path) : m_path(std::move(path)) {}

void text_writer::line(std::string_view text) {
  m_bytes += utf8_to_cp932(text);
  m_bytes += "\r\n";
}

void text_writer::part(std::string_view text) { m_bytes += utf8_to_cp932(text); }

void text_writer::raw(std::string_view bytes) { m_bytes.append(bytes); }

bool text_writer::commit() { return write_file_atomic(m_path, m_bytes, &m_error); }

bool write_file_atomic(const std::string& path, std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + path + " (" + std::strerror(errno) + ")";
    return false;
  };
  if (path.empty()) {
    errno = ENOENT;
    return fail("cannot write");
  }
  // A name without its folder would land wherever the process happens to run.
  if (path.front() != path_sep) {
    errno = ENOENT;
    return fail("cannot write a file without its folder");
  }
  std::string tmp = temp_name_beside(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write");
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      errno = saved;
      return fail("cannot write");
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("cannot write");
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("cannot replace");
  }
  return true;
}

bool copy_file_atomic(const std::string& from, const std::string& to, std::string* error) {
  auto bytes = read_file_bytes(from);
  if (!bytes) {
    if (error) *error = "cannot read: " + from;
    return false;
  }
  return write_file_atomic(to, *bytes, error);
}

bool copy_lines_crlf(const std::string& from, const std::string& to, std::string* error) {
  auto bytes = read_file_bytes(from);
  if (!bytes) {
    if (error) *error = "cannot read: " + from;
    return false;
  }
  std::string out;
  out.reserve(bytes->size() + bytes->size() / 20);
  std::size_t pos = 0;
  while (pos < bytes->size()) {
    std::size_t end = bytes->find_first_of("\r\n", pos);
    if (end == std::string::npos) end = bytes->size();
    out.append(*bytes, pos, end - pos);
    out += "\r\n";
    pos = end;
    if (pos < bytes->size()) {
      if ((*bytes)[pos] == '\r' && pos + 1 < bytes->size() && (*bytes)[pos + 1] == '\n') ++pos;
      ++pos;
    }
  }
  return write_file_atomic(to, out, error);
}

std::int32_t count_lines(const std::string& path) {
  auto bytes = read_file_bytes(path);
  if (!bytes) return 0;
  std::int32_t ends = 0;
  for (std::size_t i = 0; i < bytes->size(); ++i) {
    char c = (*bytes)[i];
    if (c == '\n') {
      ++ends;
    } else if (c == '\r') {
      ++ends;
      if (i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') ++i;
    }
  }
  return ends + 1;
}

}  // namespace kv
