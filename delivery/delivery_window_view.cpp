#include "delivery/delivery_window_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <map>

#include "app/forms/form.h"
#include "app/forms/form_set.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/view_manager.h"

namespace kv {
namespace {

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

// The user's line ends go back to the model as CR LF.
std::string typed_text(const QString& s) {
  QString t = s;
  t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return utf8(t);
}

void show_rows(const control& c, QListWidget& list) {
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

}  // namespace

delivery_window::delivery_window(form& model) : m_model(&model), m_name(model.name()) {
  setObjectName(QString::fromStdString(m_name));
  m_listener = model.subscribe([this] { refresh(); });
  m_set_listener = forms().subscribe([this](form_event e, const std::string&, form* f) {
    if (e == form_event::unloaded && f == m_model) forget_model();
  });
}

delivery_window::~delivery_window() {
  forget_model();
  forms().unsubscribe(m_set_listener);
}

void delivery_window::forget_model() {
  if (m_model) m_model->unsubscribe(m_listener);
  m_model = nullptr;
}

QWidget* delivery_window::bind(QWidget* widget, const char* name, int index) {
  const control* c = m_model ? m_model->find(name, index) : nullptr;
  if (!c) return widget;
  widget->setObjectName(widget_name(*c));
  form* m = m_model;
  std::string n = name;
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    // A path or a user's text is shown as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    connect_control(*m_model, *c, *widget);
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    connect(line, &QLineEdit::textEdited, this, [m, n, index](const QString& text) {
      std::string typed = utf8(text);
      run_event([&] { m->set_text(n, index, typed); });
    });
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    connect(box, &QPlainTextEdit::textChanged, this, [m, n, index, box] {
      std::string typed = typed_text(box->toPlainText());
      run_event([&] { m->set_text(n, index, typed); });
    });
  } else {
    connect_control(*m_model, *c, *widget);
  }
  m_bindings.push_back({c, widget});
  return widget;
}

QMenuBar* delivery_window::make_menu_bar() {
  auto* bar = new QMenuBar(this);
  if (!m_model) return bar;
  std::map<std::string, QMenu*> menus;
  auto has_entries = [this](const std::string& menu) {
    for (const auto& c : m_model->controls()) {
      if (c->kind == control_kind::menu && c->container == menu) return true;
    }
    return false;
  };
  for (const auto& owned : m_model->controls()) {
    const control& c = *owned;
    if (c.kind != control_kind::menu) continue;
    QAction* action = nullptr;
    if (c.container.empty() && has_entries(c.name)) {
      QMenu* menu = bar->addMenu(QString());
      menu->setObjectName(widget_name(c));
      menus[c.name] = menu;
      action = menu->menuAction();
    } else {
      auto parent = menus.find(c.container);
      if (!c.container.empty() && parent == menus.end()) continue;
      action =
          c.container.empty() ? bar->addAction(QString()) : parent->second->addAction(QString());
      connect_menu(*m_model, c, *action);
    }
    action->setObjectName(widget_name(c));
    m_menus.push_back({&c, action});
  }
  return bar;
}

void delivery_window::refresh() {
  if (!m_model) return;
  QString title = display_text(m_model->caption);
  if (windowTitle() != title) setWindowTitle(title);
  for (const auto& b : m_bindings) {
    show_control(*b.ctl, *b.widget);
    if (auto* list = qobject_cast<QListWidget*>(b.widget)) show_rows(*b.ctl, *list);
  }
  for (const auto& m : m_menus) show_menu(*m.ctl, *m.action);
}

void delivery_window::closeEvent(QCloseEvent* event) {
  if (!m_model) {
    event->accept();
    return;
  }
  // The model goes; the view manager then deletes this window.
  event->ignore();
  std::string name = m_name;
  run_event([name] { forms().unload(name); });
  if (after_close) after_close();
}

}  // namespace kv
