#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using text_file = testing::app_fixture;

TEST_F(text_file, LineReaderTakesEveryKindOfLineEnd) {
  std::string p = write_bytes(folder("in") + "a.txt", "one\r\ntwo\nthree\rfour");
  line_reader r;
  ASSERT_TRUE(r.open(p));
  std::vector<std::string> lines;
  std::string line;
  while (r.next(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four"}));
  // CR LF counts as one end, and the last line counts although nothing ends it. The failed read
  // that ended the loop does not raise the number.
  EXPECT_EQ(r.line_no(), 4);
  EXPECT_FALSE(r.next(line));

  line_reader missing;
  EXPECT_FALSE(missing.open(folder("in") + "none.txt"));
  // A reader whose open failed acts as if at its end, so a read loop simply does not run.
  EXPECT_FALSE(missing.next(line));
}

// Lines shorter and far longer than the stretch the ends are searched in, each kind of end
// standing before, on and after the stretch's edge, in a file of one kind of end or of all.
TEST_F(text_file, LineEndsAreFoundInLongLinesAndFilesOfOneKindOfEnd) {
  const std::string a(511, 'a'), b(512, 'b'), c(1500, 'c');
  const std::vector<std::string> want = {a, b, "", c, "x", "ｱｲｳ 処理", a};
  for (const std::string end : {"\r\n", "\n", "\r", "mixed"}) {
    std::string bytes;
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (std::size_t i = 0; i < want.size(); ++i) {
      const std::string& text =
          want[i] == "ｱｲｳ 処理" ? std::string("\xB1\xB2\xB3 \x8F\x88\x97\x9D") : want[i];
      bytes += text + (end == std::string("mixed") ? ends[i % 3] : end);
    }
    std::string p = write_bytes(folder("in") + "long.txt", bytes);
    line_reader r;
    ASSERT_TRUE(r.open(p));
    std::vector<std::string> lines;
    std::string_view line;
    while (r.next(line)) lines.emplace_back(line);
    EXPECT_EQ(lines, want) << end;
    EXPECT_EQ(count_lines(p), static_cast<std::int32_t>(want.size()) + 1) << end;
  }
}

// A file read again is decoded again only when it changed: replaced, rewritten in place with
// the same size, or removed.
TEST_F(text_file, ReadingAgainSeesEveryChange) {
  std::string p = write_bytes(folder("in") + "a.all", "one\r\n");
  auto first_line = [&] {
    line_reader r;
    std::string_view line;
    return r.open(p) && r.next(line) ? std::string(line) : std::string("(none)");
  };
  EXPECT_EQ(first_line(), "one");
  EXPECT_EQ(first_line(), "one");
  write_bytes(p, "two\r\n");  // in place, same size
  EXPECT_EQ(first_line(), "two");
  ASSERT_TRUE(write_file_atomic(p, "three\r\n"));
  EXPECT_EQ(first_line(), "three");
  remove_file(p);
  EXPECT_EQ(first_line(), "(none)");
}

// A file read whole, over and over under one name as it grows and shrinks: every byte and
// no more, the stamp telling the size read (a read that stops at the stamp's size must not cut
// a longer file nor keep a shorter one's tail).
TEST_F(text_file, FileReadWholeAsItGrowsAndShrinks) {
  const std::string p = folder("in") + "w.ZLO";
  for (std::size_t size : {0, 1, 4095, 4096, 4097, 9000, 2, 0, 70000, 5}) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(i % 251);
    write_bytes(p, bytes);
    file_stamp stamp;
    auto read = read_file_bytes(p, stamp);
    ASSERT_TRUE(read) << size;
    EXPECT_EQ(*read, bytes) << size;
    EXPECT_EQ(stamp.size, static_cast<std::int64_t>(size));
  }
}

// The same content written twice leaves the file as the first write made it; a file changed in
// between is written again.
// Blocks are handed on whole, only the last one short; a file of whole blocks ends without an
// empty one, and an empty file hands on nothing.
TEST_F(text_file, FileReadInBlocks) {
  for (std::size_t size : {0, 1, 7, 8, 9, 24, 25}) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>('a' + i % 26);
    std::string p = write_bytes(folder("in") + "b.bin", bytes);
    std::vector<std::string> blocks;
    file_stamp stamp;
    ASSERT_TRUE(read_file_blocks(
        p, 8, [&](std::string_view b) { blocks.emplace_back(b); }, stamp));
    std::string joined;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      joined += blocks[i];
      if (i + 1 < blocks.size()) EXPECT_EQ(blocks[i].size(), 8u) << size;
    }
    EXPECT_EQ(joined, bytes);
    EXPECT_EQ(blocks.size(), (size + 7) / 8) << size;
    EXPECT_EQ(stamp, file_stamp_of(p));
  }
  file_stamp stamp;
  EXPECT_FALSE(read_file_blocks(
      folder("in") + "none.bin", 8, [](std::string_view) {}, stamp));
  // A file that tells a size of 0 and holds more (a process's command line) is read whole.
  auto cmdline = read_file_bytes("/proc/self/cmdline");
  ASSERT_TRUE(cmdline && cmdline->size() > 8);
  std::string joined;
  ASSERT_TRUE(read_file_blocks(
      "/proc/self/cmdline", 8, [&](std::string_view b) { joined += b; }, stamp));
  EXPECT_EQ(joined, *cmdline);
}

TEST_F(text_file, SameContentWrittenTwiceIsWrittenOnce) {
  std::string p = folder("out") + "w_z2a.all";
  ASSERT_TRUE(write_file_atomic(p, "QSO\r\n"));
  struct stat before {};
  ASSERT_EQ(::stat(p.c_str(), &before), 0);
  ASSERT_TRUE(write_file_atomic(p, "QSO\r\n"));
  struct stat after {};
  ASSERT_EQ(::stat(p.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  write_bytes(p, "qso\r\n");
  ASSERT_TRUE(write_file_atomic(p, "QSO\r\n"));
  EXPECT_EQ(bytes_of(p), "QSO\r\n");
  ASSERT_TRUE(write_file_atomic(p, "QSO2\r\n"));
  EXPECT_EQ(bytes_of(p), "QSO2\r\n");
}

// A writer of several megabytes keeps its bytes in pieces; the file is the same bytes in order.
TEST_F(text_file, LargeWriterWritesEveryLineInOrder) {
  std::string p = folder("out") + "big.cbr";
  std::string want;
  text_writer w(p);
  for (int i = 0; i < 60000; ++i) {
    std::string n = std::to_string(i);
    w.part("QSO: 14000 CW 2016-08-13 1200 JA1ABC 599 001 ");
    w.raw("\x83\x41");  // ア
    w.line(" " + n);
    want += "QSO: 14000 CW 2016-08-13 1200 JA1ABC 599 001 \x83\x41 " + n + "\r\n";
  }
  ASSERT_TRUE(w.commit()) << w.error();
  ASSERT_GT(want.size(), 3u << 20);
  EXPECT_TRUE(bytes_of(p) == want);
  text_writer again(p);
  again.raw(want);
  ASSERT_TRUE(again.commit());  // the same content once more: nothing to write
  EXPECT_TRUE(bytes_of(p) == want);
}

// A writer after a large one that kept its room for it takes that room, and only the room: a
// small file, a large one of other lines and a file after a log is chosen hold their own bytes
// alone.
TEST_F(text_file, AWriterAfterALargeOneWritesOnlyItsOwnBytes) {
  const std::string dir = folder("out");
  const auto lines_of = [](char c, int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += std::string(80, c) + std::to_string(i) + "\r\n";
    return bytes;
  };
  const std::string large = lines_of('a', 40000);
  ASSERT_GT(large.size(), 3u << 20);
  const auto write = [&](const std::string& name, const std::string& bytes) {
    text_writer w(dir + name);
    w.keep_room_for_next();
    for (std::size_t at = 0; at < bytes.size(); at += 4096) w.raw(bytes.substr(at, 4096));
    EXPECT_TRUE(w.commit()) << w.error();
    return bytes_of(dir + name);
  };
  EXPECT_TRUE(write("large.cbr", large) == large);
  EXPECT_EQ(write("small.txt", "QSO: 1\r\n"), "QSO: 1\r\n");
  const std::string other = lines_of('b', 30000);
  EXPECT_TRUE(write("other.cbr", other) == other);
  EXPECT_EQ(write("empty.txt", ""), "");
  forget_read_files();
  EXPECT_EQ(write("next.txt", "QSO: 2\r\n"), "QSO: 2\r\n");
}

// A list made again at the same size but one byte apart is written, wherever that byte falls:
// in the first block read back, on a block's edge, in a later writer piece, or last.
TEST_F(text_file, ContentOfTheSameSizeButOneByteApartIsWritten) {
  std::string p = folder("out") + "CCCQSO.txt";
  const std::string line = "\"05\",\"20\",\"0012\",\"W1AW\",\"14000\",\"599\",\"CW\"\r\n";
  std::string first;
  while (first.size() < (5u << 19)) first += line;
  for (std::size_t at :
       {std::size_t{3}, std::size_t{65535}, std::size_t{65536}, std::size_t{299999},
        std::size_t{300000}, (std::size_t{1} << 20) + 7, first.size() - 3}) {
    SCOPED_TRACE(at);
    text_writer w(p);
    w.raw(first);
    ASSERT_TRUE(w.commit()) << w.error();
    std::string second = first;
    second[at] = second[at] == '9' ? '8' : '9';
    text_writer again(p);
    for (std::size_t i = 0; i < second.size(); i += 100000) again.raw(second.substr(i, 100000));
    ASSERT_TRUE(again.commit()) << again.error();
    EXPECT_TRUE(bytes_of(p) == second);
  }
}

TEST_F(text_file, CopyEndsEveryLineWithCrLf) {
  struct row {
    std::string in, out;
  } rows[] = {
      {"a\r\nb\r\n", "a\r\nb\r\n"}, {"a\nb", "a\r\nb\r\n"},   {"a\rb\r\n", "a\r\nb\r\n"},
      {"a\r\r\n", "a\r\n\r\n"},     {"\r\n\r\n", "\r\n\r\n"}, {"", ""},
  };
  for (const auto& r : rows) {
    std::string from = write_bytes(folder("copy") + "from.cbr", r.in);
    ASSERT_TRUE(copy_lines_crlf(from, folder("copy") + "to.log"));
    EXPECT_EQ(bytes_of(folder("copy") + "to.log"), r.out) << r.in;
  }
}

// A copy reads the file as it is now, and a reader after it sees what the copy saw: a file
// changed in place between two copies, or between a copy and a read, is read again.
TEST_F(text_file, CopyAndReadAfterItSeeEveryChange) {
  const std::string from = write_bytes(folder("copy") + "from.cbr", "QSO: one\r\n");
  const std::string to = folder("copy") + "to.log";
  auto first_line = [&] {
    line_reader r;
    std::string_view line;
    return r.open(from) && r.next(line) ? std::string(line) : std::string("(none)");
  };
  ASSERT_TRUE(copy_lines_crlf(from, to));
  EXPECT_EQ(first_line(), "QSO: one");
  write_bytes(from, "QSO: two\r\n");  // in place, same size
  ASSERT_TRUE(copy_lines_crlf(from, to));
  EXPECT_EQ(bytes_of(to), "QSO: two\r\n");
  EXPECT_EQ(first_line(), "QSO: two");
  write_bytes(from, "QSO: \x8F\x88\n");  // no longer ASCII
  ASSERT_TRUE(copy_lines_crlf(from, to));
  EXPECT_EQ(bytes_of(to), "QSO: \x8F\x88\r\n");
  EXPECT_EQ(first_line(), "QSO: 処");
  write_bytes(from, "QSO: six\n");
  EXPECT_EQ(first_line(), "QSO: six");
  ASSERT_TRUE(copy_lines_crlf(from, to));
  EXPECT_EQ(bytes_of(to), "QSO: six\r\n");
  remove_file(from);
  EXPECT_FALSE(copy_lines_crlf(from, to));
  EXPECT_EQ(first_line(), "(none)");
  EXPECT_EQ(bytes_of(to), "QSO: six\r\n");
}

TEST_F(text_file, Cp932FileWithBrokenBytesReadsWithoutFailing) {
  std::string p = write_bytes(folder("in") + "b.txt", "\x8f\x88\x97\x9d\r\nbad\xA0line\r\n");
  EXPECT_EQ(lines_of(p), (std::vector<std::string>{"処理", "bad?line"}));
}

TEST_F(text_file, FieldReaderHonoursQuotesAndReportsTheEnd) {
  std::string p = write_bytes(folder("in") + "c.cfg",
                              "\"CQ, WW\",CQ-WW-CW, x \r\n\r\nJIDX,\"JIDX-CW\"\r\nlast");
  field_reader r;
  ASSERT_TRUE(r.open(p));
  std::vector<std::string> fields;
  std::string f;
  while (r.next(f)) fields.push_back(f);
  EXPECT_EQ(fields,
            (std::vector<std::string>{"CQ, WW", "CQ-WW-CW", "x", "JIDX", "JIDX-CW", "last"}));
  EXPECT_TRUE(r.at_end());
  EXPECT_EQ(split_fields("\"a,b\", c ,\"\""), (std::vector<std::string>{"a,b", "c", ""}));
  std::vector<std::string_view> views = {"stale"};
  split_field_views(" \"a\" x,\"b, c\" , d \t,", views);
  EXPECT_EQ(views, (std::vector<std::string_view>{"a", "b, c", "d", ""}));
}

TEST_F(text_file, FieldReaderKeepsAnEmptyLastFieldAndReadsRecords) {
  const std::string bytes = "X Contest,XID,\r\nY,YID,y\r\n\r\n\"a\r\nb\",c\nShort\rlast,";
  std::string p = write_bytes(folder("in") + "d.cfg", bytes);
  field_reader fields;
  ASSERT_TRUE(fields.open(p));
  std::vector<std::string> got;
  std::string f;
  while (fields.next(f)) got.push_back(f);
  EXPECT_EQ(got, (std::vector<std::string>{"X Contest", "XID", "", "Y", "YID", "y", "a\r\nb", "c",
                                           "Short", "last", ""}));

  field_reader records;
  ASSERT_TRUE(records.open(p));
  struct want {
    std::vector<std::string> fields;
    int line;
  } wants[] = {
      {{"X Contest", "XID", ""}, 1},
      {{"Y", "YID", "y"}, 2},
      {{"a\r\nb", "c"}, 4},
      {{"Short"}, 6},
      {{"last", ""}, 7},
  };
  std::vector<std::string> record;
  for (const auto& w : wants) {
    ASSERT_TRUE(records.next_record(record));
    EXPECT_EQ(record, w.fields);
    EXPECT_EQ(records.record_line(), w.line) << record[0];
  }
  EXPECT_FALSE(records.next_record(record));
  EXPECT_TRUE(records.at_end());
}

TEST_F(text_file, WriterCommitsCp932WithCrLfAndNothingBefore) {
  std::string p = folder("out") + "x.txt";
  {
    text_writer w(p);
    w.line("処理終了");
    // part adds text without a line end, so "a" and the following line "b" come out as "ab".
    w.part("a");
    w.line("b");
    EXPECT_FALSE(file_exists(p));
    ASSERT_TRUE(w.commit()) << w.error();
  }
  EXPECT_EQ(bytes_of(p), "\x8f\x88\x97\x9d\x8f\x49\x97\xb9\r\nab\r\n");
  {
    // Destroyed without a commit, so the file committed before must remain as it was.
    text_writer dropped(p);
    dropped.line("never");
  }
  EXPECT_EQ(lines_of(p), (std::vector<std::string>{"処理終了", "ab"}));
}

TEST_F(text_file, FailedWriteLeavesTheTargetAndSaysWhy) {
  std::string dir = folder("ro");
  // The old file has to be written before the folder becomes read-only.
  std::string p = write_bytes(dir + "keep.txt", "old\r\n");
  if (!make_read_only(dir)) GTEST_SKIP() << "no read-only folders here";
  text_writer w(p);
  w.line("new");
  EXPECT_FALSE(w.commit());
  EXPECT_NE(w.error().find(p), std::string::npos);
  EXPECT_EQ(bytes_of(p), "old\r\n");
}

TEST_F(text_file, ANameWithoutItsFolderIsNeverWritten) {
  for (const char* bare : {"cont_name.txt", "logs/x.txt"}) {
    text_writer w(bare);
    w.line("x");
    EXPECT_FALSE(w.commit()) << bare;
    EXPECT_NE(w.error().find(bare), std::string::npos) << w.error();
    EXPECT_FALSE(write_file_atomic(bare, "x")) << bare;
  }
  // The fixture's current folder is checked to be empty at the end.
}

TEST_F(text_file, FindsANamedFileWhateverItsCase) {
  std::string dir = folder("logs");
  std::string real = write_bytes(dir + "JA1ABC.ZSM", "x");
  EXPECT_EQ(find_file_ci(dir + "ja1abc.zsm"), real);
  EXPECT_EQ(find_file_ci(dir + "JA1ABC.ZSM"), real);
  EXPECT_EQ(find_file_ci(dir + "ja1abd.zsm"), "");
  // A folder of the same name in another case is no file; one in a folder of many names
  // (more than one buffer of them) is found.
  folder("logs/ja1abd.zsm");
  EXPECT_EQ(find_file_ci(dir + "JA1ABD.ZSM"), "");
  std::string many = folder("many");
  for (int i = 0; i < 1500; ++i)
    write_bytes(many + "log_with_a_long_name_" + std::to_string(i), "");
  std::string last = write_bytes(many + "ZZ.ALL", "x");
  EXPECT_EQ(find_file_ci(many + "zz.all"), last);
}

// Every pair of bytes: only an ASCII letter matches its other case ("[" is no "{", "@" no "`",
// a CP932 byte only itself).
TEST_F(text_file, NamesMatchIgnoringTheCaseOfAsciiLettersOnly) {
  auto small = [](int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) {
      const char a[] = {'k', static_cast<char>(x)}, b[] = {'K', static_cast<char>(y)};
      ASSERT_EQ(same_ignoring_case({a, 2}, {b, 2}), small(x) == small(y)) << x << " " << y;
    }
  }
  EXPECT_FALSE(same_ignoring_case("ab", "abc"));
  EXPECT_TRUE(same_ignoring_case("", ""));
}

// Every name but "." and "..", once each, in listings inside listings; a listing stops when
// asked; a folder that is none is not listed.
TEST_F(text_file, ListsEveryNameOfAFolder) {
  std::string dir = folder("list");
  std::set<std::string> made;
  for (int i = 0; i < 700; ++i) {
    std::string name = "n" + std::to_string(i) + std::string(30, 'x');
    write_bytes(dir + name, "");
    made.insert(name);
  }
  folder("list/sub");
  write_bytes(dir + "sub/inner", "");
  made.insert("sub");
  std::multiset<std::string> seen, inner;
  EXPECT_TRUE(each_name_in(dir, [&](std::string_view name) {
    seen.emplace(name);
    if (name == "sub") {
      each_name_in(dir + "sub", [&](std::string_view n) {
        inner.emplace(n);
        return false;
      });
    }
    return false;
  }));
  EXPECT_EQ(seen, std::multiset<std::string>(made.begin(), made.end()));
  EXPECT_EQ(inner, std::multiset<std::string>{"inner"});
  int calls = 0;
  EXPECT_TRUE(each_name_in(dir, [&](std::string_view) { return ++calls == 3; }));
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(each_name_in(dir + "sub/inner", [](std::string_view) { return false; }));
  EXPECT_FALSE(each_name_in(dir + "none", [](std::string_view) { return false; }));
}

TEST_F(text_file, CountsLineEndsPlusOne) {
  std::string dir = folder("n");
  // Two line ends give 3 although no text follows the second. An empty file gives 1, so 0 is left
  // to mean a file that cannot be read.
  EXPECT_EQ(count_lines(write_bytes(dir + "a", "a\r\nb\r\n")), 3);
  EXPECT_EQ(count_lines(write_bytes(dir + "b", "")), 1);
  EXPECT_EQ(count_lines(write_bytes(dir + "c", "a\nb")), 2);
  EXPECT_EQ(count_lines(dir + "missing"), 0);
}

}  // namespace
}  // namespace kv
