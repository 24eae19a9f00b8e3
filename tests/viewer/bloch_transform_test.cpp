/*
 * Runs the transform on small synthetic structures and checks properties that hold for arbitrary
 * coefficients: moduli scaled to a peak of 1, the same bits for different thread counts, ties,
 * zero input and row-by-row progress. Each test fills a ViewerState with make_structure, calls
 * compute_bloch_result directly and looks values up through the index helpers, whose grid indexes
 * start at 1 and whose order runs from -M to M, with M + 1 as the "All" slot.
 */
#include "viewer/bloch_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "tests/viewer/mode/worker_hooks.h"

namespace viewer {
namespace {

// A structure of unexpanded cylinders (one member each) with random a1 coefficients.
void make_structure(ViewerState& s, const std::vector<std::pair<double, double>>& centres, int M,
                    unsigned seed, bool zero_coefficients = false) {
  CylinderTable& t = s.loaded.structure.cylinders;
  t.group_count = int(centres.size());
  t.member_extent = 1;
  t.expanded = false;
  t.cells.assign(centres.size(), Cylinder{});
  for (std::size_t g = 0; g < centres.size(); ++g) {
    const double x = centres[g].first, y = centres[g].second;
    // Centres are stored in polar form: (0.5, 0.866...) becomes rho 1 and phi pi / 3.
    t.cells[g].rho = std::hypot(x, y);
    t.cells[g].phi = std::atan2(y, x);
    t.cells[g].radius = 0.3;
    t.cells[g].code = -1;
  }
  s.loaded.structure.order = M;
  ExpansionCoefficients& c = s.loaded.coefficients;
  c.present = true;
  c.groups = t.group_count;
  c.members = 1;
  // Twice the 2 * M + 1 orders from -M to M. M = 2 gives 10 terms per group, so the seven
  // cylinders of the hexagon need 70 coefficients.
  c.cylinder_terms = 4 * M + 2;
  // A fixed seed repeats the same coefficients within one build, but the standard leaves the
  // algorithm of normal_distribution open, so the tests compare properties and not literal
  // results.
  std::mt19937 rng(seed);
  std::normal_distribution<double> d;
  c.a1.resize(std::size_t(c.groups) * c.cylinder_terms);
  for (auto& v : c.a1)
    v = zero_coefficients ? std::complex<double>() : std::complex<double>(d(rng), d(rng));
  s.loaded.lattice.cylinder_total = double(centres.size());
  // Offset plus span is 4 pi / 3, which makes the range symmetric around zero.
  s.loaded.lattice.k_offset = float(-4.0 * std::numbers::pi / 3.0);
  s.loaded.lattice.k_span = float(8.0 * std::numbers::pi / 3.0);
}

// A centre and its six neighbours at distance 1; 0.866... is the square root of 3, halved.
const std::vector<std::pair<double, double>> kHexagon = {{0, 0},
                                                         {1, 0},
                                                         {0.5, 0.8660254037844386},
                                                         {-0.5, 0.8660254037844386},
                                                         {-1, 0},
                                                         {-0.5, -0.8660254037844386},
                                                         {0.5, -0.8660254037844386}};

TEST(BlochTransform, NormalisedModuliAndTheAllSlot) {
  ViewerState s;
  make_structure(s, kHexagon, 2, 7);
  BlochResult b;
  compute_bloch_result(s.loaded, s.run.seams, 15, 3, b, {});
  ASSERT_EQ(b.computed_resolution, 15);
  for (int f = 1; f <= 2; ++f) {
    // With M = 2 the orders are -2 to 2, and 3 is the "All" slot.
    for (int m = -2; m <= 3; ++m) {
      for (int j = 1; j <= 15; ++j) {
        for (int i = 1; i <= 15; ++i) {
          const double v = b.intensities[bloch_index(b, i, j, f, m)];
          EXPECT_GE(v, 0.0);
          // The slack is for rounding: a value divided by the peak may end a few bits above 1.
          EXPECT_LE(v, 1.0 + 1e-12);
          if (m <= 2) {
            EXPECT_NEAR(std::abs(b.amplitudes[bloch_index(b, i, j, f, m)]), v, 1e-12);
          }
        }
      }
    }
    // The "All" slot is real and reaches exactly 1 at its peak.
    const int pi = b.peak_index[bloch_peak_index(b, 1, f, 3)];
    const int pj = b.peak_index[bloch_peak_index(b, 2, f, 3)];
    EXPECT_EQ(b.intensities[bloch_index(b, pi, pj, f, 3)], 1.0);
    EXPECT_EQ(b.amplitudes[bloch_index(b, pi, pj, f, 3)], std::complex<double>(1.0, 0.0));
  }
}

TEST(BlochTransform, ResultDoesNotDependOnTheThreadCount) {
  ViewerState s;
  make_structure(s, kHexagon, 3, 11);
  BlochResult one, many;
  compute_bloch_result(s.loaded, s.run.seams, 21, 1, one, {});
  compute_bloch_result(s.loaded, s.run.seams, 21, 6, many, {});
  // Compared for equality, not nearness: the terms of a point must be added in the same sequence
  // however the work is split, or the last bits could differ.
  EXPECT_EQ(one.amplitudes, many.amplitudes);
  EXPECT_EQ(one.intensities, many.intensities);
  EXPECT_EQ(one.peak_index, many.peak_index);
}

// Threads that cannot start are left out; with none, the calling thread computes alone.
TEST(BlochTransform, ResultIsTheSameWhateverThreadsCanStart) {
  ViewerState s;
  make_structure(s, kHexagon, 3, 11);
  BlochResult one;
  compute_bloch_result(s.loaded, s.run.seams, 21, 1, one, {});
  // Replaced after the reference run, which still starts its threads in the normal way.
  s.run.seams.starting_thread = testing::limited_threads;
  for (int left : {0, 2}) {
    testing::threads_left() = left;
    BlochResult some;
    // Filled without a lock, so the test relies on progress calls that do not overlap.
    std::vector<int> seen;
    compute_bloch_result(s.loaded, s.run.seams, 21, 6, some,
                         [&](int rows) { seen.push_back(rows); });
    EXPECT_EQ(one.amplitudes, some.amplitudes) << left;
    EXPECT_EQ(one.peak_index, some.peak_index) << left;
    // One call for each of the 21 rows, even when no thread could start.
    ASSERT_EQ(seen.size(), 21u);
    EXPECT_EQ(seen.back(), 21);
  }
}

// A cylinder at rho 0 gets the same phase at every grid point, so each order has a constant
// modulus, which scales to 1.
TEST(BlochTransform, SingleCylinderAtTheCentreIsFlatAndPeaksAtTheFirstPoint) {
  ViewerState s;
  make_structure(s, {{0.0, 0.0}}, 1, 3);
  BlochResult b;
  compute_bloch_result(s.loaded, s.run.seams, 5, 2, b, {});
  for (int m = -1; m <= 1; ++m) {
    // Walks the anti-diagonal (1, 5), (2, 4) to (5, 1), so both indexes vary.
    for (int k = 1; k <= 5; ++k)
      EXPECT_NEAR(b.intensities[bloch_index(b, k, 6 - k, 1, m)], 1.0, 1e-15);
    // Equal values everywhere: the first in the order i fastest, then j.
    EXPECT_EQ(b.peak_index[bloch_peak_index(b, 1, 1, m)], 1);
    // The peak search may replace its candidate for a strictly larger value alone; accepting equal
    // ones would end at (5, 5).
    EXPECT_EQ(b.peak_index[bloch_peak_index(b, 2, 1, m)], 1);
  }
}

TEST(BlochTransform, ZeroCoefficientsStoreZerosWithoutDividing) {
  ViewerState s;
  make_structure(s, kHexagon, 1, 5, /*zero_coefficients=*/true);
  BlochResult b;
  compute_bloch_result(s.loaded, s.run.seams, 4, 2, b, {});
  // Dividing by the zero peak would give NaN, which is unequal to 0 and would fail here.
  for (double v : b.intensities) EXPECT_EQ(v, 0.0);
  for (auto v : b.amplitudes) EXPECT_EQ(v, std::complex<double>(0.0, 0.0));
}

TEST(BlochTransform, OrderZeroHasTwoSlotsAndProgressGrowsToR) {
  ViewerState s;
  make_structure(s, kHexagon, 0, 9);
  BlochResult b;
  std::vector<int> seen;
  compute_bloch_result(s.loaded, s.run.seams, 6, 3, b, [&](int rows) { seen.push_back(rows); });
  // 6 * 6 points, two fields and two slots: order 0 and "All". In general there are 2 * M + 2
  // slots.
  EXPECT_EQ(b.amplitudes.size(), std::size_t(6 * 6 * 2 * 2));
  ASSERT_EQ(seen.size(), 6u);
  // Rows are reported as a rising count, 1 to 6, although three threads share them.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(seen[k], k + 1);
}

TEST(BlochTransform, DisplayConstants) {
  ExtremalTables t;
  write_bloch_display_constants(t);
  // This is 1.01f widened to double, and the 0.1000000014... below is 0.1f. The minima are plain
  // double literals, so changing the type of a constant breaks the equality.
  EXPECT_EQ(t.max_at(1, 7, 3, 2, 1), 1.0099999904632568);
  EXPECT_EQ(t.min_at(2, 7, 1, 3, 2), -0.0001);
  EXPECT_EQ(t.min_at(3, 7, 4, 1, 1), -0.01);
  EXPECT_EQ(t.max_at(3, 7, 5, 1, 2), 0.10000000149011612);
  EXPECT_EQ(t.min_at(1, 7, 5, 1, 1), -60.0);
  EXPECT_EQ(t.max_at(1, 6, 3, 2, 1), 0.0);  // other components untouched
}

}  // namespace
}  // namespace viewer
