#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/forms/form.h"

// The headless driver behind `korvanel-drive APP_DIR SCRIPT`: it starts the program with every
// platform service scripted and runs the steps of a script, one a line, printing one line an
// event. Tests run scripts in-process through run_drive_script.
//
// Steps (blank lines and lines whose first non-blank is "#" are skipped):
//   answer open PATH|cancel          the next open-file dialog's answer
//   answer file PATH|cancel          the next file or folder picker's answer
//   click FORM CONTROL [INDEX]       a user's click: button, menu, option button, check box;
//                                    on a list box that is no array, INDEX is the row chosen
//   set FORM CONTROL [INDEX] VALUE   check box 0|1, option button 0|1, text box text, list row
//   show FORM CONTROL [INDEX]        prints the control
//   state NAME                       prints a shared value (state_fields.h: "cnt_qso[3]")
//   quit                             clicks main_form owari
// A disabled or hidden control, or one in a disabled frame or menu, cannot be clicked or set.
//
// Output lines, texts in UTF-8 in double quotes with the escapes \r \n \" \\:
//   msgbox ICON "TITLE" "TEXT"       ICON: plain, exclamation, critical, question, information
//   start "PROGRAM" "FILE"
//   url "ADDRESS"
//   help "FILE"
//   mail "TO" "SUBJECT" "BODY" "ATTACHMENTS"  (a mail handed to the mail client; TO holds
//                                    "NAME <ADDRESS>" per recipient, lists joined by "; ")
//   form FORM shown
//   form FORM unloaded
//   FORM.CONTROL[INDEX] caption="..." text="..." value=N enabled=0|1 visible=0|1 color=N
//                                    (for show; no "[INDEX]" for a control in no array)
//   NAME="value"                     (for state; numbers in decimal)
//   error N "DESCRIPTION"            a run-time fault (vb_error) reached the event boundary
//   end                              the program ended
//
// Exit status: 0 when the script ran to its end or the program ended with no step left;
// 2 with a message on stderr ("line N: ...") for a malformed step, a step that names no form,
// control, value or shared value, or a step after the program ended (a malformed step anywhere
// stops the script before the program starts); 1 when the program threw anything else.
namespace kv::testing {

// A malformed script line or a step the program cannot take; the message names what is wrong.
class drive_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One script line split into its arguments. Blanks separate arguments; an argument with
// blanks is written in double quotes, where \r \n \" \\ stand for CR, LF, quote and backslash
// (outside quotes a backslash is itself). Throws drive_error for an unclosed quote, another
// escape, or a quote inside or against a bare argument.
// Example: `set main_form Text1 "a \"b\"\r\nc"` -> {set, main_form, Text1, a "b"<CR><LF>c}.
std::vector<std::string> split_drive_line(std::string_view line);

// What the driver starts and how it finds a form by its instance name. The program's own are
// Main and form_by_name; tests may give a small program of their own.
struct drive_program {
  std::function<void(const std::string& app_dir)> start;
  std::function<form*(const std::string& name)> find_form;
};

// Main and form_by_name.
drive_program korvanel_program();

// Resets the shared state, the forms and the trace, installs scripted services, starts the
// program with `app_dir` as its folder and runs the script's steps, each at the event boundary.
// Events go to `out`, complaints to `err`; returns the exit status described above. The
// services installed before are installed again on return.
int run_drive_script(const std::string& app_dir, const std::string& script_text, std::ostream& out,
                     std::ostream& err);
// The lines of a driver's output that begin with `prefix`, in order.
std::vector<std::string> output_lines_with(const std::string& out, const std::string& prefix);

int run_drive_script(const drive_program& program, const std::string& app_dir,
                     const std::string& script_text, std::ostream& out, std::ostream& err);

}  // namespace kv::testing
