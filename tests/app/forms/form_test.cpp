/*
 * Checks how a form runs its control handlers and how a form set loads, shows, keeps, restores and
 * drops forms. Handlers and Form_Load append to one log string, so a single comparison proves both
 * which ones ran and in what order. The first tests build a form directly; the later ones get it
 * from a form_set, which runs Form_Load, and watch the set's events through a subscriber.
 */
#include "app/forms/form.h"

#include <gtest/gtest.h>

#include "app/forms/form_set.h"
#include "app/vb_error.h"

namespace kv {
namespace {

struct sample_form : form {
  sample_form() : form("sample") {
    for (int i = 0; i < 3; ++i) add("Option1", control_kind::option_button, "o", i);
    add("Check1", control_kind::check_box, "c");
    add("Text1", control_kind::text_box);
    add("List1", control_kind::list_box).items = {"a", "b"};
    add("cmdOK", control_kind::button, "OK");
    on_click("Option1", [this](int i) { log += "O" + std::to_string(i); });
    // Reads the value inside the handler, so "C1" and then "C0" in the log also show that the new
    // value is stored before the handler runs.
    on_click("Check1", [this](int) { log += "C" + std::to_string(ctl("Check1").value); });
    on_change("Text1", [this](int) { log += "T"; });
    on_click("List1", [this](int) { log += "L"; });
    on_click("cmdOK", [this](int) { log += "K"; });
  }
  void Form_Load() override { log += "load;"; }
  // Writes through a pointer that starts null, so a test must set unloads before it unloads the
  // form.
  void Form_Unload() override { ++*unloads; }
  std::string log;
  int* unloads = nullptr;
};

TEST(Form, HandlersRunOnlyWhenTheValueChanges) {
  sample_form f;
  f.set_value("Option1", 2, 1);
  f.set_value("Option1", 2, 1);
  // Choosing member 0 clears member 2 without running its handler: the log gains "O0" only.
  f.click("Option1", 0);
  EXPECT_EQ(f.ctl("Option1", 2).value, 0);
  EXPECT_EQ(f.ctl("Option1", 0).value, 1);
  f.set_value("Check1", 1);
  f.set_value("Check1", 1);
  f.click("Check1");
  f.set_text("Text1", "x");
  f.set_text("Text1", "x");
  // The -1 stands for a control outside any array; the 1 is the list index, which selects "b".
  f.set_list_index("List1", -1, 1);
  f.set_list_index("List1", -1, 1);
  f.click("cmdOK");
  EXPECT_EQ(f.log, "O2O0C1C0TLK");
  EXPECT_EQ(f.ctl("List1").text, "b");
  // The first member of the array is cleared by a later one as the others are.
  f.set_value("Option1", 1, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.ctl("Option1", i).value, i == 1 ? 1 : 0) << i;
}

TEST(Form, UnknownControlsAreErrors) {
  sample_form f;
  EXPECT_EQ(f.find("Option1", 3), nullptr);
  // An array member is found only with its index, and a single control only without one.
  EXPECT_EQ(f.find("Option1"), nullptr);
  EXPECT_EQ(f.find("Check1", 0), nullptr);
  EXPECT_EQ(&f.ctl("Option1", 2), f.controls()[2].get());
  // A name looked up right after another, and after a name that is not there.
  EXPECT_EQ(f.find("Option1", 3), nullptr);
  EXPECT_EQ(&f.ctl("Check1"), f.controls()[3].get());
  EXPECT_EQ(f.find("Option"), nullptr);
  EXPECT_EQ(&f.ctl("Option1", 1), f.controls()[1].get());
  EXPECT_EQ(&f.ctl("Option1", 0), f.controls()[0].get());
  EXPECT_THROW(f.ctl("Option1", 3), vb_error);
  // The list has two items, so index 5 is out of range.
  EXPECT_THROW(f.set_list_index("List1", -1, 5), vb_error);
}

TEST(FormSet, LoadsOnFirstUseAndAnewAfterUnload) {
  form_set set;
  int unloads = 0;
  std::vector<std::string> seen;
  set.subscribe([&](form_event e, const std::string& n, form*) {
    seen.push_back(n + (e == form_event::shown      ? " shown"
                        : e == form_event::unloaded ? " unloaded"
                                                    : " hidden"));
  });
  auto& a = set.get<sample_form>("sample");
  a.unloads = &unloads;
  // Set on the control itself, which runs no handler: the log below still holds just "load;".
  a.ctl("Check1").value = 1;
  EXPECT_EQ(&set.get<sample_form>("sample"), &a);
  EXPECT_EQ(a.log, "load;");
  set.show(a);
  set.unload("sample");
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(set.find("sample"), nullptr);
  auto& b = set.get<sample_form>("sample");
  // The check box is 0 again because the name now gives a newly built form, not the unloaded one.
  EXPECT_EQ(b.ctl("Check1").value, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"sample shown", "sample unloaded"}));
  set.release_unloaded();
}

// The fuzzing reset: controls back as kept, no load and no unload run, later forms dropped.
TEST(FormSet, RestoreBringsKeptControlsBackWithoutLoading) {
  form_set set;
  int unloads = 0;
  auto& a = set.get<sample_form>("sample");
  a.unloads = &unloads;
  a.set_value("Option1", 1, 1);
  a.ctl("Text1").text = "kept";
  set.show(a);
  const auto kept = set.keep();
  a.set_value("Option1", 2, 1);
  a.ctl("Text1").text = "changed";
  a.ctl("List1").items.clear();
  set.hide(a);
  // Its unloads pointer stays null, so restore has to drop this form without running Form_Unload.
  set.get<sample_form>("later");
  set.restore(kept);
  // Restore writes the kept values into the existing form, so references to it stay good.
  EXPECT_EQ(&set.get<sample_form>("sample"), &a);
  EXPECT_EQ(a.ctl("Option1", 1).value, 1);
  EXPECT_EQ(a.ctl("Option1", 2).value, 0);
  EXPECT_EQ(a.ctl("Text1").text, "kept");
  EXPECT_EQ(a.ctl("List1").items, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(a.shown);
  EXPECT_EQ(a.log, "load;O1O2");
  EXPECT_EQ(set.find("later"), nullptr);
  EXPECT_EQ(unloads, 0);
}

// A window still showing a form must hear of it before a reset frees the form.
TEST(FormSet, ResetAndRestoreTellTheFormsTheyDrop) {
  form_set set;
  int unloads = 0;
  std::vector<std::string> seen;
  set.subscribe([&](form_event e, const std::string& n, form* f) {
    if (e == form_event::unloaded) seen.push_back(n + (f ? " unloaded" : " gone"));
  });
  set.get<sample_form>("sample").unloads = &unloads;
  const auto kept = set.keep();
  set.get<sample_form>("later").unloads = &unloads;
  set.restore(kept);
  EXPECT_EQ(seen, (std::vector<std::string>{"later unloaded"}));
  set.reset();
  EXPECT_EQ(seen, (std::vector<std::string>{"later unloaded", "sample unloaded"}));
  EXPECT_EQ(set.find("sample"), nullptr);
  // Both forms had the counter set, so 0 shows that restore and reset send the event but skip
  // Form_Unload.
  EXPECT_EQ(unloads, 0);
}

}  // namespace
}  // namespace kv
