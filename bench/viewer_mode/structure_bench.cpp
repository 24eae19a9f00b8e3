// Cost of the region classifiers per point and of the lattice derivation per load,
// on a photonic-crystal fibre of four rings of holes (60 cylinders in 6 groups of
// the twelve-member class) plus an axis rod.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "viewer/mode/lattice_geometry.h"
#include "viewer/mode/regions.h"
#include "viewer/mode/symmetry_expansion.h"

namespace viewer {
namespace {

// The fundamental sector (0..30 degrees) of a hexagonal lattice of pitch 2.
std::vector<Cylinder> sector_of_rings(int rings) {
  std::vector<Cylinder> out;
  Cylinder axis;
  axis.radius = 0.6;
  axis.code = 0;
  out.push_back(axis);
  for (int i = 1; i <= rings; ++i) {
    // Stopping at i / 2 keeps the angle within 0 to 30 degrees; symmetry supplies the rest. Four
    // rings give 1 + 2 + 2 + 3 = 8 holes besides the axis rod.
    for (int j = 0; j <= i / 2; ++j) {
      const double x = 2.0 * (i - 0.5 * j);
      // The constant is sqrt(3)/2, the row height of a triangular lattice of unit pitch. For i =
      // 2, j = 1 the centre is (3, 1.732), at 30 degrees.
      const double y = 2.0 * 0.8660254037844386 * j;
      Cylinder c;
      c.rho = std::hypot(x, y);
      c.phi = std::atan2(y, x);
      c.radius = 0.6;
      // Holes on the 0 degree line, on the 30 degree line and between them get different codes.
      // The second test uses integers, so it is exact where comparing phi with 30 degrees would
      // not be; only even rings meet it.
      if (j == 0) {
        c.code = 1;
        c.flag = 1;
      } else if (2 * j == i) {
        c.code = 2;
        c.flag = 2;
      } else {
        c.code = 3;
      }
      out.push_back(c);
    }
  }
  return out;
}

FibreStructure make_fibre(int rings) {
  FibreStructure s;
  s.symmetry_order = 6;
  // The outermost centres lie at 2 * rings and reach 0.6 further, so the holes clear the inner
  // radius: 8.6 against 9.5 for four rings.
  s.cladding.inner_radius = 2.0 * rings + 1.5;
  s.cladding.outer_radius = 2.0 * rings + 3.0;
  const std::vector<Cylinder> list = sector_of_rings(rings);
  expand_cylinders_by_symmetry(list, int(list.size()), SymmetryClass{12, 1, 1}, 6, s.cylinders);
  return s;
}

int cylinder_count(const FibreStructure& s) {
  int n = 0;
  // Groups are numbered from 1.
  for (int g = 1; g <= s.cylinders.group_count; ++g) n += members_in_group(s.cylinders, g);
  return n;
}

void BM_point_region(benchmark::State& state) {
  const FibreStructure s = make_fibre(int(state.range(0)));
  // Ten per cent beyond the outer radius, so the samples also include points outside the fibre.
  const double half = s.cladding.outer_radius * 1.1;
  const int side = 100;
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < side; ++i) {
      for (int j = 0; j < side; ++j) {
        sum += point_region(s, -half + 2 * half * i / side, -half + 2 * half * j / side);
      }
    }
    // The sum makes every classification count, so the calls cannot be dropped.
    benchmark::DoNotOptimize(sum);
  }
  state.counters["cylinders"] = cylinder_count(s);
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_point_region)->Arg(4)->Arg(8);

void BM_classify_field_point(benchmark::State& state) {
  const FibreStructure s = make_fibre(int(state.range(0)));
  const double reach = s.cladding.outer_radius * 1.1;
  const int side = 100;
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < side; ++i) {
      for (int j = 0; j < side; ++j) {
        // Points are given in polar form, with the angle over one full turn. Equal steps in radius
        // sample the centre more densely than the rim, and i = 0 tests the origin 100 times.
        sum += classify_field_point(s, false, reach * i / side, 6.283185307179586 * j / side, false)
                   .code;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["cylinders"] = cylinder_count(s);
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_classify_field_point)->Arg(4)->Arg(8);

void BM_compute_lattice_geometry(benchmark::State& state) {
  const FibreStructure s = make_fibre(int(state.range(0)));
  // Reused by all iterations, so only the first starts from a fresh object.
  LatticeGeometry l;
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute_lattice_geometry(s.cylinders, l));
  }
  state.counters["cylinders"] = cylinder_count(s);
}
BENCHMARK(BM_compute_lattice_geometry)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace viewer
