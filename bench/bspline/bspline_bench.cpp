// The viewer's interpolated map: fit an N x N grid with order 3 in both directions and
// evaluate an 800 x 800 image with dbs2vl_grid, on one thread or with the image rows
// split over several std::threads. BM_ImagePerPixel is the same image with one dbs2vl
// call per pixel, the way the viewer used to draw it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <thread>
#include <vector>

#include "bspline/evaluate.h"
#include "bspline/interpolate.h"
#include "bspline/knots.h"
#include "bspline/value_grid.h"

namespace {

// Times fitting a two-dimensional spline and drawing from it, apart and together. A Map owns the
// data sites, knots, coefficients and pixels: fit() turns f into knots and coefficients, and
// draw() reads those to fill image, so one fit has to come before the first draw. Both steps
// overwrite the same vectors, so the timed loops can repeat them without resizing anything in Map.
constexpr int kImage = 800;

// Both ends are included, so n must be at least 2. The last point is assigned b itself because the
// formula can round away from it; sites and pixels then end on the same double.
std::vector<double> span(int n, double a, double b) {
  std::vector<double> p(n);
  for (int i = 0; i < n; ++i) p[i] = a + (b - a) * i / (n - 1);
  p[n - 1] = b;
  return p;
}

struct Map {
  // Declared first, so it is initialised before the vectors whose sizes read it.
  int n;
  // f and image store x fastest, as [row * width + column]; each knot vector has n + 3 entries,
  // the number of sites plus the order.
  std::vector<double> x, y, f, xknot, yknot, coef, image;
  std::vector<double> px = span(kImage, -3.0, 2.0), py = span(kImage, -1.0, 4.0);

  explicit Map(int size)
      : n(size),
        x(span(n, -3.0, 2.0)),
        y(span(n, -1.0, 4.0)),
        f(static_cast<size_t>(n) * n),
        xknot(n + 3),
        yknot(n + 3),
        coef(static_cast<size_t>(n) * n),
        image(static_cast<size_t>(kImage) * kImage) {
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) f[j * n + i] = std::sin(3 * x[i]) * std::cos(2 * y[j]);
    }
  }

  void fit() {
    bspline::dbsnak(n, x.data(), 3, xknot.data());
    bspline::dbsnak(n, y.data(), 3, yknot.data());
    // Reads both knot vectors, so the two dbsnak calls must come first.
    bspline::dbs2in(n, x.data(), n, y.data(), f.data(), n, 3, 3, xknot.data(), yknot.data(),
                    coef.data());
  }

  // Fills rows first to last - 1. The y points and the output pointer are advanced by the same
  // first, which keeps each row at its place in the whole image.
  void rows(int first, int last) {
    bspline::dbs2vl_grid(kImage, px.data(), last - first, py.data() + first, 3, 3, xknot.data(),
                         yknot.data(), n, n, coef.data(), image.data() + first * kImage, kImage);
  }

  void rows_per_pixel(int first, int last) {
    for (int r = first; r < last; ++r) {
      for (int c = 0; c < kImage; ++c) {
        image[r * kImage + c] =
            bspline::dbs2vl(px[c], py[r], 3, 3, xknot.data(), yknot.data(), n, n, coef.data());
      }
    }
  }

  // Threads take disjoint bands of rows, so their writes never meet.
  void draw(int threads, bool per_pixel = false) {
    auto band = [this, threads, per_pixel](int t) {
      // Each band starts where the previous one ends, so no row is lost when the division leaves a
      // remainder: 3 threads get 0-266, 266-533 and 533-800.
      const int first = kImage * t / threads, last = kImage * (t + 1) / threads;
      per_pixel ? rows_per_pixel(first, last) : rows(first, last);
    };
    // A single band runs on the calling thread, so this case carries no thread start or join.
    if (threads == 1) {
      band(0);
      return;
    }
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(band, t);
    // The threads use this Map through the captured pointer, so all must finish before draw
    // returns.
    for (std::thread& th : pool) th.join();
  }
};

void BM_FitAndImage(benchmark::State& state) {
  Map map(static_cast<int>(state.range(0)));
  const int threads = static_cast<int>(state.range(1));
  for (auto _ : state) {
    map.fit();
    map.draw(threads);
    benchmark::DoNotOptimize(map.image.data());
  }
}

void BM_Fit(benchmark::State& state) {
  Map map(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    map.fit();
    benchmark::DoNotOptimize(map.coef.data());
  }
}

// The fit runs once before the loop, so only drawing is timed.
void image(benchmark::State& state, bool per_pixel) {
  Map map(static_cast<int>(state.range(0)));
  map.fit();
  const int threads = static_cast<int>(state.range(1));
  for (auto _ : state) {
    map.draw(threads, per_pixel);
    benchmark::DoNotOptimize(map.image.data());
  }
  state.SetItemsProcessed(state.iterations() * kImage * kImage);
}

void BM_Image(benchmark::State& state) {
  image(state, false);
}

void BM_ImagePerPixel(benchmark::State& state) {
  image(state, true);
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {999, 201, 101}) {
    for (int threads : {1, 8}) b->Args({n, threads});
  }
}

// Wall time is needed because the calling thread mostly waits in join while the others work.
BENCHMARK(BM_FitAndImage)
    ->Apply(sizes)
    ->ArgNames({"n", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Image)
    ->Apply(sizes)
    ->ArgNames({"n", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImagePerPixel)
    ->Apply(sizes)
    ->ArgNames({"n", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fit)->Arg(999)->Arg(201)->Arg(101)->ArgNames({"n"})->Unit(benchmark::kMillisecond);

}  // namespace
