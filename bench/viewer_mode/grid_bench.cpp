// Wall time of one 999 x 999 field-grid run of the example modes at 1, 2, 4 and 8
// threads, at the worker's own count and at every hardware thread, with points per
// second, the efficiency against one thread and the peak resident memory of the
// process; last, a run over the grids of an earlier one, for the memory both take.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/example_mode.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/viewer_state.h"

namespace {

using viewer::ViewerState;

// 1, 2, 4, 8, the worker's default and all hardware threads, each once.
std::vector<std::int64_t> thread_counts() {
  std::vector<std::int64_t> counts{1,
                                   2,
                                   4,
                                   8,
                                   viewer::default_grid_threads(),
                                   std::max(1, int(std::thread::hardware_concurrency()))};
  std::sort(counts.begin(), counts.end());
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
  return counts;
}

// Seconds of the one-thread run of each example and side, for the efficiency of the
// later rows (the one-thread row runs first).
std::map<std::pair<std::string, int>, double>& one_thread_seconds() {
  static std::map<std::pair<std::string, int>, double> seconds;
  return seconds;
}

void run_grid(benchmark::State& bench, const char* fbb) {
  auto state = std::make_unique<ViewerState>();
  if (!viewer::testing::load_example(*state, viewer::testing::example_path(fbb))) {
    bench.SkipWithError("example not readable");
    return;
  }
  // The box a load sets: the square of the outer radius.
  const float rb = float(state->loaded.structure.cladding.outer_radius);
  const viewer::ViewBox box{-rb, rb, -rb, rb};
  const int threads = int(bench.range(0));
  const int side = int(bench.range(1));
  double seconds = 0.0;
  for (auto _ : bench) {
    state->run.computation_busy = true;
    const auto start = std::chrono::steady_clock::now();
    viewer::field_grid_thread(*state, side, box, threads);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(state->extremal.max_table[0][0]);
  }
  double& one = one_thread_seconds()[{fbb, side}];
  if (threads == 1) one = seconds;
  if (one > 0.0) bench.counters["efficiency"] = one / (seconds * threads);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  bench.counters["points_per_s"] =
      benchmark::Counter(double(side) * side, benchmark::Counter::kIsIterationInvariantRate);
  bench.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

void step_index(benchmark::State& s) {
  run_grid(s, "step_index/step_index.fbb");
}
void hexagonal(benchmark::State& s) {
  run_grid(s, "hexagonal/hexagonal.fbb");
}

// (threads, side) of the grid.
BENCHMARK(step_index)
    ->ArgsProduct({thread_counts(), {999}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(hexagonal)
    ->ArgsProduct({thread_counts(), {999}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
// The comparison with the numpy script (bench/grid_vs_numpy.py).
void hexagonal_small(benchmark::State& s) {
  hexagonal(s);
}
BENCHMARK(hexagonal_small)->Args({1, 201})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// A run of side range(1) after one of side range(0), at 8 threads: the same side is
// rewritten in place; a new side is allocated beside the present grids, which stay
// (to be shown again should it not fit) until the run ends. Registered last: the peak
// is the process's, and it holds both.
void rerun(benchmark::State& bench) {
  auto state = std::make_unique<ViewerState>();
  if (!viewer::testing::load_example(*state,
                                     viewer::testing::example_path("step_index/step_index.fbb"))) {
    bench.SkipWithError("example not readable");
    return;
  }
  const viewer::ViewBox box{-15.0f, 15.0f, -15.0f, 15.0f};
  for (auto _ : bench) {
    bench.PauseTiming();
    state->run.computation_busy = true;
    viewer::field_grid_thread(*state, int(bench.range(0)), box, 8);
    bench.ResumeTiming();
    state->run.computation_busy = true;
    viewer::field_grid_thread(*state, int(bench.range(1)), box, 8);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  bench.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(rerun)
    ->Args({999, 999})
    ->Args({998, 999})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
