#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The column sort of work files: the lines of a text file ordered by the text in a range of
// columns. The QTC passes hand it a parameter text, as they handed one to the old sort routine.
namespace kv {

// How the key's columns are counted: in characters, or in code-page (CP932) bytes. A
// double-byte character is one character column and two byte columns.
enum class sort_columns { characters, code_page_bytes };

struct column_sort_request {
  std::string input;
  std::string output;
  int first_column = 1;  // 1-based
  int width = 1;         // number of columns in the key
  sort_columns unit = sort_columns::characters;
};

// Sorts the input's lines into the output, ascending by the key's CP932 bytes; lines with equal
// keys keep their order. A line that ends inside the key is keyed by the part that exists (an
// empty key sorts first). A line ends at CR LF, LF or CR; every line of the output ends with
// CR LF, its bytes otherwise unchanged. The output is replaced in one step (it may be the
// input); when the input cannot be read or the output cannot be written, nothing is written and
// `error` says why.
bool column_sort(const column_sort_request& request, std::string* error = nullptr);

// The key of one CP932 line as column_sort reads it: `width` columns from `first_column`,
// counted as `unit` says, the part that exists of a line that ends inside them.
std::string_view column_key(std::string_view line, int first_column, int width, sort_columns unit);

// The parameter text, in this form:
//   /k(S:N)  'INPUT'  OUTPUT'
// The key is N columns from column S, counted in characters; "/kb(S:N)" counts CP932 bytes.
// Blanks (one or more) separate the parts. INPUT is between single quotes; OUTPUT ends with a
// single quote and may begin with one. Example: "/k(2:6)  '/w/qtc_001.csv'  /w/qtc_002.csv'"
// sorts /w/qtc_001.csv into /w/qtc_002.csv by columns 2 to 7. S and N are whole numbers from 1.
// Nothing, with `error` set, for any other text.
std::optional<column_sort_request> parse_ksort_param(std::string_view param,
                                                     std::string* error = nullptr);

// The return codes of ksort.
inline constexpr std::int16_t KSORT_DONE = 0;
inline constexpr std::int16_t KSORT_BAD_PARAM = 1;
inline constexpr std::int16_t KSORT_FAILED = 2;
// The old routine returned this to be called again; this one always finishes in one call.
inline constexpr std::int16_t KSORT_CALL_AGAIN = 7000;

// Parses the parameter text and sorts: KSORT_DONE, or KSORT_BAD_PARAM / KSORT_FAILED with
// `error` set.
std::int16_t ksort(std::string_view param, std::string* error = nullptr);

}  // namespace kv
