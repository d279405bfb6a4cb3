#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text files as the loggers and the program write them: CP932 outside, UTF-8 inside.
namespace kv {

// The platform's path separator; folders end with it.
inline constexpr char path_sep = '/';

// Two names that differ at most in the letter case of ASCII letters.
bool same_ignoring_case(std::string_view a, std::string_view b);

bool file_exists(const std::string& path);
bool folder_exists(const std::string& path);
// What tells one state of a file from another: a file replaced, grown or touched differs.
struct file_stamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;
  bool operator==(const file_stamp&) const = default;
};

// The stamp of a regular file as it is now; nothing when there is none.
std::optional<file_stamp> file_stamp_of(const std::string& path);

// The whole file's bytes, or nothing when it cannot be read.
std::optional<std::string> read_file_bytes(const std::string& path);
// The same, with the stamp of the file as it was read.
std::optional<std::string> read_file_bytes(const std::string& path, file_stamp& stamp);
// The first CR or LF of `text` at or after `pos`; the text's size when there is none.
std::size_t first_line_end(std::string_view text, std::size_t pos);
// The file's bytes handed to `each` in blocks of `block` bytes, the last one shorter, without
// holding the whole file; false when it cannot be opened or read. The stamp is the file's as it
// was opened.
bool read_file_blocks(const std::string& path, std::size_t block,
                      const std::function<void(std::string_view)>& each, file_stamp& stamp);
bool remove_file(const std::string& path);

// A file a user or a logger named: `path` itself when it exists, else an entry of its folder
// whose name differs only in letter case; empty when there is none.
std::string find_file_ci(const std::string& path);
// Calls `each` with the name of every entry of `folder` but "." and "..", in the folder's own
// order, until it returns true; false when the folder cannot be read.
bool each_name_in(const std::string& folder, const std::function<bool(std::string_view)>& each);

// Drops what the readers and writers remember of files read and written so far (a new log was
// chosen): the next read decodes every file anew.
void forget_read_files();
// Counts the calls of forget_read_files: what a reader remembers of a file with the count it
// was read at is stale once the count moved on.
std::uint64_t read_files_generation();

// Reads a text file line by line. Lines end with CR LF, CR or LF; a last line without an end
// is read too. The end of the file is reported by next() returning false, never as a failure.
// A file read again while unchanged (same stamp) is not decoded again.
class line_reader {
 public:
  // False when the file cannot be opened.
  bool open(const std::string& path);
  bool next(std::string& line);
  // The line as a view into the reader's text, valid while the reader is open.
  bool next(std::string_view& line);
  bool at_end() const;
  // Number of the line last read (1-based).
  std::int32_t line_no() const { return m_line_no; }
  // The text read, which a reader of the same unchanged file shares.
  const std::shared_ptr<const std::string>& text() const { return m_text; }

 private:
  std::shared_ptr<const std::string> m_text;
  std::size_t m_pos = 0;
  std::int32_t m_line_no = 0;
};

// Reads comma-separated fields as the reference files and work files hold them: a field may be
// in double quotes and then hold commas; a line end ends a field as a comma does, and a comma
// before a line end leaves an empty last field ("X Contest,XID," gives "X Contest", "XID",
// ""); blank lines are passed over; a last line without its line end is read. next() returns
// false at the end of the file.
class field_reader {
 public:
  bool open(const std::string& path);
  bool next(std::string& field);
  // The fields of one record, a line ("a,b," gives {"a", "b", ""}); false at the end.
  bool next_record(std::vector<std::string>& fields);
  // The line the last record of next_record began on (1-based).
  std::int32_t record_line() const { return m_record_line; }
  bool at_end();

 private:
  void skip_blank_lines();
  // The field at the position; true when a line end or the end of the file ended it.
  bool read_field(std::string& field);
  std::string m_text;
  std::size_t m_pos = 0;
  bool m_after_comma = false;  // the last field ended with a comma: one more follows
  std::size_t m_counted_pos = 0;
  std::int32_t m_counted_lines = 0;
  std::int32_t m_record_line = 0;
};

// Splits one line into its comma-separated fields, with the quoting rules of field_reader.
std::vector<std::string> split_fields(std::string_view line);
// The same fields as views into `line`, in `out` (emptied first), for a caller that only reads.
void split_field_views(std::string_view line, std::vector<std::string_view>& out);

// Writes a text file in CP932 with CR LF line ends. Nothing reaches the target until commit(),
// which writes a temporary file beside it and renames it into place.
class text_writer {
 public:
  explicit text_writer(std::string path);
  ~text_writer();
  // The file is made again at once by another writer (the WAEDC merge rewrites the Cabrillo
  // file): this writer's pieces are kept, emptied, for it, which takes their room rather than
  // new memory. What the next writer leaves of them goes with it.
  void keep_room_for_next() { m_keep_room = true; }
  text_writer(const text_writer&) = delete;
  text_writer& operator=(const text_writer&) = delete;

  void line(std::string_view text);
  // Text without a line end (as a print that ends with ";").
  void part(std::string_view text);
  // Bytes written as they are (no code page, no line end).
  void raw(std::string_view bytes);
  // False, with error() set, when the file could not be written; the target is then unchanged.
  bool commit();
  const std::string& error() const { return m_error; }
  const std::string& path() const { return m_path; }

 private:
  // The bytes in pieces of about a megabyte: a large output never holds twice its size while
  // it grows, nor is it copied to grow.
  std::string& tail();
  std::string m_path;
  std::vector<std::string> m_pieces;
  std::string m_error;
  bool m_keep_room = false;
  bool m_took_room = false;
};

// Writes whole bytes to a file through a temporary file beside it; false when it failed. A path
// that does not start at the root ("cont_name.txt") is refused: nothing goes to the process's
// current folder.
bool write_file_atomic(const std::string& path, std::string_view bytes,
                       std::string* error = nullptr);

// Copies a file byte for byte through the same atomic write.
bool copy_file_atomic(const std::string& from, const std::string& to, std::string* error = nullptr);

// Copies a text file line by line, every line ended with CR LF, bytes otherwise unchanged.
bool copy_lines_crlf(const std::string& from, const std::string& to, std::string* error = nullptr);

// Number of line ends in the file plus one; 0 when the file cannot be read.
std::int32_t count_lines(const std::string& path);

}  // namespace kv
