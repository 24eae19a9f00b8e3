// Opening a mode from the front end: the load of the file a user named, and what a
// completed load changes in the state and the dialogs. A refused load is shown in a
// message box and leaves the previous mode, the dialogs and the view box as they were.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "resources/viewer_ids.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {

// Loads `name` (the coefficient file, or the position file in the structure-only
// view, which the caller sets in state.run.structure_view first) and starts the grid
// worker. Does nothing for an empty name or while a computation is busy.
void open_mode(ViewerState& state, const std::string& name);

// The click handler of "Open File" (acts on kind -4 only): opens the name in the
// file edit.
void load_mode_file(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);

// Sets the view box to [-r, r]^2 in single precision and writes it into edits
// 1015-1018 of the main dialog, each as a free-form single-precision text.
void set_view_box_radius(ViewerState& state, double r);

}  // namespace viewer
