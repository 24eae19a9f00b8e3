#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/memory_dialog_layer.h"
#include "platform/memory_map_window.h"
#include "platform/scripted_message_boxes.h"
#include "tests/viewer/mode/worker_hooks.h"
#include "viewer/bloch_transform.h"
#include "viewer/colour_map.h"
#include "viewer/map_render.h"
#include "viewer/map_transforms.h"
#include "viewer/mode/viewer_state.h"
#include "zero_grids.h"

namespace viewer {
namespace {

class InterpolatedRender : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.dialogs = &dialogs_;
    s_.dlg_main = dialogs_.init_dialog(101);
    dialogs_.show_modeless(*s_.dlg_main);
    s_.message_boxes = &boxes_;
    s_.map_window = &window_;
    window_.init_position(600, 200, 60, 40);
    window_.init_window("Map");
    map_reshape_callback(s_, 60, 40);
    s_.settings.interpolate = true;
    s_.settings.flux_norm_mode = 1;
    s_.settings.region_sel = 1;
    s_.settings.no_cladding = s_.settings.no_jacket = false;
    s_.loaded.coefficients.present = true;
    s_.files.current_file_path = "mode.fbb";
  }

  // E_x = f(x, y) over an N x N grid of the current box; region codes from `code`.
  template <typename F, typename C>
  void make_grid(int n, F f, C code) {
    FieldGridSet& g = s_.grids;
    zero_grids(g, n);
    const MapFrame frame = map_frame(s_);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        double x, y;
        grid_to_world(frame, i, j, x, y);
        g.e_grid.at(i, j, 1) = {f(x, y), 0.0};
        g.e_grid.at(i, j, 8) = {double(code(x, y)), 0.0};
      }
    }
    s_.settings.field_sel = 1;
    s_.settings.component_sel = 1;
    s_.settings.part_sel = 1;
  }

  int interpolating_count() {
    int n = 0;
    for (const auto& c : dialogs_.calls()) n += c.control == 1039 && c.value == "Interpolating...";
    return n;
  }

  platform::MemoryDialogLayer dialogs_;
  platform::MemoryMapWindow window_;
  platform::ScriptedMessageBoxes boxes_;
  ViewerState s_;
};

TEST_F(InterpolatedRender, ReproducesAQuadraticAndSamplesTheCornersExactly) {
  // A view box wholly below and left of zero: the end knots must still lie beyond it.
  s_.settings.view_box = {-4.0f, -1.0f, -3.0f, 0.0f};
  auto f = [](double x, double y) { return x * x - 2.0 * x * y + 0.5 * y; };
  make_grid(7, f, [](double, double) { return 3; });
  s_.settings.use_extremal_values = false;
  s_.settings.colour_min = -100.0f;
  s_.settings.colour_max = 100.0f;
  redraw_map(s_);
  ASSERT_EQ(boxes_.requests.size(), 0u);
  const InterpolationCache& c = s_.interpolation;
  ASSERT_EQ(c.values.size(), 60u * 40u);
  const MapFrame frame = map_frame(s_);
  for (int py : {0, 13, 39}) {
    for (int px : {0, 29, 59}) {
      double x, y;
      pixel_to_world(frame, px, py, x, y);
      EXPECT_NEAR(c.values[std::size_t(py) * 60 + px], f(x, y), 1e-9) << px << "," << py;
    }
  }
  // The top-right pixel is the top-right grid point.
  EXPECT_NEAR(c.values[59], f(-1.0, 0.0), 1e-12);
  EXPECT_FALSE(s_.run.computation_busy);
}

// A window one pixel high samples no row of the box: the spline refuses every
// pixel, on every thread the image is spread over, and the viewer must survive it.
TEST_F(InterpolatedRender, OnePixelHighWindowIsReportedNotFatal) {
  map_reshape_callback(s_, 60, 1);
  s_.settings.interpolate = true;
  s_.settings.view_box = {-1.0f, 1.0f, -1.0f, 1.0f};
  make_grid(
      5, [](double x, double) { return x; }, [](double, double) { return 3; });
  s_.settings.use_extremal_values = false;
  s_.settings.colour_min = -1.0f;
  s_.settings.colour_max = 1.0f;
  redraw_map(s_);
  EXPECT_EQ(boxes_.requests.size(), 1u);
  EXPECT_FALSE(s_.run.computation_busy);
  // Every repaint (the one after the box closes among them) shows the black image
  // instead of failing and asking again.
  redraw_map(s_);
  EXPECT_EQ(boxes_.requests.size(), 1u);
  EXPECT_EQ(interpolating_count(), 1);
}

TEST_F(InterpolatedRender, ConstantQuantityShowsTheBottomColourAndRepaintsFromTheCache) {
  s_.settings.view_box = {-1.0f, 1.0f, -1.0f, 1.0f};
  make_grid(
      5, [](double, double) { return 2.0; }, [](double, double) { return 3; });
  s_.settings.use_extremal_values = true;
  s_.settings.colour = true;
  s_.extremal.min_at(1, 1, 1, 1, 1) = 2.0;
  s_.extremal.max_at(1, 1, 1, 1, 1) = 2.0;
  redraw_map(s_);
  // Range [2, 2.02]: every pixel at t = 0, blue.
  const auto& shown = window_.shown();
  for (int py : {0, 20, 39}) {
    for (int px : {0, 30, 59}) EXPECT_EQ(platform::pixel_at(shown, px, py), 0x0000FFu);
  }
  EXPECT_EQ(interpolating_count(), 1);
  redraw_map(s_);
  EXPECT_EQ(interpolating_count(), 1);  // nothing changed: the cached image
  s_.settings.part_sel = 3;
  redraw_map(s_);
  EXPECT_EQ(interpolating_count(), 2);  // the part is a key
}

TEST_F(InterpolatedRender, MaskedPixelsAreBlackAndDoNotWidenTheRange) {
  s_.settings.view_box = {-2.0f, 2.0f, -2.0f, 2.0f};
  s_.loaded.structure.cladding.inner_radius = 1.0;
  s_.loaded.structure.cladding.outer_radius = 1.5;
  // Large values in the cladding ring; the rest in [0, 1].
  auto code = [](double x, double y) {
    const double r = std::hypot(x, y);
    return r < 1.0 ? 3 : r <= 1.5 ? 2 : 1;
  };
  make_grid(
      41, [&](double x, double y) { return code(x, y) == 2 ? 50.0 : 0.5; }, code);
  s_.settings.no_cladding = true;
  s_.settings.use_extremal_values = true;
  s_.extremal.min_at(1, 1, 1, 1, 1) = 0.5;
  s_.extremal.max_at(1, 1, 1, 1, 1) = 0.5 / 1.0099999904632568;
  redraw_map(s_);
  const MapFrame frame = map_frame(s_);
  int black_in_ring = 0, ring = 0;
  for (int py = 0; py < 40; ++py) {
    for (int px = 0; px < 60; ++px) {
      double x, y;
      pixel_to_world(frame, px, py, x, y);
      const double r = std::hypot(x, y);
      if (r > 1.05 && r < 1.45) {
        ++ring;
        black_in_ring += platform::pixel_at(window_.shown(), px, py) == 0u;
      }
    }
  }
  ASSERT_GT(ring, 0);
  EXPECT_EQ(black_in_ring, ring);
}

TEST_F(InterpolatedRender, ContourMapsTheLargestValueOutOfRange) {
  s_.settings.view_box = {0.0f, 1.0f, 0.0f, 1.0f};
  make_grid(
      6, [](double x, double) { return x; }, [](double, double) { return 3; });
  s_.settings.use_extremal_values = true;
  s_.settings.contour = true;
  s_.settings.colour = true;
  s_.extremal.min_at(1, 1, 1, 1, 1) = 0.0;
  s_.extremal.max_at(1, 1, 1, 1, 1) = 0.0;  // widened by the pixels to [0, 1]
  redraw_map(s_);
  // The right edge holds the largest value: t = 1 lies outside the nine bands.
  EXPECT_EQ(platform::pixel_at(window_.shown(), 59, 20), 0u);
  EXPECT_NE(platform::pixel_at(window_.shown(), 30, 20), 0u);
}

// Each pass moves the bar forward through the columns, whatever the threads' timing,
// and ends on the last column; the bar is reset at the end of the painting.
TEST_F(InterpolatedRender, ProgressRunsThroughTheColumnsOncePerPass) {
  map_reshape_callback(s_, 203, 40);
  s_.settings.interpolate = true;
  s_.settings.view_box = {-1.0f, 1.0f, -1.0f, 1.0f};
  make_grid(
      9, [](double x, double y) { return x * y; }, [](double, double) { return 3; });
  s_.settings.use_extremal_values = false;
  redraw_map(s_);
  std::vector<int> positions;
  for (const auto& c : dialogs_.calls()) {
    if (c.control == 1038 && c.operation == "set_integer" && c.index == platform::kIndexProgressPos)
      positions.push_back(std::stoi(c.value));
  }
  ASSERT_GE(positions.size(), 3u);
  EXPECT_EQ(positions.back(), 0);
  positions.pop_back();
  const auto second = std::is_sorted_until(positions.begin(), positions.end());
  ASSERT_NE(second, positions.end());
  for (auto pass :
       {std::vector<int>(positions.begin(), second), std::vector<int>(second, positions.end())}) {
    EXPECT_TRUE(std::adjacent_find(pass.begin(), pass.end(), std::greater_equal<int>()) ==
                pass.end());
    EXPECT_EQ(pass.back(), 202);
  }
}

// Threads that cannot start are left out; with none, the painting thread draws alone.
TEST_F(InterpolatedRender, ImageIsTheSameWhateverThreadsCanStart) {
  s_.settings.view_box = {-1.0f, 1.0f, -1.0f, 1.0f};
  make_grid(
      7, [](double x, double y) { return std::sin(3 * x) * y; }, [](double, double) { return 3; });
  s_.settings.use_extremal_values = true;
  s_.settings.colour = true;
  redraw_map(s_);
  const InterpolationCache all = s_.interpolation;
  s_.run.seams.starting_thread = testing::limited_threads;
  for (int left : {0, 2}) {
    testing::threads_left() = left;
    s_.run.interp_cache_invalid = true;
    redraw_map(s_);
    EXPECT_EQ(s_.interpolation.values, all.values) << left;
    EXPECT_EQ(s_.interpolation.pixels, all.pixels) << left;
    EXPECT_FALSE(s_.run.computation_busy);
  }
}

TEST_F(InterpolatedRender, CoarseBlochResultIsRefusedOnceWithoutEnding) {
  s_.settings.component_sel = 7;
  s_.settings.bloch_field_sel = 1;
  s_.settings.bloch_order_sel = 0;
  s_.loaded.lattice.k_offset = -1.0f;
  s_.loaded.lattice.k_span = 2.0f;
  BlochResult& b = s_.bloch;
  b.present = true;
  b.computed_resolution = 2;
  b.order = 0;
  b.amplitudes.assign(2 * 2 * 2 * 2, {0.5, 0.0});
  b.intensities.assign(b.amplitudes.size(), 0.5);
  b.peak_index.assign(8, 1);
  redraw_map(s_);
  redraw_map(s_);
  EXPECT_EQ(boxes_.requests.size(), 1u);
  EXPECT_FALSE(s_.run.computation_busy);
}

}  // namespace
}  // namespace viewer
