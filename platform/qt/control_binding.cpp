#include "platform/qt/control_binding.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWidget>

#include "app/forms/form.h"
#include "platform/qt/palette.h"
#include "platform/qt/view_manager.h"

namespace kv {
namespace {

// Buttons, frames and menus take "&" as a shortcut mark: "&&" shows the "&" itself. A line end
// at the end of their caption ("SINGLE-OP-ASSISTED" CR LF) would only leave an empty line.
QString caption_text(const std::string& caption) {
  QString text = display_text(caption).replace('&', QStringLiteral("&&"));
  while (text.endsWith('\n')) text.chop(1);
  return text;
}

void show_text(const control& c, QWidget& widget) {
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    QString text = display_text(c.caption);
    if (label->text() != text) label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    QString text = caption_text(c.caption);
    if (button->text() != text) button->setText(text);
    if (button->isCheckable()) button->setChecked(c.value == 1);
  } else if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
    QString text = caption_text(c.caption);
    if (frame->title() != text) frame->setTitle(text);
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(&widget)) {
    QString text = display_text(c.text);
    if (box->toPlainText() != text) box->setPlainText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
    QString text = display_text(c.text);
    if (line->text() != text) line->setText(text);
  }
}

}  // namespace

QString display_text(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString widget_name(const control& c) {
  QString name = QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size()));
  if (c.index >= 0) name += '_' + QString::number(c.index);
  return name;
}

void show_control(const control& c, QWidget& widget) {
  const QSignalBlocker blocker(&widget);
  show_text(c, widget);
  widget.setEnabled(c.enabled);
  if (widget.isHidden() == c.visible) widget.setVisible(c.visible);
  QString tip = display_text(c.tool_tip);
  if (widget.toolTip() != tip) widget.setToolTip(tip);
  apply_text_color(widget, c.color);
}

void show_menu(const control& c, QAction& action) {
  const QSignalBlocker blocker(&action);
  QString text = caption_text(c.caption);
  if (action.text() != text) action.setText(text);
  action.setEnabled(c.enabled);
  action.setVisible(c.visible);
  if (action.isCheckable()) action.setChecked(c.value == 1);
}

void connect_control(form& model, const control& c, QWidget& widget) {
  form* m = &model;
  std::string name = c.name;
  int index = c.index;
  auto click = [m, name, index] { run_event([&] { m->click(name, index); }); };
  if (auto* option = qobject_cast<QRadioButton*>(&widget)) {
    // Only the button that becomes selected acts; the one that loses the mark does not.
    QObject::connect(option, &QAbstractButton::toggled, option, [click](bool on) {
      if (on) click();
    });
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    QObject::connect(button, &QAbstractButton::clicked, button, [click] { click(); });
  }
}

void connect_menu(form& model, const control& c, QAction& action) {
  form* m = &model;
  std::string name = c.name;
  int index = c.index;
  QObject::connect(&action, &QAction::triggered, &action,
                   [m, name, index] { run_event([&] { m->click(name, index); }); });
}

}  // namespace kv
