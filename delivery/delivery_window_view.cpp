/*
 * Keeps a window's widgets in step with the form behind them. bind and make_menu_bar pair widgets
 * and menu actions with their controls and wire the user's actions to the model; refresh walks
 * those pairs and copies the model's state out. Binding therefore comes before the first refresh,
 * which leaves unbound widgets untouched.
 */
#include "delivery/delivery_window_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <string>

#include "app/forms/form.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/view_manager.h"

namespace kv {
namespace {

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

// The user's line ends go back to the model as CR LF.
std::string typed_text(const QString& s) {
  QString t = s;
  // A plain text edit separates its lines with a bare LF, so "a\nb" leaves here as "a\r\nb".
  t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return utf8(t);
}

}  // namespace

delivery_window::delivery_window(form& model) : form_window(model) {
  setObjectName(QString::fromStdString(model.name()));
}

QWidget* delivery_window::bind(QWidget* widget, const char* name, int index) {
  form* m = model();
  const control* c = m ? m->find(name, index) : nullptr;
  // Without a model or a matching control the widget comes back unnamed and unwired, so the caller
  // can still lay it out.
  if (!c) return widget;
  widget->setObjectName(widget_name(*c));
  std::string n = name;
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    // A path or a user's text is shown as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    connect_control(*m, *c, *widget);
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    connect_text_box(*m, *c, *line);
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    connect(box, &QPlainTextEdit::textChanged, this, [m, n, index, box] {
      // The text is taken before the event starts, because windows are refreshed from the model
      // after an event.
      std::string typed = typed_text(box->toPlainText());
      run_event([&] { m->set_text(n, index, typed); });
    });
  } else {
    connect_control(*m, *c, *widget);
  }
  m_bindings.push_back({c, widget});
  return widget;
}

QMenuBar* delivery_window::make_menu_bar() {
  auto* bar = new QMenuBar(this);
  if (form* m = model()) m_menus = add_menus(*m, *bar);
  return bar;
}

void delivery_window::refresh() {
  if (!model()) return;
  QString title = display_text(model()->caption);
  if (windowTitle() != title) setWindowTitle(title);
  for (const auto& b : m_bindings) {
    show_control(*b.ctl, *b.widget);
    if (auto* list = qobject_cast<QListWidget*>(b.widget)) show_list(*b.ctl, *list);
  }
  for (const auto& m : m_menus) show_menu(*m.ctl, *m.action);
}

std::function<void()> delivery_window::close_box() {
  return close_action ? close_action : form_window::close_box();
}

void delivery_window::closeEvent(QCloseEvent* event) {
  // Read before the base class handles the close: that may unload the form, and model() would then
  // be null.
  bool by_model = model() != nullptr;
  form_window::closeEvent(event);
  if (by_model && after_close) after_close();
}

}  // namespace kv
