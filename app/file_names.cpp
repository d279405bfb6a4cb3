/*
 * Cuts a path at its last separator. The folder part keeps the separator, so folder and name
 * joined again give the path unchanged. The extension helpers build on that split, while
 * replace_in_name finds the cut itself to fill a single string. All of it works on text and does
 * not look at the disk.
 */
#include "app/file_names.h"

#include "app/text.h"
#include "platform/text_file.h"

namespace kv {

std::string path_folder(std::string_view path) {
  std::size_t p = path.rfind(path_sep);
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string path_name(std::string_view path) {
  std::size_t p = path.rfind(path_sep);
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string path_ext(std::string_view path) {
  std::string name = path_name(path);
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string replace_ext(std::string_view path, std::string_view suffix) {
  std::string name = path_name(path);
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return path_folder(path) + name + std::string(suffix);
}

std::string replace_in_name(std::string_view path, std::string_view find, std::string_view with) {
  // path_folder(path) + replace_all(path_name(path), find, with), made in one string.
  std::size_t sep = path.rfind(path_sep);
  std::size_t name_at = sep == std::string_view::npos ? 0 : sep + 1;
  std::string out;
  out.reserve(path.size() + with.size() + 8);
  out.append(path.substr(0, name_at));
  std::string_view name = path.substr(name_at);
  for (std::size_t pos = 0;;) {
    // An empty search text would match at `pos` without moving it and loop for ever, so it counts
    // as no hit and the name is copied unchanged.
    std::size_t hit = find.empty() ? std::string_view::npos : name.find(find, pos);
    if (hit == std::string_view::npos) {
      out.append(name.substr(pos));
      return out;
    }
    out.append(name.substr(pos, hit - pos));
    out.append(with);
    // The search resumes behind the match in the source, so inserted text is not searched again:
    // "a" to "aa" turns "bab" into "baab".
    pos = hit + find.size();
  }
}

std::string call_file_name(std::string_view call) {
  std::string out;
  for (char c : call) {
    bool keep =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    // A character of several bytes becomes one "_".
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
    out += keep ? c : '_';
  }
  return out;
}

}  // namespace kv
