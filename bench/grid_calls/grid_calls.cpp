// One field-grid run of an example mode, for callgrind's instruction counts
// (bench/grid_instructions.sh), independent of the machine's load; optionally writes
// the grids and tables, and compares two such files value by value.
//   grid_calls run <example.fbb> <side> <threads> [out-file]
//   grid_calls compare <file-a> <file-b>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/example_mode.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/viewer_state.h"

namespace {

using viewer::Complex;

int run(const char* fbb, int side, int threads, const char* out) {
  auto state = std::make_unique<viewer::ViewerState>();
  if (!viewer::testing::load_example(*state, viewer::testing::example_path(fbb))) {
    std::fprintf(stderr, "%s not readable\n", fbb);
    return 1;
  }
  // The box a load sets: the square of the outer radius.
  const float rb = float(state->loaded.structure.cladding.outer_radius);
  state->run.computation_busy = true;
  viewer::field_grid_thread(*state, side, viewer::ViewBox{-rb, rb, -rb, rb}, threads);
  if (!out) return 0;
  std::ofstream f(out, std::ios::binary);
  f.write(reinterpret_cast<const char*>(&side), sizeof side);
  for (const viewer::FieldGrid* g :
       {&state->grids.e_grid, &state->grids.h_grid, &state->grids.s_grid})
    f.write(reinterpret_cast<const char*>(g->values.data()),
            std::streamsize(g->values.size() * sizeof(Complex)));
  f.write(reinterpret_cast<const char*>(&state->extremal), sizeof state->extremal);
  return f ? 0 : 1;
}

bool read(const char* path, int& side, std::vector<Complex> grids[3],
          viewer::ExtremalTables& tables) {
  std::ifstream f(path, std::ios::binary);
  f.read(reinterpret_cast<char*>(&side), sizeof side);
  for (int g = 0; g < 3; ++g) {
    grids[g].resize(std::size_t(side) * side * 8);
    f.read(reinterpret_cast<char*>(grids[g].data()),
           std::streamsize(grids[g].size() * sizeof(Complex)));
  }
  f.read(reinterpret_cast<char*>(&tables), sizeof tables);
  return bool(f);
}

// Worst change of a value relative to its field's scale: the largest modulus of the
// field's components 1..6 over the grid, at finite points.
int compare(const char* a_path, const char* b_path) {
  int sa = 0, sb = 0;
  std::vector<Complex> a[3], b[3];
  viewer::ExtremalTables ta, tb;
  if (!read(a_path, sa, a, ta) || !read(b_path, sb, b, tb) || sa != sb) {
    std::fprintf(stderr, "unreadable or different sides\n");
    return 1;
  }
  const std::size_t plane = std::size_t(sa) * sa;
  const char* names[3] = {"E", "H", "S"};
  for (int g = 0; g < 3; ++g) {
    double scale = 0.0;
    for (std::size_t k = 0; k < 6 * plane; ++k)
      if (std::isfinite(std::abs(a[g][k]))) scale = std::max(scale, std::abs(a[g][k]));
    double worst = 0.0;
    std::size_t changed = 0, nan_mismatch = 0;
    for (std::size_t k = 0; k < 8 * plane; ++k) {
      if (std::memcmp(&a[g][k], &b[g][k], sizeof(Complex)) == 0) continue;
      ++changed;
      const double d = std::abs(a[g][k] - b[g][k]);
      if (!std::isfinite(d)) {
        ++nan_mismatch;
        continue;
      }
      worst = std::max(worst, d / scale);
    }
    std::printf("%s: scale %.6e, %zu of %zu values changed, worst change / scale %.3e%s\n",
                names[g], scale, changed, 8 * plane, worst,
                nan_mismatch ? " (non-finite mismatches!)" : "");
  }
  std::printf("extremal tables %s\n",
              std::memcmp(&ta, &tb, sizeof ta) == 0 ? "identical" : "differ");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "run") == 0)
    return run(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argc > 5 ? argv[5] : nullptr);
  if (argc == 4 && std::strcmp(argv[1], "compare") == 0) return compare(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: grid_calls run <example.fbb> <side> <threads> [out-file]\n"
               "       grid_calls compare <file-a> <file-b>\n");
  return 2;
}
