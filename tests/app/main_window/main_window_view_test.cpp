/*
 * Drives the real Qt window of the main form and checks both directions of the binding: clicks on
 * widgets must reach state() through the model, and changes in the model must show in the widgets
 * after notify(). The fixture registers the view before Main runs, so showing the form creates the
 * window. Widgets are found by object name, with an index appended for control arrays, as in
 * Option1_2. Later cases follow the window's lifetime: unloading with its form, a new load, and
 * closing by the user.
 */
#include "app/main_window/main_window_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/settings_editor/open_settings_editor.h"
#include "app/state.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/palette.h"
#include "platform/qt/view_manager.h"
#include "tests/support/app_fixture.h"

namespace kv::testing {
namespace {

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Widget classes draw their text with different palette roles, so the widget is asked for its own.
// The Active group is named explicitly, so the result does not depend on which window has the
// focus.
QColor text_color(const QWidget& w) {
  return w.palette().color(QPalette::Active, w.foregroundRole());
}

// Where an operator clicks an option button: on its round mark.
QPoint on_mark(QRadioButton& b) {
  // The mark's width comes from the style in use. With a width of 13 the click lands at x = 13 / 2
  // + 1 = 7, at half the button's height. The middle of a wide button with a short text could lie
  // outside its clickable area.
  int mark = b.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &b);
  return QPoint(mark / 2 + 1, b.height() / 2);
}

// Notes that the application was asked to quit.
class quit_watch : public QObject {
 public:
  bool quit_asked = false;

 protected:
  // Only takes note. The base class returns false, so the event still goes on to its receiver and
  // the quit takes its usual course.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Quit) quit_asked = true;
    return QObject::eventFilter(watched, event);
  }
};

// Adds the Qt side to the application fixture. Settings are not written here, so a test that calls
// start() directly sees a first start; others write theirs beforehand.
class main_window_view_test : public app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    start_view_manager();
    register_view(MAIN_FORM, make_main_window_view);
  }

  void TearDown() override {
    // The window goes before the fixture drops its model.
    delete view_of(MAIN_FORM);
    app_fixture::TearDown();
  }

  // The program's start in the program folder, and the window it shows.
  QWidget& start() {
    run_event([&] { Main(app_dir()); });
    QWidget* window = view_of(MAIN_FORM);
    // A reference cannot stand for "no window", so the test stops here with a readable reason.
    if (!window) throw std::runtime_error("the start showed no main window");
    return *window;
  }

  // Looks up a descendant by type and object name. A wrong name and a wrong widget class both give
  // null, and the exception names the widget instead of letting the test crash.
  template <class T>
  T& widget(QWidget& window, const char* name) {
    T* w = window.findChild<T*>(q(name));
    if (!w) throw std::runtime_error(std::string("no widget ") + name);
    return *w;
  }
};

TEST_F(main_window_view_test, first_start_shows_the_window_and_the_qrp_button_stores_power) {
  QWidget& window = start();
  EXPECT_EQ(window.windowTitle(), q("Korvanel.exe ver 3.09"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_LE(window.width(), 1000);
  EXPECT_LE(window.height(), 700);

  auto& qrp = widget<QRadioButton>(window, "Option1_2");
  EXPECT_EQ(qrp.text(), q("QRP "));
  // A real mouse click, so the signal path from button to model is tested along with the result.
  QTest::mouseClick(&qrp, Qt::LeftButton, {}, on_mark(qrp));

  EXPECT_EQ(state().settings.power_sel, "2");
  EXPECT_TRUE(qrp.isChecked());
  EXPECT_FALSE(widget<QRadioButton>(window, "Option1_1").isChecked());
  EXPECT_EQ(text_color(qrp), palette_color(COLOR_SELECTED));
  EXPECT_EQ(text_color(widget<QRadioButton>(window, "Option1_1")), palette_color(COLOR_NEUTRAL));
  // The first start wrote a settings file of this version, so the choice is saved at once.
  auto ini = lines_of(app_dir() + "Korvanel.ini");
  EXPECT_NE(std::find(ini.begin(), ini.end(), "power_sel=2"), ini.end());

  // Saving an image does not create folders, so the path is made first. The build folder macro has
  // to be a string literal, as it is joined to the text beside it.
  QDir().mkpath(KORVANEL_BUILD_DIR "/screens");
  EXPECT_TRUE(window.grab().save(KORVANEL_BUILD_DIR "/screens/main_window.png"));
}

// A frame's colour is its own: its option buttons keep theirs through every later refresh.
TEST_F(main_window_view_test, colours_follow_the_model_and_a_frame_keeps_its_buttons_own) {
  QWidget& window = start();
  auto& f = main_form();
  auto& frame = widget<QGroupBox>(window, "Frame1");
  auto& single = widget<QRadioButton>(window, "Option3_0");
  auto& multi = widget<QRadioButton>(window, "Option3_3");
  // Taken before any change, because these two buttons must look the same after the frame is
  // recoloured.
  const QColor single_before = text_color(single);
  const QColor multi_before = text_color(multi);

  // Qt hands a parent's palette down to its children, so a frame coloured carelessly would also
  // colour the buttons inside it.
  f.ctl("Frame1").color = COLOR_ERROR;
  f.notify();
  EXPECT_EQ(text_color(frame), palette_color(COLOR_ERROR));
  EXPECT_EQ(text_color(single), single_before);
  EXPECT_EQ(text_color(multi), multi_before);

  f.ctl("Option3", 3).color = COLOR_NOTE;
  f.notify();
  EXPECT_EQ(text_color(multi), palette_color(COLOR_NOTE));
  // Both change before one notify(), so the result must not depend on which widget is refreshed
  // first.
  f.ctl("Frame1").color = COLOR_NEUTRAL;
  f.ctl("Option3", 3).color = COLOR_SELECTED;
  f.notify();
  EXPECT_EQ(text_color(frame), palette_color(COLOR_NEUTRAL));
  EXPECT_EQ(text_color(multi), palette_color(COLOR_SELECTED));
  EXPECT_EQ(text_color(single), single_before);
  // Checks the colours of a window without focus too, in each role that could carry the button's
  // text.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    EXPECT_EQ(multi.palette().color(QPalette::Inactive, role), palette_color(COLOR_SELECTED));
  }
}

TEST_F(main_window_view_test, every_control_has_its_widget_showing_the_model) {
  QWidget& window = start();
  // The loop runs over the model, so a control added there without a widget of the matching name
  // fails here. Menu entries are actions and not widgets, hence the two branches.
  for (const auto& c : main_form().controls()) {
    QString name = widget_name(*c);
    if (c->kind == control_kind::menu) {
      auto* action = window.findChild<QAction*>(name);
      ASSERT_NE(action, nullptr) << c->name;
      EXPECT_EQ(action->text(), display_text(c->caption)) << c->name;
      EXPECT_EQ(action->isEnabled(), c->enabled) << c->name;
    } else {
      auto* w = window.findChild<QWidget*>(name);
      ASSERT_NE(w, nullptr) << name.toStdString();
      EXPECT_EQ(w->isEnabled(), c->enabled) << name.toStdString();
      EXPECT_EQ(w->toolTip(), display_text(c->tool_tip)) << name.toStdString();
    }
  }
  EXPECT_EQ(widget<QCheckBox>(window, "Check6").text(), q("ＪＳＴ を ＵＴＣ に変換　 "));
  EXPECT_EQ(widget<QWidget>(window, "Frame1").property("title").toString(), q(" Operator "));

  // Warning A of a settings file written from empty values, in red.
  auto& in = widget<QLabel>(window, "lblIn");
  EXPECT_EQ(in.text(), q("旧 ini の為、環境 」より新 ini を作成必要"));
  EXPECT_EQ(text_color(in), palette_color(COLOR_ERROR));
  auto& text = widget<QPlainTextEdit>(window, "Text1");
  // The model's text breaks lines with CR LF; the widget returns a single \n for each.
  EXPECT_EQ(text.toPlainText(), q("Korvanel.ini がまだ作成されていません\n"
                                  "ﾒﾆｭｰの[  ｉｎｉ ]よりKorvanel.iniを作成して下さい"));
  EXPECT_TRUE(text.isReadOnly());
  // An edit field draws its content with the Text role, so that role is read directly and not
  // through text_color.
  EXPECT_EQ(text.palette().color(QPalette::Active, QPalette::Text), palette_color(COLOR_ERROR));
  EXPECT_FALSE(widget<QPushButton>(window, "kaishi").isEnabled());
}

TEST_F(main_window_view_test, stored_choices_show_selected_and_a_model_without_choice_shows_none) {
  write_complete_settings({"operator_sel=4", "power_sel=2"});
  QWidget& window = start();
  for (int i = 0; i < OPERATOR_BUTTONS; ++i) {
    auto& b = widget<QRadioButton>(window, ("Option3_" + std::to_string(i)).c_str());
    EXPECT_EQ(b.isChecked(), i == 4) << i;
    EXPECT_EQ(text_color(b), palette_color(i == 4 ? COLOR_SELECTED : COLOR_NEUTRAL)) << i;
  }
  EXPECT_TRUE(widget<QRadioButton>(window, "Option1_2").isChecked());

  // A reader may clear a group from code; the window must not keep the old mark.
  main_form().set_value("Option3", 4, 0);
  main_form().notify();
  // In an exclusive group Qt does not let setChecked(false) clear the last checked button, so an
  // empty group needs care in the view.
  for (int i = 0; i < OPERATOR_BUTTONS; ++i) {
    EXPECT_FALSE(widget<QRadioButton>(window, ("Option3_" + std::to_string(i)).c_str()).isChecked())
        << i;
  }
  // Clearing the control changes only what is shown; the stored choice stays.
  EXPECT_EQ(state().settings.operator_sel, "4");
}

TEST_F(main_window_view_test, check_boxes_and_menu_entries_act_through_the_model) {
  write_complete_settings();
  QWidget& window = start();
  auto& eqsl = widget<QCheckBox>(window, "Check3");
  ASSERT_FALSE(eqsl.isChecked());
  QTest::mouseClick(&eqsl, Qt::LeftButton);
  EXPECT_EQ(state().settings.for_eQSL_flag, "1");
  EXPECT_TRUE(eqsl.isChecked());

  auto& debug = widget<QAction>(window, "mnuDebug_mode");
  ASSERT_TRUE(debug.isCheckable());
  EXPECT_FALSE(debug.isChecked());
  debug.trigger();
  EXPECT_EQ(state().debug.debug_flag, 1);
  EXPECT_TRUE(debug.isChecked());
  EXPECT_EQ(debug.text(), q("ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ ON"));
  // The menu's title carries the same mode text as its entry, so both have to follow one click.
  EXPECT_EQ(widget<QMenu>(window, "mnuDebug").title(), q("ﾃﾞﾊﾞｯｸﾞ・ﾓｰﾄﾞ ON"));
  // "Web": the browser window with the user's links first, then the fixed pages.
  QStringList web;
  for (QAction* a : widget<QMenu>(window, "mnuWeb").actions()) web << a->text();
  EXPECT_EQ(web, (QStringList{"Web URL", "Weskal", "ARRL", "CQWW", "WAEDC", "All Asian DX", "JIDX",
                              "Cabrillo", "zLog", "Hamlog", "Talven"}));
  services.events.clear();
  widget<QAction>(window, "mnuJIDX").trigger();
  EXPECT_EQ(services.take_events(), (std::vector<std::string>{"url \"https://www.jidx.org/\""}));
}

TEST_F(main_window_view_test, the_window_goes_with_its_form_and_the_next_load_brings_a_new_one) {
  write_complete_settings();
  // A QPointer turns null when its object is destroyed, so it can be tested safely after the
  // window is gone.
  QPointer<QWidget> first = &start();
  // The settings editor unloads the main window while it is open.
  widget<QAction>(*first, "mnuMake").trigger();
  ASSERT_EQ(forms().find(MAIN_FORM), nullptr);
  // The form goes at once, but the widget is deleted later. No event loop runs here, so the
  // pending deletion has to be delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());

  run_event([] { close_settings_editor(); });
  QWidget* again = view_of(MAIN_FORM);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(again->windowTitle(), q("Korvanel.exe ver 3.09"));
  // Being visible is not enough: the click proves that the new window is connected to the newly
  // loaded form.
  QTest::mouseClick(&widget<QCheckBox>(*again, "Check3"), Qt::LeftButton);
  EXPECT_EQ(state().settings.for_eQSL_flag, "1");
}

TEST_F(main_window_view_test, the_close_box_ends_the_program_without_the_quit_steps) {
  write_complete_settings();
  QWidget& window = start();
  std::string ini_before = bytes_of(app_dir() + "Korvanel.ini");
  // Another window is open, so only the main window's own rule can end the program.
  QWidget viewer;
  viewer.show();
  quit_watch watch;
  qApp->installEventFilter(&watch);
  // The close runs inside the event loop. The second timer ends the loop even if the close asks
  // for nothing, so a failure shows in the flag and not as a hang.
  QTimer::singleShot(0, &window, [&window] { window.close(); });
  QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
  QApplication::exec();
  qApp->removeEventFilter(&watch);

  EXPECT_TRUE(watch.quit_asked);
  // The quit command rewrites the use counter in this file, so unchanged bytes show that its steps
  // were left out.
  EXPECT_EQ(bytes_of(app_dir() + "Korvanel.ini"), ini_before);
  EXPECT_NE(forms().find(MAIN_FORM), nullptr);
}

}  // namespace
}  // namespace kv::testing
