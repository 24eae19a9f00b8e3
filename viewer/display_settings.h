// The display settings: the main dialog is the master copy of ViewSettings.
// read_view_settings copies every display control into ViewSettings, normalises the
// values, sets the enabling of dependent controls and writes the normalised texts
// back; on_view_setting_changed decides between a recompute and a redraw.
#pragma once

#include <string_view>

#include "platform/dialog.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {

// Control ids of the main dialog (101) and the tools dialog (105) used here.
namespace ids {
inline constexpr int kXmin = 1015, kYmin = 1016, kXmax = 1017, kYmax = 1018;
inline constexpr int kResolution = 1019, kColourMin = 1020, kColourMax = 1021, kZoom = 1026;
inline constexpr int kFieldCombo = 1032, kComponentCombo = 1033, kPartCombo = 1034;
inline constexpr int kDrawCylinders = 1040, kUseExtremal = 1041, kRefresh = 1042;
inline constexpr int kFillCylinders = 1051, kWindowWidth = 1060, kWindowHeight = 1061;
inline constexpr int kNoJacket = 1071, kNoCladding = 1072, kContour = 1073, kColour = 1087;
inline constexpr int kFluxNorm = 1096, kInterpolate = 1097, kInverseColours = 1106;
inline constexpr int kIgnoreCladding = 1110;
inline constexpr int kToolsBlochField = 1099;  // dialog 105
}  // namespace ids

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
