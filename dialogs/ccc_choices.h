#pragma once

#include <cstdint>

// The CCC logger's contests as the two CCC dialogs offer them: the contest key the readers
// name it by, the binary record sizes with the converter of each, and the text reader.
namespace kv {

enum class ccc_choice { arrl_dx, iaru, cqww, jidx, cqwpx };

using ccc_converter = bool (*)();

// One record size of a contest's binary log and the converter that reads it.
struct ccc_bin_form {
  int record_size;  // 0: the contest has no second size
  ccc_converter convert;
};

struct ccc_choice_def {
  ccc_choice choice;
  const char* key;  // ccc_key and cont_name_ccc: five characters, "IARU " ends in a blank
  // The sizes in the order they are tried: the first that divides the length wins, else the
  // last.
  ccc_bin_form forms[2];
  void (*read_text)();
};

const ccc_choice_def& ccc_choice_info(ccc_choice c);

// The converter for a binary log of `length` bytes: that of the first record size dividing
// it, else that of the last size ("27-byte records" for a log no multiple of 26). A 702-byte
// log, a multiple of both 26 and 27, is read as 26-byte records.
ccc_converter ccc_bin_converter(const ccc_choice_def& c, std::int64_t length);

// Converts the binary log in_file as contest `c`: ccc_bin_len = its length in bytes, then the
// converter picked by it. False when the converter refused the log (it says why in the main
// window and turns the start button off).
bool convert_ccc_bin(const ccc_choice_def& c);
// After a refusal, a conversion that succeeded takes the refusal back from the main window:
// the message goes and the start button is given back.
void clear_ccc_bin_refusal();

}  // namespace kv
