// The tools of the tools dialog on the 36-cylinder example: the Bloch transform at
// R = 100 over 1, 2, 4 and 8 threads, the loss with 1,000 points on the circle, and
// the layout 1 and 2 exports of a 999 x 999 grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "tests/support/example_mode.h"
#include "viewer/bloch_transform.h"
#include "viewer/field_exports.h"
#include "viewer/flux_integrals.h"
#include "viewer/loss_tool.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/lattice_geometry.h"
#include "viewer/mode/viewer_state.h"

namespace {

using viewer::ViewerState;

// Times three viewer tools on prepared input. The Bloch and loss benchmarks start from the example
// mode loaded here, with its lattice geometry computed from the cylinders, while the export
// benchmark fills its own grids with synthetic values. Setup stays outside the timed loops. A null
// return means the benchmark is already marked as skipped, so the caller must return before
// touching the state.
std::unique_ptr<ViewerState> hexagonal(benchmark::State& bench) {
  auto state = std::make_unique<ViewerState>();
  if (!viewer::testing::load_example(*state,
                                     viewer::testing::example_path("hexagonal/hexagonal.fbb"))) {
    bench.SkipWithError("example not readable");
    return nullptr;
  }
  viewer::compute_lattice_geometry(state->loaded.structure.cylinders, state->loaded.lattice);
  return state;
}

void bloch_transform(benchmark::State& bench) {
  auto state = hexagonal(bench);
  if (!state) return;
  // Kept outside the loop, so every iteration writes into the same result object.
  viewer::BlochResult result;
  for (auto _ : bench) {
    viewer::compute_bloch_result(state->loaded, state->run.seams, 100, int(bench.range(0)), result,
                                 {});
    benchmark::DoNotOptimize(result.intensities.data());
  }
}
BENCHMARK(bloch_transform)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The loss tool's work (1 and 8 threads): 1,000 synthesised points on the circle and the disk sum
// over a 201 x 201 grid of the box of the outer radius.
void loss_1000_points(benchmark::State& bench) {
  auto state = hexagonal(bench);
  if (!state) return;
  const float rb = float(state->loaded.structure.cladding.outer_radius);
  state->settings.view_box = {-rb, rb, -rb, rb};
  state->run.computation_busy = true;
  // The disk sum reads this grid, so it must be filled first; as it runs before the loop, its cost
  // is not part of the loss time.
  viewer::field_grid_thread(*state, 201, state->settings.view_box, viewer::default_grid_threads());
  // The float literal is widened, giving about 0.9900000095 rather than the double 0.99, so the
  // circle lies just inside the inner radius.
  const double radius = double(0.99f) * state->loaded.structure.cladding.inner_radius;
  for (auto _ : bench) {
    // Only this call receives the thread count; the disk sum below takes none, so its share of the
    // time is not divided by the benchmark's argument.
    const double p_rad = viewer::radial_power_flux(*state, radius, 1000, int(bench.range(0)), {});
    const double p_z =
        viewer::integrate_flux_in_disk(state->grids, state->settings.view_box, radius);
    // The quotient depends on both integrals, so neither result can be discarded as unused.
    benchmark::DoNotOptimize(p_rad / p_z);
  }
}
BENCHMARK(loss_1000_points)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void export_999(benchmark::State& bench) {
  constexpr int n = 999;
  viewer::FieldGridSet grids;
  grids.computed_resolution = n;
  for (viewer::FieldGrid* f : {&grids.e_grid, &grids.h_grid, &grids.s_grid}) {
    f->side = n;
    f->values.resize(std::size_t(n) * n * 8);
    for (std::size_t k = 0; k < f->values.size(); ++k)
      f->values[k] = {std::sin(0.001 * double(k)), std::cos(0.0007 * double(k))};
  }
  // Runs after the fill above because it overwrites component 8 of the E grid with whole numbers
  // from 1 to 4; i = j = 1 gives 1 + 2 % 4 = 3.
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) grids.e_grid.at(i, j, 8) = {double(1 + (i + j) % 4), 0.0};
  const viewer::ViewBox box{-15.0f, 15.0f, -15.0f, 15.0f};
  const viewer::ExportSelection selection{3, 3, 1, true, true};
  const std::string path =
      (std::filesystem::temp_directory_path() / "lumorra_tools_bench_export.txt").string();
  const int layout = int(bench.range(0));
  // Every iteration writes to the same path, so the size read afterwards is that of one export,
  // and it must be read before the file is removed.
  for (auto _ : bench) viewer::write_field_export(layout, path, grids, box, selection);
  bench.counters["bytes"] = double(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
// The argument is the layout number; the count is fixed at two exports per run instead of being
// chosen by the library.
BENCHMARK(export_999)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
