/*
 * Builds a dialog window from a form model and keeps its widgets in step with it. The constructor
 * walks the rows, makes a widget for each control found, then gives the controls still without one
 * a row of their own below. make_widget() connects the widget to the model and records the pair in
 * m_bindings, which refresh() later walks to show the model's present values.
 */
#include "dialogs/dialog_grid_view.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

#include "app/forms/form.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/form_window.h"

namespace kv {
namespace {

constexpr int GRID_COLUMNS = 4;

class grid_dialog_view : public form_window<QWidget> {
 public:
  grid_dialog_view(form& model, const std::vector<grid_row>& rows) : form_window(model) {
    setObjectName(QString::fromStdString(model.name()));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const auto& line : rows) {
      for (const auto& c : line) {
        // A cell whose control the model does not have is passed over, but its row is still
        // counted.
        if (const control* ctl = model.find(c.name, c.index)) {
          grid->addWidget(make_widget(*ctl, this), row, c.column, 1, c.span);
        }
      }
      ++row;
    }
    for (const auto& ctl : model.controls()) {
      // Controls in a frame that the rows name were bound along with it, so they get no second
      // widget here.
      if (!bound(ctl.get())) grid->addWidget(make_widget(*ctl, this), row++, 0, 1, GRID_COLUMNS);
    }
    refresh();
  }

 private:
  // Pointers without ownership: the model holds the control and the Qt parent deletes the widget.
  struct binding {
    const control* ctl;
    QWidget* widget;
  };

  bool bound(const control* c) const {
    for (const auto& b : m_bindings) {
      if (b.ctl == c) return true;
    }
    return false;
  }

  QWidget* make_widget(const control& c, QWidget* parent) {
    form* m = model();
    QWidget* w = nullptr;
    switch (c.kind) {
      case control_kind::button:
        w = new QPushButton(parent);
        break;
      case control_kind::check_box:
        w = new QCheckBox(parent);
        break;
      case control_kind::option_button:
        w = new QRadioButton(parent);
        break;
      case control_kind::text_box: {
        auto* e = new QLineEdit(parent);
        connect_text_box(*m, c, *e);
        w = e;
        break;
      }
      case control_kind::list_box: {
        auto* l = new QListWidget(parent);
        connect_list_box(*m, c, *l);
        w = l;
        break;
      }
      case control_kind::frame: {
        auto* box = new QGroupBox(parent);
        auto* inside = new QVBoxLayout(box);
        w = box;
        // The frame records itself before its children are made, and the check at the end of the
        // function then keeps it from being recorded twice.
        m_bindings.push_back({&c, w});
        for (const auto& child : m->controls()) {
          // The box is the children's parent: by default Qt makes radio buttons of one parent
          // exclude each other, so a frame's buttons form a group of their own.
          if (child->container == c.name) inside->addWidget(make_widget(*child, box));
        }
        break;
      }
      default:
        w = new QLabel(parent);
    }
    w->setObjectName(widget_name(c));
    connect_control(*m, c, *w);
    if (!bound(&c)) m_bindings.push_back({&c, w});
    return w;
  }

  void refresh() override {
    form* m = model();
    if (!m) return;
    setWindowTitle(display_text(m->caption));
    // Compared first, so that an unchanged flag does not hide and show the window at each refresh.
    bool above = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (above != m->topmost) {
      // Changing a window flag hides the window: show it again as it was.
      bool was_visible = isVisible();
      setWindowFlag(Qt::WindowStaysOnTopHint, m->topmost);
      if (was_visible) show();
    }
    for (const auto& b : m_bindings) {
      show_control(*b.ctl, *b.widget);
      if (auto* list = qobject_cast<QListWidget*>(b.widget)) show_list(*b.ctl, *list);
    }
  }

  std::vector<binding> m_bindings;
};

}  // namespace

QWidget* make_grid_dialog_view(form& model, const std::vector<grid_row>& rows) {
  return new grid_dialog_view(model, rows);
}

}  // namespace kv
