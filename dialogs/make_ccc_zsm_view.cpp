/*
 * Describes where each control of the CCC summary dialog stands and lets the shared grid builder
 * turn that table and the model into the widget.
 */
#include "dialogs/make_ccc_zsm_view.h"

#include "dialogs/dialog_grid_view.h"

namespace kv {

QWidget* make_make_ccc_zsm_view(form& model) {
  // A cell holds control name, array index, column and column span. Index -1 marks a control
  // outside an array.
  static const std::vector<grid_row> rows = {
      {{"Label1", -1, 0, 1}, {"txtCall", -1, 1, 2}},
      {{"Label4", -1, 0, 1}, {"txtScore", -1, 1, 2}},
      {{"lblYear", -1, 0, 1}, {"txtYear", -1, 1, 1}},
      {{"Option2", 1, 0, 1}, {"Option2", 2, 1, 1}, {"Option2", 3, 2, 1}},
      {{"Option2", 4, 0, 1}, {"Option2", 5, 1, 1}},
      {{"Label2", -1, 0, 1}, {"Check1", -1, 1, 1}, {"Check2", -1, 2, 1}, {"Check3", -1, 3, 1}},
      {{"Check4", -1, 1, 1}, {"Check5", -1, 2, 1}, {"Check6", -1, 3, 1}},
      {{"Check7", -1, 1, 1}},
      {{"Label3", -1, 0, 1}, {"Check8", -1, 1, 1}, {"Check9", -1, 2, 1}, {"Check10", -1, 3, 1}},
      {{"Check11", -1, 1, 1}, {"Check12", -1, 2, 1}},
      {{"lblKotei", -1, 0, 1}, {"txtKotei", -1, 1, 1}, {"Check13", -1, 2, 1}},
      {{"lblShori", -1, 0, 2}, {"cmdOK", -1, 3, 1}},
  };
  return make_grid_dialog_view(model, rows);
}

}  // namespace kv
