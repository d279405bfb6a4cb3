/*
 * Covers the fixed-column line sort at three levels: column_sort with a ready request,
 * parse_ksort_param that turns a command text into such a request, and ksort that does both and
 * returns a status code. Files are written and compared as CP932 bytes, since the order and, in
 * one mode, the column count depend on that encoding. Columns count from 1, and a key is given by
 * its first column and its width, not by its last column.
 */
#include "platform/column_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

class column_sort_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    dir = folder("work");
  }
  std::string dir;
};

// The sort is stable: "9|k1" stays before "5|k1" because only the key "k1" is compared. The two
// column units differ for double-byte text: in "日b" the letter is character 2 but byte 3, as the
// first character takes two bytes. The literals with \x7f are split because a following "a" would
// be read as another hex digit of the escape.
TEST_F(column_sort_test, SortsByTheKeyColumnsOnly) {
  struct row {
    const char* what;
    std::vector<std::string> lines;  // UTF-8, written as CP932
    int first, width;
    sort_columns unit;
    std::vector<std::string> want;
  } rows[] = {
      {"key in the middle, the rest of the line ignored",
       {"x2b", "y1z", "a3a"},
       2,
       1,
       sort_columns::characters,
       {"y1z", "x2b", "a3a"}},
      {"equal keys keep their order",
       {"9|k1", "1|k2", "5|k1", "3|k2"},
       3,
       2,
       sort_columns::characters,
       {"9|k1", "5|k1", "1|k2", "3|k2"}},
      {"a line ending inside the key sorts by what exists, an empty one first",
       {"abc", "", "ab", "abd", "a"},
       1,
       3,
       sort_columns::characters,
       {"", "a", "ab", "abc", "abd"}},
      {"a line ending before the key has an empty key",
       {"zz9", "q", "zz1"},
       3,
       1,
       sort_columns::characters,
       {"q", "zz1", "zz9"}},
      {"code-page order: double-byte characters after ASCII letters",
       {"\"ア\"", "\"z\"", "\"A\""},
       2,
       1,
       sort_columns::characters,
       {"\"A\"", "\"z\"", "\"ア\""}},
      // "日b" and "日a": the second character is column 2 but bytes 3.
      {"character columns step over a double-byte character",
       {"日b", "日a"},
       2,
       1,
       sort_columns::characters,
       {"日a", "日b"}},
      {"byte columns count its two bytes",
       {"日b",
        "x\x7f"
        "a"},
       3,
       1,
       sort_columns::code_page_bytes,
       {"x\x7f"
        "a",
        "日b"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    std::string in = write_cp932(dir + "in.csv", r.lines);
    column_sort_request req{in, dir + "out.csv", r.first, r.width, r.unit};
    std::string error;
    ASSERT_TRUE(column_sort(req, &error)) << error;
    // Compared as raw bytes, so the encoding and the CR LF ends are checked along with the order.
    EXPECT_EQ(bytes_of(dir + "out.csv"), testing::cp932_lines(r.want));
  }
}

TEST_F(column_sort_test, KeepsTheBytesAndEndsEveryLineWithCrLf) {
  // Bytes that are no CP932 text pass unchanged; LF, CR and a last line without end are lines.
  std::string in = write_bytes(dir + "in.txt", "b\xA0x\nc\rA\x81\r\n");
  // Input and output are the same path, so the input must be read completely before the output
  // replaces it. The lines are "b..", "c" and "A.."; sorting on byte 1 puts A (0x41) before b
  // (0x62) and c (0x63).
  ASSERT_TRUE(column_sort({in, in, 1, 1, sort_columns::code_page_bytes}));
  EXPECT_EQ(bytes_of(in), "A\x81\r\nb\xA0x\r\nc\r\n");

  std::string empty = write_bytes(dir + "empty.txt", "");
  ASSERT_TRUE(column_sort({empty, dir + "empty_out.txt", 1, 5, sort_columns::characters}));
  // An empty input still produces an output file, and that file holds no lone line end.
  EXPECT_TRUE(file_exists(dir + "empty_out.txt"));
  EXPECT_EQ(bytes_of(dir + "empty_out.txt"), "");
}

// The accepted form is /k(first:width), or /kb for byte columns, then the input in quotes, a
// blank, and the output. The output's opening quote may be missing but its closing quote may not.
// Refused are a missing blank before either name, first column 0, a width that is no number,
// missing parentheses and an empty input name.
TEST_F(column_sort_test, ParameterText) {
  struct row {
    std::string param;
    bool ok;
    int first, width;
    sort_columns unit;
    const char* input;
    const char* output;
  } rows[] = {
      {"/k(2:25)  '/w/qso_qtc.csv0'  /w/qso_qtc.csv1'", true, 2, 25, sort_columns::characters,
       "/w/qso_qtc.csv0", "/w/qso_qtc.csv1"},
      {"/k(2:6) '/w/a b.csv' '/w/c.csv'  ", true, 2, 6, sort_columns::characters, "/w/a b.csv",
       "/w/c.csv"},
      {"/kb(1:3)  '/w/in'  /w/out'", true, 1, 3, sort_columns::code_page_bytes, "/w/in", "/w/out"},
      {"/k(2:25)'/w/in'  /w/out'", false, 0, 0, sort_columns::characters, "", ""},
      {"/k(2:25)  '/w/in''/w/out'", false, 0, 0, sort_columns::characters, "", ""},
      {"/k(2:25)  '/w/in'  /w/out", false, 0, 0, sort_columns::characters, "", ""},
      {"/k(2:25)  '/w/in", false, 0, 0, sort_columns::characters, "", ""},
      {"/k(0:25)  '/w/in'  /w/out'", false, 0, 0, sort_columns::characters, "", ""},
      {"/k(2:x)  '/w/in'  /w/out'", false, 0, 0, sort_columns::characters, "", ""},
      {"/k 2:25  '/w/in'  /w/out'", false, 0, 0, sort_columns::characters, "", ""},
      {"/k(2:25)  ''  /w/out'", false, 0, 0, sort_columns::characters, "", ""},
      {"", false, 0, 0, sort_columns::characters, "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.param);
    std::string error;
    auto req = parse_ksort_param(r.param, &error);
    ASSERT_EQ(req.has_value(), r.ok);
    if (!r.ok) {
      // The message must quote the whole refused text. For the empty text this holds trivially, as
      // an empty string is found in any string.
      EXPECT_NE(error.find(r.param), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(req->first_column, r.first);
    EXPECT_EQ(req->width, r.width);
    EXPECT_EQ(req->unit, r.unit);
    EXPECT_EQ(req->input, r.input);
    EXPECT_EQ(req->output, r.output);
  }
}

TEST_F(column_sort_test, KsortSortsOrSaysWhyNot) {
  // The QTC log's records: the key "QTC012" fills columns 2 to 7.
  std::string in =
      write_cp932(dir + "qtc_001.csv", {"\"QTC012\",\"a\"", "\"QTC002\",\"b\"", "\"QTC010\",\"c\"",
                                        "\"QTC001\",\"d\"", "\"QTC002\",\"e\""});
  std::string error;
  // The width is 6, so columns 2 to 7 are compared. The two QTC002 records tie and keep their
  // input order, "b" before "e".
  EXPECT_EQ(ksort("/k(2:6)  '" + in + "'  " + dir + "qtc_002.csv'", &error), KSORT_DONE) << error;
  EXPECT_EQ(lines_of(dir + "qtc_002.csv"),
            (std::vector<std::string>{"\"QTC001\",\"d\"", "\"QTC002\",\"b\"", "\"QTC002\",\"e\"",
                                      "\"QTC010\",\"c\"", "\"QTC012\",\"a\""}));

  // A text that cannot be parsed has its own code, distinct from KSORT_FAILED for a well-formed
  // command whose files cannot be read or written.
  EXPECT_EQ(ksort("/sort " + in, &error), KSORT_BAD_PARAM);
  EXPECT_NE(error.find("/sort"), std::string::npos);

  // The input is missing, so no output may be created, not even an empty one.
  EXPECT_EQ(ksort("/k(2:6)  '" + dir + "none.csv'  " + dir + "x.csv'", &error), KSORT_FAILED);
  EXPECT_NE(error.find("none.csv"), std::string::npos);
  EXPECT_FALSE(file_exists(dir + "x.csv"));

  // The target folder does not exist. The message names the output this time, and the input keeps
  // its bytes.
  std::string before = bytes_of(in);
  EXPECT_EQ(ksort("/k(2:6)  '" + in + "'  " + dir + "no/such/x.csv'", &error), KSORT_FAILED);
  EXPECT_NE(error.find("no/such/x.csv"), std::string::npos);
  EXPECT_EQ(bytes_of(in), before);
}

}  // namespace
}  // namespace kv
