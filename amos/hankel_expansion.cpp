// Hankel's asymptotic expansion of H(1)_nu and H(2)_nu for nu = 0, 1 and large |w|.
//
// Method: H(1)_nu(w) exp(-iw) = sqrt(2/(pi w)) exp(-i(nu pi/2 + pi/4)) P_nu(u), u = i/w,
// P_nu(u) = sum a_k u^k, a_k = prod_{j<=k} (4 nu^2 - (2j-1)^2) / (8j), and H(2) with
// P_nu(-u) and the conjugate phase. P(+-u) = E(u^2) +- u O(u^2) from its even and odd
// parts: four polynomials with fixed real coefficients in u^2 = -1/w^2 (second-order
// Horner, side by side) give both kinds at once. The degree comes from |w|: the first
// omitted term is below 1e-17. Used from |w| = 25, where 20 terms suffice (13 at 50, 4 at
// 2e4); the series diverges only after k ~ 2|w|, with its smallest term near exp(-2|w|).
// Cost: one division, one square root, at most 4 x 9 real Horner steps.
// Accuracy: 1e-16 relative.
#include <array>
#include <cmath>

#include "amos/detail.h"

namespace amos::detail {
namespace {

constexpr double kHalfRoot2 = 0.70710678118654752440;
constexpr double kEps = 1.0e-17;
constexpr int kMaxTerms = 41;  // a_0..a_40
constexpr int kChain = kMaxTerms / 2 + 1;

struct Coefficients {
  std::array<double, kChain> even0, odd0, even1, odd1;  // a_2m, a_(2m+1) for nu = 0, 1
  std::array<double, kMaxTerms> reach;                  // the least |w| for terms 0..k
};

constexpr double magnitude(double x) {
  return x < 0.0 ? -x : x;
}

constexpr Coefficients kCoefficients = [] {
  Coefficients c{};
  static_assert(kMaxTerms < kHankelCoefficients);
  const auto& a0 = kHankelTable[0];
  const auto& a1 = kHankelTable[1];
  for (int m = 0; m < kChain; ++m) {
    c.even0[m] = 2 * m < kMaxTerms ? a0[2 * m] : 0.0;
    c.even1[m] = 2 * m < kMaxTerms ? a1[2 * m] : 0.0;
    c.odd0[m] = 2 * m + 1 < kMaxTerms ? a0[2 * m + 1] : 0.0;
    c.odd1[m] = 2 * m + 1 < kMaxTerms ? a1[2 * m + 1] : 0.0;
  }
  for (int k = 0; k < kMaxTerms; ++k) {
    const double b =
        magnitude(a0[k + 1]) > magnitude(a1[k + 1]) ? magnitude(a0[k + 1]) : magnitude(a1[k + 1]);
    c.reach[k] = 1.0 / series_reach(b, k + 1, kEps, 1.0);  // in x = 1/|w|
  }
  return c;
}();

// sqrt(2/(pi w)) for w in the closed first quadrant, w != 0, in real arithmetic: the
// principal root of w has both parts >= 0 there, so neither formula cancels.
cplx root_two_over_pi_w(cplx w, double m) {
  const double a = w.real(), b = w.imag();
  const double re = std::sqrt(0.5 * (m + a));  // re > 0 since a >= 0, m > 0
  const double im = 0.5 * b / re;
  // 1/sqrt(w) = conj(sqrt(w)) / |w|, times sqrt(2/pi).
  const double s = 0.79788456080286535588 / m;
  return {s * re, -s * im};
}

}  // namespace

void hankel_expansion_sums(cplx w, double modulus, cplx p[2], cplx m[2], cplx* root) {
  int k = 1;  // terms 0..k; |w| >= 25 stays within the table
  while (k < kMaxTerms - 1 && modulus < kCoefficients.reach[k]) ++k;
  const int last = k / 2;  // the chains hold a_0..a_(2 last + 1)
  // 1/w = conj(w)/|w|^2 with one division; |w|^2 <= 2^60 cannot overflow.
  const double q = 1.0 / (modulus * modulus);
  const cplx inv(w.real() * q, -w.imag() * q);
  const cplx v(inv.imag() * inv.imag() - inv.real() * inv.real(), -2.0 * inv.real() * inv.imag());
  const auto& c = kCoefficients;
  cplx sums[4];  // E and O for nu = 0, 1
  real_polynomials<4>({c.even0.data(), c.odd0.data(), c.even1.data(), c.odd1.data()},
                      last > 1 ? last : 1, v, sums);
  // u O with u = i/w.
  const cplx u(-inv.imag(), inv.real());
  const cplx uo0 = mul(u, sums[1]), uo1 = mul(u, sums[3]);
  p[0] = sums[0] + uo0, m[0] = sums[0] - uo0;
  p[1] = sums[2] + uo1, m[1] = sums[2] - uo1;
  *root = root_two_over_pi_w(w, modulus);
}

void hankel_expansion_01(cplx w, cplx* h1s, cplx* h2s) {
  const double a = w.real(), b = w.imag();
  cplx p[2], m[2], root;
  hankel_expansion_sums(w, std::sqrt(a * a + b * b), p, m, &root);  // 25 <= |w| <= 2^30
  const cplx e1(kHalfRoot2, -kHalfRoot2);                           // exp(-i pi/4)
  const cplx e3(-kHalfRoot2, -kHalfRoot2);                          // exp(-3i pi/4)
  h1s[0] = root * e1 * p[0], h1s[1] = root * e3 * p[1];
  h2s[0] = root * std::conj(e1) * m[0], h2s[1] = root * std::conj(e3) * m[1];
}

}  // namespace amos::detail
