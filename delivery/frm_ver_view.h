#pragma once

class QWidget;

namespace kv {

class form;

// The About box over its model: the program's icon, the name and version in bold ("Label1"),
// the notice line ("Label2") and OK.
QWidget* make_frmVer_view(form& model);

}  // namespace kv
