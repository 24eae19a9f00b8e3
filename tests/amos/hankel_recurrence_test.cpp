// The start order of the backward recurrence for H(1)_0, H(1)_1: starting much further
// out must not change the values anywhere in the upper quadrant, |w| >= 2.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>

#include "amos/detail.h"

namespace amos::detail {
namespace {

double relative(cplx a, cplx b) {
  return std::abs(a - b) / std::abs(b);
}

TEST(HankelRecurrence, StartOrderIsEnoughInTheWholeQuadrant) {
  double worst = 0.0;
  cplx worst_at = 0.0;
  // |w| from 2 to 1e4 on a log scale; arguments from the real to the imaginary axis,
  // with both axes themselves.
  for (int i = 0; i <= 160; ++i) {
    const double r = 2.0 * std::pow(5000.0, i / 160.0);
    for (int j = 0; j <= 90; ++j) {
      const double phi = 0.5 * kPi * j / 90.0;
      const cplx w = j == 90 ? cplx(0.0, r) : std::polar(r, phi);
      const int start = hankel1_start(w);
      cplx h0, h1, l0, l1;
      hankel1_01(w, start, &h0, &h1);
      hankel1_01(w, 2 * start + 40, &l0, &l1);
      const double e = std::max(relative(h0, l0), relative(h1, l1));
      if (e > worst) worst = e, worst_at = w;
    }
  }
  std::printf("largest change from a longer run: %.2e at w = (%g, %g)\n", worst, worst_at.real(),
              worst_at.imag());
  EXPECT_LT(worst, 1e-15) << "at w = " << worst_at;
}

}  // namespace
}  // namespace amos::detail
