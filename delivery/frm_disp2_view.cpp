/*
 * Builds the viewer window, a menu bar over a single list, and fills it from the model before
 * handing it back.
 */
#include "delivery/frm_disp2_view.h"

#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

#include "delivery/delivery_window_view.h"
#include "platform/qt/app_font.h"

namespace kv {
namespace {

constexpr int OPEN_WIDTH = 820;
constexpr int OPEN_HEIGHT = 560;

}  // namespace

QWidget* make_frmDisp2_view(form& model) {
  auto* window = new delivery_window(model);
  auto* box = new QVBoxLayout(window);
  box->setMenuBar(window->make_menu_bar());
  auto* list = new QListWidget;
  list->setFont(fixed_pitch_font());
  // Equal row heights spare the list from measuring every row of a long file.
  list->setUniformItemSizes(true);
  box->addWidget(window->bind(list, "List1"));
  window->refresh();
  window->resize(OPEN_WIDTH, OPEN_HEIGHT);
  return window;
}

}  // namespace kv
