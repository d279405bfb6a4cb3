#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program asks of the operating system and the desktop. Each service has a real
// implementation and a scripted one for tests.
namespace kv {

enum class msg_icon { plain, exclamation, critical, question, information };
enum class msg_buttons { ok, ok_cancel, yes_no, yes_no_cancel };

// Answers as the old runtime numbered them.
inline constexpr int MSG_OK = 1;
inline constexpr int MSG_CANCEL = 2;
inline constexpr int MSG_YES = 6;
inline constexpr int MSG_NO = 7;

struct open_file_request {
  std::string title;
  std::string initial_dir;
  // Pairs of a description and a pattern list separated by ";" ("zLog ALL (*.all)", "*.all").
  std::vector<std::pair<std::string, std::string>> filters;
};

struct pick_request {
  std::string title;
  std::string initial_dir;
  bool folder = false;  // pick a folder instead of a file
  std::vector<std::pair<std::string, std::string>> filters;
};

// A composed mail for the desktop's mail client, texts in UTF-8.
struct mail_recipient {
  std::string name;
  std::string address;
};
struct mail_message {
  std::vector<mail_recipient> to;
  std::string subject;
  std::string body;
  std::vector<std::string> attachments;  // file paths
};

class services {
 public:
  virtual ~services() = default;
  virtual int message_box(msg_icon icon, msg_buttons buttons, const std::string& title,
                          const std::string& text) = 0;
  // Ends the program at once; the caller then unwinds (program_end).
  virtual void end_program() = 0;
  // A single file; nothing when cancelled.
  virtual std::optional<std::string> open_file(const open_file_request& request) = 0;
  virtual std::optional<std::string> pick(const pick_request& request) = 0;
  // Starts `program` with `file` as its one argument, without a shell and without waiting.
  virtual bool start_program(const std::string& program, const std::string& file) = 0;
  virtual bool open_url(const std::string& address) = 0;
  // Hands the mail to the mail client, which shows it for the user to send; false, with
  // `error` set in words for the user, when it could not be handed over.
  virtual bool send_mail(const mail_message& mail, std::string& error) = 0;
  virtual bool show_help(const std::string& file) = 0;
  // The hourglass pointer while a run lasts.
  virtual void busy(bool on) = 0;
};

services& svc();
// Installs the implementation the program or a test uses; the caller keeps it alive.
void set_services(services* s);

// The real process services that need no desktop toolkit.
bool spawn_detached(const std::string& program, const std::vector<std::string>& args);
bool open_with_desktop(const std::string& target);

}  // namespace kv
