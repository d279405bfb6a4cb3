/*
 * Shows the settings editor's form as a Qt window. The constructor makes one widget for each
 * control in the model, places it by a fixed grid and records the pair in m_bindings. refresh
 * later uses these pairs to copy the model's state into the widgets, and eventFilter uses them to
 * find the control a key was typed into. The rules stay in the model: typed keys and the close box
 * are handed to it.
 */
#include "app/settings_editor/make_cfg_view.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/forms/form.h"
#include "app/settings_editor/make_cfg.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/form_window.h"
#include "platform/qt/view_manager.h"

namespace kv {
namespace {

// Wide enough that the text boxes beside the labels show a mail address or a folder path whole;
// the rows stand close, so that the editor fits a 1366x768 screen.
constexpr int OPEN_WIDTH = 840;
constexpr int ROW_SPACING = 2;

// The index is the control's index in the model, -1 for one that stands alone. In a row the spans
// must not overlap: column 1 with span 3 fills columns 1 to 3.
struct cell {
  const char* name;
  int index;
  int column;
  int span;
};

// Where each control sits: one line of the grid per row, columns 0 to 3. The JIDX box is
// followed by the JIDX notice's switch.
const std::vector<std::vector<cell>>& layout_rows() {
  static const std::vector<std::vector<cell>> rows = {
      {{"lblCall", -1, 0, 1}, {"txtCall", -1, 1, 1}},
      {{"lblName", -1, 0, 1}, {"txtName", -1, 1, 1}},
      {{"lblAdd1", -1, 0, 1}, {"txtAdd1", -1, 1, 1}},
      {{"lblAdd2", -1, 0, 1}, {"txtAdd2", -1, 1, 1}},
      {{"lblAdd3", -1, 0, 1}, {"txtAdd3", -1, 1, 1}},
      {{"lblClub", -1, 0, 1}, {"txtClub", -1, 1, 1}},
      {{"lblOperators", -1, 0, 1}, {"txtOperators", -1, 1, 1}, {"Label1", -1, 2, 2}},
      {{"lblJidx", -1, 0, 1}, {"txtJidx", -1, 1, 1}, {"Check2", -1, 2, 2}},
      {{"Label2", 0, 0, 1}, {"txtCom", 0, 1, 3}},
      {{"Label2", 1, 0, 1}, {"txtCom", 1, 1, 3}},
      {{"Label2", 2, 0, 1}, {"txtCom", 2, 1, 3}},
      {{"Label2", 3, 0, 1}, {"txtCom", 3, 1, 3}},
      {{"Label2", 4, 0, 1}, {"txtCom", 4, 1, 3}},
      {{"Label2", 5, 0, 1}, {"txtCom", 5, 1, 3}},
      {{"Label3", -1, 0, 1}, {"txtEQSL_Comm", -1, 1, 3}},
      {{"lblMy_e_add", -1, 0, 1}, {"txtMy_e_add", -1, 1, 1}},
      {{"lblE_Add2_to", -1, 0, 1}, {"txtE_Add2_to", -1, 1, 1}, {"Check1", -1, 2, 2}},
      {{"lblE_add2", -1, 0, 1}, {"txtE_add2", -1, 1, 1}},
      {{"lblSet_in_dir", -1, 0, 1}, {"txtSet_in_dir", -1, 1, 1}, {"cmdSet_in_dir", -1, 2, 1}},
      {{"lblPad", -1, 0, 1}, {"txtPad", -1, 1, 1}, {"Command1", -1, 2, 1}, {"Label4", -1, 3, 1}},
      {{"List1", -1, 0, 2}, {"lblIota", -1, 2, 2}},
      {{"Option1", -1, 0, 4}},
      {{"lblMsg", -1, 0, 1}, {"cmdOK", -1, 2, 1}, {"cmdBack", -1, 3, 1}},
  };
  return rows;
}

class make_cfg_view : public form_window<QWidget> {
 public:
  explicit make_cfg_view(form& model) : form_window(model) {
    setObjectName(display_text(model.name()));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const auto& line : layout_rows()) {
      for (const auto& c : line) {
        // A name the model does not have leaves its cell empty, and the row is still counted, so
        // the other rows keep their places.
        if (const control* ctl = model.find(c.name, c.index)) {
          grid->addWidget(make_widget(*ctl), row, c.column, 1, c.span);
        }
      }
      ++row;
    }
    // A control the grid does not name still gets its widget, below the others.
    for (const auto& ctl : model.controls()) {
      // make_widget records a binding, so a control placed by the grid is found here and gets no
      // second widget.
      if (!binding_of(ctl->name, ctl->index)) grid->addWidget(make_widget(*ctl), row++, 0, 1, 4);
    }
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(ROW_SPACING);
    // The widgets take their texts before the size is worked out, as the minimum size depends on
    // them.
    refresh();
    // A minimum of 700 by 600 opens as 840 by 600: the width is raised to OPEN_WIDTH, and the
    // height stays at the minimum.
    resize(minimumSizeHint().expandedTo(QSize(OPEN_WIDTH, 0)));
  }

 protected:
  // The model decides: it unloads the editor and shows the main window again.
  std::function<void()> close_box() override {
    // With no model, or a form of another type, the cast gives null and an empty function is
    // returned.
    auto* editor = dynamic_cast<Make_cfg*>(model());
    if (!editor) return nullptr;
    return [editor] { editor->Form_QueryUnload(); };
  }

  // A typed key goes through the model's key-press handler, which may change or cancel it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !model()) return QWidget::eventFilter(watched, event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const binding* b = binding_of(watched);
    QString text = static_cast<QKeyEvent*>(event)->text();
    if (!edit || !b || text.size() != 1) return false;
    int typed = text.at(0).unicode();
    // Only printable ASCII goes to the model. Backspace (8), Enter (13) and Japanese characters
    // are left to the text box.
    if (typed < 32 || typed > 126) return false;
    int passed = typed;
    form* m = model();
    run_event([&] { passed = m->key_press(b->name, b->index, typed); });
    // An unchanged key is left to the text box. When "k" (107) comes back as "K" (75), the capital
    // is inserted here and true stops the original key, or the box would show "Kk". A result of 0
    // inserts nothing, which cancels the key.
    if (passed == typed) return false;
    if (passed != 0) edit->insert(QString(QChar(passed)));
    return true;
  }

 private:
  struct binding {
    std::string name;
    int index;
    QWidget* widget;
  };

  // The pointer leads into m_bindings. The vector grows only while the constructor runs, so a
  // pointer taken by a later event stays valid.
  const binding* binding_of(const std::string& name, int index) const {
    for (const auto& b : m_bindings) {
      if (b.name == name && b.index == index) return &b;
    }
    return nullptr;
  }

  const binding* binding_of(const QObject* widget) const {
    for (const auto& b : m_bindings) {
      if (b.widget == widget) return &b;
    }
    return nullptr;
  }

  QWidget* make_widget(const control& c) {
    form* m = model();
    QWidget* w = nullptr;
    switch (c.kind) {
      case control_kind::button: {
        auto* b = new QPushButton(this);
        // "Command1" is a picture button: it shows a folder in place of a caption.
        if (c.caption.empty()) b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        w = b;
        break;
      }
      case control_kind::check_box:
        w = new QCheckBox(this);
        break;
      case control_kind::option_button:
        w = new QRadioButton(this);
        break;
      case control_kind::text_box: {
        auto* e = new QLineEdit(this);
        // Without this filter the keys would go straight to the box and the model's key-press
        // handler would not see them.
        e->installEventFilter(this);
        connect_text_box(*m, c, *e);
        w = e;
        break;
      }
      case control_kind::list_box: {
        auto* l = new QListWidget(this);
        connect_list_box(*m, c, *l);
        w = l;
        break;
      }
      default:
        w = new QLabel(this);
    }
    w->setObjectName(widget_name(c));
    connect_control(*m, c, *w);
    m_bindings.push_back({c.name, c.index, w});
    return w;
  }

  void refresh() override {
    form* m = model();
    if (!m) return;
    setWindowTitle(display_text(m->caption));
    for (const auto& b : m_bindings) {
      const control* c = m->find(b.name, b.index);
      // A control the model no longer has is skipped, and its widget keeps what it last showed.
      if (!c) continue;
      show_control(*c, *b.widget);
      if (auto* list = qobject_cast<QListWidget*>(b.widget)) show_list(*c, *list);
    }
  }

  std::vector<binding> m_bindings;
};

}  // namespace

QWidget* make_Make_cfg_view(form& model) { return new make_cfg_view(model); }

}  // namespace kv
