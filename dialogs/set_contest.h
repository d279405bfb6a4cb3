#pragma once

#include <cstdint>
#include <string>

#include "app/forms/form.h"

// The contest dialog `set_contest` for CCC binary logs: the log names no contest, so the
// operator confirms the one its path suggests or chooses one; OK converts the log to CCC text,
// reads it and hands over to the CCC summary dialog, which opens the overlay dialog for CQ WPX.
namespace kv {

inline constexpr const char* SET_CONTEST_FORM = "set_contest";
inline constexpr int SET_CONTEST_BUTTONS = 5;

// The button the upper-cased input path (folders included) pre-selects by the first rule that
// holds, -1 when none does: "/LOGS/JA1ABC_IARU.BIN" gives 1.
int set_contest_preselection(const std::string& path_upper);

class set_contest : public form {
 public:
  set_contest();
  void Form_Load() override;

  void Option1_Click(int index);
  void cmdOK_Click();

  // The contest button last clicked, -1 while none is: OK waits for a choice.
  std::int16_t contest_index = -1;

 private:
  // A refused log turned the start button off; a later conversion gives it back.
  bool m_refused = false;
};

}  // namespace kv
