/*
 * Checks the script driver at three levels: the line splitter alone, run_drive_script with a small
 * program of two forms, and the built tool as a child process. DriveScriptTest takes its folder
 * and services from app_fixture, and its drive method returns a run's status, output and
 * complaints. Several handlers of main_probe append to the caption of lblLog, so a later show step
 * reveals which of them ran and in what order. The last two tests copy the reference files and
 * start the real program.
 */
#include "tests/support/drive_script.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/vb_error.h"
#include "platform/services.h"
#include "tests/support/app_fixture.h"

namespace kv::testing {
namespace {

// The raw strings hold escapes as a script would, so \r is two characters there and must come back
// as one. The path case shows that backslashes outside quotes stay as they are.
TEST(SplitDriveLine, BlanksSeparateAndQuotesHoldBlanksAndEscapes) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"click main_form Option3 4", {"click", "main_form", "Option3", "4"}},
      {"  set\tmain_form   Text1  \"a b\"  ", {"set", "main_form", "Text1", "a b"}},
      {R"(set f T "\"q\" \\ \r\n")", {"set", "f", "T", "\"q\" \\ \r\n"}},
      {R"(set f T "")", {"set", "f", "T", ""}},
      {R"(answer open C:\logs\a.all)", {"answer", "open", R"(C:\logs\a.all)"}},
      {"set f T \"ＪＡ１ 局\"", {"set", "f", "T", "ＪＡ１ 局"}},
      {"quit", {"quit"}},
      {"", {}},
  };
  for (const auto& [line, args] : cases) EXPECT_EQ(split_drive_line(line), args) << line;
}

TEST(SplitDriveLine, AMalformedQuoteIsRefused) {
  // In order: no closing quote, an escape that does not exist, a quote inside a bare argument,
  // text right after a closing quote, and a line that ends on a backslash.
  for (const char* line : {R"(set f T "open)", R"(set f T "a\tb")", R"(set f T a"b")",
                           R"(set f T "a"b)", R"(set f T "a\)"}) {
    EXPECT_THROW(split_drive_line(line), drive_error) << line;
  }
}

// A small program of the test's own: a main window and a dialog whose handlers use every
// service, show and unload forms, fail and end the program.
struct dialog_probe : form {
  // Has no controls, as the tests need only its shown and unloaded events.
  dialog_probe() : form("dialog") {}
};

struct main_probe : form {
  // The names main_form and owari are fixed, because the quit step clicks exactly these.
  main_probe() : form("main_form") {
    add("lblLog", control_kind::label);
    add("lblAnswer", control_kind::label);
    // Three controls with one name and the indexes 0 to 2 make the control array that the index
    // tests use.
    for (int i = 0; i < 3; ++i) add("Option1", control_kind::option_button, "O", i);
    add("Check1", control_kind::check_box, "C");
    // Check2 is enabled itself but sits in this disabled frame, so it can be refused only through
    // its container.
    add("Frame1", control_kind::frame).enabled = false;
    add("Check2", control_kind::check_box, "in the frame", -1, "Frame1");
    add("Text1", control_kind::text_box);
    add("List1", control_kind::list_box).items = {"a", "b", "c"};
    add("kaishi", control_kind::button, "開始").enabled = false;
    add("cmdHidden", control_kind::button).visible = false;
    add("cmdRoad", control_kind::button);
    add("cmdFault", control_kind::button);
    add("cmdOpen", control_kind::button);
    add("owari", control_kind::button);
    // The handlers take a copy of this lambda, since the local variable is gone once the
    // constructor returns.
    auto log = [this](const std::string& what) { ctl("lblLog").caption += what + ";"; };
    on_click("Option1", [this, log](int i) {
      // The colour records the index the handler received: 9 on the option chosen and 0 on the
      // others, which show then prints.
      for (int j = 0; j < 3; ++j) ctl("Option1", j).color = j == i ? 9 : 0;
      log("O" + std::to_string(i));
    });
    on_click("Check1", [this, log](int) { log("C" + std::to_string(ctl("Check1").value)); });
    on_change("Text1", [log](int) { log("T"); });
    on_click("List1", [log](int) { log("L"); });
    on_click("kaishi", [log](int) { log("kaishi"); });
    // Mixes service calls with showing and unloading a form, so the output proves that both kinds
    // of event share one order.
    on_click("cmdRoad", [](int) {
      svc().message_box(msg_icon::exclamation, msg_buttons::ok, "Probe", "one");
      forms().show(forms().get<dialog_probe>("dialog"));
      svc().start_program("editor", "a b.txt");
      forms().unload("dialog");
      svc().open_url("https://example.org/");
      svc().show_help("/help/korvanel.chm");
    });
    // The message box and the assignment come before the throw, and both must outlast the fault.
    // The value left in CALLSIGN also lets a later run prove that the state was reset.
    on_click("cmdFault", [](int) {
      svc().message_box(msg_icon::plain, msg_buttons::ok, "Probe", "before");
      state().settings.CALLSIGN = "JA1ABC";
      throw vb_error(53, "File not found");
    });
    on_click("cmdOpen", [this](int) {
      auto opened = svc().open_file({});
      auto picked = svc().pick({});
      // A refused dialog shows as the word cancel, so both answers can be read from one caption.
      ctl("lblAnswer").caption = opened.value_or("cancel") + "|" + picked.value_or("cancel");
    });
    // The form is unloaded before the program ends, which fixes the order of the last two output
    // lines.
    on_click("owari", [](int) {
      svc().message_box(msg_icon::plain, msg_buttons::ok, "Probe", "bye");
      forms().unload("main_form");
      program_end();
    });
  }
};

// Any other name gives null, which the driver turns into its "no form named" message.
drive_program probe_program() {
  return {[](const std::string&) { forms().show(forms().get<main_probe>("main_form")); },
          [](const std::string& name) -> form* {
            if (name == "main_form") return &forms().get<main_probe>(name);
            if (name == "dialog") return &forms().get<dialog_probe>(name);
            return nullptr;
          }};
}

struct drive_result {
  int status = 0;
  std::string out;
  std::string err;
};

class DriveScriptTest : public app_fixture {
 protected:
  // The default program is a temporary that lives until the call is over, long enough for the
  // references the driver keeps to it.
  drive_result drive(const std::string& script, const drive_program& program = probe_program()) {
    std::ostringstream out, err;
    drive_result r;
    r.status = run_drive_script(program, app_dir(), script, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
};

// The first line expected comes from the start of the program, before the step runs.
TEST_F(DriveScriptTest, EventsComeOutInTheOrderTheyHappened) {
  auto r = drive("click main_form cmdRoad\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "form main_form shown\n"
            "msgbox exclamation \"Probe\" \"one\"\n"
            "form dialog shown\n"
            "start \"editor\" \"a b.txt\"\n"
            "form dialog unloaded\n"
            "url \"https://example.org/\"\n"
            "help \"/help/korvanel.chm\"\n");
}

// The script uses CR LF throughout and has an empty line, a line of blanks and an indented
// comment. The state step after the fault shows that the run went on and that the handler's
// assignment was kept.
TEST_F(DriveScriptTest, ARunTimeFaultIsPrintedAndTheScriptGoesOn) {
  auto r = drive(
      "\r\n# comments and blank lines are skipped\r\n   \r\n  # also indented\r\n"
      "click main_form cmdFault\r\nstate CALLSIGN\r\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "form main_form shown\n"
            "msgbox plain \"Probe\" \"before\"\n"
            "error 53 \"File not found\"\n"
            "CALLSIGN=\"JA1ABC\"\n");
}

TEST_F(DriveScriptTest, QuitEndsTheProgramAndAStepAfterTheEndIsAnError) {
  // The main window unloads itself inside its own handler: it lives until the boundary.
  const std::string ended =
      "form main_form shown\n"
      "msgbox plain \"Probe\" \"bye\"\n"
      "form main_form unloaded\n"
      "end\n";
  auto r = drive("quit\n# after the end\n\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, ended);
  EXPECT_EQ(r.err, "");

  r = drive("quit\n\nstate CALLSIGN\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, ended);
  EXPECT_EQ(r.err, "line 3: a step after the program ended\n");
}

TEST_F(DriveScriptTest, TheProgramMayEndWhileItStarts) {
  drive_program ends = probe_program();
  // Only the start is replaced; the form lookup stays that of the probe.
  ends.start = [](const std::string&) {
    svc().message_box(msg_icon::critical, msg_buttons::ok, "Error", "no file");
    program_end();
  };
  auto r = drive("", ends);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "msgbox critical \"Error\" \"no file\"\nend\n");

  // The same early end is an error once a step is left over, and the complaint names that step's
  // line, not the start.
  r = drive("click main_form cmdRoad\n", ends);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "line 1: a step after the program ended\n");
}

// The log reads "C1;C0;O2;O0;T;L;L;". The first set of Check1 gives C1, the second changes nothing
// and runs no handler, and the click turns it back to 0. Clicking option 0 clears option 2, and
// the click on List1 replaces row 2 by row 0, hence the text "a". Two L entries show that set and
// click both reach the list's handler.
TEST_F(DriveScriptTest, SetAndClickActByTheKindOfControl) {
  auto r = drive(
      "set main_form Check1 1\n"
      "set main_form Check1 1\n"
      "click main_form Check1\n"
      "set main_form Option1 2 1\n"
      "click main_form Option1 0\n"
      "set main_form Text1 \"two words\"\n"
      "set main_form List1 2\n"
      "click main_form List1 0\n"
      "show main_form lblLog\n"
      "show main_form Option1 0\n"
      "show main_form Option1 2\n"
      "show main_form Text1\n"
      "show main_form List1\n"
      "show main_form kaishi\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "form main_form shown\n"
            "main_form.lblLog caption=\"C1;C0;O2;O0;T;L;L;\" text=\"\" value=0 enabled=1 "
            "visible=1 color=0\n"
            "main_form.Option1[0] caption=\"O\" text=\"\" value=1 enabled=1 visible=1 color=9\n"
            "main_form.Option1[2] caption=\"O\" text=\"\" value=0 enabled=1 visible=1 color=0\n"
            "main_form.Text1 caption=\"\" text=\"two words\" value=0 enabled=1 visible=1 "
            "color=0\n"
            "main_form.List1 caption=\"\" text=\"a\" value=0 enabled=1 visible=1 color=0\n"
            "main_form.kaishi caption=\"開始\" text=\"\" value=0 enabled=0 visible=1 color=0\n");
}

// Two answers are queued for the open dialog but only one for the picker. The first click uses one
// of each. The second gets the queued cancel from the first dialog and, with no answer left, a
// cancel from the picker as well.
TEST_F(DriveScriptTest, AnswersGoToTheNextDialogs) {
  auto r = drive(
      "answer open \"/logs/field day.all\"\n"
      "answer open cancel\n"
      "answer file /out/\n"
      "click main_form cmdOpen\n"
      "show main_form lblAnswer\n"
      "click main_form cmdOpen\n"
      "show main_form lblAnswer\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "form main_form shown\n"
            "main_form.lblAnswer caption=\"/logs/field day.all|/out/\" text=\"\" value=0 "
            "enabled=1 visible=1 color=0\n"
            "main_form.lblAnswer caption=\"cancel|cancel\" text=\"\" value=0 enabled=1 "
            "visible=1 color=0\n");
}

TEST_F(DriveScriptTest, AStepThatNamesNothingStopsTheScript) {
  // These steps have a valid shape, so they pass parsing and fail only when run against the forms
  // or the state. The name cnt_qso stands for an array and is unknown without an index.
  const std::pair<const char*, const char*> cases[] = {
      {"click nowhere cmdOK", "no form named \"nowhere\""},
      {"show main_form cmdNone", "no control main_form.cmdNone"},
      {"click main_form Option1", "main_form.Option1 is a control array: give an index"},
      {"show main_form Text1 0", "main_form.Text1[0]: Text1 is in no control array"},
      {"click main_form kaishi", "main_form.kaishi is disabled"},
      {"click main_form cmdHidden", "main_form.cmdHidden is hidden"},
      {"set main_form Check2 1", "main_form.Check2 is in main_form.Frame1, which is disabled"},
      {"set main_form Check1 2", "main_form.Check1 takes 0 or 1, not \"2\""},
      {"set main_form List1 3", "main_form.List1 has no row 3 (3 rows)"},
      {"click main_form List1 3", "main_form.List1 has no row 3 (3 rows)"},
      {"set main_form List1 first", "main_form.List1 takes a row number, not \"first\""},
      {"set main_form cmdRoad 1",
       "main_form.cmdRoad is a button: only a check box, an option button, a text box or a list "
       "box is set"},
      {"state no_such_field", "no shared value named \"no_such_field\""},
      {"state cnt_qso", "no shared value named \"cnt_qso\""},
  };
  for (const auto& [step, message] : cases) {
    auto r = drive(std::string("# one step\n") + step + "\nstate CALLSIGN\n");
    EXPECT_EQ(r.status, 2) << step;
    // Nothing of the step ran: no handler's trace and no later step.
    EXPECT_EQ(r.out, "form main_form shown\n") << step;
    EXPECT_EQ(r.err, std::string("line 2: ") + message + "\n") << step;
  }
}

TEST_F(DriveScriptTest, AMalformedStepStopsTheScriptBeforeTheProgramStarts) {
  const std::pair<const char*, const char*> cases[] = {
      {"fly away", "unknown step \"fly\""},
      {"click main_form", "usage: click FORM CONTROL [INDEX]"},
      {"click main_form Option1 x", "\"x\" is no control index"},
      {"show main_form Option1 -1", "\"-1\" is no control index"},
      {"set main_form Text1", "usage: set FORM CONTROL [INDEX] VALUE"},
      {"set main_form Option1 one 1", "\"one\" is no control index"},
      {"answer maybe /x", "usage: answer open|file PATH|cancel"},
      {"answer open", "usage: answer open|file PATH|cancel"},
      {"state", "usage: state NAME"},
      {"quit now", "usage: quit"},
      {"set main_form Text1 \"open", "a quoted argument is not closed"},
  };
  for (const auto& [step, message] : cases) {
    // The first step is well formed, yet the output must be empty, without even the line for the
    // main form, because the whole script is checked before the start.
    auto r = drive(std::string("state CALLSIGN\n") + step + "\n");
    EXPECT_EQ(r.status, 2) << step;
    EXPECT_EQ(r.out, "") << step;
    EXPECT_EQ(r.err, std::string("line 2: ") + message + "\n") << step;
  }
}

// The first run leaves CALLSIGN filled and Check1 set to 1. The second must print an empty value
// and 0, so neither the state nor the forms carry over.
TEST_F(DriveScriptTest, EachRunStartsAfreshAndPutsTheServicesBack) {
  auto r = drive("click main_form cmdFault\nclick main_form Check1\n");
  EXPECT_EQ(r.status, 0);
  // Compares addresses: the fixture's own services must be installed again, not those of the
  // finished run.
  EXPECT_EQ(&svc(), &services);
  r = drive("state CALLSIGN\nshow main_form Check1\n");
  EXPECT_EQ(r.out,
            "form main_form shown\n"
            "CALLSIGN=\"\"\n"
            "main_form.Check1 caption=\"C\" text=\"\" value=0 enabled=1 visible=1 color=0\n");
}

TEST_F(DriveScriptTest, TheProgramStartsInTheFolderGiven) {
  copy_reference_files();
  std::ostringstream out, err;
  // Uses the overload without a program, so the real Main and form_by_name run here.
  int status = run_drive_script(app_dir(), "state app_dir\n", out, err);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(), "form main_form shown\napp_dir=\"" + app_dir() + "\"\n");
}

TEST_F(DriveScriptTest, TheToolReadsItsScriptAndExitsWithTheStatus) {
  const std::string tool = std::string(KORVANEL_BUILD_DIR) + "/tests/korvanel-drive";
  // The test needs the built tool, and ASSERT stops it here because nothing below can work without
  // one.
  ASSERT_TRUE(std::ifstream(tool).good()) << "build korvanel-drive first";
  const std::string dir = folder("drive");
  auto run = [&](const std::string& args, std::string& out) {
    // The shell splits this command at blanks, so the paths passed in must not contain any.
    // Standard error is dropped, which leaves only event lines in the pipe.
    FILE* p = ::popen((tool + " " + args + " 2>/dev/null").c_str(), "r");
    out.clear();
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // pclose returns a wait status and not the exit code: an exit with 2 arrives as 512 on Linux,
    // and the macro takes the 2 out again. The pipe has been read to its end by then, so the child
    // is not stuck on a full one.
    return WEXITSTATUS(::pclose(p));
  };
  std::string out;
  // Neither call gets as far as the program: the first lacks its arguments and the second names a
  // script that does not exist.
  EXPECT_EQ(run("", out), 2);
  EXPECT_EQ(run(app_dir() + " " + dir + "missing.txt", out), 2);

  copy_reference_files();
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the tool reads it.
  std::ofstream(dir + "steps.txt") << "state app_dir\nstate no_such_field\n";
  EXPECT_EQ(run(app_dir() + " " + dir + "steps.txt", out), 2);
  // The output of the first step remains although the second one fails and sets the status to 2.
  EXPECT_EQ(out, "form main_form shown\napp_dir=\"" + app_dir() + "\"\n");
}

}  // namespace
}  // namespace kv::testing
