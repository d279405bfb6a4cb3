#pragma once

class QWidget;

namespace kv {

class form;

// The CCC summary dialog over its model: call sign, score and year, the contests, the band,
// mode and operator boxes, the exchange and OK, each widget named as its control ("Check9").
QWidget* make_make_ccc_zsm_view(form& model);

}  // namespace kv
