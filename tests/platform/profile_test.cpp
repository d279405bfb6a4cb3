#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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

// Another program writes the file in place after it was read (same size, same file): a save
// of what was read puts those bytes back rather than taking the file for unchanged; a file
// removed since is made again; a profile read again holds the new file only.
TEST_F(profile, SaveAfterTheFileChangedSinceItWasReadWritesTheSettings) {
  const std::string ours = "[S]\r\nname=JA1ABC\r\n", theirs = "[S]\r\nname=JA1XYZ\r\n";
  for (const bool removed : {false, true}) {
    std::string p = folder("p") + (removed ? "gone.ini" : "inplace.ini");
    ASSERT_TRUE(write_file_atomic(p, ours));
    forget_read_files();
    profile_file f;
    ASSERT_TRUE(f.load(p));
    if (removed) {
      ASSERT_EQ(::unlink(p.c_str()), 0);
    } else {
      FILE* out = std::fopen(p.c_str(), "r+b");
      ASSERT_NE(out, nullptr);
      ASSERT_EQ(std::fwrite(theirs.data(), 1, theirs.size(), out), theirs.size());
      std::fclose(out);
    }
    f.set("S", "name", "JA1ABC");
    ASSERT_TRUE(f.save(p)) << removed;
    EXPECT_EQ(read_file_bytes(p), ours) << removed;
  }
  std::string a = write_cp932(folder("p") + "first.ini", {"[A]", "a=1"});
  std::string b = write_cp932(folder("p") + "second.ini", {"[B]", "b=2"});
  profile_file f;
  ASSERT_TRUE(f.load(a));
  f.set("A", "made", "3");
  forget_read_files();
  ASSERT_TRUE(f.load(b));
  EXPECT_EQ(f.get("A", "a", "none"), "none");
  EXPECT_EQ(f.get("A", "made", "none"), "none");
  EXPECT_EQ(f.get("b", "B"), "2");
  EXPECT_FALSE(f.load(folder("p") + "none.ini"));
  EXPECT_FALSE(f.has("B", "b"));
  EXPECT_TRUE(f.lines().empty());
}

// The lookups as a scan from the top of the file for every call: what the index must find.
struct scanned_profile {
  std::vector<std::string> lines;

  static std::string_view strip(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }
  static bool is_section(std::string_view line) {
    std::string_view s = strip(line);
    return s.size() >= 2 && s.front() == '[';
  }
  static std::string_view name_of(std::string_view line) {
    std::string_view s = strip(line).substr(1);
    return strip(s.substr(0, s.find(']')));
  }
  long section_line(std::string_view section) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (is_section(lines[i]) && same_ignoring_case(name_of(lines[i]), section)) return long(i);
    }
    return -1;
  }
  long key_line(long sec, std::string_view key) const {
    for (std::size_t i = std::size_t(sec) + 1; i < lines.size() && !is_section(lines[i]); ++i) {
      std::size_t eq = lines[i].find('=');
      if (eq != std::string::npos &&
          same_ignoring_case(strip(std::string_view(lines[i]).substr(0, eq)), key)) {
        return long(i);
      }
    }
    return -1;
  }
  std::optional<std::string> get(std::string_view section, std::string_view key) const {
    long sec = section_line(section);
    long k = sec < 0 ? -1 : key_line(sec, key);
    if (k < 0) return std::nullopt;
    return lines[std::size_t(k)].substr(lines[std::size_t(k)].find('=') + 1);
  }
  void set(std::string_view section, std::string_view key, std::string_view value) {
    std::string entry = std::string(key) + "=" + std::string(value);
    long sec = section_line(section);
    if (sec < 0) {
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(entry);
      return;
    }
    if (long k = key_line(sec, key); k >= 0) {
      lines[std::size_t(k)] = entry;
      return;
    }
    std::size_t end = std::size_t(sec) + 1;
    while (end < lines.size() && !is_section(lines[end])) ++end;
    while (end > std::size_t(sec) + 1 && strip(lines[end - 1]).empty()) --end;
    lines.insert(lines.begin() + long(end), entry);
  }
};

// Duplicate sections and keys, names in another case or with blanks around them, keys before
// any section, blank lines at a section's end, and names with "[", "]" or "=" in them: every
// set and every lookup finds what a scan from the top finds, and the file ends the same.
TEST_F(profile, LookupsAndSetsFindWhatAScanFromTheTopFinds) {
  const std::vector<std::vector<std::string>> files = {
      {},
      {"[Korvanel.ini]", "version=3.09", "CALLSIGN=JA1ABC", "", "[Main]", "exe_rec=1"},
      {"top=0", "[A]", "a=1", "A = 2", "", "", "[b]", "x=1", "[a]", "a=3", "c=4", ""},
      {"[A]", "  [ B ]  junk", "b=1", "[A ]", "a=2", "noequals", "\t", "[C]"},
      {"[A]", "k=1", "[A]]x", "k=2", "[]", "=empty", "[", "z=9"},
      {"[A]", "a=1", "", "[B]", "b=1", "[k=5]", "k=2", "[k=6"},
  };
  const std::vector<std::string> sections = {"A",   "a",  "B", "C",   "c",
                                             "A]x", "[x", "",  "New", "k=5"};
  const std::vector<std::string> keys = {"a", "A", "b", "c", "k", "", "x=y", "[k", " a", "new"};
  // "[k" set to "5" makes a section line "[k=5" of its own.
  const std::vector<std::string> values = {"1", "5", "6", "x"};
  std::mt19937 pick(14);
  auto any = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(pick)];
  };
  int n = 0;
  for (const auto& start : files) {
    for (int round = 0; round < 40; ++round) {
      std::string p = write_cp932(folder("p") + "scan" + std::to_string(++n) + ".ini", start);
      forget_read_files();
      profile_file f;
      f.load(p);
      scanned_profile want{start};
      for (int step = 0; step < 12; ++step) {
        const std::string sec = any(sections), key = any(keys);
        const std::string value = any(values);
        f.set(sec, key, value);
        want.set(sec, key, value);
        ASSERT_EQ(f.lines(), want.lines) << "file " << n << " step " << step;
        for (const auto& s : sections) {
          for (const auto& k : keys) {
            auto got = want.get(s, k);
            ASSERT_EQ(f.has(s, k), got.has_value()) << "[" << s << "] " << k;
            ASSERT_EQ(f.get(s, k, "none"), got.value_or("none")) << "[" << s << "] " << k;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kv
