#include "viewer/mode/radial_hankel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <tuple>
#include <vector>

#include "tests/support/example_mode.h"
#include "viewer/mode/bessel_orders.h"
#include "viewer/mode/matrix_lanes.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {
namespace {

using C = std::complex<double>;

// The bound on the table: every order within 3e-14 of its modulus from the library's
// value (the library's own error on these rays is up to about 4e-15).
constexpr double kBound = 3e-14;

// Worst |table - library| / |library| over orders 0..nmax at rho; -1 where the table
// leaves rho to the library.
double table_error(const RadialHankel& t, double rho) {
  std::vector<C> got(std::size_t(t.nmax + 1)), lib(std::size_t(2 * t.nmax + 1));
  if (!radial_hankel(t, rho, got.data())) return -1.0;
  bessel_orders(lib.data(), kHankel1, t.nmax, t.kappa * rho, nullptr);
  double worst = 0.0;
  for (int n = 0; n <= t.nmax; ++n) {
    const C want = lib[std::size_t(t.nmax + n)];
    worst = std::max(worst, std::abs(got[std::size_t(n)] - want) / std::abs(want));
  }
  return worst;
}

// Every grid point of a run over the box the load sets, about every cylinder: the
// table holds each distance from half the smallest radius on, within the bound.
TEST(RadialHankel, AgreesWithTheLibraryAtEveryGridPointOfTheExamples) {
  for (const char* fbb : {"hexagonal/hexagonal.fbb", "step_index/step_index.fbb"}) {
    SCOPED_TRACE(fbb);
    auto state = std::make_unique<ViewerState>();
    ASSERT_TRUE(testing::load_example(*state, testing::example_path(fbb)));
    const float rb = float(state->loaded.structure.cladding.outer_radius);
    const ViewBox box{-rb, rb, -rb, rb};
    MatrixLanes lanes;
    lay_out_matrix_lanes(lanes, state->loaded.structure, state->loaded.coefficients);
    tabulate_cylinder_waves(lanes, state->loaded.structure, state->loaded.mode, box);
    const RadialHankel& t = lanes.radial;
    ASSERT_EQ(t.nmax, state->loaded.structure.order + 1);
    const int n = 101;
    double worst = 0.0, nearest = 1e300;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        const double x = double(box.xmin) + (double(box.xmax) - box.xmin) * i / (n - 1);
        const double y = double(box.ymin) + (double(box.ymax) - box.ymin) * j / (n - 1);
        for (int c = 0; c < lanes.cylinders; ++c) {
          const double rho =
              std::hypot(x - lanes.centre_x[std::size_t(c)], y - lanes.centre_y[std::size_t(c)]);
          nearest = std::min(nearest, rho);
          if (rho < t.intervals.front().lo) continue;
          const double e = table_error(t, rho);
          ASSERT_GE(e, 0.0) << "left to the library: " << rho;
          worst = std::max(worst, e);
        }
      }
    }
    EXPECT_LE(worst, kBound);
    EXPECT_LT(nearest, t.intervals.front().lo);  // the grid meets the library's side too
  }
}

// Rays of other media: real, lossy, nearly imaginary (an evanescent matrix, where H(1)
// falls like exp(-|kappa| rho)) and long (|z| up to 150). Wherever the table answers it
// keeps the bound (elsewhere it leaves rho to the library), and outside its range it
// never answers.
TEST(RadialHankel, AnswersOnlyWithinTheBoundAndItsRange) {
  const double lo = 0.25, hi = 30.0;
  for (const C kappa : {C(1.3, 0.0), C(0.8, -0.4), C(0.02, 2.0), C(5.0, 1e-3)}) {
    SCOPED_TRACE(kappa);
    for (int nmax : {0, 1, 5, 12}) {
      RadialHankel t;
      tabulate_radial_hankel(t, kappa, nmax, lo, hi);
      ASSERT_EQ(t.nmax, nmax);
      int answered = 0;
      for (int s = 0; s <= 4000; ++s) {
        const double rho = lo + (hi - lo) * s / 4000.0;
        const double e = table_error(t, rho);
        if (e < 0.0) continue;
        ++answered;
        EXPECT_LE(e, kBound) << rho << " order up to " << nmax;
      }
      EXPECT_GT(answered, 0) << nmax;
      std::vector<C> out(std::size_t(nmax + 1), C(7.0, 7.0));
      EXPECT_FALSE(radial_hankel(t, lo * (1.0 - 1e-12), out.data()));
      EXPECT_FALSE(radial_hankel(t, hi * (1.0 + 1e-12), out.data()));
      EXPECT_FALSE(radial_hankel(t, std::nan(""), out.data()));
      EXPECT_EQ(out[0], C(7.0, 7.0));
    }
  }
}

TEST(RadialHankel, NoTableForAnEmptyRangeOrAZeroWavenumber) {
  C out[3];
  for (const auto& [kappa, lo, hi] :
       {std::tuple{C(1.0, 0.0), 0.0, 5.0}, std::tuple{C(1.0, 0.0), 2.0, 2.0},
        std::tuple{C(1.0, 0.0), 3.0, 1.0}, std::tuple{C(1.0, 0.0), 1.0, HUGE_VAL},
        std::tuple{C(0.0, 0.0), 1.0, 5.0}}) {
    RadialHankel t;
    tabulate_radial_hankel(t, kappa, 2, lo, hi);
    EXPECT_EQ(t.nmax, -1);
    EXPECT_FALSE(radial_hankel(t, 1.5, out));
  }
}

}  // namespace
}  // namespace viewer
