#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/text_file.h"

// What a reader made of a file (a reference file, the settings), kept with the file's path and
// stamp: while neither changed, the file is not read and decoded again.
namespace kv {

template <class T>
class stamped_memo {
 public:
  // The value for the file at `path` as it is now; `read(path, value)` makes it anew when the
  // kept one is of another file or of an earlier state of it. Nothing when the file is missing
  // or `read` returns false. The stamp is taken before the read, so a file changed while it
  // was read is read again at the next use.
  template <class Read>
  const T* get(const std::string& path, Read read) {
    return get_stamped(path, file_stamp_of(path), read);
  }
  // As get, for a file named by a user or a logger: `path` itself, else the entry of its folder
  // whose name differs only in letter case (find_file_ci). One stat when `path` exists.
  template <class Read>
  const T* get_ci(const std::string& path, Read read) {
    if (auto now = file_stamp_of(path)) return get_stamped(path, now, read);
    std::string found = find_file_ci(path);
    if (found.empty()) {
      m_kept.reset();
      return nullptr;
    }
    return get(found, read);
  }

 private:
  template <class Read>
  const T* get_stamped(const std::string& path, const std::optional<file_stamp>& now, Read read) {
    if (now && m_kept && m_path == path && m_stamp == *now) return &*m_kept;
    m_kept.reset();
    if (!now) return nullptr;
    T value{};
    if (!read(path, value)) return nullptr;
    m_kept = std::move(value);
    m_path = path;
    m_stamp = *now;
    return &*m_kept;
  }

  std::string m_path;
  file_stamp m_stamp;
  std::optional<T> m_kept;
};

}  // namespace kv
