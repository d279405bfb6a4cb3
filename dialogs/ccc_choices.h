#pragma once

#include <cstdint>
#include <string_view>

#include "readers/ccc/ccc_bin_layout.h"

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
  ccc_bin_contest bin_contest;
  // The record sizes in the order they are tried.
  ccc_bin_form forms[2];
  void (*read_text)();
};

const ccc_choice_def& ccc_choice_info(ccc_choice c);

// The converter for a binary log of these bytes, by what its records hold: that of the first
// record size under which every whole record's band and mode codes are valid and the length is
// whole records; else the first under which every code is valid (a cut last record); else that
// of the size with the fewest unreadable records, when they are under half of them (a damaged
// log, whose records left out the converter names). A 702-byte log of 27-byte records is read
// as 27-byte records, one of 26-byte records as 26. Null when a contest of two sizes fits
// neither.
ccc_converter ccc_bin_converter_of(const ccc_choice_def& c, std::string_view bytes);

// Converts the binary log in_file as contest `c`: ccc_bin_len = its length in bytes, then the
// converter picked by its records. False when no record size fits or the converter refused the
// log (either says why in the main window and turns the start button off).
bool convert_ccc_bin(const ccc_choice_def& c);
// After a refusal, a conversion that succeeded takes the refusal back from the main window:
// the message goes and the start button is given back.
void clear_ccc_bin_refusal();

}  // namespace kv
