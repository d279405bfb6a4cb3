/*
 * Lays out the About box as a grid, with the icon on the left, two bound labels beside it and the
 * button below.
 */
#include "delivery/frm_ver_view.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "delivery/delivery_window_view.h"

namespace kv {
namespace {

constexpr int ICON_SIZE = 48;

}  // namespace

QWidget* make_frmVer_view(form& model) {
  auto* window = new delivery_window(model);
  auto* grid = new QGridLayout(window);
  auto* icon = new QLabel;
  QIcon program_icon = QApplication::windowIcon();
  // Without an application icon the style's computer icon stands in, so the label still has a
  // picture.
  if (program_icon.isNull()) program_icon = window->style()->standardIcon(QStyle::SP_ComputerIcon);
  icon->setPixmap(program_icon.pixmap(ICON_SIZE, ICON_SIZE));
  grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  QWidget* name = window->bind(new QLabel, "Label1");
  // Changing this copy does not touch the label until setFont() gives it back.
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  grid->addWidget(name, 0, 1);
  grid->addWidget(window->bind(new QLabel, "Label2"), 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(window->bind(new QPushButton, "cmdOK"));
  grid->addLayout(buttons, 2, 0, 1, 2);
  window->refresh();
  return window;
}

}  // namespace kv
