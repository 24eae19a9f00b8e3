// K_0(y), K_1(y) for 0 < y <= kModifiedKLimit.
//
// Methods:
//   y <= 1: the series K_0 = -(ln(y/2) + gamma) I_0 + sum_m H_m t^m / (m!)^2, t = y^2/4, with
//     harmonic numbers H_m and I_0, I_1 from their series in the same pass, then K_1 from
//     the Wronskian I_0 K_1 + I_1 K_0 = 1/y. Both parts of K_0 are positive up to y = 1.12,
//     and the Wronskian does not cancel (I_1 K_0 < 0.24/y). Beyond y = 1 the series would
//     cancel: by a factor 12 at y = 2.
//   1 < y < kModifiedAsymptoticFrom: exp(y) sqrt(y) K_v(y), smooth and tending to
//     sqrt(pi/2), by Chebyshev series on fifteen intervals [a, 1.25a] (the last one
//     shorter), 14 terms each (scripts/imaginary_k_fit.py): the nearest singularity,
//     y = 0, is nine half-widths from each centre, so the coefficients fall by a factor
//     18 per term.
//   beyond: the asymptotic expansion (imaginary_asymptotic.cpp).
// Accuracy: 6e-16 relative for K_0 and K_1 against 40-digit values at 1500 points from
// 1e-5 to 650.
#include <cmath>

#include "amos/detail.h"
#include "amos/imaginary_k_coefficients.h"
#include "amos/imaginary_methods.h"

namespace amos::detail {
namespace {

constexpr double kKSeriesLimit = 1.0;
constexpr double kEps = 1.0e-17;

void series_k01(double y, double* k0, double* k1) {
  const double h = 0.5 * y, t = h * h;
  double d = 1.0;  // t^m / (m!)^2
  double i0 = 1.0, i1 = 1.0, sum = 0.0, harmonic = 0.0;
  for (int m = 1; m < 100; ++m) {
    const double im = inverse(m);
    d *= t * im * im;
    harmonic += im;
    i0 += d, i1 += d * inverse(m + 1);
    sum += harmonic * d;
    if (d < kEps * i0) break;  // H_m d / sum falls with d / I_0: sum >= I_0 - 1
  }
  i1 *= h;
  const double k = sum - (std::log(h) + kEulerGamma) * i0;
  *k0 = k;
  // One division: K_1 = (1/y - I_1 K_0) / I_0.
  *k1 = (1.0 - y * i1 * k) / (y * i0);
}

// exp(y) sqrt(y) K_v(y) by its Chebyshev series on the interval of y (Clenshaw's
// recurrence, K_0 and K_1 side by side).
void chebyshev_k01(double y, double* k0, double* k1) {
  int i = 0;
  while (y > kKBounds[i + 1]) ++i;
  const double a = kKBounds[i], b = kKBounds[i + 1];
  const double u = (2.0 * y - a - b) / (b - a), t = 2.0 * u;
  const double* c0 = kK0Chebyshev[i];
  const double* c1 = kK1Chebyshev[i];
  double p1 = 0.0, p2 = 0.0, q1 = 0.0, q2 = 0.0;
  for (int j = kKTerms - 1; j >= 1; --j) {
    const double p = t * p1 - (p2 - c0[j]), q = t * q1 - (q2 - c1[j]);
    p2 = p1, p1 = p, q2 = q1, q1 = q;
  }
  const double f = std::exp(-y) / std::sqrt(y);
  *k0 = f * (u * p1 - (p2 - c0[0]));
  *k1 = f * (u * q1 - (q2 - c1[0]));
}

}  // namespace

void modified_k01(double y, double* k0, double* k1) {
  if (y <= kKSeriesLimit)
    series_k01(y, k0, k1);
  else if (y < kModifiedAsymptoticFrom)
    chebyshev_k01(y, k0, k1);
  else
    asymptotic_k01(y, k0, k1);
}

}  // namespace amos::detail
