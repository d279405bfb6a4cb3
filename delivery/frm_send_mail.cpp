/*
 * Fills a mail form from the shared state, lets the user choose how the summary sheet goes along,
 * and passes the message to the mail service. show_frmSend_Mail sets mail_mode first, because the
 * recipient, the captions and the send path depend on it. On Send, cmdSend_Click carries out the
 * chosen use of the sheet again, copies the boxes into the mail_ fields, and hand_over builds the
 * message from them, reading the body straight from its box. A problem with the sheet keeps the
 * form open; a send, failed or not, and going back both return to the main window.
 */
#include "delivery/frm_send_mail.h"

#include <vector>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/shared_procs.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "delivery/mail_words.h"
#include "delivery/send_mail.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace kv {
namespace {

// A label and the box it names.
struct labelled_box {
  const char* label;
  const char* caption;
  const char* box;
};
const labelled_box BOXES[] = {
    {"Label1", "１　宛　先　の　名　前 　　：", "txtSend_Name1"},
    {"Label2", "１　宛先のメイルアドレス　：", "txtSend_Add1"},
    {"Label3", "２　宛　先　の　名　前　 　：", "txtSend_Name2"},
    {"Label4", "２　宛先のメイルアドレス　：", "txtSend_Add2"},
    {"Label5", "　件　　　名　　：", "txtSubject"},
    {"Label6", "　添　付　フ ァ イ ル　名 　：", "txtAdd_File"},
};

// The ways of using the summary sheet, by the index of their button.
constexpr int ZSM_INTO_BODY = 0;
constexpr int ZSM_ATTACHED = 1;
constexpr int ZSM_NOT_USED = 2;
// Indexed by the ZSM_ constants above, so the texts must stay in that order.
const char* const ZSM_USES[] = {"本文に転記する。", "添付ファイルとする。", "使用しない。"};

constexpr const char* TEST_SEND_CAPTION = "e-mail をテスト送信する。";
constexpr const char* REAL_SEND_CAPTION = "e-mail を実際に送信する。";
// Shown in the name and address boxes of recipient 2, these two read across as one sentence saying
// that nothing is sent there.
constexpr const char* NO_SECOND_NAME = "２ の宛先には";
constexpr const char* NO_SECOND_ADDRESS = "　　送付しません。";
constexpr int ZSM_LABEL_WIDTH = 40;
// The indent of the address lines that follow "Address:" in the body.
constexpr int ADDRESS_INDENT = 10;

// shorten_path works on the shared paths state, so a call here overwrites disp_path_src and
// disp_path for other users of them.
std::string shortened(const std::string& path, int width) {
  auto& p = state().paths;
  p.disp_path_src = path;
  shorten_path(width);
  return p.disp_path;
}

// A summary line "Name:" or "Address:" with nothing after the label.
bool empty_label_line(const std::string& line, const char* label) {
  // "Name:" followed by blanks counts as empty, "Name: Taro" does not. The contains test comes
  // first because a blank line without the label would otherwise pass too.
  return contains(line, label) && trim(replace_all(line, label, "")).empty();
}

}  // namespace

frmSend_Mail::frmSend_Mail() : form(FRM_SEND_MAIL_FORM) {
  for (const auto& b : BOXES) {
    add(b.label, control_kind::label, b.caption);
    add(b.box, control_kind::text_box);
    if (std::string(b.box) == "txtSend_Add2") add("Check1", control_kind::check_box, "使用");
  }
  add("txtHonbun", control_kind::text_box);
  add("Frame1", control_kind::frame, " ＊．ｚｓｍの使用 ");
  for (int i = ZSM_INTO_BODY; i <= ZSM_NOT_USED; ++i) {
    add("Option1", control_kind::option_button, ZSM_USES[i], i, "Frame1");
  }
  // Option1_Chk acts on the button whose value is 1, so one of the three starts out chosen.
  ctl("Option1", ZSM_NOT_USED).value = 1;
  add("Label8", control_kind::label, "ｚｓｍ ファイル名　：");
  add("lblZsm", control_kind::label).color = COLOR_NOTE;
  // Has no caption yet: Form_Load2 gives it one according to the mail mode.
  add("cmdSend", control_kind::button);
  add("cmdBack", control_kind::button, "中止してメイン画面に戻る");
  on_click("Check1", [this](int) { Check1_Click(); });
  on_click("Option1", [this](int i) { Option1_Click(i); });
  on_click("cmdSend", [this](int) { cmdSend_Click(); });
  on_click("cmdBack", [this](int) { cmdBack_Click(); });
}

std::string frmSend_Mail::default_body() const {
  const auto& st = state();
  return "I send Log of " + st.mail.send_subject_short + ".\r\n\r\nde " +
         trim(st.settings.CALLSIGN) + "\r\nmail to : " + st.settings.e_mail;
}

void frmSend_Mail::Form_Load() {
  traced("Public Sub Form_Load()_frmSend_Mail", [this] {
    const auto& st = state();
    ctl("txtHonbun").text = default_body();
    zsm_attach = st.mail.zsm_send;
    // The shortened path is kept so that Option1_Chk can restore the label after a problem text
    // has replaced it.
    m_zsm_label = shortened(st.mail.zsm_send, ZSM_LABEL_WIDTH);
    ctl("lblZsm").caption = m_zsm_label;
    ctl("lblZsm").color = COLOR_NOTE;
    set_value("Check1", val(st.settings.e_add2_use_flag) == 1 ? 1 : 0);
    Form_Load2();
  });
}

// Fills the captions and boxes from the shared state, at load and again at the end of Option1_Chk.
void frmSend_Mail::Form_Load2() {
  traced("Public Sub Form_Load2()", [this] {
    const auto& st = state();
    const std::string& mode = st.mail.mail_mode;
    const char* send_caption = nullptr;
    std::string address;
    if (mode == MAIL_SEND_TEST) {
      send_caption = TEST_SEND_CAPTION;
      // A test mail goes to the user's own address, a real one to send_to. Apart from this and the
      // captions, both modes fill the boxes alike.
      address = st.settings.e_mail;
    } else if (mode == MAIL_SEND_OK) {
      send_caption = REAL_SEND_CAPTION;
      address = st.mail.send_to;
    } else {
      // With another mode the captions and boxes stay as they are.
      return;
    }
    caption = send_caption;
    ctl("cmdSend").caption = send_caption;
    ctl("txtSend_Name1").text = st.input.cont_name;
    ctl("txtSend_Add1").text = address;
    if (st.settings.e_add2_use_flag == "1") {
      ctl("txtSend_Name2").text = st.settings.e_add2_to;
      ctl("txtSend_Add2").text = st.settings.e_add2;
    }
    ctl("txtSubject").text = st.mail.send_subject;
    ctl("txtAdd_File").text = st.paths.cbr_file;
  });
}

void frmSend_Mail::Check1_Click() {
  traced("Private Sub Check1_Click()", [this] {
    const auto& s = state().settings;
    control& name = ctl("txtSend_Name2");
    control& address = ctl("txtSend_Add2");
    if (ctl("Check1").value == 1) {
      name.text = s.e_add2_to;
      address.text = s.e_add2;
      name.color = address.color = COLOR_NEUTRAL;
      mail_to2_name = trim(name.text);
      mail_to2_addr = trim(address.text);
    } else {
      mail_to2_name.clear();
      mail_to2_addr.clear();
      // The boxes now hold a notice instead of a recipient; hand_over goes by Check1, so the
      // notice is not used as an address.
      name.text = NO_SECOND_NAME;
      address.text = NO_SECOND_ADDRESS;
      name.color = address.color = COLOR_NOTE;
    }
  });
}

void frmSend_Mail::Option1_Click(int) {
  traced("Private Sub Option1_Click(Index As Integer)", [this] { Option1_Chk(); });
}

// Records the problem for cmdSend_Click, which refuses to send while it is set, and shows it at
// once. The error colour also tells Option1_Chk that the label holds a problem and not a file
// name.
void frmSend_Mail::tell_summary_problem(const std::string& problem) {
  summary_problem = problem;
  ctl("lblZsm").caption = problem;
  ctl("lblZsm").color = COLOR_ERROR;
}

void frmSend_Mail::Option1_Chk() {
  traced("Public Sub Option1_Chk()", [this] {
    // A problem told for an earlier choice is no longer the point.
    summary_problem.clear();
    if (ctl("lblZsm").color == COLOR_ERROR) {
      ctl("lblZsm").caption = m_zsm_label;
      ctl("lblZsm").color = COLOR_NOTE;
    }
    if (ctl("Option1", ZSM_INTO_BODY).value == 1) {
      mail_attach_mode = MAIL_ADD_NO;
      read_send_honbun();
    } else if (ctl("Option1", ZSM_ATTACHED).value == 1) {
      // The mode is set even if the copy then fails; summary_problem stops cmdSend_Click before
      // the mode is used.
      mail_attach_mode = MAIL_ADD_YES;
      make_sum_copy();
      ctl("txtHonbun").text = default_body();
    } else if (ctl("Option1", ZSM_NOT_USED).value == 1) {
      ctl("txtHonbun").text = default_body();
      mail_attach_mode = MAIL_ADD_NO;
    }
    Form_Load2();
  });
}

// Copies the sheet to a file in in_dir named after the call sign. An early return leaves
// zsm_attach as it was and records why.
void frmSend_Mail::make_sum_copy() {
  const auto& st = state();
  const std::string& sheet = st.mail.zsm_send;
  const std::string call = trim(st.settings.CALLSIGN);
  // The copy's file name is made from the call sign, so this is checked before a path is built.
  if (call.empty()) {
    tell_summary_problem("コールサインが設定されていないため ＊．sum を作成できません。");
    return;
  }
  if (!file_exists(sheet)) {
    tell_summary_problem("サマリー ファイルがありません： " + sheet);
    return;
  }
  // Set before the copy is tried, so the error text can name the target; after a failure it still
  // holds that path.
  sum_copy_file = st.paths.in_dir + call_file_name(call) + SUM_COPY_EXT;
  std::string error;
  if (!copy_file_atomic(sheet, sum_copy_file, &error)) {
    tell_summary_problem("＊．sum を作成できませんでした： " + sum_copy_file + "\r\n" + error);
    return;
  }
  // Reached after a successful copy, so the attachment moves from the sheet to the copy when the
  // copy is there.
  zsm_attach = sum_copy_file;
  ctl("lblZsm").caption = sum_copy_file;
}

void frmSend_Mail::read_send_honbun() {
  traced("Public Sub read_send_honbun()", [this] {
    const auto& st = state();
    const auto& s = st.settings;
    std::string body;
    line_reader r;
    if (file_exists(st.mail.zsm_send) && r.open(st.mail.zsm_send)) {
      std::string line;
      while (r.next(line)) {
        // Labels that already have text after them are kept; the empty ones are filled in from the
        // settings.
        if (empty_label_line(line, "Name:")) line = "Name:  " + s.NAME;
        if (empty_label_line(line, "Address:")) {
          // "Address:" and two blanks take 10 columns, the same as ADDRESS_INDENT, so the second
          // and third address lines start under the first.
          line = "Address:  " + s.ADDRESS1 + "\r\n" + space(ADDRESS_INDENT) + s.ADDRESS2 + "\r\n" +
                 space(ADDRESS_INDENT) + s.ADDRESS3;
        }
        body += line + "\r\n";
      }
    } else {
      // The body then consists of the closing "mail to : " line alone, and the recorded problem
      // holds back the send.
      tell_summary_problem("サマリー ファイルがありません： " + st.mail.zsm_send);
    }
    body += "mail to : " + s.e_mail + "\r\n";
    ctl("txtHonbun").text = body;
  });
}

void frmSend_Mail::cmdSend_Click() {
  traced("Private Sub cmdSend_Click()", [this] {
    // Repeated at send time so that a sheet gone missing since it was chosen is noticed, and an
    // attached copy is made afresh from the sheet.
    Option1_Chk();
    if (!summary_problem.empty()) {
      svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
                        summary_problem + "\r\n" + "＊．zsm の使用を選び直して下さい。");
      return;
    }
    // The boxes are read after Option1_Chk, because that call writes to them too.
    auto box = [this](const char* name) { return trim(ctl(name).text); };
    mail_to1_name = box("txtSend_Name1");
    mail_to2_name = box("txtSend_Name2");
    mail_to1_addr = box("txtSend_Add1");
    mail_to2_addr = box("txtSend_Add2");
    mail_subject = box("txtSubject");
    mail_attach1 = box("txtAdd_File");
    // Filled whatever the chosen use; hand_over attaches it when mail_attach_mode is MAIL_ADD_YES.
    mail_attach2 = zsm_attach;
    const std::string& mode = state().mail.mail_mode;
    if (mode == MAIL_SEND_TEST) {
      Send_Mail_test();
    } else if (mode == MAIL_SEND_OK) {
      Send_Mail();
    }
  });
}

void frmSend_Mail::Send_Mail() {
  // The argument is evaluated first, so the hand-over and its error box are finished before
  // finish_send changes windows.
  traced("Public Sub Send_Mail()", [this] { finish_send(SendMAPIMessage(), SENT_CAPTION); });
}

void frmSend_Mail::Send_Mail_test() {
  traced("Public Sub Send_Mail_test()",
         [this] { finish_send(SendMAPIMessage_test(), TEST_SENT_CAPTION); });
}

void frmSend_Mail::finish_send(bool handed_over, const char* done_caption) {
  // A mail that did not leave is not reported as sent.
  main_form().ctl("lblShori").caption = handed_over ? done_caption : SEND_STOPPED_CAPTION;
  // The main window is up before the mail window goes, so a window is always open.
  show_main_window();
  // The form goes away here, so nothing after this may use its members.
  forms().unload(FRM_SEND_MAIL_FORM);
}

bool frmSend_Mail::SendMAPIMessage() { return hand_over("Public Sub SendMAPIMessage()"); }

// The test send builds the same message: its recipient 1 is already the user's own address.
bool frmSend_Mail::SendMAPIMessage_test() { return hand_over("Public Sub SendMAPIMessage_test()"); }

bool frmSend_Mail::hand_over(const char* signature) {
  return traced(signature, [this] {
    mail_message mail;
    mail.to.push_back({mail_to1_name, mail_to1_addr});
    if (ctl("Check1").value == 1) mail.to.push_back({mail_to2_name, mail_to2_addr});
    mail.subject = mail_subject;
    mail.body = ctl("txtHonbun").text;
    // The log file goes along in both modes, the summary sheet in the second. Option1_Chk must
    // have set the mode, since an empty one would attach nothing.
    if (mail_attach_mode == MAIL_ADD_NO) {
      mail.attachments = {mail_attach1};
    } else if (mail_attach_mode == MAIL_ADD_YES) {
      mail.attachments = {mail_attach1, mail_attach2};
    }
    int number = 0;
    std::string description;
    // The files are checked before the mail service is called: the first missing one is reported
    // and the service is not asked.
    for (const auto& path : mail.attachments) {
      if (file_exists(path)) continue;
      number = MAIL_ATTACHMENT_NOT_FOUND;
      description = "添付ファイルがありません： " + path;
      break;
    }
    if (number == 0) {
      try {
        // A refusal becomes MAIL_FAILURE, while a thrown vb_error brings its own number and text.
        // Both end in the message box below and a false result.
        if (!svc().send_mail(mail, description)) number = MAIL_FAILURE;
      } catch (const vb_error& e) {
        number = e.number();
        description = e.what();
      }
    }
    if (number == 0) return true;
    svc().message_box(msg_icon::exclamation, msg_buttons::ok, PROGRAM_TITLE,
                      num_text(number) + "\r" + description);
    return false;
  });
}

void frmSend_Mail::cmdBack_Click() {
  traced("Private Sub cmdBack_Click()", [] {
    auto& main = main_form();
    // The main form gets its texts before it is shown, and this form is unloaded last.
    main.ctl("lblShori").caption = SEND_STOPPED_CAPTION;
    main.ctl("Text1").color = COLOR_NOTE;
    main.ctl("Text1").text = mail_summary_text();
    show_main_window();
    forms().unload(FRM_SEND_MAIL_FORM);
  });
}

void frmSend_Mail::Form_QueryUnload() { cmdBack_Click(); }

void show_frmSend_Mail(bool test_send) {
  traced(test_send ? "Private Sub cmdMail_Send_test_Click()" : "Private Sub cmdMail_Send_Click()",
         [test_send] {
           // Set before the form is loaded, because Form_Load2 reads the mode to choose the
           // recipient and captions.
           state().mail.mail_mode = test_send ? MAIL_SEND_TEST : MAIL_SEND_OK;
           // A new window each time, with the summary sheet not used and recipient 2 off.
           forms().unload(FRM_SEND_MAIL_FORM);
           forms().show(forms().get<frmSend_Mail>(FRM_SEND_MAIL_FORM));
           // The mail window is up before the main window goes, so a window is always open.
           forms().unload(MAIN_FORM);
         });
}

}  // namespace kv
