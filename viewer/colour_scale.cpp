#include "viewer/colour_map.h"
#include "viewer/front_end.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {

void show_colour_scale_clicked(ViewerState& state, platform::Dialog&, int, int kind) {
  if (kind != platform::kKindClick || !state.map_window) return;
  const ColourSettings colours{state.settings.colour, state.settings.inverse_colours,
                               state.settings.contour, state.settings.interpolate};
  const int w = state.map.viewport_width, h = state.map.viewport_height;
  // Main thread, like every other painting; the bar stays until the next repaint.
  platform::DeviceContext dc(*state.map_window);
  for (int y = 0; y < h; ++y) {
    platform::fill_rect(dc.canvas(), {0, y, w, y + 1},
                        value_to_colorref(colours, double(h - y), 1.0, double(h)));
  }
}

}  // namespace viewer
