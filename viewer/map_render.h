// Painting the Map window: the kit's display and reshape routines and redraw_map,
// the one entry point for repainting the map (cell by cell here; the interpolated
// renderer takes over while "Interpolate" is on).
#pragma once

#include "platform/canvas.h"
#include "viewer/colour_map.h"

namespace viewer {

struct ViewerState;

inline constexpr int kPlaceholderBitmap = 112;
inline constexpr platform::ColorRef kOutlineWhite = 0xFFFFFF;

void map_display_callback(ViewerState& state);
void map_reshape_callback(ViewerState& state, int width, int height);

// Returns at once while a computation is busy; the worker repaints when it ends.
// Main thread only (workers ask for it in their end step). The Bloch view without a
// result says so in the status line.
void redraw_map(ViewerState& state);

// Implemented by the interpolated renderer.
void redraw_map_interpolated(ViewerState& state);

// The colour-map settings of this moment.
ColourSettings colour_settings(const ViewerState& state);

// Shared by both renderers, on a taken device context.
void draw_cylinder_outlines(ViewerState& state, platform::Canvas& canvas);
void draw_zone_polygon(ViewerState& state, platform::Canvas& canvas);
// Measures the client area into the state and shows it in the main dialog.
void update_window_size_labels(ViewerState& state);
// "Lumorra: No file open", or the loaded file's name after its last separator.
void set_map_title(ViewerState& state);

}  // namespace viewer
