#include "viewer/mode/order_phases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

using Complex = std::complex<double>;

// The product recurrence against exp(i k angle) in long double, over the orders a mode
// file holds: the error must stay at the level of a few roundings (cos(k angle) in
// double is off by up to 1.8e-15 on these angles, the recurrence by 6.4e-16).
TEST(OrderPhases, StayWithinAFewRoundingsOfTheExactExponentialUpToOrderTen) {
  constexpr int kMax = 10;
  const double pi = std::numbers::pi;
  for (double angle : {0.0, 1e-9, 0.3, 1.0, pi / 2, 2.0, 3.0, pi, -pi, -2.5, -1e-3, pi - 1e-12,
                       0.785398163397, -3.1415}) {
    SCOPED_TRACE(angle);
    std::vector<Complex> table(2 * kMax + 1);
    Complex* e = table.data() + kMax;
    viewer::order_phases(e, kMax, std::cos(angle), std::sin(angle));
    for (int k = -kMax; k <= kMax; ++k) {
      const long double a = (long double)k * (long double)angle;
      const double err = std::hypot(double((long double)e[k].real() - std::cos(a)),
                                    double((long double)e[k].imag() - std::sin(a)));
      EXPECT_LT(err, 1e-15) << k;
      // The negative orders are the conjugates, bit for bit.
      EXPECT_EQ(e[-k], std::conj(e[k])) << k;
    }
  }
}

TEST(OrderPhases, OrderZeroIsExactlyOneAndOrderOneIsTheInput) {
  Complex table[3];
  viewer::order_phases(table + 1, 1, 0.6, -0.8);
  EXPECT_EQ(table[1], Complex(1.0, 0.0));
  EXPECT_EQ(table[2], Complex(0.6, -0.8));
  EXPECT_EQ(table[0], Complex(0.6, 0.8));
}

}  // namespace
