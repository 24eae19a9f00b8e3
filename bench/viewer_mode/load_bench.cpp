// The whole mode load of the example files, binary and text, through the in-memory
// dialog layer. The settings read at the load's end raises the busy flag, as a running
// computation would, so that the closing worker start does nothing: only the reading,
// expansion, lattice and dialog texts are timed. (A load refuses to start while the
// flag is up, so it is lowered again before each.)
#include <benchmark/benchmark.h>

#include <string>

#include "platform/memory_dialog_layer.h"
#include "platform/scripted_message_boxes.h"
#include "tests/support/example_mode.h"
#include "viewer/display_settings.h"
#include "viewer/open_mode.h"

namespace {

void load_example(benchmark::State& bench, const std::string& folder, const std::string& name) {
  platform::MemoryDialogLayer layer;
  platform::ScriptedMessageBoxes boxes;
  viewer::ViewerState state;
  state.dialogs = &layer;
  state.dlg_main = layer.init_dialog(101);
  state.dlg_tools = layer.init_dialog(105);
  state.message_boxes = &boxes;
  state.hooks.read_view_settings = [](viewer::ViewerState& s) {
    viewer::read_view_settings(s);
    s.run.computation_busy = true;
  };
  state.files.data_folder = viewer::testing::example_path(folder + "/");
  layer.set_text(*state.dlg_main, viewer::main_ids::kFileName, state.files.data_folder + name);
  for (auto _ : bench) {
    state.run.computation_busy = false;
    viewer::load_mode_file(state, *state.dlg_main, 1013, platform::kKindClick);
    benchmark::DoNotOptimize(state.loaded.coefficients.a1.data());
  }
  if (!boxes.requests.empty()) bench.SkipWithError(boxes.requests.back().text.c_str());
  bench.counters["values"] = double(state.loaded.coefficients.a1.size() * 2);
}

void BM_LoadHexagonalBinary(benchmark::State& s) {
  load_example(s, "hexagonal", "hexagonal.fbb");
}
void BM_LoadHexagonalText(benchmark::State& s) {
  load_example(s, "hexagonal", "hexagonalb.dat");
}

BENCHMARK(BM_LoadHexagonalBinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadHexagonalText)->Unit(benchmark::kMicrosecond);

}  // namespace
