// The fixed coefficients of the power series behind J and Y at small arguments, in
// powers of u = -(z/2)^2, built once for every path that sums them (the small disc in the
// plane, the real and the imaginary axis).
#pragma once

#include <array>

#include "amos/detail.h"

namespace amos::detail {

// Terms m = 0..kSeriesCoefficients-1; a whole number of four-term blocks.
inline constexpr int kSeriesCoefficients = 16;
using SeriesRow = std::array<double, kSeriesCoefficients>;

// With H_m the harmonic numbers:
//   J_0 = sum u^m / (m!)^2,   J_1 = (z/2) sum u^m / (m! (m+1)!),
//   pi/2 Y_0 = (ln(z/2) + gamma) J_0 - sum H_m u^m / (m!)^2,
//   pi/2 Y_1 = (ln(z/2) + gamma) J_1 - 1/z - (z/4) sum (H_m + H_(m+1)) u^m / (m! (m+1)!).
struct LowOrderSeries {
  SeriesRow j0, j1, y0, y1;
};
inline constexpr LowOrderSeries kLowOrderSeries = [] {
  LowOrderSeries c{};
  double f = 1.0, f1 = 1.0, h = 0.0;  // m!, (m+1)!, H_m: the factorials exact to 22!
  for (int m = 0; m < kSeriesCoefficients; ++m) {
    if (m > 0) f *= m, f1 *= m + 1, h += 1.0 / m;
    c.j0[m] = 1.0 / (f * f);
    c.j1[m] = 1.0 / (f * f1);
    c.y0[m] = h / (f * f);
    c.y1[m] = (2.0 * h + 1.0 / (m + 1)) / (f * f1);
  }
  return c;
}();

// k! / (m! (k+m)!), the coefficients of sigma_k in J_k(z) = (z/2)^k / k! sigma_k, for the
// orders the small-disc tables start from (two above their top order).
inline constexpr int kSigmaOrders = kSmallTableTop + 2;
inline constexpr std::array<SeriesRow, kSigmaOrders> kSigma = [] {
  std::array<SeriesRow, kSigmaOrders> s{};
  for (int k = 0; k < kSigmaOrders; ++k) {
    double v = 1.0;
    for (int m = 0; m < kSeriesCoefficients; ++m) {
      if (m > 0) v /= double(m) * double(k + m);
      s[std::size_t(k)][std::size_t(m)] = v;
    }
  }
  return s;
}();

}  // namespace amos::detail
