// The one process-wide ViewerState as the dialog layer's plain callbacks reach it.
#pragma once

#include "platform/dialog.h"

namespace viewer {

struct ViewerState;

// Start-up binds the state before it installs a callback; nullptr unbinds.
void bind_process_state(ViewerState* state);
ViewerState* bound_process_state();

using ViewerCallback = void (*)(ViewerState&, platform::Dialog&, int, int);

// A dialog-layer callback that forwards to F with the bound state; does nothing while
// no state is bound (a notice after the program has let go of it).
template <ViewerCallback F>
void dialog_trampoline(platform::Dialog& dialog, int control_id, int kind) {
  if (ViewerState* state = bound_process_state()) F(*state, dialog, control_id, kind);
}

}  // namespace viewer
