#include "viewer/mode/lane_sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "tests/support/example_mode.h"
#include "viewer/mode/matrix_lanes.h"
#include "viewer/mode/order_phases.h"
#include "viewer/mode/radial_hankel.h"
#include "viewer/mode/synthesis.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {
namespace {

using C = std::complex<double>;

// One expansion's terms the plain way: phases by order_phases, one order after another.
ExpansionTerms<double> plain_terms(const std::vector<C>& coefficients, const std::vector<C>& values,
                                   double rho, double cos_t, double sin_t, int k_max,
                                   const MediumFactors& m) {
  std::vector<C> phases(std::size_t(2 * k_max + 1));
  order_phases(phases.data() + k_max, k_max, cos_t, sin_t);
  auto sc = [](C c) { return SplitComplex<double>{c.real(), c.imag()}; };
  OrderSums<double> s{};
  for (int k = -k_max; k <= k_max; ++k) {
    const std::size_t i = std::size_t(k + k_max);
    add_order<false>(s, double(k), sc(coefficients[i]), sc(coefficients[i + 2 * k_max + 1]),
                     sc(phases[i]), sc(values[i]), sc(values[i + 1]), sc(values[i + 2]));
  }
  return expansion_terms(s, {sin_t / rho, 0.0}, {cos_t / rho, 0.0}, cos_t, sin_t, m);
}

bool same_bits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every build this machine runs gives, in every lane, the plain terms to the bit, also
// beside lanes holding infinities, NaN or a zero radius, and for every order.
TEST(LaneSums, EveryBuildGivesThePlainTermsInEachLane) {
  ASSERT_FALSE(lane_sums_kernels().empty());
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Factors of the hexagonal example's matrix, rounded.
  const MediumFactors m{{2.1e-4, 1.51}, {0.81, -2.9e-5}, {8.64, 6.0e-6}, 2.5e9, {3.2e-2, 0.0}};
  for (int k_max : {0, 1, 8, 13}) {
    SCOPED_TRACE(k_max);
    const std::size_t terms = std::size_t(4 * k_max + 2), orders = std::size_t(2 * k_max + 3);
    const int count = 3;
    std::vector<LaneComplex> coefficients(count * terms), values(count * orders);
    std::vector<LaneGroup> groups(count);
    // Per expansion (group, lane): its plain inputs.
    std::vector<std::vector<C>> plain_c(count * kLanes), plain_v(count * kLanes);
    for (int g = 0; g < count; ++g) {
      groups[g] = {&coefficients[g * terms], &values[g * orders], {}, {}, {}};
      for (int l = 0; l < kLanes; ++l) {
        const double angle = 3.2 * u(rng);
        groups[g].rho.v[l] = g == 1 && l == 1 ? 0.0 : 5.0 * (1.0 + u(rng));
        groups[g].cos_t.v[l] = std::cos(angle);
        groups[g].sin_t.v[l] = std::sin(angle);
        auto& pc = plain_c[g * kLanes + l];
        auto& pv = plain_v[g * kLanes + l];
        // Magnitudes as Hankel tables have them, from tiny to huge.
        for (std::size_t t = 0; t < terms; ++t) pc.emplace_back(u(rng), u(rng));
        for (std::size_t t = 0; t < orders; ++t)
          pv.emplace_back(std::ldexp(u(rng), int(t) * 9 - 40), std::ldexp(u(rng), int(t) * 7));
        if (g == 1 && l == 2) pv[orders / 2] = {inf, -inf};
        if (g == 2 && l == 0) pc[0] = {nan, 0.0};
        for (std::size_t t = 0; t < terms; ++t) {
          coefficients[g * terms + t].re.v[l] = pc[t].real();
          coefficients[g * terms + t].im.v[l] = pc[t].imag();
        }
        for (std::size_t t = 0; t < orders; ++t) {
          values[g * orders + t].re.v[l] = pv[t].real();
          values[g * orders + t].im.v[l] = pv[t].imag();
        }
      }
    }
    for (const LaneSumsKernel& kernel : lane_sums_kernels()) {
      SCOPED_TRACE(kernel.name);
      std::vector<ExpansionTerms<LaneValues>> out(count);
      kernel.run(groups.data(), count, k_max, m, out.data());
      for (int g = 0; g < count; ++g) {
        for (int l = 0; l < kLanes; ++l) {
          const ExpansionTerms<double> p =
              plain_terms(plain_c[g * kLanes + l], plain_v[g * kLanes + l], groups[g].rho.v[l],
                          groups[g].cos_t.v[l], groups[g].sin_t.v[l], k_max, m);
          const SplitComplex<double>* want = &p.ex;
          const SplitComplex<LaneValues>* got = &out[g].ex;
          for (int s = 0; s < 6; ++s) {
            EXPECT_TRUE(same_bits(got[s].re.v[l], want[s].re)) << g << " " << l << " " << s;
            EXPECT_TRUE(same_bits(got[s].im.v[l], want[s].im)) << g << " " << l << " " << s;
          }
        }
      }
    }
  }
}

// Every build's Hankel tables from the radial series are radial_hankel's, lane by lane
// to the bit, with the negative orders by the sign rule, for rho all over the table.
TEST(LaneSums, EveryBuildGivesTheRadialTablesOfEachLane) {
  const C kappa(0.8137681603072072, -2.8875644360923804e-05);  // the hexagonal matrix
  const int nmax = 9;
  RadialHankel table;
  tabulate_radial_hankel(table, kappa, nmax, 0.3, 25.0);
  ASSERT_EQ(table.nmax, nmax);
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0.3, 25.0);
  const int count = 16;
  std::vector<LaneGroup> groups(count);
  std::vector<LaneSeries> series(count);
  for (int g = 0; g < count; ++g)
    for (int l = 0; l < kLanes; ++l) {
      groups[g].rho.v[l] = g == 0 && l == 0 ? 0.3 : g == 0 && l == 1 ? 25.0 : u(rng);
      series[g].series[l] = radial_series(table, groups[g].rho.v[l], series[g].t.v[l]);
      ASSERT_NE(series[g].series[l], nullptr);
    }
  for (const LaneSumsKernel& kernel : lane_sums_kernels()) {
    SCOPED_TRACE(kernel.name);
    std::vector<LaneComplex> values(count * (2 * nmax + 1));
    kernel.radial(groups.data(), series.data(), count, nmax, {kappa.real(), kappa.imag()},
                  values.data());
    for (int g = 0; g < count; ++g)
      for (int l = 0; l < kLanes; ++l) {
        C want[nmax + 1];
        ASSERT_TRUE(radial_hankel(table, groups[g].rho.v[l], want));
        for (int k = -nmax; k <= nmax; ++k) {
          const C w = (k < 0 && (-k & 1)) ? -want[-k] : want[std::abs(k)];
          const LaneComplex& got = values[std::size_t(g * (2 * nmax + 1) + nmax + k)];
          EXPECT_TRUE(same_bits(got.re.v[l], w.real())) << g << " " << l << " " << k;
          EXPECT_TRUE(same_bits(got.im.v[l], w.imag())) << g << " " << l << " " << k;
        }
      }
  }
}

// A layout made once for many calls gives the bits of the one each call makes itself:
// hexagonal (full groups) and step index (one cylinder in a group of four), at matrix
// points near and far from the cylinders. One cylinder is moved beyond the inner
// radius, where with "Ignore Cladding" its centre is a matrix point: there that
// cylinder is left out of the sum.
TEST(LaneSums, LayoutMadeOnceGivesTheFieldsOfOneMadePerCall) {
  for (const char* fbb : {"hexagonal/hexagonal.fbb", "step_index/step_index.fbb"}) {
    SCOPED_TRACE(fbb);
    auto state = std::make_unique<ViewerState>();
    ASSERT_TRUE(testing::load_example(*state, testing::example_path(fbb)));
    state->settings.ignore_cladding = true;
    Cylinder& c = state->loaded.structure.cylinders.cell(1, 1);
    c.rho = state->loaded.structure.cladding.inner_radius + 1.0;
    MatrixLanes lanes;
    lay_out_matrix_lanes(lanes, state->loaded.structure, state->loaded.coefficients);
    ASSERT_GT(lanes.cylinders, 0);
    SynthesisInputs with_layout =
        synthesis_inputs(state->loaded, state->settings.ignore_cladding, state->bessel_log.get());
    with_layout.lanes = &lanes;
    const double cx = c.rho * std::cos(c.phi), cy = c.rho * std::sin(c.phi);
    struct Point {
      double r, theta;
    };
    for (const Point p :
         {Point{0.36, -0.6}, Point{c.rho, c.phi}, Point{c.rho + 1e-3, c.phi},
          Point{std::hypot(cx, cy + 1.001 * c.radius), std::atan2(cy + 1.001 * c.radius, cx)},
          Point{7.4, 1.2}, Point{11.7, 2.8}}) {
      PointField e1, h1, s1, e2, h2, s2;
      synthesize_fields_at_point(with_layout, e1, h1, s1, p.r, p.theta, false);
      synthesize_fields_at_point(
          synthesis_inputs(state->loaded, state->settings.ignore_cladding, state->bessel_log.get()),
          e2, h2, s2, p.r, p.theta, false);
      EXPECT_EQ(e1[7].real(), 3.0);
      EXPECT_TRUE(std::isfinite(e1[2].real()));
      EXPECT_EQ(std::memcmp(&e1, &e2, sizeof e1), 0) << p.r << " " << p.theta;
      EXPECT_EQ(std::memcmp(&h1, &h2, sizeof h1), 0) << p.r << " " << p.theta;
      EXPECT_EQ(std::memcmp(&s1, &s2, sizeof s1), 0) << p.r << " " << p.theta;
    }
  }
}

}  // namespace
}  // namespace viewer
