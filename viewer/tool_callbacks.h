// The callbacks of the tools dialog ("Lumorra Advanced Tools"): exports, the bitmap
// capture, the Wijngaard test, loss, effective area and the Bloch transform. Each acts
// on the kinds it names and ignores the others.
#pragma once

#include "platform/dialog.h"

namespace viewer {

struct ViewerState;

void on_write_field_file(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void on_write_position_file(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void write_map_bitmap(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void on_wijngaard_region(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void on_wijngaard_check(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void on_compute_loss(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void aeff_compute_clicked(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void bloch_compute_clicked(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);

}  // namespace viewer
