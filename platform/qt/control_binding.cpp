/*
 * Moves state both ways between the forms' controls and Qt widgets. The show functions copy a
 * control into its widget with the widget's signals blocked, and write texts only when they
 * differ. The connect functions turn user signals into calls on the form, run inside run_event,
 * which then notifies the forms so that views can copy the result back. Handlers keep a form
 * pointer plus the control's name and index, so the form must still exist when a signal reaches
 * them. Option buttons need option_groups opened before a copy and closed after it.
 */
#include "platform/qt/control_binding.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>
#include <map>

#include "app/forms/form.h"
#include "platform/qt/palette.h"
#include "platform/qt/view_manager.h"

namespace kv {
namespace {

// Buttons, frames and menus take "&" as a shortcut mark: "&&" shows the "&" itself. A line end
// at the end of their caption ("SINGLE-OP-ASSISTED" CR LF) would only leave an empty line.
QString caption_text(const std::string& caption) {
  // display_text has already made each CR LF a single LF, so the loop below removes whole line
  // ends: "A&B" CR LF becomes "A&&B".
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
    // Setting the text again would reset the cursor and the undo history, so equal text is left
    // alone.
    if (box->toPlainText() != text) box->setPlainText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
    QString text = display_text(c.text);
    if (line->text() != text) line->setText(text);
  }
}

bool has_entries(const form& model, const std::string& menu) {
  for (const auto& c : model.controls()) {
    if (c->kind == control_kind::menu && c->container == menu) return true;
  }
  return false;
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
  // isHidden tells the widget's own state even while its parent is not shown, which isVisible
  // would not; the two flags being equal means that widget and model disagree.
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

bool show_list(const control& c, QListWidget& list) {
  const QSignalBlocker blocker(&list);
  QStringList items;
  for (const auto& item : c.items) items << display_text(item);
  QStringList shown;
  for (int i = 0; i < list.count(); ++i) shown << list.item(i)->text();
  bool rebuilt = shown != items;
  if (rebuilt) {
    list.clear();
    list.addItems(items);
  }
  // Comes after the rebuild, which drops the current row; an index of -1 leaves no row selected.
  if (list.currentRow() != c.list_index) list.setCurrentRow(c.list_index);
  return rebuilt;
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

// Works in one pass in the order of controls(): a top menu must come before its entries, because
// an entry looks its menu up in the map and is skipped when it is not there yet.
std::vector<menu_binding> add_menus(form& model, QMenuBar& bar,
                                    bool (*checkable)(const std::string& name)) {
  std::vector<menu_binding> bound;
  std::map<std::string, QMenu*> menus;
  for (const auto& owned : model.controls()) {
    const control& c = *owned;
    if (c.kind != control_kind::menu) continue;
    QAction* action = nullptr;
    QString name = widget_name(c);
    if (c.container.empty() && has_entries(model, c.name)) {
      QMenu* menu = bar.addMenu(QString());
      menu->setObjectName(name);
      menus[c.name] = menu;
      action = menu->menuAction();
    } else if (c.container.empty()) {
      action = bar.addAction(QString());
      connect_menu(model, c, *action);
    } else {
      auto parent = menus.find(c.container);
      if (parent == menus.end()) continue;
      action = parent->second->addAction(QString());
      if (checkable) action->setCheckable(checkable(c.name));
      connect_menu(model, c, *action);
    }
    action->setObjectName(name);
    // The binding points at the control inside the model, so it must not be used after the control
    // is gone.
    bound.push_back({&c, action});
  }
  return bound;
}

void option_groups::add(const control& c, QRadioButton& option) {
  // Qt makes option buttons with the same parent exclusive by default; that is turned off so that
  // the group alone decides.
  option.setAutoExclusive(false);
  // A new map slot starts as null, so the first button of a frame creates its group; the owner
  // object deletes it.
  QButtonGroup*& group = m_groups[c.container];
  if (!group) group = new QButtonGroup(m_owner);
  group->addButton(&option);
}

// An exclusive group refuses to uncheck its checked button, so a model with none selected could
// not be shown without this.
void option_groups::open() {
  for (auto& [name, group] : m_groups) group->setExclusive(false);
}

void option_groups::close() {
  for (auto& [name, group] : m_groups) group->setExclusive(true);
}

void connect_text_box(form& model, const control& c, QLineEdit& edit) {
  form* m = &model;
  std::string name = c.name;
  int index = c.index;
  // textEdited fires for the user's edits only, not for setText from a copy.
  QObject::connect(&edit, &QLineEdit::textEdited, &edit, [m, name, index](const QString& text) {
    std::string typed = text.toUtf8().toStdString();
    run_event([&] { m->set_text(name, index, typed); });
  });
}

void connect_list_box(form& model, const control& c, QListWidget& list) {
  form* m = &model;
  std::string name = c.name;
  int index = c.index;
  QObject::connect(&list, &QListWidget::currentRowChanged, &list, [m, name, index](int row) {
    // Row -1 means no current row, as after the list is emptied, and is not passed to the model.
    if (row >= 0) run_event([&] { m->set_list_index(name, index, row); });
  });
}

}  // namespace kv
