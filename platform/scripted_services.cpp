/*
 * Stands in for the desktop in tests: no call shows a dialog or starts anything. Message boxes,
 * starts, addresses, help, mails and the program's end append a line to one shared event list,
 * while file dialogs keep their whole request in separate lists. Answers come from queues the test
 * fills beforehand, taken from the front, and an empty queue gives a fixed default.
 */
#include "platform/scripted_services.h"

#include <utility>

namespace kv {

// Escaping the backslash too keeps a typed \n (two characters, written \\n) distinct from a real
// line feed (written \n). Other bytes, tabs included, pass unchanged.
std::string quote_text(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  out += '"';
  return out;
}

std::string msg_icon_word(msg_icon icon) {
  switch (icon) {
    case msg_icon::exclamation:
      return "exclamation";
    case msg_icon::critical:
      return "critical";
    case msg_icon::question:
      return "question";
    case msg_icon::information:
      return "information";
    default:
      return "plain";
  }
}

int scripted_services::message_box(msg_icon icon, msg_buttons buttons, const std::string& title,
                                   const std::string& text) {
  events.push_back("msgbox " + msg_icon_word(icon) + " " + quote_text(title) + " " +
                   quote_text(text));
  // A queued answer is returned as it is, without a check that the box has such a button.
  if (!msgbox_answers.empty()) {
    int a = msgbox_answers.front();
    msgbox_answers.pop_front();
    return a;
  }
  return buttons == msg_buttons::yes_no || buttons == msg_buttons::yes_no_cancel ? MSG_YES : MSG_OK;
}

void scripted_services::end_program() {
  ended = true;
  events.push_back("end");
}

std::optional<std::string> scripted_services::open_file(const open_file_request& request) {
  open_requests.push_back(request);
  // With nothing queued the dialog counts as cancelled, unlike a message box, which is then
  // accepted.
  if (open_answers.empty()) return std::nullopt;
  auto a = open_answers.front();
  open_answers.pop_front();
  return a;
}

std::optional<std::string> scripted_services::pick(const pick_request& request) {
  pick_requests.push_back(request);
  if (pick_answers.empty()) return std::nullopt;
  auto a = pick_answers.front();
  pick_answers.pop_front();
  return a;
}

bool scripted_services::start_program(const std::string& program, const std::string& file) {
  events.push_back("start " + quote_text(program) + " " + quote_text(file));
  if (start_answers.empty()) return true;
  bool started = start_answers.front();
  start_answers.pop_front();
  return started;
}

bool scripted_services::open_url(const std::string& address) {
  events.push_back("url " + quote_text(address));
  return true;
}

bool scripted_services::send_mail(const mail_message& mail, std::string& error) {
  std::string to, attachments;
  for (const auto& r : mail.to) {
    // The separator goes in only once something precedes it: A and B give "A <a>; B <b>".
    to += (to.empty() ? "" : "; ") + r.name + " <" + r.address + ">";
  }
  for (const auto& a : mail.attachments) attachments += (attachments.empty() ? "" : "; ") + a;
  events.push_back("mail " + quote_text(to) + " " + quote_text(mail.subject) + " " +
                   quote_text(mail.body) + " " + quote_text(attachments));
  mails.push_back(mail);
  // The mail is already recorded here, so a failed one shows too. Any queued entry, even an empty
  // text, means failure; on success `error` is left untouched.
  if (mail_errors.empty()) return true;
  error = mail_errors.front();
  mail_errors.pop_front();
  return false;
}

bool scripted_services::show_help(const std::string& file) {
  events.push_back("help " + quote_text(file));
  return true;
}

void scripted_services::busy(bool on) { is_busy = on; }

// Empties only the event lines; mails, dialog requests and `ended` stay.
std::vector<std::string> scripted_services::take_events() { return std::exchange(events, {}); }

std::vector<std::string> scripted_services::message_boxes() const {
  std::vector<std::string> out;
  for (auto& e : events) {
    // Searching backwards from position 0 can match only at the start, so a quoted "msgbox "
    // inside another event doesn't count.
    if (e.rfind("msgbox ", 0) == 0) out.push_back(e);
  }
  return out;
}

}  // namespace kv
