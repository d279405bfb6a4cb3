/*
 * Keeps one window per form name and runs user actions on the models. start_view_manager
 * subscribes to the form set; a shown event then builds the window with the registered factory or
 * reuses it, and an unloaded event discards it. User actions come in through run_event, which
 * catches their errors and then notifies the forms. A form's factory has to be registered before
 * the form is shown, or the event is ignored.
 */
#include "platform/qt/view_manager.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <map>

#include "app/forms/form_set.h"
#include "app/vb_error.h"
#include "platform/services.h"

namespace kv {
namespace {

std::map<std::string, view_factory>& factories() {
  static std::map<std::string, view_factory> f;
  return f;
}

std::map<std::string, QPointer<QWidget>>& views() {
  static std::map<std::string, QPointer<QWidget>> v;
  return v;
}

void on_form_event(form_event e, const std::string& name, form* f) {
  auto& v = views();
  auto it = v.find(name);
  switch (e) {
    case form_event::shown: {
      // The QPointer turns null when a window was deleted elsewhere; it is then built anew.
      if (it == v.end() || it->second.isNull()) {
        auto fac = factories().find(name);
        if (fac == factories().end() || !f) return;
        QWidget* w = fac->second(*f);
        if (!w) return;
        it = v.insert_or_assign(name, QPointer<QWidget>(w)).first;
      }
      it->second->show();
      it->second->raise();
      it->second->activateWindow();
      break;
    }
    case form_event::hidden:
      if (it != v.end() && it->second) it->second->hide();
      break;
    case form_event::unloaded:
      if (it != v.end()) {
        if (it->second) {
          it->second->hide();
          // The unload may come from this window's own close event, so deletion waits for the
          // event loop.
          it->second->deleteLater();
        }
        v.erase(it);
      }
      break;
  }
}

}  // namespace

void register_view(const std::string& form_name, view_factory factory) {
  factories()[form_name] = std::move(factory);
}

void start_view_manager() {
  static bool started = false;
  if (started) return;
  started = true;
  forms().subscribe(on_form_event);
}

QWidget* view_of(const std::string& form_name) {
  auto it = views().find(form_name);
  return it == views().end() ? nullptr : it->second.data();
}

void run_event(const std::function<void()>& action) {
  try {
    action();
  } catch (const program_ended&) {
    // This path returns without notify_all: the program is ending, so no refresh is asked for.
    forms().release_unloaded();
    QApplication::exit(0);
    return;
  } catch (const vb_error& e) {
    // With the debug mode off nothing traps a fault on the way: tell the operator and go on.
    svc().busy(false);
    svc().message_box(msg_icon::critical, msg_buttons::ok, "Korvanel",
                      "エラーが発生しました： " + std::to_string(e.number()) + "\r\n" + e.what());
  } catch (const std::exception& e) {
    svc().busy(false);
    svc().message_box(msg_icon::critical, msg_buttons::ok, "Korvanel",
                      std::string("エラーが発生しました。\r\n") + e.what());
  }
  // Also reached after a reported error, since the action may have changed a model before it
  // failed.
  forms().notify_all();
  forms().release_unloaded();
}

}  // namespace kv
