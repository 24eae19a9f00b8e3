// Hankel's asymptotic expansion of H(1)_nu and H(2)_nu for nu = 0, 1 and large |w|.
//
// Method: H(1)_nu(w) exp(-iw) = sqrt(2/(pi w)) exp(-i(nu pi/2 + pi/4)) sum i^k a_k / w^k,
// H(2) with -i in place of i, a_k = prod_{j<=k} (4 nu^2 - (2j-1)^2) / (k! 8^k). Used from
// |w| = 25 (H(1) alone) or 40 (both), where the terms fall below 1e-17 within 30 or 15
// terms (6 at 2e4); the series diverges only after k ~ 2|w|, with its smallest term near
// exp(-2|w|).
// Cost: about 15 real operations per term. Accuracy: 1e-16 relative.
#include <cmath>

#include "amos/detail.h"

namespace amos::detail {
namespace {

constexpr double kHalfRoot2 = 0.70710678118654752440;
constexpr double kEps = 1.0e-17;
constexpr int kMaxTerms = 40;

// Ratios a_k / a_(k-1) for nu = 0 and nu = 1: no division inside the loop.
struct Ratios {
  double nu0[kMaxTerms + 1], nu1[kMaxTerms + 1];
};
constexpr Ratios kRatios = [] {
  Ratios r{};
  for (int k = 1; k <= kMaxTerms; ++k) {
    const double odd = 2.0 * k - 1.0, eight_k = 8.0 * k;
    r.nu0[k] = -odd * odd / eight_k;
    r.nu1[k] = (4.0 - odd * odd) / eight_k;
  }
  return r;
}();

// sqrt(2/(pi w)) for w in the closed first quadrant, w != 0, in real arithmetic: the
// principal root of w has both parts >= 0 there, so neither formula cancels.
cplx root_two_over_pi_w(cplx w) {
  const double a = w.real(), b = w.imag();
  const double m = std::sqrt(a * a + b * b);   // 25 <= |w| <= 2^30: no overflow
  const double re = std::sqrt(0.5 * (m + a));  // re > 0 since a >= 0, m > 0
  const double im = 0.5 * b / re;
  // 1/sqrt(w) = conj(sqrt(w)) / |w|, times sqrt(2/pi).
  const double s = 0.79788456080286535588 / m;
  return {s * re, -s * im};
}

}  // namespace

void hankel_expansion_01(cplx w, cplx* h1s, cplx* h2s) {
  // Both orders in one pass: the terms share the powers of i/w.
  const cplx iw = cplx(0.0, 1.0) * reciprocal(w);
  cplx t0 = 1.0, t1 = 1.0;  // i^k a_k(nu) / w^k for nu = 0, 1
  cplx p0 = 1.0, p1 = 1.0;  // sums with i
  cplx m0 = 1.0, m1 = 1.0;  // sums with -i
  for (int k = 1; k <= kMaxTerms; ++k) {
    t0 = mul(t0, iw * kRatios.nu0[k]);
    t1 = mul(t1, iw * kRatios.nu1[k]);
    p0 += t0, p1 += t1;
    if (k & 1)
      m0 -= t0, m1 -= t1;
    else
      m0 += t0, m1 += t1;
    if (size(t0) < kEps * size(p0) && size(t1) < kEps * size(p1)) break;
  }
  const cplx root = root_two_over_pi_w(w);
  const cplx e1(kHalfRoot2, -kHalfRoot2);   // exp(-i pi/4)
  const cplx e3(-kHalfRoot2, -kHalfRoot2);  // exp(-3i pi/4)
  h1s[0] = root * e1 * p0, h1s[1] = root * e3 * p1;
  h2s[0] = root * std::conj(e1) * m0, h2s[1] = root * std::conj(e3) * m1;
}

}  // namespace amos::detail
