/*
 * Lays out the mail window and binds its widgets to the model's controls by name, so the layout
 * itself decides nothing about the mail. A table gives the labelled boxes; the body, the frame,
 * the summary line and the buttons are stacked below them in one column. The hooks for closing are
 * set next, and refresh() comes last, when all the widgets are bound.
 */
#include "delivery/frm_send_mail_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "delivery/delivery_window_view.h"
#include "delivery/frm_send_mail.h"

namespace kv {
namespace {

// The boxes beside their labels, top to bottom.
struct box_row {
  const char* label;
  const char* box;
};
const box_row BOX_ROWS[] = {
    {"Label1", "txtSend_Name1"}, {"Label2", "txtSend_Add1"}, {"Label3", "txtSend_Name2"},
    {"Label4", "txtSend_Add2"},  {"Label5", "txtSubject"},   {"Label6", "txtAdd_File"},
};
// The Option1 buttons carry the indexes 0 to 2.
constexpr int ZSM_USES = 3;
constexpr int OPEN_WIDTH = 760;
constexpr int OPEN_HEIGHT = 620;

}  // namespace

QWidget* make_frmSend_Mail_view(form& model) {
  auto* window = new delivery_window(model);
  auto* root = new QVBoxLayout(window);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const auto& r : BOX_ROWS) {
    grid->addWidget(window->bind(new QLabel, r.label), row, 0);
    grid->addWidget(window->bind(new QLineEdit, r.box), row, 1);
    // The second address has a check box beside it, in a third column the other rows leave empty.
    if (std::string(r.box) == "txtSend_Add2") {
      grid->addWidget(window->bind(new QCheckBox, "Check1"), row, 2);
    }
    ++row;
  }
  root->addLayout(grid);
  auto* body = new QPlainTextEdit;
  body->setLineWrapMode(QPlainTextEdit::NoWrap);
  root->addWidget(window->bind(body, "txtHonbun"), 1);

  // The frame is cast back to QGroupBox because the layout on the next line takes it as its
  // parent.
  auto* frame = qobject_cast<QGroupBox*>(window->bind(new QGroupBox, "Frame1"));
  auto* uses = new QHBoxLayout(frame);
  for (int i = 0; i < ZSM_USES; ++i) uses->addWidget(window->bind(new QRadioButton, "Option1", i));
  root->addWidget(frame);
  auto* zsm = new QHBoxLayout;
  zsm->addWidget(window->bind(new QLabel, "Label8"));
  zsm->addWidget(window->bind(new QLabel, "lblZsm"), 1);
  root->addLayout(zsm);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(window->bind(new QPushButton, "cmdSend"));
  buttons->addStretch(1);
  buttons->addWidget(window->bind(new QPushButton, "cmdBack"));
  root->addLayout(buttons);

  auto* mail = dynamic_cast<frmSend_Mail*>(&model);
  // A model of another type gets no close action here.
  if (mail) window->close_action = [mail] { mail->Form_QueryUnload(); };
  // Asked after the close: while the main form is still in the set, the program runs on.
  window->after_close = [] {
    if (!forms().find(MAIN_FORM)) QApplication::quit();
  };
  window->refresh();
  window->resize(OPEN_WIDTH, OPEN_HEIGHT);
  return window;
}

}  // namespace kv
