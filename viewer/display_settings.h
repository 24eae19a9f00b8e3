// The display settings: the main dialog is the master copy of ViewSettings.
// read_view_settings copies every display control into ViewSettings, normalises the
// values, sets the enabling of dependent controls and writes the normalised texts
// back; on_view_setting_changed decides between a recompute and a redraw.
#pragma once

#include <string_view>

#include "platform/dialog.h"
#include "resources/viewer_ids.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {

// Reads dialog 101 (state.dlg_main) into state.settings. A box, zoom or resolution
// text that is not a number is reported in a message box naming the field, and the
// previous value is kept.
void read_view_settings(ViewerState& state);

// The message box for an edit whose text does not read as a number; `field` is the
// label the user sees.
void report_not_a_number(ViewerState& state, std::string_view field);

// The callback of the display controls; acts on clicks and selection changes.
void on_view_setting_changed(ViewerState& state, platform::Dialog& dialog, int control_id,
                             int kind);

}  // namespace viewer
