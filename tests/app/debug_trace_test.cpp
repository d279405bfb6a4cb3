/*
 * Checks how the trace file is named, started and filled, and what traced() does with an error in
 * the procedure it wraps. debug_flag switches the mode on, start_trace() then opens the file and
 * sets debug_open, and traced() writes a signature before it runs the body. An error inside an
 * armed call ends the program through program_ended, while an unarmed call passes the error on.
 */
#include "app/debug_trace.h"

#include <gtest/gtest.h>

#include "app/ini.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using debug_trace = testing::app_fixture;

TEST_F(debug_trace, TraceNameComesFromTheDateAndTime) {
  EXPECT_EQ(trace_file_name("2016/05/18 12:34:56"), "20160518_123456.txt");
}

TEST_F(debug_trace, TraceStartsWithTheSettingsAndTheSeparator) {
  state().settings.CALLSIGN = "JA1ABC";
  ASSERT_TRUE(write_ini());
  state().debug.debug_flag = 1;
  start_trace();
  EXPECT_EQ(state().debug.debug_open, 1);
  trace_line("/logs/ja1abc.all");
  traced("Public Sub FileOpen2()", [] {});
  trace_normal_end();
  auto lines = lines_of(trace_path());
  // The 41 lines of the settings file come first, then four more: separator, path, signature and
  // normal end.
  ASSERT_EQ(lines.size(), 41u + 4u);
  EXPECT_EQ(lines[0], "[Korvanel.ini]");
  EXPECT_EQ(lines[2], "CALLSIGN=JA1ABC");
  EXPECT_EQ(lines[41], "-----------------------");
  EXPECT_EQ(lines[42], "/logs/ja1abc.all");
  EXPECT_EQ(lines[43], "Public Sub FileOpen2()");
  EXPECT_EQ(lines[44], "正常終了");
}

TEST_F(debug_trace, NothingIsTracedWithTheModeOff) {
  state().debug.debug_flag = 1;
  start_trace();  // no settings file: the trace starts with the separator
  // The mode goes off after the trace was opened, so the body must still run but its signature
  // must not reach the file.
  state().debug.debug_flag = 0;
  bool ran = false;
  traced("Public Sub zero_clear()", [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(lines_of(trace_path()), (std::vector<std::string>{"-----------------------"}));
  // Unarmed, an error goes on to the caller.
  EXPECT_THROW(traced("Public Sub x()", [] { throw vb_error(13); }), vb_error);
}

TEST_F(debug_trace, ErrorInATracedProcedureEndsTheProgram) {
  state().debug.debug_flag = 1;
  start_trace();
  bool after = false;
  EXPECT_THROW(traced("Public Sub FileOpen2()",
                      [&] {
                        // The inner call reports the error and throws program_ended. That passes
                        // through the outer call without a second error line or box, so the inner
                        // signature stays next to last.
                        traced("Public Sub inner()", [] { throw vb_error(13); });
                        after = true;
                      }),
               program_ended);
  EXPECT_FALSE(after);
  auto lines = lines_of(trace_path());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "エラー発生 ：　13");
  EXPECT_EQ(lines[lines.size() - 2], "Public Sub inner()");
  EXPECT_EQ(take_message_boxes(),
            (std::vector<std::string>{"msgbox plain \"Korvanel\" \"エラー発生、終了します\""}));
  EXPECT_TRUE(services.ended);
}

TEST_F(debug_trace, ArmedHandlerEndsQuietlyWhenTheTraceClosedMeanwhile) {
  state().debug.debug_flag = 1;
  start_trace();
  int r = traced("Public Function f()", []() -> int {
    // The call was armed on entry, but the trace is closed by the time the error comes. The error
    // is then swallowed and the caller gets 0, the empty value of the return type.
    state().debug.debug_open = 0;
    throw vb_error(5);
  });
  EXPECT_EQ(r, 0);
  EXPECT_FALSE(services.ended);
}

}  // namespace
}  // namespace kv
