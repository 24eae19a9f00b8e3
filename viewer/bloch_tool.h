// The Bloch transform's worker around compute_bloch_result.
#pragma once

#include "viewer/mode/viewer_state.h"

namespace viewer {

// What the main dialog's combos showed before a click switched them to the transform.
struct BlochViewBefore {
  int field_item = 1;      // combo 1032
  int component_item = 1;  // combo 1033
  int component_sel = 1;
};

// The whole run on the calling thread for resolution R, rows spread over `threads`
// threads (fewer when not all can start). Its end runs as one step on the main
// thread (at once without a queue): the result replaces the state's, the busy flag is
// cleared, the controls are enabled, the combos switch to the transform and the map
// is redrawn. A result that does not fit in memory leaves the present one, puts the
// combos back as `before` says and is reported in a message box.
void bloch_transform_thread(ViewerState& state, int resolution, int threads,
                            const BlochViewBefore& before);

}  // namespace viewer
