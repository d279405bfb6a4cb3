#pragma once

#include "platform/services.h"

class QWidget;

namespace kv {

// The desktop's message boxes and dialogs; programs and addresses are started without a shell.
class qt_services : public services {
 public:
  int message_box(msg_icon icon, msg_buttons buttons, const std::string& title,
                  const std::string& text) override;
  void end_program() override;
  std::optional<std::string> open_file(const open_file_request& request) override;
  std::optional<std::string> pick(const pick_request& request) override;
  bool start_program(const std::string& program, const std::string& file) override;
  bool open_url(const std::string& address) override;
  // Starts xdg-email with --subject, --body, --attach and the addresses as separate arguments
  // (no shell); the display names are not carried. An address that xdg-email would take for an
  // option or a mailto: address is refused.
  bool send_mail(const mail_message& mail, std::string& error) override;
  bool show_help(const std::string& file) override;
  void busy(bool on) override;

  // The window dialogs are shown over.
  QWidget* owner = nullptr;
};

}  // namespace kv
