// The Bloch transform's worker around compute_bloch_result.
#pragma once

#include "viewer/mode/viewer_state.h"

namespace viewer {

// The whole run on the calling thread, for the resolution in the result's
// computed_resolution, rows spread over `threads` threads. Ends by clearing the busy
// flag and asking for the redraw through the hooks.
void bloch_transform_thread(ViewerState& state, int threads);

}  // namespace viewer
