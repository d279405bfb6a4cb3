/*
 * Shows the model's HTML in a text browser and sends each clicked address back to the model, which
 * decides about opening it.
 */
#include "delivery/frm_web_url_view.h"

#include <QLabel>
#include <QMenuBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <string>

#include "app/forms/form.h"
#include "delivery/delivery_window_view.h"
#include "delivery/frm_web_url.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/view_manager.h"

namespace kv {
namespace {

constexpr int OPEN_WIDTH = 640;
constexpr int OPEN_HEIGHT = 560;

}  // namespace

QWidget* make_frmWeb_URL_view(form& model) {
  auto* window = new delivery_window(model);
  auto* box = new QVBoxLayout(window);
  box->setMenuBar(window->make_menu_bar());
  auto* page = new QTextBrowser;
  page->setObjectName("WebBrowser1");
  // Left on, this would make the browser load the clicked address in place of the page; off, a
  // click just emits anchorClicked.
  page->setOpenLinks(false);
  page->setOpenExternalLinks(false);
  // Read once while the window is built; unlike the note below, the browser is not bound to its
  // control.
  if (const control* c = model.find("WebBrowser1")) page->setHtml(display_text(c->text));
  // With page as the context object, Qt drops the connection when the browser is destroyed.
  QObject::connect(page, &QTextBrowser::anchorClicked, page, [window](const QUrl& url) {
    // The window outlives its model for a moment after the form was unloaded.
    auto* web = dynamic_cast<frmWeb_URL*>(window->model());
    if (!web) return;
    std::string address = url.toString().toUtf8().toStdString();
    run_event([&] { web->WebBrowser1_LinkClick(address); });
  });
  box->addWidget(page, 1);
  box->addWidget(window->bind(new QLabel, "lblNote"));
  window->refresh();
  window->resize(OPEN_WIDTH, OPEN_HEIGHT);
  return window;
}

}  // namespace kv
