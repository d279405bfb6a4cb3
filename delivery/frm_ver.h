#pragma once

#include "app/forms/form.h"

// The About box `frmVer`: the program's name and version and a notice line.
namespace kv {

inline constexpr const char* FRM_VER_FORM = "frmVer";

class frmVer : public form {
 public:
  frmVer();
  void Form_Load() override;
  void cmdOK_Click();
};

}  // namespace kv
