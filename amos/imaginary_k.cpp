// K_0(y), K_1(y) for 0 < y <= kModifiedKLimit.
//
// Methods:
//   y <= 2: the series K_0 = -(ln(y/2) + gamma) I_0 + sum_m H_m t^m / (m!)^2, t = y^2/4, with
//     harmonic numbers H_m and I_0, I_1 from their series in the same pass, then K_1 from
//     the Wronskian I_0 K_1 + I_1 K_0 = 1/y. The K_0 series cancels by at most a factor 12
//     (at y = 2); the Wronskian does not cancel (I_1 K_0 < 0.4/y).
//   2 < y < kModifiedAsymptoticFrom: Temme's continued fraction for K_1/K_0 with Steed's
//     summation of the normalisation, K_0 = sqrt(pi/(2y)) exp(-y) / s; all its quotients
//     are of positive numbers, and it converges in about 30 steps at y = 2, 12 at y = 20.
//   beyond: the asymptotic expansion (imaginary_asymptotic.cpp).
// Accuracy: a few ulps, 1e-15 near y = 2.
#include <cmath>

#include "amos/detail.h"
#include "amos/imaginary_methods.h"

namespace amos::detail {
namespace {

constexpr double kKSeriesLimit = 2.0;
constexpr double kEps = 1.0e-17;

void series_k01(double y, double* k0, double* k1) {
  const double h = 0.5 * y, t = h * h;
  double d = 1.0, e = 1.0;  // t^m / (m!)^2 and t^m / (m! (m+1)!)
  double i0 = 1.0, i1 = 1.0, sum = 0.0, harmonic = 0.0;
  for (int m = 1; m < 100; ++m) {
    const double im = inverse(m);
    d *= t * im * im;
    e *= t * im * inverse(m + 1);
    harmonic += im;
    i0 += d, i1 += e;
    sum += harmonic * d;
    if (harmonic * d < kEps * sum) break;
  }
  i1 *= h;
  const double k = sum - (std::log(h) + kEulerGamma) * i0;
  *k0 = k;
  *k1 = (1.0 / y - i1 * k) / i0;
}

void fraction_k01(double y, double* k0, double* k1) {
  double b = 2.0 * (1.0 + y), d = 1.0 / b, delh = d, h = d;
  double q1 = 0.0, q2 = 1.0;
  const double a1 = 0.25;
  double q = a1, c = a1, a = -a1;
  double s = 1.0 + q * delh;
  for (int i = 1; i < 1000; ++i) {
    a -= 2.0 * i;
    c = -a * c * inverse(i + 1);
    const double qnew = (q1 - b * q2) / a;
    q1 = q2, q2 = qnew;
    q += c * qnew;
    b += 2.0;
    d = 1.0 / (b + a * d);
    delh = (b * d - 1.0) * delh;
    h += delh;
    const double dels = q * delh;
    s += dels;
    if (std::fabs(dels) < kEps * std::fabs(s)) break;
  }
  const double k = std::sqrt(0.5 * kPi / y) * std::exp(-y) / s;
  *k0 = k;
  *k1 = k * (y + 0.5 - a1 * h) / y;
}

}  // namespace

void modified_k01(double y, double* k0, double* k1) {
  if (y <= kKSeriesLimit)
    series_k01(y, k0, k1);
  else if (y < kModifiedAsymptoticFrom)
    fraction_k01(y, k0, k1);
  else
    asymptotic_k01(y, k0, k1);
}

}  // namespace amos::detail
