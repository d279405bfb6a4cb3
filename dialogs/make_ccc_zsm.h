#pragma once

#include <cstdint>
#include <string>

#include "app/forms/form.h"

// The CCC summary dialog `make_ccc_zsm`: what the CCC reader found about a log (contest,
// operator class, band, mode, sent exchange, score), corrected by the operator with the call
// sign, the contest year and the exchange. OK stores the choices and reads the log again.
namespace kv {

inline constexpr const char* MAKE_CCC_ZSM_FORM = "make_ccc_zsm";
inline constexpr int CCC_ZSM_BOXES = 12;         // Check1 to Check12: band, mode, operator
inline constexpr int CCC_ZSM_PRIORITY_BOX = 13;  // Check13 "優先"
inline constexpr int CCC_ZSM_CONTESTS = 5;       // Option2 1 to 5

// The main window's power button for an ARRL DX power text: 0 High above 150 W, 1 Low from
// 6 W, 2 QRP. A text with "K" in it is 1000 W; "5.5" rounds to 6 W, "150.5" to 150 W; a number
// too big for 16 bits is still more than 150 W; a text without a leading number is 0 W.
int ccc_power_button(const std::string& power);
// The contest year as typed, blanks removed, when it is four digits; "" refuses it.
// " 2023" gives "2023", "23" and "２０２３" give "".
std::string ccc_contest_year(const std::string& typed);

class make_ccc_zsm : public form {
 public:
  make_ccc_zsm();
  void Form_Load() override;

  void cont_type_();
  void get_date();
  void Go_Ok_Chk();

  void Option2_Click(int index);
  // Check1 to Check12: a box that becomes ticked unticks the others of its group.
  void box_Click(int box);
  void Check13_Click();
  void txtCall_Change();
  void txtScore_Change();
  void txtYear_Change();
  void txtKotei_Change();
  void cmdOK_Click();

  // 1 while the chosen contest needs the exchange field.
  std::int16_t kotei_needed = 0;
  // The last blank test: 1 for a blank call sign, year or needed exchange.
  std::int16_t blank_call = 0, blank_year = 0, blank_kotei = 0;
  // The contest word of the JIDX note, chosen by OK.
  std::string ccc_cont_disp;

 private:
  void build_controls();
  void bind_handlers();
  // Ticks the box of a group whose load word the log's word is, and paints the group.
  void tick_from_log(int group, const std::string& word);
  // The Cabrillo word of the group's ticked box, as its click sets it.
  void words_of_ticked(int group);
  // The option of the contest ticked first, 0 when none is.
  int chosen_contest() const;
  void select_arrl_power();
  void show_jidx_note();
  // Typing in the year, score or exchange puts the call sign back as it is stored.
  void after_typing();

  // A refused binary log turned the start button off; a later conversion gives it back.
  bool m_refused = false;
};

}  // namespace kv
