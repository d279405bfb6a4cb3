#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/codepage.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using profile = testing::app_fixture;

TEST_F(profile, SetKeepsLinesInPlaceAndAddsNewKeysAtTheEndOfTheirSection) {
  std::string p = write_cp932(folder("p") + "a.ini", {"[One]", "a=1", "b=2", "", "[Two]", "c=3"});
  profile_file f;
  ASSERT_TRUE(f.load(p));
  f.set("one", "B", "20");   // names match whatever their case
  f.set("One", "d", "4");    // new key: after the section's last entry, before the blank line
  f.set("Three", "e", "5");  // new section at the end
  ASSERT_TRUE(f.save(p));
  EXPECT_EQ(lines_of(p), (std::vector<std::string>{"[One]", "a=1", "B=20", "d=4", "", "[Two]",
                                                   "c=3", "[Three]", "e=5"}));
  profile_file back;
  back.load(p);
  EXPECT_EQ(back.get("ONE", "b"), "20");
  EXPECT_EQ(back.get("Two", "a", "none"), "none");
  EXPECT_FALSE(back.has("Two", "a"));
}

TEST_F(profile, ValuesComeBackExactlyAsWritten) {
  std::string p = folder("p") + "b.ini";
  const std::string long_value(300, 'x');
  profile_file f;
  EXPECT_FALSE(f.load(p));
  f.set("S", "lead", " 2");
  f.set("S", "quoted", "\"soap box\"");
  f.set("S", "jp", "山田　太郎");
  f.set("S", "long", long_value);
  f.set("S", "eq", "a=b");
  ASSERT_TRUE(f.save(p));
  profile_file back;
  back.load(p);
  EXPECT_EQ(back.get("S", "lead"), " 2");
  EXPECT_EQ(back.get("S", "quoted"), "\"soap box\"");
  EXPECT_EQ(back.get("S", "jp"), "山田　太郎");
  EXPECT_EQ(back.get("S", "long"), long_value);
  EXPECT_EQ(back.get("S", "eq"), "a=b");
}

ino_t inode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A save that changes no byte leaves the file itself in place; a changed value or line end
// replaces it.
TEST_F(profile, SaveReplacesTheFileOnlyWhenAByteChanges) {
  const std::string jp = utf8_to_cp932("山田　太郎");
  struct save_case {
    const char* what;
    std::string on_disk;
    const char* value;
    std::string after;
    bool replaced;
  };
  const save_case cases[] = {
      {"same value", "[S]\r\nname=" + jp + "\r\n", "山田　太郎", "[S]\r\nname=" + jp + "\r\n",
       false},
      {"new value", "[S]\r\nname=" + jp + "\r\n", "JA1ABC", "[S]\r\nname=JA1ABC\r\n", true},
      {"LF line ends", "[S]\nname=JA1ABC\n", "JA1ABC", "[S]\r\nname=JA1ABC\r\n", true},
      {"no last line end", "[S]\r\nname=JA1ABC", "JA1ABC", "[S]\r\nname=JA1ABC\r\n", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string p = folder("p") + "same" + std::to_string(++n) + ".ini";
    ASSERT_TRUE(write_file_atomic(p, c.on_disk)) << c.what;
    forget_read_files();  // the file comes from an earlier run
    const ino_t before = inode_of(p);
    profile_file f;
    ASSERT_TRUE(f.load(p)) << c.what;
    f.set("S", "name", c.value);
    ASSERT_TRUE(f.save(p)) << c.what;
    EXPECT_EQ(read_file_bytes(p), c.after) << c.what;
    EXPECT_EQ(inode_of(p) != before, c.replaced) << c.what;
  }
}

}  // namespace
}  // namespace kv
