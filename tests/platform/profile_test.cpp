/*
 * Checks the INI-style settings file by writing it, saving it and loading it into a second
 * profile_file, so that values are proved on disk and not just in memory.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using profile = testing::app_fixture;

TEST_F(profile, SetKeepsLinesInPlaceAndAddsNewKeysAtTheEndOfTheirSection) {
  std::string p = write_cp932(folder("p") + "a.ini", {"[One]", "a=1", "b=2", "", "[Two]", "c=3"});
  profile_file f;
  ASSERT_TRUE(f.load(p));
  // The entry keeps its place but takes the spelling of the latest set: "b=2" becomes "B=20". The
  // section header keeps its own spelling.
  f.set("one", "B", "20");   // names match whatever their case
  f.set("One", "d", "4");    // new key: after the section's last entry, before the blank line
  f.set("Three", "e", "5");  // new section at the end
  ASSERT_TRUE(f.save(p));
  EXPECT_EQ(lines_of(p), (std::vector<std::string>{"[One]", "a=1", "B=20", "d=4", "", "[Two]",
                                                   "c=3", "[Three]", "e=5"}));
  profile_file back;
  back.load(p);
  EXPECT_EQ(back.get("ONE", "b"), "20");
  // "a" exists only in [One]; a lookup in another section falls back to the default.
  EXPECT_EQ(back.get("Two", "a", "none"), "none");
  EXPECT_FALSE(back.has("Two", "a"));
}

TEST_F(profile, ValuesComeBackExactlyAsWritten) {
  std::string p = folder("p") + "b.ini";
  const std::string long_value(300, 'x');
  profile_file f;
  // Loading a missing file reports false but leaves the object usable, and the later save creates
  // the file.
  EXPECT_FALSE(f.load(p));
  f.set("S", "lead", " 2");
  f.set("S", "quoted", "\"soap box\"");
  f.set("S", "jp", "山田　太郎");
  f.set("S", "long", long_value);
  f.set("S", "eq", "a=b");
  ASSERT_TRUE(f.save(p));
  profile_file back;
  back.load(p);
  // Leading blanks and enclosing quotes belong to the value and are not stripped; only the first
  // "=" separates key from value.
  EXPECT_EQ(back.get("S", "lead"), " 2");
  EXPECT_EQ(back.get("S", "quoted"), "\"soap box\"");
  EXPECT_EQ(back.get("S", "jp"), "山田　太郎");
  EXPECT_EQ(back.get("S", "long"), long_value);
  EXPECT_EQ(back.get("S", "eq"), "a=b");
}

}  // namespace
}  // namespace kv
