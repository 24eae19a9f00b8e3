// Peak memory of reading text files much bigger than their content: each kind of text
// file the viewer reads, as a sparse file of the given MiB (NUL bytes, no line end),
// and the hexagonal example with such a hole after its last line. The counter
// peak_MiB is what the read adds to the peak RSS of an idle child process; the goal
// is a few MiB plus what the loaded mode itself needs (the tail's 0 MiB run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "quiet_load.h"
#include "scratch_folder.h"
#include "tests/peak_rss.h"
#include "viewer/install_folder.h"
#include "viewer/mode/position_file.h"
#include "viewer/mode/run_parameters.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(LUMORRA_SOURCE_DIR) / "examples" / "hexagonal";

std::uint64_t mib(const benchmark::State& bench) {
  return std::uint64_t(bench.range(0)) << 20;
}

void load(const fs::path& folder, const fs::path& file) {
  viewer::testing::quiet_load(folder.string() + "/", file.string());
}

void report(benchmark::State& bench, const std::function<void()>& read) {
  std::int64_t added = -1;
  for (auto _ : bench) added = lumorra_test::added_peak_bytes(read);
  if (added < 0) bench.SkipWithError("the measuring child failed");
  bench.counters["peak_MiB"] = double(added) / double(1 << 20);
}

void BM_SparseCoefficientFile(benchmark::State& bench) {
  viewer::testing::ScratchFolder s{"lumorra_text_memory"};
  const fs::path file = s.path / "sparseb.dat";
  lumorra_test::write_with_sparse_tail(file.string(), "", mib(bench));
  report(bench, [&] { load(s.path, file); });
}

void BM_SparsePositionFile(benchmark::State& bench) {
  viewer::testing::ScratchFolder s{"lumorra_text_memory"};
  const fs::path file = s.path / "sparse_pos.txt";
  lumorra_test::write_with_sparse_tail(file.string(), "", mib(bench));
  report(bench, [&] { viewer::read_position_file(file.string()); });
}

void BM_SparseRunParameters(benchmark::State& bench) {
  viewer::testing::ScratchFolder s{"lumorra_text_memory"};
  lumorra_test::write_with_sparse_tail((s.path / "parametres.txt").string(), "", mib(bench));
  report(bench, [&] {
    viewer::ModeData mode;
    viewer::read_run_parameters(s.path.string() + "/", mode);
  });
}

void BM_SparseKeyFile(benchmark::State& bench) {
  viewer::testing::ScratchFolder s{"lumorra_text_memory"};
  const fs::path file = s.path / "registry";
  lumorra_test::write_with_sparse_tail(file.string(), "", mib(bench));
  setenv("BRELM_REGISTRY_FILE", file.c_str(), 1);
  report(bench, [] {
    viewer::ViewerState state;
    viewer::read_install_folder(state);
  });
  unsetenv("BRELM_REGISTRY_FILE");
}

// The example mode, its parameter and its position file each followed by the hole.
void BM_ExampleWithSparseTails(benchmark::State& bench) {
  viewer::testing::ScratchFolder s{"lumorra_text_memory"};
  for (const char* name : {"c6v.txt", "hexagonal_pos.txt", "hexagonalb.dat", "parametres.txt"}) {
    const std::string text = viewer::testing::file_bytes(kExample / name);
    const bool tail = std::string_view(name) != "c6v.txt";
    lumorra_test::write_with_sparse_tail((s.path / name).string(), text,
                                         text.size() + (tail ? mib(bench) : 0));
  }
  report(bench, [&] { load(s.path, s.path / "hexagonalb.dat"); });
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(256)->Arg(2048)->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SparseCoefficientFile)->Apply(sizes);
BENCHMARK(BM_SparsePositionFile)->Apply(sizes);
BENCHMARK(BM_SparseRunParameters)->Apply(sizes);
BENCHMARK(BM_SparseKeyFile)->Apply(sizes);
BENCHMARK(BM_ExampleWithSparseTails)->Arg(0)->Apply(sizes);

}  // namespace
