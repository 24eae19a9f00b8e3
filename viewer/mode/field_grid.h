// The field-grid worker: samples E, H and S of the loaded mode on the N x N grid of
// the view box and keeps the extremal statistics that give the colour ranges.
#pragma once

#include "viewer/mode/view_box.h"

namespace viewer {

struct ViewerState;
struct ExtremalTables;

inline constexpr int kControlProgress = 1038;
inline constexpr int kControlStatus = 1039;
// The machine's hardware threads but one, which stays with the main thread; at least 1.
int default_grid_threads();

// Main thread: does nothing while a computation is busy; else sets the busy flag,
// disables the compute controls and starts the worker on a detached thread (kept in
// RunState::worker_thread) with the resolution and the box of this moment.
void start_field_grid_thread(ViewerState& state);

// The worker's whole run, on the calling thread; rows are spread over `threads`
// threads (fewer when not all can start). The grids and tables come out the same,
// bit for bit, for any count. Its end runs as one step on the main thread (at once
// without a queue): the new grids, computed_resolution, computed_box and the tables
// replace the state's, the busy flag is cleared, the interpolation cache invalidated,
// and the redraw and enabling hooks are called. A grid that does not fit in memory
// leaves grids and tables as they were and is reported in a message box.
void field_grid_thread(ViewerState& state, int resolution, ViewBox box, int threads);

// The state of the tables at the start of a run.
void initialise_extremal_tables(ExtremalTables& tables);

}  // namespace viewer
