#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "viewer/flux_integrals.h"
#include "viewer/map_bitmap_file.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/structure_location.h"
#include "zero_grids.h"

namespace viewer {
namespace {

std::uint32_t read32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

TEST(MapBitmapFile, HeaderAndBottomUpRows) {
  for (int side : {200, 400}) {
    std::vector<std::uint32_t> px(std::size_t(side) * side, 0x00102030);
    const auto bytes = map_bitmap_bytes(px.data(), side, side);
    EXPECT_EQ(bytes.size(), 58u + 4u * side * side);
  }
  // A 2 x 2 image: top row red, green; bottom row blue, white.
  const std::uint32_t px[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const auto b = map_bitmap_bytes(px, 2, 2);
  ASSERT_EQ(b.size(), 74u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(read32(b, 2), 74u);
  EXPECT_EQ(read32(b, 6), 0u);
  EXPECT_EQ(read32(b, 10), 58u);
  EXPECT_EQ(read32(b, 14), 40u);
  EXPECT_EQ(read32(b, 18), 2u);
  EXPECT_EQ(read32(b, 22), 2u);
  EXPECT_EQ(b[26] | (b[27] << 8), 1);
  EXPECT_EQ(b[28] | (b[29] << 8), 32);
  for (std::size_t at = 30; at < 58; at += 4) EXPECT_EQ(read32(b, at), 0u) << at;
  const unsigned char rows[16] = {0xFF, 0, 0,    0, 0xFF, 0xFF, 0xFF, 0,   // bottom: blue, white
                                  0,    0, 0xFF, 0, 0,    0xFF, 0,    0};  // top: red, green
  EXPECT_EQ(std::memcmp(b.data() + 58, rows, 16), 0);
}

TEST(MapBitmapFile, DotRule) {
  EXPECT_EQ(bitmap_file_name("/tmp/map  "), "/tmp/map.bmp");
  EXPECT_EQ(bitmap_file_name("/tmp/map.png"), "/tmp/map.png");
  // Any dot anywhere keeps the name, also one in a folder name.
  EXPECT_EQ(bitmap_file_name("/tmp/my.maps/map"), "/tmp/my.maps/map");
}

// A grid whose S_z is 1 everywhere and whose E_x is 1 inside |x|,|y| < a, with the
// region code 3 everywhere.
FieldGridSet uniform_grids(int n) {
  FieldGridSet g;
  zero_grids(g, n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      g.s_grid.at(i, j, 3) = {1.0, 0.5};
      g.e_grid.at(i, j, 8) = {3.0, 0.0};
      g.e_grid.at(i, j, 1) = {1.0, 0.0};
    }
  }
  return g;
}

TEST(FluxIntegrals, AreaElementUsesThePointSpacing) {
  const ViewBox box{-1.0f, 1.0f, -1.0f, 1.0f};
  EXPECT_DOUBLE_EQ(grid_area_element(box, 5), 0.25);
  // A constant S_z over the whole box integrates to a value close to the box's area:
  // N^2 points of (W/(N-1))^2 each.
  const FieldGridSet g = uniform_grids(5);
  EXPECT_DOUBLE_EQ(integrate_flux_in_disk(g, box, 10.0), 25 * 0.25);
  // Only the real part counts; points exactly on the circle count.
  EXPECT_DOUBLE_EQ(integrate_flux_in_disk(g, box, 0.5), 5 * 0.25);  // centre and 4 at 0.5
  EXPECT_DOUBLE_EQ(integrate_flux_in_disk(g, box, 0.49), 0.25);
}

TEST(FluxIntegrals, EffectiveAreaOfAUniformFieldIsTheAreaItCovers) {
  const ViewBox box{-1.0f, 1.0f, -1.0f, 1.0f};
  FieldGridSet g = uniform_grids(5);
  EffectiveArea a = effective_area(g, box, 1, 1);
  ASSERT_TRUE(a.defined);
  EXPECT_DOUBLE_EQ(a.area, 25 * 0.25);
  // Points outside the inner radius do not count; no field there: undefined.
  for (auto& v : g.e_grid.values) v = {0.0, 0.0};
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) g.e_grid.at(i, j, 8) = {2.0, 0.0};
  EXPECT_FALSE(effective_area(g, box, 1, 1).defined);
}

void fill_two_cylinders(ViewerState& s) {
  s.settings.view_box = {-10.0f, 10.0f, -10.0f, 10.0f};
  s.map.viewport_width = 200;
  s.settings.zoom_factor = 1.0f;
  s.loaded.structure.cladding.inner_radius = 8.0;
  s.loaded.structure.cladding.outer_radius = 9.0;
  CylinderTable& t = s.loaded.structure.cylinders;
  t.group_count = 2;
  t.member_extent = 1;
  t.cells.assign(2, Cylinder{});
  t.cells[0] = {2.0, 0.0, 1.0, {2.25, 0.0}, -1, 0, kColourPlain, 0};
  t.cells[1] = {4.0, 0.0, 1.0, {2.25, 0.0}, -1, 0, kColourPlain, 0};  // touches the first at x = 3
}

TEST(StructureLocation, KindsAndTheLaterCylinderWinsOnATie) {
  ViewerState s;
  fill_two_cylinders(s);
  struct Case {
    double x, y;
    int kind, group;
  } cases[] = {
      {0.0, 0.0, kInMatrix, 0},
      {2.0, 0.0, kInsideCylinder, 1},
      {2.0, 1.0, kOnCylinderSurface, 1},
      {3.0, 0.0, kOnCylinderSurface, 2},  // within the tolerance of both
      {8.0, 0.0, kOnInnerBoundary, 0},
      {0.0, 8.5, kInCladding, 0},
      {-9.0, 0.0, kOnOuterBoundary, 0},
      {0.0, 9.5, kInJacket, 0},
  };
  for (const auto& c : cases) {
    int g = 0, m = 0;
    EXPECT_EQ(locate_point_in_structure(s, c.x, c.y, g, m), c.kind) << c.x << "," << c.y;
    EXPECT_EQ(g, c.group) << c.x << "," << c.y;
  }
}

TEST(StructureLocation, GroupAndMemberKeptWhenNoCylinderIsHit) {
  ViewerState s;
  fill_two_cylinders(s);
  int g = 7, m = 9;
  locate_point_in_structure(s, 0.0, 0.0, g, m);
  EXPECT_EQ(g, 7);
  EXPECT_EQ(m, 9);
}

// A load stopped half-way can leave fewer cells than the extents name; a click then
// finds the matrix and reads no cell.
TEST(StructureLocation, HalfBuiltTableIsNotWalked) {
  ViewerState s;
  fill_two_cylinders(s);
  s.loaded.structure.cylinders.cells.resize(1);
  int g = 0, m = 0;
  EXPECT_EQ(locate_point_in_structure(s, 4.0, 0.0, g, m), kInMatrix);
  EXPECT_EQ(g, 0);
}

}  // namespace
}  // namespace viewer
