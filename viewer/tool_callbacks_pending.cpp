// Placeholders until the tools are built; each tool's own file replaces its entry.
#include "viewer/tool_callbacks.h"

namespace viewer {

void on_wijngaard_region(ViewerState&, platform::Dialog&, int, int) {}
void on_wijngaard_check(ViewerState&, platform::Dialog&, int, int) {}
void on_compute_loss(ViewerState&, platform::Dialog&, int, int) {}
void aeff_compute_clicked(ViewerState&, platform::Dialog&, int, int) {}
void bloch_compute_clicked(ViewerState&, platform::Dialog&, int, int) {}

}  // namespace viewer
