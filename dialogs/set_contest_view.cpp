/*
 * Lays the dialog out as a fixed table of grid rows, one control to a row, for
 * make_grid_dialog_view to build.
 */
#include "dialogs/set_contest_view.h"

#include "dialogs/dialog_grid_view.h"

namespace kv {

QWidget* make_set_contest_view(form& model) {
  static const std::vector<grid_row> rows = {
      {{"Label1", -1, 0, 4}}, {{"Option1", 0, 0, 2}}, {{"Option1", 1, 0, 2}},
      {{"Option1", 2, 0, 2}}, {{"Option1", 3, 0, 2}}, {{"Option1", 4, 0, 2}},
      {{"cmdOK", -1, 3, 1}},
  };
  return make_grid_dialog_view(model, rows);
}

}  // namespace kv
