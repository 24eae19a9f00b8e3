// Loading one mode (or, in the structure-only view, one bare structure): the reader
// chosen by the name in edit 1028, the companion files, the cylinder table, the
// lattice, the information fields and the start of the grid worker.
//
// The load reads into records of its own and replaces the loaded mode only when it
// completes: a missing companion file, a refused mode class or a malformed file is
// reported in a message box and leaves the previous mode, the dialogs and the view
// box as they were.
#pragma once

#include "viewer/mode/file_lookup.h"

#include <string>

#include "platform/dialog.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {

inline constexpr int kFileNameEdit = 1028;

// The click handler of "Open File" (acts on kind -4 only); does nothing while a
// computation is busy. The caller sets state.run.structure_view first.
void load_mode_file(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);

// True when the name's last extension begins with ".fbb" (case-sensitive).
bool is_binary_coefficient_name(const std::string& name);

}  // namespace viewer
