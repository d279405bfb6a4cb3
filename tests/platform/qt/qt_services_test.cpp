#include "platform/qt/qt_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// A mail whose fields xdg-email would take for options or for a mailto: address of its own is
// refused before anything is started.
TEST(qt_services_mail, AddressesThatAreNoPlainAddressAndMissingAttachmentsAreRefused) {
  qt_services sv;
  const std::vector<std::string> addresses = {"-x@example.jp", "--attach=/etc/passwd@x",
                                              "mailto:a@b?attach=/etc/passwd", "MAILTO:a@b",
                                              "no-at-sign"};
  for (const auto& a : addresses) {
    mail_message mail;
    mail.to = {{"Contest", a}};
    std::string error;
    EXPECT_FALSE(sv.send_mail(mail, error)) << a;
    EXPECT_EQ(error, "宛先のメールアドレスが正しくありません： " + a);
  }
  mail_message mail;
  mail.to = {{"Contest", "cw@cqww.com"}};
  mail.attachments = {"/nonexistent/JA1ABC.cbr"};
  std::string error;
  EXPECT_FALSE(sv.send_mail(mail, error));
  EXPECT_EQ(error, "添付ファイルがありません： /nonexistent/JA1ABC.cbr");
}

}  // namespace
}  // namespace kv
