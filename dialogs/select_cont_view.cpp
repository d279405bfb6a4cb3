#include "dialogs/select_cont_view.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/forms/form.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/form_window.h"

namespace kv {
namespace {

// Names a frame control and the option-button array that goes inside it.
struct frame_place {
  const char* frame;
  const char* option;
};

// The option groups in three columns beside the contest list, top to bottom.
const std::vector<std::vector<frame_place>> FRAME_COLUMNS = {
    {{"frmPower", "Option1"}, {"Frame1", "Option3"}},
    {{"Frame2", "Option2"}, {"Frame3", "Option4"}},
    {{"Frame4", "Option5"}, {"Frame5", "Option6"}, {"Frame6", "Option7"}},
};

// The option buttons of a group stand close, so that the dialog fits a 1366x768 screen.
constexpr int OPTION_SPACING = 0;

// The notes under the contest list, which they are about.
const char* const NOTE_ROWS[] = {"Label1", "lblMsg", "Label2", "lblPower"};

// The priority box, then the buttons, on the bottom line.
const char* const BOTTOM_ROW[] = {"Check1", "cmdDisp_in", "cmdOK"};

class select_cont_view : public form_window<QWidget> {
 public:
  explicit select_cont_view(form& model) : form_window(model) {
    setObjectName(display_text(model.name()));
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    if (QWidget* list = widget("List1")) left->addWidget(list, 1);
    for (const char* name : NOTE_ROWS) {
      if (auto* note = qobject_cast<QLabel*>(widget(name))) {
        // The JIDX power note is one long line: it wraps within the column.
        note->setWordWrap(std::string(name) == "Label2");
        left->addWidget(note);
      }
    }
    body->addLayout(left, 1);
    for (const auto& column : FRAME_COLUMNS) {
      auto* box = new QVBoxLayout;
      for (const auto& place : column) box->addWidget(option_frame(place));
      box->addStretch(1);
      body->addLayout(box);
    }
    root->addLayout(body, 1);
    auto* bottom = new QHBoxLayout;
    for (const char* name : BOTTOM_ROW) {
      if (QWidget* w = widget(name)) bottom->addWidget(w);
      if (name == BOTTOM_ROW[0]) bottom->addStretch(1);
    }
    root->addLayout(bottom);
    // A control the layout does not name still gets its widget, at the end.
    for (const auto& c : model.controls()) {
      if (!bound(*c)) {
        if (QWidget* w = widget(c->name.c_str(), c->index)) root->addWidget(w);
      }
    }
    refresh();
  }

 protected:
  // The close box unloads the dialog through its model; the view manager deletes the window.
  std::function<void()> close_box() override {
    // The cast gives null for a missing model as well as for another kind of form, and the empty
    // function is returned.
    auto* dialog = dynamic_cast<select_cont*>(model());
    if (!dialog) return nullptr;
    return [dialog] { dialog->Form_QueryUnload(); };
  }

 private:
  bool bound(const control& c) const {
    // Compares addresses, so buttons of one array, which share a name, are told apart.
    for (const auto& [bc, w] : m_widgets) {
      if (bc == &c) return true;
    }
    return false;
  }

  // The widget of a control, made and wired on first use; null when the model has none.
  QWidget* widget(const char* name, int index = -1) {
    const control* c = model()->find(name, index);
    if (!c) return nullptr;
    for (auto& [bc, w] : m_widgets) {
      if (bc == c) return w;
    }
    QWidget* w = make_widget(*c);
    w->setObjectName(widget_name(*c));
    connect_control(*model(), *c, *w);
    m_widgets.emplace_back(c, w);
    return w;
  }

  QWidget* make_widget(const control& c) {
    switch (c.kind) {
      case control_kind::button:
        return new QPushButton(this);
      case control_kind::check_box:
        return new QCheckBox(this);
      case control_kind::option_button: {
        auto* option = new QRadioButton(this);
        // Option buttons also join m_groups, which refresh() opens and closes around its updates.
        m_groups.add(c, *option);
        return option;
      }
      case control_kind::frame:
        return new QGroupBox(this);
      case control_kind::list_box: {
        auto* list = new QListWidget(this);
        connect_list_box(*model(), c, *list);
        return list;
      }
      default: {
        auto* label = new QLabel(this);
        // Plain text keeps Qt from reading a caption that looks like markup as rich text.
        label->setTextFormat(Qt::PlainText);
        return label;
      }
    }
  }

  QGroupBox* option_frame(const frame_place& place) {
    auto* frame = qobject_cast<QGroupBox*>(widget(place.frame));
    if (!frame) frame = new QGroupBox(this);
    auto* box = new QVBoxLayout(frame);
    box->setSpacing(OPTION_SPACING);
    for (int i = 0; model()->find(place.option, i); ++i) box->addWidget(widget(place.option, i));
    return frame;
  }

  void refresh() override {
    if (!model()) return;
    QString title = display_text(model()->caption);
    if (windowTitle() != title) setWindowTitle(title);
    m_groups.open();
    for (auto& [c, w] : m_widgets) {
      show_control(*c, *w);
      if (auto* list = qobject_cast<QListWidget*>(w)) {
        // Wide enough for the longest contest name.
        if (show_list(*c, *list)) {
          // The row hint leaves out the frame and the scroll bar: a hint of 200, a frame of 1 and
          // a bar of 16 give 200 + 2 + 16 = 218.
          list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                                list->verticalScrollBar()->sizeHint().width());
        }
      }
    }
    m_groups.close();
  }

  // In order of creation. The control pointers belong to the model, so its controls must keep
  // their addresses while this window uses them; the widgets belong to their Qt parents.
  std::vector<std::pair<const control*, QWidget*>> m_widgets;
  option_groups m_groups{*this};
};

}  // namespace

QWidget* make_select_cont_view(form& model) { return new select_cont_view(model); }

}  // namespace kv
