#include "viewer/map_transforms.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

MapFrame frame(int w, int h, ViewBox box, int n) {
  MapFrame f;
  f.width = w;
  f.height = h;
  f.box = box;
  f.grid_n = n;
  return f;
}

TEST(MapTransforms, CornersMapOntoTheBoxEdges) {
  const MapFrame f = frame(200, 150, {-3.0f, 5.0f, -1.0f, 2.5f}, 7);
  double x, y;
  pixel_to_world(f, 0, 0, x, y);
  EXPECT_EQ(x, -3.0);
  EXPECT_EQ(y, 2.5);
  pixel_to_world(f, 199, 149, x, y);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, -1.0);
  std::int32_t px, py;
  world_to_pixel(f, -3.0, 2.5, px, py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
  world_to_pixel(f, 5.0, -1.0, px, py);
  EXPECT_EQ(px, 199);
  EXPECT_EQ(py, 149);
  grid_to_world(f, 1, 1, x, y);
  EXPECT_EQ(x, -3.0);
  EXPECT_EQ(y, -1.0);
  grid_to_world(f, 7, 7, x, y);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 2.5);
  std::int32_t i, j;
  pixel_to_grid_index(f, 0, 0, i, j);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(j, 7);
}

TEST(MapTransforms, CellsOfASmallGrid) {
  const MapFrame f = frame(201, 201, {-1.0f, 1.0f, -1.0f, 1.0f}, 5);
  std::int32_t px, py;
  world_to_pixel(f, 0.0, 0.0, px, py);
  EXPECT_EQ(px, 100);
  EXPECT_EQ(py, 100);
  const PixelRect r = grid_cell_rect(f, 1, 1);
  EXPECT_EQ(r.left, -25);
  EXPECT_EQ(r.right, 25);
  EXPECT_EQ(r.top, 175);
  EXPECT_EQ(r.bottom, 225);
  // Neighbouring cells share their edges.
  EXPECT_EQ(grid_cell_rect(f, 2, 1).left, r.right);
  EXPECT_EQ(grid_cell_rect(f, 1, 2).bottom, r.top);
}

TEST(MapTransforms, KSpaceAndBlochGrid) {
  MapFrame f = frame(101, 81, {}, 5);
  f.k_offset = -2.0f;
  f.k_span = 4.0f;
  f.bloch_r = 9;
  double kx, ky;
  pixel_to_kspace(f, 0, 0, kx, ky);
  EXPECT_EQ(kx, -2.0);
  EXPECT_EQ(ky, 2.0);
  bloch_index_to_kspace(f, 1, 1, kx, ky);
  EXPECT_EQ(kx, -2.0);
  EXPECT_EQ(ky, -2.0);
  std::int32_t px, py;
  bloch_index_to_pixel(f, 1, 1, px, py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 80);
  kspace_to_pixel(f, 2.0, 2.0, px, py);
  EXPECT_EQ(px, 100);
  EXPECT_EQ(py, 0);
  std::int32_t i, j;
  pixel_to_bloch_index(f, 100, 0, i, j);
  EXPECT_EQ(i, 9);
  EXPECT_EQ(j, 9);
}

TEST(MapTransforms, HalvesRoundAwayFromZeroAndTheTwoIndexRulesDiffer) {
  EXPECT_EQ(round_half_away(2.5), 3);
  EXPECT_EQ(round_half_away(-2.5), -3);
  // A scaled row exactly halfway: the field grid takes the upper row, the Bloch grid
  // the lower one. With H = 5 and N = R = 2, py = 2 scales to 0.5.
  MapFrame f = frame(5, 5, {0.0f, 1.0f, 0.0f, 1.0f}, 2);
  f.bloch_r = 2;
  std::int32_t i, j;
  pixel_to_grid_index(f, 0, 2, i, j);
  EXPECT_EQ(j, 2);
  pixel_to_bloch_index(f, 0, 2, i, j);
  EXPECT_EQ(j, 1);
}

// A point far outside a deeply zoomed view stays outside on its own side: the pixel
// never wraps around into the window (which would draw a cylinder that is not there).
TEST(MapTransforms, FarPointsStayOffTheWindow) {
  const MapFrame f = frame(200, 200, {0.0f, 1e-7f, 0.0f, 1e-7f}, 5);
  const double d = double(1e-7f);
  struct Case {
    double scaled;  // wanted (x - xmin)/(xmax - xmin)*(W-1)
    bool beyond_right;
  } cases[] = {
      {4294967296.0 + 100.0, true}, {-4294967296.0 + 100.0, false}, {1e300, true}, {-1e300, false}};
  for (const auto& c : cases) {
    std::int32_t px, py;
    world_to_pixel(f, c.scaled / 199.0 * d, 0.0, px, py);
    if (c.beyond_right) {
      EXPECT_GT(px, 199) << c.scaled;
    } else {
      EXPECT_LT(px, 0) << c.scaled;
    }
  }
  // Off-window pixels keep room for sums of two of them.
  std::int32_t px, py;
  world_to_pixel(f, 1e300, -1e300, px, py);
  EXPECT_GT(double(px) + double(px), double(INT32_MIN));
  EXPECT_LT(double(px) + double(px), double(INT32_MAX));
}

}  // namespace
}  // namespace viewer
