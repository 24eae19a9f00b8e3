/*
 * Converts points between Map window pixels, the field plane, the field grid, k-space and the
 * Bloch grid by a linear ratio along each axis. map_frame copies the extents out of the viewer
 * state and the conversions read only that copy, so results taken from one frame agree with each
 * other. Pixels and indices are not cut to the window or the grid, so a caller that indexes with
 * them must check the range. Counts enter less one, since n points have n - 1 steps between them.
 */
#include "viewer/map_transforms.h"

#include <algorithm>
#include <cmath>

#include "viewer/mode/viewer_state.h"

namespace viewer {

// Without a Bloch result R is 0 and R - 1 is -1, so the Bloch conversions mean something only
// while one is present.
MapFrame map_frame(const ViewerState& state) {
  MapFrame f;
  f.width = state.map.viewport_width;
  f.height = state.map.viewport_height;
  f.box = state.settings.view_box;
  f.grid_n = state.grids.computed_resolution;
  f.bloch_r = state.bloch.present ? state.bloch.computed_resolution : 0;
  f.k_offset = state.loaded.lattice.k_offset;
  f.k_span = state.loaded.lattice.k_span;
  return f;
}

// Far beyond any window or grid; small enough that two of them still add up in an
// int32, as the canvas does with a rectangle's edges.
constexpr double kPixelLimit = (1 << 30) - 1;

std::int32_t round_half_away(double v) {
  // A point far off a deep zoom must not wrap round into the window.
  if (std::isnan(v)) return -static_cast<std::int32_t>(kPixelLimit);
  // lround takes 2.5 to 3 and -2.5 to -3; the clamp comes first because lround has no defined
  // result beyond its range.
  return static_cast<std::int32_t>(std::lround(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

// Every formula is evaluated in the order written: the ratio, then the scale, then
// the offset, so that corner pixels map exactly onto the box edges.

void world_to_pixel(const MapFrame& f, double x, double y, std::int32_t& px, std::int32_t& py) {
  const double xmin = f.box.xmin, xmax = f.box.xmax, ymin = f.box.ymin, ymax = f.box.ymax;
  px = round_half_away((x - xmin) / (xmax - xmin) * (f.width - 1));
  // The negative divisor turns the axis over: for a box from -1 to 1 and H = 101, y = 0.5 gives
  // -0.5 / -2 * 100 = row 25.
  py = round_half_away((y - ymax) / (ymin - ymax) * (f.height - 1));
}

void pixel_to_world(const MapFrame& f, std::int32_t px, std::int32_t py, double& x, double& y) {
  const double xmin = f.box.xmin, xmax = f.box.xmax, ymin = f.box.ymin, ymax = f.box.ymax;
  x = double(px) / (f.width - 1) * (xmax - xmin) + xmin;
  y = double(py) / (f.height - 1) * (ymin - ymax) + ymax;
}

void grid_to_world(const MapFrame& f, int i, int j, double& x, double& y) {
  const double xmin = f.box.xmin, xmax = f.box.xmax, ymin = f.box.ymin, ymax = f.box.ymax;
  x = double(i - 1) / (f.grid_n - 1) * (xmax - xmin) + xmin;
  y = double(j - 1) / (f.grid_n - 1) * (ymax - ymin) + ymin;
}

void pixel_to_grid_index(const MapFrame& f, std::int32_t px, std::int32_t py, std::int32_t& i,
                         std::int32_t& j) {
  i = round_half_away(double(px) / (f.width - 1) * (f.grid_n - 1) + 1);
  j = round_half_away(f.grid_n - double(py) / (f.height - 1) * (f.grid_n - 1));
}

void grid_to_pixel(const MapFrame& f, double gi, double gj, std::int32_t& px, std::int32_t& py) {
  px = round_half_away((gi - 1) / (f.grid_n - 1) * (f.width - 1));
  py = round_half_away((f.grid_n - gj) / (f.grid_n - 1) * (f.height - 1));
}

// With offset -0.5 and span 1, ky runs from 0.5 in the top row to -0.5 in the bottom row. This
// agrees with bloch_index_to_kspace when the offset is minus half the span.
void pixel_to_kspace(const MapFrame& f, std::int32_t px, std::int32_t py, double& kx, double& ky) {
  const double off = f.k_offset, span = f.k_span;
  kx = off + span * px / (f.width - 1);
  ky = -span * py / (f.height - 1) - off;
}

void kspace_to_pixel(const MapFrame& f, double kx, double ky, std::int32_t& px, std::int32_t& py) {
  const double off = f.k_offset, span = f.k_span;
  px = round_half_away((kx - off) / span * (f.width - 1));
  py = round_half_away(-(ky + off) / span * (f.height - 1));
}

void pixel_to_bloch_index(const MapFrame& f, std::int32_t px, std::int32_t py, std::int32_t& i,
                          std::int32_t& j) {
  i = round_half_away(double(px) / (f.width - 1) * (f.bloch_r - 1)) + 1;
  // Rounds before R is added, unlike pixel_to_grid_index, so ties differ: with 10 points, H = 19
  // and py = 1, this gives 10 + round(-0.5) = 9, the field grid round(9.5) = 10.
  j = f.bloch_r + round_half_away(-double(py) / (f.height - 1) * (f.bloch_r - 1));
}

void bloch_index_to_pixel(const MapFrame& f, double gi, double gj, std::int32_t& px,
                          std::int32_t& py) {
  px = round_half_away((gi - 1) / (f.bloch_r - 1) * (f.width - 1));
  py = round_half_away((f.bloch_r - gj) / (f.bloch_r - 1) * (f.height - 1));
}

void bloch_index_to_kspace(const MapFrame& f, int i, int j, double& kx, double& ky) {
  const double off = f.k_offset, span = f.k_span;
  kx = double(i - 1) / (f.bloch_r - 1) * span + off;
  ky = double(j - 1) / (f.bloch_r - 1) * span + off;
}

// The corners lie half a step from the point, so neighbours share an edge and fills neither
// overlap nor leave gaps. With N = 11 and W = 101, cell 1 spans -5 to 5 and cell 2 spans 5 to 15;
// border cells reach outside the window.
PixelRect grid_cell_rect(const MapFrame& f, int i, int j) {
  PixelRect r;
  grid_to_pixel(f, i - 0.5, j - 0.5, r.left, r.bottom);
  grid_to_pixel(f, i + 0.5, j + 0.5, r.right, r.top);
  return r;
}

PixelRect bloch_cell_rect(const MapFrame& f, int i, int j) {
  PixelRect r;
  bloch_index_to_pixel(f, i - 0.5, j - 0.5, r.left, r.bottom);
  bloch_index_to_pixel(f, i + 0.5, j + 0.5, r.right, r.top);
  return r;
}

}  // namespace viewer
