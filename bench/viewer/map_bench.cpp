// A direct repaint of a 999 x 999 grid into an 800 x 800 Map window (cells, masks and
// the 36 cylinders of the hexagonal example), and the readout of one right click.
// Goals: repaint at most 100 ms, readout at most 1 ms. The interpolated repaint of the
// same scene at the grid sizes users work with: fit, image, masks, colours, transfer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/memory_dialog_layer.h"
#include "platform/memory_map_window.h"
#include "tests/support/example_mode.h"
#include "viewer/front_end.h"
#include "viewer/map_render.h"
#include "viewer/map_transforms.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/viewer_state.h"

namespace {

using viewer::ViewerState;

struct Scene {
  platform::MemoryDialogLayer dialogs;
  platform::MemoryMapWindow window;
  std::unique_ptr<ViewerState> state = std::make_unique<ViewerState>();
};

// The repaint's cost does not depend on the values, so the grid holds a smooth
// stand-in field with the region codes of the example's rings.
bool make_scene(Scene& s, benchmark::State& bench, int n = 999) {
  ViewerState& st = *s.state;
  if (!viewer::testing::load_example(st,
                                     viewer::testing::example_path("hexagonal/hexagonal.fbb"))) {
    bench.SkipWithError("example not readable");
    return false;
  }
  st.dialogs = &s.dialogs;
  st.dlg_main = s.dialogs.init_dialog(101);
  s.dialogs.show_modeless(*st.dlg_main);
  st.map_window = &s.window;
  s.window.init_position(600, 200, 800, 800);
  s.window.init_window("Map");
  viewer::map_reshape_callback(st, 800, 800);
  const float rb = float(st.loaded.structure.cladding.outer_radius);
  st.settings.view_box = {-rb, rb, -rb, rb};
  viewer::FieldGridSet& g = st.grids;
  g.computed_resolution = n;
  for (viewer::FieldGrid* f : {&g.e_grid, &g.h_grid, &g.s_grid}) {
    f->side = n;
    f->values.assign(std::size_t(n) * n * 8, {0.0, 0.0});
  }
  const viewer::MapFrame frame = viewer::map_frame(st);
  const double ra = st.loaded.structure.cladding.inner_radius;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      double x, y;
      viewer::grid_to_world(frame, i, j, x, y);
      const double r = std::hypot(x, y);
      g.s_grid.at(i, j, 3) = {std::exp(-r * r / (ra * ra)), 0.0};
      g.e_grid.at(i, j, 8) = {r > rb ? 1.0 : r > ra ? 2.0 : 3.0, 0.0};
    }
  }
  st.settings.field_sel = 3;
  st.settings.component_sel = 3;
  st.settings.part_sel = 1;
  st.settings.use_extremal_values = false;
  st.settings.colour = true;
  st.settings.colour_min = 0.0f;
  st.settings.colour_max = 1.0f;
  st.settings.no_cladding = st.settings.no_jacket = true;
  st.settings.draw_cylinders = true;
  return true;
}

void direct_repaint_999_into_800(benchmark::State& bench) {
  Scene s;
  if (!make_scene(s, bench)) return;
  for (auto _ : bench) {
    viewer::redraw_map(*s.state);
    benchmark::DoNotOptimize(s.window.shown().pixels.data());
  }
  const viewer::CylinderTable& t = s.state->loaded.structure.cylinders;
  int drawn = 0;
  for (int g = 1; g <= t.group_count; ++g) drawn += viewer::members_in_group(t, g);
  bench.counters["cylinders"] = drawn;
}

void right_click_readout(benchmark::State& bench) {
  Scene s;
  if (!make_scene(s, bench)) return;
  int k = 0;
  for (auto _ : bench) {
    const int x = (k * 37) % 800, y = (k * 91) % 800;
    viewer::on_map_right_button_down(*s.state,
                                     {platform::kMouseDown, x, y, 0, platform::kMouseRight});
    if (++k % 4096 == 0) s.dialogs.clear_calls();  // the double records every call
  }
}

// Every repaint computes the image anew, as after a change of what the map shows;
// masks:0 leaves out the region test of every pixel, which the masks need.
void interpolated_repaint_into_800(benchmark::State& bench) {
  Scene s;
  if (!make_scene(s, bench, int(bench.range(0)))) return;
  s.state->settings.interpolate = true;
  s.state->settings.no_cladding = s.state->settings.no_jacket = bench.range(1) != 0;
  for (auto _ : bench) {
    s.state->run.interp_cache_invalid = true;
    viewer::redraw_map(*s.state);
    benchmark::DoNotOptimize(s.window.shown().pixels.data());
    s.dialogs.clear_calls();
  }
  bench.counters["threads"] = viewer::default_grid_threads();
}

BENCHMARK(direct_repaint_999_into_800)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(right_click_readout)->Unit(benchmark::kMicrosecond);
BENCHMARK(interpolated_repaint_into_800)
    ->ArgNames({"n", "masks"})
    ->ArgsProduct({{999, 201, 101}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
