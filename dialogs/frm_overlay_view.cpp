/*
 * Lays out the overlay dialog in a four-column grid; the option buttons follow Frame1, which
 * contains them.
 */
#include "dialogs/frm_overlay_view.h"

#include "dialogs/dialog_grid_view.h"

namespace kv {

QWidget* make_frmOVERLAY_view(form& model) {
  static const std::vector<grid_row> rows = {
      {{"Frame1", -1, 0, 2}, {"List1", -1, 2, 2}},
      {{"Label1", -1, 0, 4}},
      {{"cmdOK", -1, 2, 1}, {"cmdBack", -1, 3, 1}},
  };
  return make_grid_dialog_view(model, rows);
}

}  // namespace kv
