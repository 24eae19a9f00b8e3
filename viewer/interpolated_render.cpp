#include "viewer/map_render.h"

namespace viewer {

// Until the spline renderer is in place, an interpolated repaint paints nothing new.
void redraw_map_interpolated(ViewerState&) {}

}  // namespace viewer
