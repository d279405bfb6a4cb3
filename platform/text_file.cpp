#include "platform/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "platform/codepage.h"

namespace kv {
namespace {

// The result keeps its trailing separator, so a name can be appended directly: "/a/b.txt" gives
// "/a/", and a bare "b.txt" gives "./".
std::string folder_of(const std::string& path) {
  std::size_t p = path.rfind(path_sep);
  return p == std::string::npos ? std::string(".") + path_sep : path.substr(0, p + 1);
}

std::string name_of(const std::string& path) {
  std::size_t p = path.rfind(path_sep);
  return p == std::string::npos ? path : path.substr(p + 1);
}

// The first CR or LF at or after `pos`; the text's size when there is none.
std::size_t line_end(std::string_view text, std::size_t pos) {
  // By memchr in stretches of a few lines: a file of CR ends alone is not searched to its end
  // for an LF on every line.
  constexpr std::size_t STRETCH = 512;
  if (pos >= text.size()) return pos;
  const char* p = text.data() + pos;
  const char* end = text.data() + text.size();
  while (p < end) {
    const auto n = static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - p, STRETCH));
    const void* lf = std::memchr(p, '\n', n);
    const char* upto = lf ? static_cast<const char*>(lf) : p + n;
    const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(upto - p));
    if (cr) return static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
    if (lf) return static_cast<std::size_t>(upto - text.data());
    p = upto;
  }
  return text.size();
}

// Where the next line starts after the line end at `end` (CR LF, CR or LF).
std::size_t after_line_end(std::string_view text, std::size_t end) {
  if (end >= text.size()) return text.size();
  if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
  return end + 1;
}

// True when every line, the last one too, already ends with CR LF: copying changes nothing.
bool ends_all_crlf(std::string_view text) {
  if (text.empty()) return true;
  if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") return false;
  for (std::size_t end = line_end(text, 0); end < text.size(); end = line_end(text, end + 2)) {
    if (text[end] != '\r' || end + 1 >= text.size() || text[end + 1] != '\n') return false;
  }
  return true;
}

file_stamp stamp_of(const struct stat& st) {
  file_stamp s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::int64_t>(st.st_size);
  s.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return s;
}

std::uint64_t& generation() {
  static std::uint64_t count = 0;
  return count;
}

std::optional<file_stamp> stamp_of(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return stamp_of(st);
}

// The texts of the last files decoded, each with the stamp it was read at: a log that several
// passes of one run read is decoded once, as long as nothing changed it in between.
struct decoded_entry {
  std::string path;
  file_stamp stamp;
  std::shared_ptr<const std::string> text;
  bool ascii = false;  // the file's bytes are its text
};
constexpr std::size_t DECODED_KEPT = 3;
constexpr std::size_t LARGE_TEXT = 1 << 20;

std::vector<decoded_entry>& decoded_files() {
  static std::vector<decoded_entry> kept;
  return kept;
}

void forget_decoded(const std::string& path) {
  auto& kept = decoded_files();
  std::erase_if(kept, [&](const decoded_entry& e) { return e.path == path; });
}

// One large text is kept at a time: the log a run reads again, not every output read back.
void keep_decoded(decoded_entry entry) {
  auto& kept = decoded_files();
  if (entry.text->size() > LARGE_TEXT) {
    std::erase_if(kept, [](const decoded_entry& e) { return e.text->size() > LARGE_TEXT; });
  }
  kept.insert(kept.begin(), std::move(entry));
  if (kept.size() > DECODED_KEPT) kept.pop_back();
}

std::shared_ptr<const std::string> decoded_text(const std::string& path) {
  auto& kept = decoded_files();
  // A file of no kept text is read at once: the read gives its stamp.
  auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& e) { return e.path == path; });
  if (it != kept.end()) {
    auto now = stamp_of(path);
    if (!now) return nullptr;
    if (it->stamp == *now) {
      auto text = it->text;
      std::rotate(kept.begin(), it, it + 1);  // the latest use first
      return text;
    }
  }
  forget_decoded(path);
  file_stamp stamp;
  auto bytes = read_file_bytes(path, stamp);
  if (!bytes) return nullptr;
  // A log of ASCII bytes is its own text: kept, not copied.
  const bool ascii = ascii_bytes(*bytes);
  auto text = ascii ? std::make_shared<const std::string>(std::move(*bytes))
                    : std::make_shared<const std::string>(cp932_to_utf8(*bytes));
  bytes.reset();
  keep_decoded(decoded_entry{path, stamp, text, ascii});
  return text;
}

// The file's bytes as they are now. An ASCII file's bytes are its text, so they are read
// through the texts kept: a file copied and then read line by line (a Cabrillo file and its
// check) comes from the disk once.
std::shared_ptr<const std::string> bytes_through_texts(const std::string& path) {
  auto& kept = decoded_files();
  for (const auto& e : kept) {
    if (e.path != path || !e.ascii) continue;
    auto now = stamp_of(path);
    if (!now) return nullptr;
    if (e.stamp == *now) return e.text;
    break;
  }
  file_stamp stamp;
  auto bytes = read_file_bytes(path, stamp);
  if (!bytes) return nullptr;
  if (!ascii_bytes(*bytes)) return std::make_shared<const std::string>(std::move(*bytes));
  forget_decoded(path);
  auto text = std::make_shared<const std::string>(std::move(*bytes));
  keep_decoded(decoded_entry{path, stamp, text, true});
  return text;
}

// The emptied pieces a writer kept for the next; a log chosen lets them go.
std::vector<std::string>& spare_pieces() {
  static std::vector<std::string> spare;
  return spare;
}
constexpr std::size_t SPARE_PIECES = 16;

// The files this run wrote, each with its stamp right after the write.
std::vector<std::pair<std::string, file_stamp>>& written_files() {
  static std::vector<std::pair<std::string, file_stamp>> written;
  return written;
}
constexpr std::size_t WRITTEN_KEPT = 16;

void note_written(const std::string& path) {
  auto& written = written_files();
  std::erase_if(written, [&](const auto& w) { return w.first == path; });
  if (auto stamp = stamp_of(path)) written.insert(written.begin(), {path, *stamp});
  if (written.size() > WRITTEN_KEPT) written.pop_back();
}

// True when the file's bytes now are `parts` one after the other, `size` in all. Read back in
// small blocks, so that a list of megabytes needs no buffer of its size.
bool file_holds(const std::string& path, const std::vector<std::string_view>& parts,
                std::size_t size) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  static thread_local std::vector<char> block(1 << 16);
  std::size_t part = 0, at = 0, seen = 0;
  bool same = true;
  while (same) {
    ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      same = n == 0;
      break;
    }
    std::string_view got(block.data(), static_cast<std::size_t>(n));
    seen += got.size();
    if (seen > size) same = false;
    while (same && !got.empty()) {
      while (part < parts.size() && at == parts[part].size()) {
        ++part;
        at = 0;
      }
      std::size_t take = std::min(got.size(), parts[part].size() - at);
      same = got.substr(0, take) == parts[part].substr(at, take);
      got.remove_prefix(take);
      at += take;
    }
  }
  ::close(fd);
  return same && seen == size;
}

// True when this run wrote `path`, nothing touched it since, and it holds `parts` one after
// the other: a work file made twice with the same content is written once.
bool already_written(const std::string& path, const std::vector<std::string_view>& parts) {
  auto& written = written_files();
  auto it =
      std::find_if(written.begin(), written.end(), [&](const auto& w) { return w.first == path; });
  if (it == written.end()) return false;
  std::size_t size = 0;
  for (auto p : parts) size += p.size();
  auto now = stamp_of(path);
  if (!now || !(*now == it->second) || now->size != static_cast<std::int64_t>(size)) return false;
  return file_holds(path, parts, size);
}

bool write_parts_atomic(const std::string& path, const std::vector<std::string_view>& parts,
                        std::string* error);

std::string temp_name_beside(const std::string& path) {
  static std::mt19937 gen{std::random_device{}()};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(gen()));
  // folder_of(path) + "." + name_of(path) + "." + buf + ".tmp", made in one string.
  std::size_t sep = path.rfind(path_sep);
  std::string out;
  out.reserve(path.size() + 16);
  if (sep == std::string::npos) {
    out += '.';
    out += path_sep;
    out += '.';
    out += path;
  } else {
    out.append(path, 0, sep + 1);
    out += '.';
    out.append(path, sep + 1);
  }
  out += '.';
  out += buf;
  out += ".tmp";
  return out;
}

}  // namespace

std::size_t first_line_end(std::string_view text, std::size_t pos) { return line_end(text, pos); }

void forget_read_files() {
  ++generation();
  decoded_files().clear();
  written_files().clear();
  std::vector<std::string>().swap(spare_pieces());
}

std::uint64_t read_files_generation() { return generation(); }

std::optional<file_stamp> file_stamp_of(const std::string& path) { return stamp_of(path); }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    // Two bytes that differ are the same letter only as its capital and small form.
    const unsigned lower = x | 0x20u;
    if (lower != (y | 0x20u) || lower < 'a' || lower > 'z') return false;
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
  file_stamp stamp;
  return read_file_bytes(path, stamp);
}

std::optional<std::string> read_file_bytes(const std::string& path, file_stamp& stamp) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  stamp = stamp_of(st);
  // One buffer of the size the file has and a byte more, so that the end is seen without a copy;
  // a file that grows meanwhile is read to its end.
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t done = 0;
  while (true) {
    if (done == bytes.size()) bytes.resize(bytes.size() + 4096);
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    // The size the stamp tells, and the byte asked for beyond it not there: the end, without
    // one more read to hear it (a size of 0 that holds more, as in /proc, reads on).
    if (done == static_cast<std::size_t>(st.st_size) && done < bytes.size()) break;
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

bool read_file_blocks(const std::string& path, std::size_t block,
                      const std::function<void(std::string_view)>& each, file_stamp& stamp) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  stamp = stamp_of(st);
  // No larger than the file and a byte (a small file costs no whole block), and not cleared
  // first: every byte handed on was read.
  std::size_t room = std::min(block, static_cast<std::size_t>(st.st_size) + 1);
  auto buffer = std::make_unique_for_overwrite<char[]>(room);
  while (true) {
    // A block is filled whole before it is handed on; only the end of the file cuts it short.
    std::size_t done = 0;
    while (done < block) {
      if (done == room) {
        // The file is longer than it was when opened: room for whole blocks.
        auto larger = std::make_unique_for_overwrite<char[]>(block);
        std::memcpy(larger.get(), buffer.get(), done);
        buffer = std::move(larger);
        room = block;
      }
      ssize_t n = ::read(fd, buffer.get() + done, room - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ::close(fd);
        return false;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done > 0) each(std::string_view(buffer.get(), done));
    if (done < block) break;
  }
  ::close(fd);
  return true;
}

bool remove_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string find_file_ci(const std::string& path) {
  if (file_exists(path)) return path;
  std::string folder = folder_of(path);
  std::string name = name_of(path);
  std::string found;
  each_name_in(folder, [&](std::string_view entry) {
    if (!same_ignoring_case(entry, name)) return false;
    std::string candidate = folder + std::string(entry);
    if (!file_exists(candidate)) return false;
    found = std::move(candidate);
    return true;
  });
  return found;
}

bool each_name_in(const std::string& folder, const std::function<bool(std::string_view)>& each) {
  // By getdents64 into a buffer kept for the thread: opendir allocates and frees one of this
  // size on every listing. A listing made inside another gets one of its own.
  constexpr std::size_t ROOM = 1 << 15;
  static thread_local std::vector<char> kept(ROOM);
  static thread_local bool kept_in_use = false;
  struct listing {
    explicit listing(int f) : fd(f) {}
    int fd;
    bool nested = kept_in_use;
    std::vector<char> own;
    ~listing() {
      if (fd >= 0) ::close(fd);
      if (!nested) kept_in_use = false;
    }
  } l(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (l.fd < 0) return false;
  if (l.nested) l.own.resize(ROOM);
  kept_in_use = true;
  char* buffer = l.nested ? l.own.data() : kept.data();
  while (true) {
    ssize_t n = ::getdents64(l.fd, buffer, ROOM);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += entry->d_reclen;
      std::string_view name = entry->d_name;
      if (name != "." && name != ".." && each(name)) return true;
    }
  }
}

bool line_reader::open(const std::string& path) {
  m_text = decoded_text(path);
  m_pos = 0;
  m_line_no = 0;
  return m_text != nullptr;
}

bool line_reader::at_end() const { return !m_text || m_pos >= m_text->size(); }

bool line_reader::next(std::string_view& line) {
  if (at_end()) return false;
  std::string_view text = *m_text;
  std::size_t end = line_end(text, m_pos);
  line = text.substr(m_pos, end - m_pos);
  m_pos = after_line_end(text, end);
  ++m_line_no;
  return true;
}

bool line_reader::next(std::string& line) {
  std::string_view view;
  if (!next(view)) return false;
  line.assign(view);
  return true;
}

bool field_reader::open(const std::string& path) {
  auto bytes = read_file_bytes(path);
  m_pos = 0;
  m_after_comma = false;
  m_counted_pos = 0;
  m_counted_lines = 0;
  m_record_line = 0;
  if (!bytes) {
    m_text.clear();
    return false;
  }
  m_text = cp932_to_utf8(*bytes);
  return true;
}

// Only wholly blank lines are consumed. Blanks in front of a field stay, and next() skips them
// itself.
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
  if (m_after_comma) return false;
  skip_blank_lines();
  return m_pos >= m_text.size();
}

bool field_reader::read_field(std::string& field) {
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
  bool line_end = true;
  if (p < m_text.size()) {
    line_end = m_text[p] != ',';
    if (m_text[p] == '\r' && p + 1 < m_text.size() && m_text[p + 1] == '\n') ++p;
    ++p;
  }
  m_pos = p;
  m_after_comma = !line_end;
  return line_end;
}

bool field_reader::next(std::string& field) {
  // After a comma the next field is there even when it is empty: "X Contest,XID," CR LF.
  if (!m_after_comma) {
    skip_blank_lines();
    if (m_pos >= m_text.size()) return false;
  }
  read_field(field);
  return true;
}

bool field_reader::next_record(std::vector<std::string>& fields) {
  fields.clear();
  if (!m_after_comma) skip_blank_lines();
  if (m_pos >= m_text.size() && !m_after_comma) return false;
  // Line ends before the record, a CR LF counted once.
  for (; m_counted_pos < m_pos; ++m_counted_pos) {
    char c = m_text[m_counted_pos];
    if (c == '\n' ||
        (c == '\r' && (m_counted_pos + 1 >= m_text.size() || m_text[m_counted_pos + 1] != '\n'))) {
      ++m_counted_lines;
    }
  }
  m_record_line = m_counted_lines + 1;
  std::string f;
  bool line_end = false;
  while (!line_end) {
    line_end = read_field(f);
    fields.push_back(f);
  }
  return true;
}

void split_field_views(std::string_view line, std::vector<std::string_view>& out) {
  out.clear();
  std::size_t p = 0;
  while (true) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    // Fields are short: a look at each byte costs less than a search call.
    std::string_view field;
    if (p < line.size() && line[p] == '"') {
      std::size_t close = p + 1;
      while (close < line.size() && line[close] != '"') ++close;
      field = line.substr(p + 1, close - p - 1);
      p = close + (close < line.size() ? 1 : 0);
      while (p < line.size() && line[p] != ',') ++p;
    } else {
      std::size_t end = p;
      while (end < line.size() && line[end] != ',') ++end;
      field = line.substr(p, end - p);
      while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) {
        field.remove_suffix(1);
      }
      p = end;
    }
    out.push_back(field);
    if (p >= line.size()) break;
    ++p;  // the comma
  }
}

std::vector<std::string> split_fields(std::string_view line) {
  std::vector<std::string_view> views;
  split_field_views(line, views);
  return std::vector<std::string>(views.begin(), views.end());
}

text_writer::text_writer(std::string path) : m_path(std::move(path)) {}

constexpr std::size_t WRITER_PIECE = 1 << 20;
constexpr std::size_t WHOLE_PIECE = WRITER_PIECE + WRITER_PIECE / 4;
constexpr std::size_t FIRST_PIECE = WRITER_PIECE / 4;

text_writer::~text_writer() {
  auto& spare = spare_pieces();
  if (!m_keep_room) {
    if (m_took_room) std::vector<std::string>().swap(spare);
    return;
  }
  // Only room goes on, no byte.
  for (auto& p : m_pieces) {
    if (spare.size() >= SPARE_PIECES) break;
    if (p.capacity() < WHOLE_PIECE) continue;
    p.clear();
    spare.push_back(std::move(p));
  }
}

std::string& text_writer::tail() {
  // A spare piece, or one that grows by doubling when it is the first.
  const auto add_piece = [this](bool first) {
    auto& spare = spare_pieces();
    if (!spare.empty()) {
      m_pieces.push_back(std::move(spare.back()));
      spare.pop_back();
      m_pieces.back().clear();
      m_took_room = true;
    } else if (first) {
      m_pieces.emplace_back();
    } else {
      m_pieces.emplace_back().reserve(WHOLE_PIECE);
    }
  };
  if (m_pieces.empty()) add_piece(true);
  // A first piece growing by doubling is full at a quarter of a piece: a large file is not
  // copied over and over to grow, a small one takes no more room than it needs.
  const std::string& last = m_pieces.back();
  const bool doubling = m_pieces.size() == 1 && last.capacity() < WHOLE_PIECE;
  if (last.size() >= (doubling ? FIRST_PIECE : WRITER_PIECE)) {
    // A first piece grown past a piece by one long text is cut back to its bytes; the later
    // ones are made to size.
    if (m_pieces.size() == 1 && last.capacity() > WHOLE_PIECE) m_pieces.back().shrink_to_fit();
    add_piece(false);
  }
  return m_pieces.back();
}

void text_writer::line(std::string_view text) {
  std::string& out = tail();
  append_cp932(out, text);
  out += "\r\n";
}

void text_writer::part(std::string_view text) { append_cp932(tail(), text); }

void text_writer::raw(std::string_view bytes) { tail().append(bytes); }

bool text_writer::commit() {
  std::vector<std::string_view> parts(m_pieces.begin(), m_pieces.end());
  return write_parts_atomic(m_path, parts, &m_error);
}

bool write_file_atomic(const std::string& path, std::string_view bytes, std::string* error) {
  return write_parts_atomic(path, {bytes}, error);
}

namespace {

bool write_parts_atomic(const std::string& path, const std::vector<std::string_view>& parts,
                        std::string* error) {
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
  if (already_written(path, parts)) return true;
  forget_decoded(path);
  std::string tmp = temp_name_beside(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write");
  for (std::string_view bytes : parts) {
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
  note_written(path);
  return true;
}

}  // namespace

// The source is read completely before anything is written, so `from` and `to` may be the same
// file.
bool copy_file_atomic(const std::string& from, const std::string& to, std::string* error) {
  auto bytes = read_file_bytes(from);
  if (!bytes) {
    if (error) *error = "cannot read: " + from;
    return false;
  }
  return write_file_atomic(to, *bytes, error);
}

bool copy_lines_crlf(const std::string& from, const std::string& to, std::string* error) {
  auto bytes = bytes_through_texts(from);
  if (!bytes) {
    if (error) *error = "cannot read: " + from;
    return false;
  }
  std::string_view in = *bytes;
  if (ends_all_crlf(in)) return write_file_atomic(to, in, error);
  std::string out;
  out.reserve(in.size() + in.size() / 20);
  for (std::size_t pos = 0; pos < in.size();) {
    std::size_t end = line_end(in, pos);
    out.append(in.substr(pos, end - pos));
    out += "\r\n";
    pos = after_line_end(in, end);
  }
  return write_file_atomic(to, out, error);
}

std::int32_t count_lines(const std::string& path) {
  auto bytes = read_file_bytes(path);
  if (!bytes) return 0;
  std::string_view in = *bytes;
  std::int32_t ends = 0;
  for (std::size_t pos = line_end(in, 0); pos < in.size(); pos = line_end(in, pos)) {
    ++ends;
    pos = after_line_end(in, pos);
  }
  return ends + 1;
}

}  // namespace kv
