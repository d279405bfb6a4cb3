#pragma once

#include <string>
#include <vector>

#include "app/forms/form.h"

// The overlay dialog `frmOVERLAY`: the CQ WPX overlay category chosen from the user's list
// "OVERLAY.txt" for the log's mode, or no overlay. OK stores it in CAT_OVERLAY and shows it on
// the main window; back returns to the dialog named in overlay_caller. Back and the close box
// leave the overlay in force as it was before the dialog opened.
namespace kv {

inline constexpr const char* FRM_OVERLAY_FORM = "frmOVERLAY";
inline constexpr const char* OVERLAY_LIST_NAME = "OVERLAY.txt";
inline constexpr const char* OVERLAY_LABEL = "CATEGORY-OVERLAY : ";

// The list key of a contest and mode word: ("CQ-WPX", "Ph") gives "CQ-WPX-SSB", ("CQ WPX",
// "Mixed") gives "CQ-WPX", ("JIDX", "CW") gives "-CW".
std::string overlay_key(const std::string& cont_name, const std::string& mode);

// The overlay list's records for a key, in file order. A line with fewer than two fields is
// passed over and counted, with the number of the first one.
struct overlay_list {
  bool found = false;  // the file exists and could be read
  std::vector<std::string> values;
  int short_lines = 0;
  int first_short_line = 0;
};
overlay_list read_overlay_list(const std::string& path, const std::string& key);

class frmOVERLAY : public form {
 public:
  frmOVERLAY();
  void Form_Load() override;

  void Op1_Chk();
  void Option1_Click(int index);
  void List1_Click();
  void cmdOK_Click();
  void cmdBack_Click();
};

}  // namespace kv
