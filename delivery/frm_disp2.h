#pragma once

#include "app/forms/form.h"

// The text viewer `frmDisp2`: one text file read-only, one list row per line, under a caption
// that is the file's path. Callers set disp_file and call show_frmDisp2() (app/steps.h).
namespace kv {

inline constexpr const char* FRM_DISP2_FORM = "frmDisp2";

class frmDisp2 : public form {
 public:
  frmDisp2();
  // Reads disp_file: a missing file gives an empty list under its path.
  void Form_Load() override;
  void mnuBack_Click();
};

}  // namespace kv
