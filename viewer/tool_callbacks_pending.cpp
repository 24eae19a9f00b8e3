// Placeholders until the tools are built; each tool's own file replaces its entry.
#include "viewer/tool_callbacks.h"

namespace viewer {

void bloch_compute_clicked(ViewerState&, platform::Dialog&, int, int) {}

}  // namespace viewer
