// A direct repaint: 999 x 999 grid cells of about one pixel each into an 800 x 800
// canvas, then a few hundred cylinder outlines.
#include <benchmark/benchmark.h>

#include "platform/canvas.h"

namespace {

void BM_DirectRepaint(benchmark::State& state) {
  const int cells = 999, size = 800, cylinders = static_cast<int>(state.range(0));
  platform::Canvas canvas;
  platform::resize_canvas(canvas, size, size);
  for (auto _ : state) {
    for (int i = 0; i < cells; ++i) {
      for (int j = 0; j < cells; ++j) {
        // Cell placement as the renderer rounds it: neighbours share edges.
        const int x0 = i * size / cells, x1 = (i + 1) * size / cells + 1;
        // The added 1 keeps a cell at least one pixel high when both divisions give the same
        // number: for j = 0 they give 0 and 0, and y1 becomes 1.
        const int y0 = j * size / cells, y1 = (j + 1) * size / cells + 1;
        // Rows of cells count upward while canvas rows count downward, so y1 gives the top edge: j
        // = 0 covers 799 to 800.
        platform::fill_rect(canvas, {x0, size - y1, x1, size - y0},
                            static_cast<platform::ColorRef>(i * 997 + j));
      }
    }
    canvas.pen = {0xFFFFFF, 5};
    canvas.brush = {0xFFFFFF, true};
    for (int c = 0; c < cylinders; ++c) {
      // Centres stay within 40 to 759, so a radius of 20 keeps within 20 to 779. Since 37 and 53
      // share no factor with 720, no centre repeats among the 300.
      const int cx = 40 + (c * 37) % 720, cy = 40 + (c * 53) % 720;
      platform::draw_ellipse(canvas, {cx - 20, cy - 20, cx + 20, cy + 20});
    }
    benchmark::DoNotOptimize(canvas.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectRepaint)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_Ellipses(benchmark::State& state) {
  platform::Canvas canvas;
  platform::resize_canvas(canvas, 800, 800);
  canvas.pen = {0xFFFFFF, 3};
  canvas.brush = {0x00FF00, false};
  // The canvas is not cleared between iterations, so each pass draws the same outlines over the
  // last.
  for (auto _ : state) {
    for (int c = 0; c < 300; ++c) {
      const int cx = 40 + (c * 37) % 720, cy = 40 + (c * 53) % 720;
      platform::draw_ellipse(canvas, {cx - 30, cy - 30, cx + 30, cy + 30});
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ellipses)->Unit(benchmark::kMillisecond);

}  // namespace


