/*
 * Pairs each window's instance name with a function that fetches the form from forms() under its
 * concrete type. Building the table loads no form: form_names reads just the names, while
 * form_by_name calls the matching function and so may create the form and run its Form_Load.
 */
#include "app/forms/form_registry.h"

#include <functional>
#include <utility>

#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/settings_editor/make_cfg.h"
#include "delivery/frm_disp2.h"
#include "delivery/frm_send_mail.h"
#include "delivery/frm_ver.h"
#include "delivery/frm_web_url.h"
#include "dialogs/frm_overlay.h"
#include "dialogs/make_ccc_zsm.h"
#include "dialogs/select_cont.h"
#include "dialogs/set_contest.h"

namespace kv {
namespace {

template <class T>
std::pair<const char*, std::function<form&()>> entry(const char* name) {
  // The lambda keeps the pointer, not a copy of the text, so the name must outlive the table, as a
  // string literal does. T must be the class used for this name elsewhere, because get() casts a
  // form it finds without checking.
  return {name, [name]() -> form& { return forms().get<T>(name); }};
}

const std::vector<std::pair<const char*, std::function<form&()>>>& table() {
  static const std::vector<std::pair<const char*, std::function<form&()>>> t = {
      entry<Korvanel>("main_form"),
      entry<Make_cfg>("Make_cfg"),
      entry<select_cont>("select_cont"),
      entry<make_ccc_zsm>("make_ccc_zsm"),
      entry<set_contest>("set_contest"),
      entry<frmOVERLAY>("frmOVERLAY"),
      entry<frmSend_Mail>("frmSend_Mail"),
      entry<frmDisp2>("frmDisp2"),
      entry<frmVer>("frmVer"),
      entry<frmWeb_URL>("frmWeb_URL"),
  };
  return t;
}

}  // namespace

form* form_by_name(const std::string& name) {
  for (const auto& [n, get] : table()) {
    if (name == n) return &get();
  }
  return nullptr;
}

std::vector<std::string> form_names() {
  std::vector<std::string> out;
  for (const auto& [n, get] : table()) out.emplace_back(n);
  return out;
}

}  // namespace kv
