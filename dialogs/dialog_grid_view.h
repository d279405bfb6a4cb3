#pragma once

#include <vector>

class QWidget;

namespace kv {

class form;

// Where a control sits in a dialog's grid: its name and index, column and column span.
struct grid_cell {
  const char* name;
  int index;
  int column;
  int span;
};
using grid_row = std::vector<grid_cell>;

// A dialog's window over its model: one widget per control, named as the control ("cmdOK",
// "Option2_3"), placed by the rows; a frame holds the controls it contains, and a control the
// rows do not name goes below the others. The window follows the model's caption and its
// keep-above flag; closing it by its close box unloads the form.
QWidget* make_grid_dialog_view(form& model, const std::vector<grid_row>& rows);

}  // namespace kv
