#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

// The services as tests use them: dialogs are answered from queues, and every request is
// recorded as one event line, texts quoted with the escapes \r \n \" \\.
namespace kv {

std::string quote_text(const std::string& text);

class scripted_services : public services {
 public:
  int message_box(msg_icon icon, msg_buttons buttons, const std::string& title,
                  const std::string& text) override;
  void end_program() override;
  std::optional<std::string> open_file(const open_file_request& request) override;
  std::optional<std::string> pick(const pick_request& request) override;
  bool start_program(const std::string& program, const std::string& file) override;
  bool open_url(const std::string& address) override;
  bool send_mail(const mail_message& mail, std::string& error) override;
  bool show_help(const std::string& file) override;
  void busy(bool on) override;

  // Answers for the next dialogs; an empty optional is a cancel.
  std::deque<std::optional<std::string>> open_answers;
  std::deque<std::optional<std::string>> pick_answers;
  // Button answers for the next message boxes; OK (or Yes) when the queue is empty.
  std::deque<int> msgbox_answers;
  // Descriptions of failures for the next mails handed over; they succeed when it is empty.
  std::deque<std::string> mail_errors;
  // Answers for the next programs started: false is a start that failed; true when empty.
  std::deque<bool> start_answers;

  // Every event in order: msgbox ICON "TITLE" "TEXT", start "PROGRAM" "FILE", url "ADDRESS",
  // help "FILE", end, and for a mail handed over:
  //   mail "TO" "SUBJECT" "BODY" "ATTACHMENTS"
  // TO holds each recipient as NAME <ADDRESS>, ATTACHMENTS each path, both joined by "; ".
  std::vector<std::string> events;
  // The mails handed over, failed ones too.
  std::vector<mail_message> mails;
  // The requests the dialogs were shown with.
  std::vector<open_file_request> open_requests;
  std::vector<pick_request> pick_requests;
  bool ended = false;
  bool is_busy = false;

  // Takes the recorded events (the test has seen them).
  std::vector<std::string> take_events();
  // Events that are message boxes.
  std::vector<std::string> message_boxes() const;
};

std::string msg_icon_word(msg_icon icon);

}  // namespace kv
