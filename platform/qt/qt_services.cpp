/*
 * Carries out the program's service requests with Qt dialogs and detached processes. Texts go from
 * UTF-8 to QString on the way in and back on the way out. File and folder dialogs are modal and
 * return an empty optional when nothing was chosen, while programs, addresses, help files and
 * mails are handed to spawn helpers that report only whether the start worked.
 */
#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "platform/text_file.h"

namespace kv {
namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

std::string u(const QString& s) { return s.toUtf8().toStdString(); }

// Builds Qt's filter syntax: a description "Text" with the pattern "*.txt;*.csv" becomes "Text
// (*.txt *.csv)", and the entries are joined with ";;".
QString filter_text(const std::vector<std::pair<std::string, std::string>>& filters) {
  QStringList parts;
  for (const auto& [desc, pattern] : filters) {
    QString pat = q(pattern);
    pat.replace(';', ' ');
    parts << q(desc) + " (" + pat + ")";
  }
  return parts.join(";;");
}

}  // namespace

int qt_services::message_box(msg_icon icon, msg_buttons buttons, const std::string& title,
                             const std::string& text) {
  QMessageBox box(owner);
  box.setWindowTitle(q(title));
  box.setText(q(text));
  switch (icon) {
    case msg_icon::exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case msg_icon::critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case msg_icon::question:
      box.setIcon(QMessageBox::Question);
      break;
    case msg_icon::information:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
  }
  switch (buttons) {
    case msg_buttons::ok_cancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case msg_buttons::yes_no:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case msg_buttons::yes_no_cancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
  }
  // An override cursor would also cover the message box, so an arrow is put on top of Qt's cursor
  // stack while the box is open and taken off afterwards; the earlier cursor then returns.
  bool was_busy = QApplication::overrideCursor() != nullptr;
  if (was_busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  int r = box.exec();
  if (was_busy) QApplication::restoreOverrideCursor();
  switch (r) {
    case QMessageBox::Cancel:
      return MSG_CANCEL;
    case QMessageBox::Yes:
      return MSG_YES;
    case QMessageBox::No:
      return MSG_NO;
    // OK lands here, as does a result that matches no case above.
    default:
      return MSG_OK;
  }
}

// Only makes the event loop return; the calling code runs on until it gets back there.
void qt_services::end_program() { QApplication::exit(0); }

std::optional<std::string> qt_services::open_file(const open_file_request& request) {
  QFileDialog dialog(owner, q(request.title), q(request.initial_dir), filter_text(request.filters));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return u(dialog.selectedFiles().front());
}

std::optional<std::string> qt_services::pick(const pick_request& request) {
  QString chosen;
  if (request.folder) {
    chosen = QFileDialog::getExistingDirectory(owner, q(request.title), q(request.initial_dir));
  } else {
    chosen = QFileDialog::getOpenFileName(owner, q(request.title), q(request.initial_dir),
                                          filter_text(request.filters));
  }
  // Qt's static dialogs return an empty string on cancel.
  if (chosen.isEmpty()) return std::nullopt;
  return u(chosen);
}

bool qt_services::start_program(const std::string& program, const std::string& file) {
  return spawn_detached(program, {file});
}

bool qt_services::open_url(const std::string& address) { return open_with_desktop(address); }

// Attachments and addresses are checked before anything is started, so one bad entry stops the
// whole mail and error names it.
bool qt_services::send_mail(const mail_message& mail, std::string& error) {
  std::vector<std::string> args = {"--utf8"};
  // xdg-email refuses an option with an empty value: an empty subject or body is left out.
  if (!mail.subject.empty()) args.insert(args.end(), {"--subject", mail.subject});
  if (!mail.body.empty()) args.insert(args.end(), {"--body", mail.body});
  for (const auto& path : mail.attachments) {
    if (!file_exists(path)) {
      error = "添付ファイルがありません： " + path;
      return false;
    }
    args.insert(args.end(), {"--attach", path});
  }
  for (const auto& r : mail.to) {
    const std::string& a = r.address;
    if (a.empty()) continue;  // the mail client asks for the address
    // "mailto:" has seven characters; the head is lowered by adding 32 to the letters A to Z (M,
    // 77, becomes m, 109), so "MAILTO:" is recognised too.
    std::string head = a.substr(0, 7);
    for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (a.front() == '-' || head == "mailto:" || a.find('@') == std::string::npos) {
      error = "宛先のメールアドレスが正しくありません： " + a;
      return false;
    }
    args.push_back(a);
  }
  // Success means that xdg-email was started, not that a mail was sent.
  if (!spawn_detached("xdg-email", args)) {
    error = "メールソフトを起動できませんでした（xdg-email）。";
    return false;
  }
  return true;
}

bool qt_services::show_help(const std::string& file) { return open_with_desktop(file); }

// Qt stacks override cursors, so two calls with true need two with false before the normal cursor
// is back.
void qt_services::busy(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace kv
