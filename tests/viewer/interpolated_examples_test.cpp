// The interpolated maps of the example modes, pixel by pixel against dbs2vl at each
// pixel's point: the renderer evaluates the pixels as one grid, and every value must
// be the point routine's to the bit, so every pixel gets the same colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bspline/evaluate.h"
#include "bspline/interpolate.h"
#include "bspline/knots.h"
#include "tools_dialog_fixture.h"
#include "viewer/colour_map.h"
#include "viewer/map_transforms.h"

namespace viewer::testing {
namespace {

struct ExampleMap {
  const char* example;
  ViewBox box;
  int field, component, part;
};

void PrintTo(const ExampleMap& m, std::ostream* os) {
  *os << m.example << " field " << m.field << " component " << m.component << " part " << m.part;
}

class InterpolatedExample : public ToolsDialog, public ::testing::WithParamInterface<ExampleMap> {};

TEST_P(InterpolatedExample, EveryPixelIsThePointEvaluationsValueAndColour) {
  const ExampleMap& m = GetParam();
  load(m.example);
  const int n = 31, w = 173, h = 131;
  map_reshape_callback(s_, w, h);
  s_.settings.view_box = m.box;
  s_.run.computation_busy = true;
  field_grid_thread(s_, n, m.box, 2);
  ASSERT_EQ(s_.grids.computed_resolution, n);
  ViewSettings& v = s_.settings;
  v.field_sel = m.field;
  v.component_sel = m.component;
  v.part_sel = m.part;
  v.interpolate = true;
  v.no_cladding = v.no_jacket = false;
  v.use_extremal_values = false;
  v.colour = true;
  v.contour = true;  // nine narrow bands: many pixels near a band edge

  // The spline of the displayed values, fitted as the renderer fits it.
  const MapFrame frame = map_frame(s_);
  const FieldGrid& grid = field_grid(s_.grids, m.field);
  std::vector<double> x(n), y(n), f(std::size_t(n) * n), xknot(n + 3), yknot(n + 3),
      coef(std::size_t(n) * n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      grid_to_world(frame, i, j, x[i - 1], y[j - 1]);
      std::complex<double> sample[8];
      for (int k = 0; k < 8; ++k) sample[k] = grid.at(i, j, k + 1);
      f[std::size_t(j - 1) * n + (i - 1)] = display_part_value(
          sample, s_.extremal, v.flux_norm_mode, m.field, m.component, m.part, 0);
    }
  }
  bspline::dbsnak(n, x.data(), 3, xknot.data());
  bspline::dbsnak(n, y.data(), 3, yknot.data());
  bspline::dbs2in(n, x.data(), n, y.data(), f.data(), n, 3, 3, xknot.data(), yknot.data(),
                  coef.data());
  const auto [lo, hi] = std::minmax_element(f.begin(), f.end());
  v.colour_min = float(*lo);
  v.colour_max = float(*hi);

  redraw_map(s_);
  ASSERT_TRUE(boxes_.requests.empty());
  const InterpolationCache& c = s_.interpolation;
  ASSERT_EQ(c.values.size(), std::size_t(w) * h);
  const ColourSettings colours = colour_settings(s_);
  int other_value = 0, other_colour = 0;
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      double xx, yy;
      pixel_to_world(frame, px, py, xx, yy);
      const double want =
          bspline::dbs2vl(xx, yy, 3, 3, xknot.data(), yknot.data(), n, n, coef.data());
      const std::size_t at = std::size_t(py) * w + px;
      other_value += std::memcmp(&want, &c.values[at], sizeof want) != 0;
      other_colour += c.pixels[at] != value_to_dib_pixel(colours, want, v.colour_min, v.colour_max);
    }
  }
  EXPECT_EQ(other_value, 0);
  EXPECT_EQ(other_colour, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, InterpolatedExample,
    ::testing::Values(ExampleMap{"step_index", {-12.0f, 12.0f, -12.0f, 12.0f}, 1, 1, 1},
                      // Right and top edges below zero: the end knots must lie beyond them.
                      ExampleMap{"step_index", {-9.0f, -0.5f, -7.0f, -1.25f}, 3, 3, 3},
                      ExampleMap{"hexagonal", {-20.0f, 20.0f, -20.0f, 20.0f}, 3, 3, 1},
                      ExampleMap{"hexagonal", {-3.0f, 9.0f, 0.0f, 6.0f}, 1, 2, 4}));

}  // namespace
}  // namespace viewer::testing
