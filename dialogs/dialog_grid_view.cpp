#include "dialogs/dialog_grid_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

#include "app/forms/form.h"
#include "app/forms/form_set.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/view_manager.h"

namespace kv {
namespace {

constexpr int GRID_COLUMNS = 4;

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

class grid_dialog_view : public QWidget {
 public:
  grid_dialog_view(form& model, const std::vector<grid_row>& rows)
      : m_model(&model), m_name(model.name()) {
    setObjectName(QString::fromStdString(m_name));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const auto& line : rows) {
      for (const auto& c : line) {
        if (const control* ctl = model.find(c.name, c.index)) {
          grid->addWidget(make_widget(*ctl, this), row, c.column, 1, c.span);
        }
      }
      ++row;
    }
    for (const auto& ctl : model.controls()) {
      if (!bound(ctl.get())) grid->addWidget(make_widget(*ctl, this), row++, 0, 1, GRID_COLUMNS);
    }
    m_listener = model.subscribe([this] { refresh(); });
    m_set_listener = forms().subscribe([this](form_event e, const std::string&, form* f) {
      if (e == form_event::unloaded && f == m_model) forget_model();
    });
    refresh();
  }

  ~grid_dialog_view() override {
    forget_model();
    forms().unsubscribe(m_set_listener);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (!m_model) {
      event->accept();
      return;
    }
    // The model goes; the view manager then deletes this window.
    event->ignore();
    std::string name = m_name;
    run_event([name] { forms().unload(name); });
  }

 private:
  struct binding {
    const control* ctl;
    QWidget* widget;
  };

  void forget_model() {
    if (m_model) m_model->unsubscribe(m_listener);
    m_model = nullptr;
  }

  bool bound(const control* c) const {
    for (const auto& b : m_bindings) {
      if (b.ctl == c) return true;
    }
    return false;
  }

  QWidget* make_widget(const control& c, QWidget* parent) {
    form* model = m_model;
    std::string name = c.name;
    int index = c.index;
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
        connect(e, &QLineEdit::textEdited, this, [model, name, index](const QString& text) {
          std::string typed = utf8(text);
          run_event([&] { model->set_text(name, index, typed); });
        });
        w = e;
        break;
      }
      case control_kind::list_box: {
        auto* l = new QListWidget(parent);
        connect(l, &QListWidget::currentRowChanged, this, [model, name, index](int row) {
          if (row >= 0) run_event([&] { model->set_list_index(name, index, row); });
        });
        w = l;
        break;
      }
      case control_kind::frame: {
        auto* box = new QGroupBox(parent);
        auto* inside = new QVBoxLayout(box);
        w = box;
        m_bindings.push_back({&c, w});
        for (const auto& child : model->controls()) {
          if (child->container == c.name) inside->addWidget(make_widget(*child, box));
        }
        break;
      }
      default:
        w = new QLabel(parent);
    }
    w->setObjectName(widget_name(c));
    connect_control(*model, c, *w);
    if (!bound(&c)) m_bindings.push_back({&c, w});
    return w;
  }

  void refresh() {
    if (!m_model) return;
    setWindowTitle(display_text(m_model->caption));
    bool above = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (above != m_model->topmost) {
      // Changing a window flag hides the window: show it again as it was.
      bool was_visible = isVisible();
      setWindowFlag(Qt::WindowStaysOnTopHint, m_model->topmost);
      if (was_visible) show();
    }
    for (const auto& b : m_bindings) {
      show_control(*b.ctl, *b.widget);
      if (auto* list = qobject_cast<QListWidget*>(b.widget)) show_list(*b.ctl, *list);
    }
  }

  static void show_list(const control& c, QListWidget& list) {
    const QSignalBlocker blocker(&list);
    QStringList items;
    for (const auto& item : c.items) items << display_text(item);
    QStringList shown;
    for (int i = 0; i < list.count(); ++i) shown << list.item(i)->text();
    if (shown != items) {
      list.clear();
      list.addItems(items);
    }
    if (list.currentRow() != c.list_index) list.setCurrentRow(c.list_index);
  }

  form* m_model;
  std::string m_name;
  std::vector<binding> m_bindings;
  int m_listener = 0;
  int m_set_listener = 0;
};

}  // namespace

QWidget* make_grid_dialog_view(form& model, const std::vector<grid_row>& rows) {
  return new grid_dialog_view(model, rows);
}

}  // namespace kv
