#include "app/file_names.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(FileNames, DerivedNamesTouchTheLastElementOnly) {
  struct row {
    std::string got, want;
  } rows[] = {
      {replace_ext("/a/my.logs/ja1abc.all", "_z2a.all"), "/a/my.logs/ja1abc_z2a.all"},
      {replace_ext("/a/x.all/ja1abc", "_jarl.txt"), "/a/x.all/ja1abc_jarl.txt"},
      {replace_ext("/a/my.logs/x.cbr", "_c2z.txt"), "/a/my.logs/x_c2z.txt"},
      // Two logs "cq.a" and "cq.b" in one folder keep names of their own.
      {replace_ext("/a/cq.a.ZLO", "_z2a.all"), "/a/cq.a_z2a.all"},
      {replace_ext("/a/cq.b.ZLO", "_z2a.all"), "/a/cq.b_z2a.all"},
      {replace_in_name("/a/x.zsm/ja1abc.zsm", ".zsm", "_za2c.zsm"), "/a/x.zsm/ja1abc_za2c.zsm"},
      // Every match in the name, none in the folder; a bare name; nothing to find.
      {replace_in_name("/a.b/a.b.a.b", ".b", "_c"), "/a.b/a_c.a_c"},
      {replace_in_name("ja1abc.zsm", ".zsm", ".txt"), "ja1abc.txt"},
      {replace_in_name("/a/ja1abc.zsm", "", "x"), "/a/ja1abc.zsm"},
      {replace_in_name("/a/", ".zsm", "x"), "/a/"},
      {path_folder("/a/b/c.txt"), "/a/b/"},
      {path_name("/a/b/c.txt"), "c.txt"},
      {path_ext("/a/b.d/c"), ""},
      {path_ext("/a/b/C.ALL"), "ALL"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want);
}

TEST(FileNames, CallSignNames) {
  EXPECT_EQ(call_file_name("JA1ABC/1"), "JA1ABC_1");
  EXPECT_EQ(call_file_name("ja1abc"), "ja1abc");
  EXPECT_EQ(call_file_name("../JA1ABC"), "___JA1ABC");
  EXPECT_EQ(call_file_name("JA1 ABC"), "JA1_ABC");
  // Each full-width letter becomes one underscore, not one for each of its bytes.
  EXPECT_EQ(call_file_name("7J1-ＡＢ"), "7J1-__");
}

}  // namespace
}  // namespace kv
