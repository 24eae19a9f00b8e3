#include "viewer/mode/synthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <thread>

#include "tests/support/example_mode.h"
#include "viewer/mode/regions.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {
namespace {

using testing::example_path;
using testing::load_example;

struct Sample {
  PointField e, h, s;
};

Sample at(const ViewerState& state, double r, double theta, bool flag = false) {
  Sample out;
  synthesize_fields_at_point(
      synthesis_inputs(state.loaded, state.settings.ignore_cladding, state.bessel_log.get()), out.e,
      out.h, out.s, r, theta, flag);
  return out;
}

double max_abs(const PointField& f) {
  double m = 0.0;
  for (int c = 0; c < 6; ++c) m = std::max(m, std::abs(f[c]));
  return m;
}

class StepIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    state = std::make_unique<ViewerState>();
    ASSERT_TRUE(load_example(*state, example_path("step_index/step_index.fbb")));
    radius = state->loaded.structure.cylinders.cell(1, 1).radius;
  }
  std::unique_ptr<ViewerState> state;
  double radius = 0.0;
};

TEST_F(StepIndex, LoadTicksIgnoreCladdingForEqualMedia) {
  EXPECT_TRUE(state->settings.ignore_cladding.load());
  EXPECT_EQ(at(*state, 14.0, 0.3).e[7], Complex(3.0, 0.0));
}

// The core surface: the inner side (cylinder, a2 with J) against the outer side
// (matrix, a1 with H(1)), at the same point. E_z, H_z, E_theta and all of H are
// continuous; the normal D = eps E_r is continuous too.
TEST_F(StepIndex, FieldsContinuousAcrossCoreSurface) {
  const double eps_core = state->loaded.structure.cylinders.cell(1, 1).index.real();
  const double eps_clad = state->loaded.structure.matrix_index.real();
  for (double theta : {0.0, 0.4, 1.0, std::numbers::pi / 2, 2.5, -2.0}) {
    SCOPED_TRACE(theta);
    const Sample in = at(*state, radius, theta, true);
    const Sample out = at(*state, radius, theta, false);
    ASSERT_EQ(in.e[7].real(), 4.0);
    ASSERT_EQ(out.e[7].real(), 3.0);
    const double scale_e = max_abs(in.e);
    const double scale_h = max_abs(in.h);
    EXPECT_LT(std::abs(in.e[2] - out.e[2]), 1e-9 * scale_e);  // E_z
    EXPECT_LT(std::abs(in.e[4] - out.e[4]), 1e-9 * scale_e);  // E_theta
    EXPECT_LT(std::abs(eps_core * in.e[3] - eps_clad * out.e[3]), 1e-9 * eps_core * scale_e);
    for (int c : {0, 1, 2, 3, 4, 5}) EXPECT_LT(std::abs(in.h[c] - out.h[c]), 1e-9 * scale_h) << c;
  }
}

// Guided: the field falls off monotonically outside the core, by orders of magnitude
// over the example's window.
TEST_F(StepIndex, ModeDecaysOutsideCore) {
  double previous = at(*state, radius * 1.0001, 0.7).e[5].real();
  const double at_surface = previous;
  for (double r = radius + 0.5; r <= 15.0; r += 0.5) {
    const double norm = at(*state, r, 0.7).e[5].real();
    EXPECT_LT(norm, previous) << r;
    previous = norm;
  }
  EXPECT_LT(previous, 0.05 * at_surface);
}

// Far out the core's outgoing wave underflows to 0, while the table of the regular
// wave about the fibre centre, whose coefficients (o1) are all 0 here, overflows: the
// field is its limit 0 there, not 0 * inf.
TEST_F(StepIndex, FieldFarOutsideTheCoreIsZero) {
  for (const auto& [r, theta] : {std::pair{2040.0, 0.0}, {3000.0, 1.2}, {4000.0, -2.5}}) {
    const Sample x = at(*state, r, theta);
    ASSERT_EQ(x.e[7].real(), 3.0);
    for (const PointField* f : {&x.e, &x.h, &x.s})
      for (int c = 0; c < 6; ++c) EXPECT_EQ((*f)[c], Complex(0.0, 0.0)) << r << " " << c;
  }
}

// The example carries the core's outgoing wave also as o2 (about the same centre),
// so the two matrix representations chosen by the boundary flag at the inner radius
// agree.
TEST_F(StepIndex, BothMatrixRepresentationsAgreeAtInnerRadius) {
  const double ra = state->loaded.structure.cladding.inner_radius;
  const Sample cylinders = at(*state, ra, 1.1, false);
  const Sample centre = at(*state, ra, 1.1, true);
  EXPECT_EQ(cylinders.e[7].real(), 3.0);
  EXPECT_EQ(centre.e[7].real(), 3.0);
  for (int c = 0; c < 6; ++c) {
    EXPECT_LT(std::abs(cylinders.e[c] - centre.e[c]), 1e-12 * max_abs(centre.e)) << c;
    EXPECT_LT(std::abs(cylinders.h[c] - centre.h[c]), 1e-12 * max_abs(centre.h)) << c;
  }
}

// At the centre of the core orders -1 and +1 have a finite gradient: the sample there
// continues its neighbours instead of dropping E_x, E_y, H_x, H_y to 0.
TEST_F(StepIndex, CentreContinuesItsNeighbours) {
  const Sample centre = at(*state, 0.0, 0.0);
  ASSERT_EQ(centre.e[7].real(), 4.0);
  // E_x at the centre: 1 before the example's scaling.
  EXPECT_NEAR(centre.e[0].real(), testing::kStepIndexScale, 1e-12);
  EXPECT_NEAR(centre.e[0].imag(), 0.0, 1e-12);
  for (double theta : {0.0, 0.8, 2.0, -1.3}) {
    const Sample near = at(*state, 1e-7, theta);
    for (int c = 0; c < 3; ++c) {
      EXPECT_LT(std::abs(near.e[c] - centre.e[c]), 1e-7 * max_abs(centre.e)) << c;
      EXPECT_LT(std::abs(near.h[c] - centre.h[c]), 1e-7 * max_abs(centre.h)) << c;
    }
    EXPECT_LT(std::abs(near.s[2] - centre.s[2]), 1e-7 * std::abs(centre.s[2]));
  }
}

// The same limit for the regular expansion about the fibre centre (o1) in the
// matrix, where no cylinder is involved.
TEST_F(StepIndex, FibreCentreExpansionContinuesItsNeighbours) {
  FibreStructure& st = state->loaded.structure;
  ExpansionCoefficients& co = state->loaded.coefficients;
  // No cylinders: the matrix field is the o1 expansion alone; take the core's J
  // coefficients with the matrix medium as a regular field.
  co.o1 = {co.a2[0], co.a2[1], co.a2[2], co.a2[3], co.a2[4], co.a2[5]};
  st.cylinders.group_count = 0;
  st.cylinders.cells.clear();
  co.groups = 0;
  co.a1.clear();
  co.a2.clear();
  st.matrix_index = {2.2, 0.0};  // a real transverse wavenumber, so J is oscillatory
  const Sample centre = at(*state, 0.0, 0.0);
  ASSERT_EQ(centre.e[7].real(), 3.0);
  EXPECT_GT(std::abs(centre.e[0]), 0.0);
  for (double theta : {0.3, 2.9}) {
    const Sample near = at(*state, 1e-7, theta);
    for (int c = 0; c < 3; ++c) {
      EXPECT_LT(std::abs(near.e[c] - centre.e[c]), 1e-7 * max_abs(centre.e)) << c;
      EXPECT_LT(std::abs(near.h[c] - centre.h[c]), 1e-7 * max_abs(centre.h)) << c;
    }
  }
}

TEST_F(StepIndex, DerivedSlots) {
  state->settings.ignore_cladding = false;
  const struct {
    double r, theta;
    double code;
  } points[] = {
      {0.0, 0.0, 4.0}, {2.0, 0.5, 4.0}, {6.0, -1.0, 3.0}, {13.0, 2.0, 2.0}, {16.0, 3.0, 1.0}};
  for (const auto& p : points) {
    SCOPED_TRACE(p.r);
    const Sample x = at(*state, p.r, p.theta);
    for (const PointField* f : {&x.e, &x.h, &x.s}) {
      EXPECT_EQ((*f)[6], Complex(0.0, 0.0));
      EXPECT_EQ((*f)[7], Complex(p.code, 0.0));
    }
    // S from the unscaled H.
    const Complex hx = x.h[0] / kZ0, hy = x.h[1] / kZ0, hz = x.h[2] / kZ0;
    const double ss = max_abs(x.s);
    EXPECT_LT(std::abs(x.s[2] - 0.5 * (x.e[0] * std::conj(hy) - x.e[1] * std::conj(hx))),
              1e-13 * ss);
    EXPECT_LT(std::abs(x.s[0] - 0.5 * (x.e[1] * std::conj(hz) - x.e[2] * std::conj(hy))),
              1e-13 * ss);
    // H slot 6 is Z0 times the norm of the unscaled H.
    const double unscaled = std::sqrt(std::norm(hx) + std::norm(hy) + std::norm(hz));
    EXPECT_NEAR(x.h[5].real(), kZ0 * unscaled / kSqrt2, 1e-13 * x.h[5].real());
    EXPECT_EQ(x.h[5].imag(), 0.0);
    // r and theta slots with the call's angle.
    const double c = std::cos(p.theta), s = std::sin(p.theta);
    EXPECT_LT(std::abs(x.e[3] - (c * x.e[0] + s * x.e[1])), 1e-15 * max_abs(x.e));
    EXPECT_LT(std::abs(x.e[4] - (c * x.e[1] - s * x.e[0])), 1e-15 * max_abs(x.e));
  }
}

TEST(TransverseWavenumber, SignRule) {
  const struct {
    Complex eps, beta, expected;
  } cases[] = {
      // k0 = 1: kappa^2 = eps - beta^2.
      {{-8.0, -6.0}, {0.0, 0.0}, {-1.0, 3.0}},          // root (1, -3) turned round
      {{8.0, -6.0}, {0.0, 0.0}, {3.0, -1.0}},           // root (3, -1) kept
      {{2.0, 0.0}, {2.0, 0.0}, {0.0, std::sqrt(2.0)}},  // bound: positive imaginary
      {{5.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}},
  };
  for (const auto& c : cases) {
    const Complex k = transverse_wavenumber(1.0, c.eps, c.beta);
    EXPECT_NEAR(k.real(), c.expected.real(), 1e-15) << c.eps;
    EXPECT_NEAR(k.imag(), c.expected.imag(), 1e-15) << c.eps;
  }
}

// Where the program once ended (a Hankel function at argument 0, a transverse
// wavenumber of 0) the sample becomes non-finite and the call returns.
TEST_F(StepIndex, UndefinedSamplesAreNonFinite) {
  state->settings.ignore_cladding = false;
  const Sample origin_outgoing = at(*state, 0.0, 0.0, true);  // matrix, o2 at r = 0
  // r = 0 lies in the core; move the core away so that the centre is matrix.
  state->loaded.structure.cylinders.cell(1, 1).rho = 8.0;
  const Sample matrix_origin = at(*state, 0.0, 0.0, true);
  EXPECT_EQ(matrix_origin.e[7].real(), 3.0);
  for (const PointField* f : {&matrix_origin.e, &matrix_origin.h, &matrix_origin.s}) {
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(std::isnan((*f)[c].real())) << c;
    EXPECT_EQ((*f)[6], Complex(0.0, 0.0));
  }
  EXPECT_EQ(origin_outgoing.e[7].real(), 4.0);
  EXPECT_TRUE(std::isfinite(origin_outgoing.e[0].real()));

  // k0^2 eps = beta^2 exactly in the jacket.
  const double k0 = state->loaded.mode.k0;
  state->loaded.mode.beta = {k0, 0.0};
  state->loaded.structure.jacket_index = {1.0, 0.0};
  const Sample jacket = at(*state, 20.0, 0.1);
  EXPECT_EQ(jacket.e[7].real(), 1.0);
  EXPECT_TRUE(std::isnan(jacket.e[2].real()));
  EXPECT_TRUE(std::isnan(jacket.h[5].real()));
}

// Calls keep per-thread working storage; a structure changed between two calls on
// the same thread gives what a thread that never saw the old one computes.
TEST_F(StepIndex, ChangedStructureIsNotReadFromEarlierCalls) {
  const Sample before = at(*state, 6.0, 0.5);
  state->loaded.structure.cylinders.cell(1, 1).rho = 1.0;
  state->loaded.structure.cylinders.cell(1, 1).phi = 2.0;
  const Sample here = at(*state, 6.0, 0.5);
  Sample fresh;
  std::thread([&] { fresh = at(*state, 6.0, 0.5); }).join();
  EXPECT_NE(before.e[2], here.e[2]);
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(here.e[c], fresh.e[c]) << c;
    EXPECT_EQ(here.h[c], fresh.h[c]) << c;
  }
}

// Coefficient arrays left from another structure are never read with the new extents.
TEST_F(StepIndex, MismatchedCoefficientsAreNotRead) {
  state->loaded.structure.order = 3;
  const Sample x = at(*state, 2.0, 0.0);
  EXPECT_TRUE(std::isnan(x.e[2].real()));
  EXPECT_EQ(x.e[7].real(), 4.0);
}

}  // namespace
}  // namespace viewer
