#pragma once

#include <string>
#include <string_view>

// Names derived from paths. Every derivation works on the last path element only, so a folder
// such as "my.logs" on the way changes nothing.
namespace kv {

// The folder of a path, ending with the separator ("" for a bare name).
std::string path_folder(std::string_view path);
// The last path element.
std::string path_name(std::string_view path);
// The extension of the last element without its "." ("" when there is none).
std::string path_ext(std::string_view path);
// The path with the last element's "." and extension replaced by `suffix`:
// ("/a/ja1abc.all", "_z2a.all") gives "/a/ja1abc_z2a.all".
std::string replace_ext(std::string_view path, std::string_view suffix);
// Every occurrence of `find` in the last element replaced by `with`.
std::string replace_in_name(std::string_view path, std::string_view find, std::string_view with);

// A file name made from a call sign: every character other than A-Z, a-z, 0-9 and "-" becomes
// "_" ("JA1ABC/1" gives "JA1ABC_1"). Callers refuse an empty call sign before this.
std::string call_file_name(std::string_view call);

}  // namespace kv
