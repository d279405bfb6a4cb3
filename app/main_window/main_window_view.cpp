#include "app/main_window/main_window_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <utility>
#include <vector>

#include "app/forms/form.h"
#include "app/main_window/main_window.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/form_window.h"

namespace kv {
namespace {

// Menu entries that carry a check mark (the control's value).
const char* const CHECKABLE_MENUS[] = {"mnuDebug_mode"};

// The largest size the window opens with, so that it fits a 1366x768 screen.
constexpr int MAX_WIDTH = 1000;
constexpr int MAX_HEIGHT = 700;
// The size it opens with when its content needs less: room for a long result line.
constexpr int OPEN_WIDTH = 960;
constexpr int OPEN_HEIGHT = 600;

// A cell of the window's layout: a control by name and index, or a row of several.
struct place {
  const char* name;
  int index = -1;
};
using row = std::vector<place>;

// The result box, top to bottom: the summary file, score and contest, the power note, the
// buttons that change the category, then the call sign and category shown below the rewrite
// button, the overlay and the chosen category.
const std::vector<row> RESULT_ROWS = {
    {{"lblGet_zsm1"}},
    {{"lblGet_zsm2"}},
    {{"lblGet_zsm3"}},
    {{"lblPower"}},
    {{"cmdReSelect"}, {"cmdReSet"}, {"cmdRe_write_zlog_zsm"}},
    {{"lblGet_zsm4"}},
    {{"Label2"}},
    {{"Label3"}, {"Label4"}},
};

// The check boxes by what they change: the QSO lines, the eQSL file, the editor and the mail.
const std::vector<std::vector<row>> CHECK_GROUPS = {
    {{{"Check2"}}, {{"Check4"}}, {{"Check5"}}, {{"Check6"}, {"Label1"}}, {{"Check8"}}},
    {{{"Check3"}}, {{"Check7"}}},
    {{{"Check1"}, {"lblPad_use"}}, {{"Check9"}}},
};

const row BUTTON_ROW = {{"kaishi"}, {"cmdMail_Send"}, {"cmdMail_Send_test"}};

bool is_checkable_menu(const std::string& name) {
  for (const char* m : CHECKABLE_MENUS) {
    if (name == m) return true;
  }
  return false;
}

class main_window_view : public form_window<QMainWindow> {
 public:
  explicit main_window_view(form& model) : form_window(model) {
    setObjectName(QString::fromUtf8(model.name().c_str()));
    build_menus();
    setCentralWidget(build_central());
    refresh();
    resize(sizeHint()
               .expandedTo(QSize(OPEN_WIDTH, OPEN_HEIGHT))
               .boundedTo(QSize(MAX_WIDTH, MAX_HEIGHT)));
  }

 protected:
  // The close box ends the program at once, without the quit button's steps.
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    QApplication::quit();
  }

 private:
  // The widget of a control, made and wired on first use; null when the model has no such
  // control.
  QWidget* widget(const char* name, int index = -1) {
    const control* c = model()->find(name, index);
    if (!c) return nullptr;
    for (auto& [bound, w] : m_widgets) {
      if (bound == c) return w;
    }
    QWidget* w = make_widget(*c);
    if (!w) return nullptr;
    w->setObjectName(widget_name(*c));
    connect_control(*model(), *c, *w);
    m_widgets.emplace_back(c, w);
    return w;
  }

  QWidget* make_widget(const control& c) {
    switch (c.kind) {
      case control_kind::label: {
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        return label;
      }
      case control_kind::button:
        return new QPushButton;
      case control_kind::check_box:
        return new QCheckBox;
      case control_kind::option_button: {
        auto* option = new QRadioButton;
        m_groups.add(c, *option);
        return option;
      }
      case control_kind::text_box: {
        auto* box = new QPlainTextEdit;
        box->setReadOnly(true);
        return box;
      }
      case control_kind::frame:
        return new QGroupBox;
      default:
        return nullptr;
    }
  }

  // A row of controls side by side: a label at its end takes the rest of the width, buttons
  // and boxes keep their own.
  QLayout* make_row(const row& r) {
    auto* line = new QHBoxLayout;
    QWidget* last = nullptr;
    for (const place& p : r) {
      if ((last = widget(p.name, p.index))) line->addWidget(last);
    }
    if (qobject_cast<QLabel*>(last)) {
      line->setStretchFactor(last, 1);
    } else {
      line->addStretch(1);
    }
    return line;
  }

  QGroupBox* option_frame(const char* frame_name, const char* option_name, int count) {
    auto* frame = qobject_cast<QGroupBox*>(widget(frame_name));
    if (!frame) frame = new QGroupBox;
    auto* box = new QVBoxLayout(frame);
    for (int i = 0; i < count; ++i) {
      if (QWidget* w = widget(option_name, i)) box->addWidget(w);
    }
    return frame;
  }

  QWidget* build_central() {
    auto* central = new QWidget;
    auto* root = new QVBoxLayout(central);

    auto* input = new QHBoxLayout;
    if (QWidget* w = widget("lblIn_")) input->addWidget(w);
    if (auto* in = qobject_cast<QLabel*>(widget("lblIn"))) {
      in->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
      input->addWidget(in, 1);
    }
    root->addLayout(input);

    // Three columns: what the run found and the messages, the two option groups, the boxes.
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* results = new QGroupBox;
    results->setObjectName("results");
    auto* result_box = new QVBoxLayout(results);
    for (const row& r : RESULT_ROWS) result_box->addLayout(make_row(r));
    left->addWidget(results);
    if (QWidget* text = widget("Text1")) left->addWidget(text, 1);
    if (QWidget* status = widget("lblShori")) left->addWidget(status);
    body->addLayout(left, 1);

    auto* options = new QVBoxLayout;
    options->addWidget(option_frame("Frame1", "Option3", OPERATOR_BUTTONS));
    options->addWidget(option_frame("frmPower", "Option1", POWER_BUTTONS));
    options->addStretch(1);
    body->addLayout(options);

    auto* checks = new QVBoxLayout;
    int n = 0;
    for (const auto& group : CHECK_GROUPS) {
      auto* frame = new QGroupBox;
      frame->setObjectName("checks_" + QString::number(++n));
      auto* box = new QVBoxLayout(frame);
      for (const row& r : group) box->addLayout(make_row(r));
      checks->addWidget(frame);
    }
    checks->addStretch(1);
    body->addLayout(checks);
    root->addLayout(body, 1);

    auto* buttons = make_row(BUTTON_ROW);
    if (QWidget* quit = widget("owari")) buttons->addWidget(quit);
    root->addLayout(buttons);
    keep_label_heights();
    return central;
  }

  // Result labels keep their lines while empty, so the window does not jump when they fill.
  void keep_label_heights() {
    for (auto& [c, w] : m_widgets) {
      if (c->kind != control_kind::label) continue;
      int lines = c->name == "lblGet_zsm4" ? 2 : 1;
      w->setMinimumHeight(w->fontMetrics().lineSpacing() * lines);
    }
  }

  void build_menus() { m_actions = add_menus(*model(), *menuBar(), is_checkable_menu); }

  void refresh() override {
    form* m = model();
    if (!m) return;
    QString title = QString::fromUtf8(m->caption.c_str());
    if (windowTitle() != title) setWindowTitle(title);
    m_groups.open();
    for (auto& [c, w] : m_widgets) show_control(*c, *w);
    m_groups.close();
    for (auto& [c, a] : m_actions) show_menu(*c, *a);
  }

  std::vector<std::pair<const control*, QWidget*>> m_widgets;
  std::vector<menu_binding> m_actions;
  option_groups m_groups{*this};
};

}  // namespace

QWidget* make_main_window_view(form& model) { return new main_window_view(model); }

}  // namespace kv
