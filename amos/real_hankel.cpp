// Hankel's expansion of J_0, J_1, Y_0, Y_1 on the real axis, x >= 25.
//
// Method: H(1)_nu(x) = sqrt(2/(pi x)) (P_nu + i Q_nu) exp(i chi), chi = x - nu pi/2 - pi/4,
// with P_nu = sum (-1)^m a_2m(nu) / x^2m and Q_nu = sum (-1)^m a_(2m+1)(nu) / x^(2m+1), so
// J = sqrt(2/(pi x)) (P cos chi - Q sin chi) and Y = sqrt(2/(pi x)) (P sin chi + Q cos chi).
// P and Q are polynomials in 1/x^2 with fixed coefficients; the number of terms comes from
// a table of where the first omitted term falls below 1e-17 (10 at x = 25, 3 from 639).
// One sincos of x gives both phases: cos chi_0 = (cos x + sin x)/sqrt 2, sin chi_0 =
// (sin x - cos x)/sqrt 2, and chi_1 = chi_0 - pi/2. The expansion's smallest term at
// x = 25 is near exp(-50), far below the truncation.
// Cost: one division, one square root, one sincos and four short sums (four terms at a
// time, to whole blocks of four).
// Accuracy: rounding only, 1e-16 relative to sqrt(J^2 + Y^2).
#include <cmath>

#include "amos/detail.h"
#include "amos/real_methods.h"

namespace amos::detail {
namespace {

constexpr double kInversePi = 0.31830988618379067154;

// Whole four-term blocks for estrin; the terms past the table's count only add accuracy.
constexpr int kPadded = (kHankelMaxTerms + 3) / 4 * 4;

struct Sums {
  double p0[kPadded], q0[kPadded], p1[kPadded], q1[kPadded];
};

constexpr Sums kSums = [] {
  Sums s{};
  for (int m = 0; m < kPadded; ++m) {
    const double sign = (m & 1) ? -1.0 : 1.0;
    s.p0[m] = sign * hankel_coefficient(0, 2 * m);
    s.q0[m] = sign * hankel_coefficient(0, 2 * m + 1);
    s.p1[m] = sign * hankel_coefficient(1, 2 * m);
    s.q1[m] = sign * hankel_coefficient(1, 2 * m + 1);
  }
  return s;
}();

int terms_for(double x) {
  for (const HankelTerms& t : kHankelTerms)
    if (x >= t.from) return t.terms;
  return kHankelMaxTerms;
}

}  // namespace

void real_hankel_01(double x, RealLow* low) {
  const double inv = 1.0 / x;
  const double u = inv * inv, u2 = u * u, u4 = u2 * u2;
  const int blocks = (terms_for(x) + 3) / 4;
  const double p0 = estrin(kSums.p0, blocks, u, u2, u4), p1 = estrin(kSums.p1, blocks, u, u2, u4);
  double q0 = estrin(kSums.q0, blocks, u, u2, u4), q1 = estrin(kSums.q1, blocks, u, u2, u4);
  q0 *= inv, q1 *= inv;
  double s, c;
  ::sincos(x, &s, &c);
  // sqrt(2/(pi x)) with the 1/sqrt 2 of the phases folded in.
  const double r = std::sqrt(kInversePi * inv);
  const double cp = r * (c + s), sp = r * (s - c);  // r sqrt 2 (cos chi_0, sin chi_0)
  low->j0 = p0 * cp - q0 * sp;
  low->y0 = p0 * sp + q0 * cp;
  low->j1 = p1 * sp + q1 * cp;
  low->y1 = q1 * sp - p1 * cp;
}

}  // namespace amos::detail
