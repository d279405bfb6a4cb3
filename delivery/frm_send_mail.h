#pragma once

#include <string>

#include "app/forms/form.h"

// The mail window `frmSend_Mail`: recipients, subject, body and attachments of the finished
// log's mail, three ways of using the summary sheet, and the hand-over to the mail client.
// The main window is unloaded while it is open; sending or going back loads it again.
namespace kv {

class frmSend_Mail : public form {
 public:
  frmSend_Mail();
  void Form_Load() override;

  void Form_Load2();
  void Check1_Click();
  void Option1_Click(int index);
  void Option1_Chk();
  void read_send_honbun();
  void cmdSend_Click();
  void cmdBack_Click();
  // The close box goes back as cmdBack does: the main window comes back.
  void Form_QueryUnload();
  void Send_Mail();
  void Send_Mail_test();
  // False when the mail could not be handed over (the user was told).
  bool SendMAPIMessage();
  bool SendMAPIMessage_test();

  // The summary sheet to attach, its ".sum" copy, and how the sheet is used (MAIL_ADD_NO or
  // MAIL_ADD_YES).
  std::string zsm_attach;
  std::string sum_copy_file;
  std::string mail_attach_mode;
  // What Send hands over, taken from the boxes.
  std::string mail_to1_name, mail_to1_addr, mail_to2_name, mail_to2_addr;
  std::string mail_subject;
  std::string mail_attach1, mail_attach2;
  // Why the chosen use of the summary sheet cannot be carried out; Send then refuses.
  std::string summary_problem;

 private:
  std::string default_body() const;
  void make_sum_copy();
  void tell_summary_problem(const std::string& problem);
  void finish_send(bool handed_over, const char* done_caption);
  // Hands the mail over; an error is told in a message box whatever the debug mode.
  bool hand_over(const char* signature);
  std::string m_zsm_label;
};

}  // namespace kv
