// I_0, I_1 and K_0, K_1 at large y by their asymptotic expansions.
//
// Method: K_v(y) = sqrt(pi/(2y)) exp(-y) sum_m a_m(v) / y^m and
// I_v(y) = exp(y)/sqrt(2 pi y) sum_m (-1)^m a_m(v) / y^m, a_m(v) = prod_{j<=m} (4v^2 -
// (2j-1)^2) / (m! 8^m). Both series diverge; their terms fall until m ~ 2y, where the
// smallest is near exp(-2y), and the part of I the expansion leaves out is exp(-2y)
// relative too. From y = 25 both are below 1e-21: the sums stop at the first term below
// 1e-17 of the sum, after at most 30 terms (14 at y = 50).
// Cost: one exp, one sqrt, one division and two multiply-adds per term.
// Accuracy: 6e-16 worst for I and K of orders 0 and 1 from y = 25 to 650 (against 40-digit
// values).
#include <array>
#include <cmath>

#include "amos/detail.h"
#include "amos/imaginary_methods.h"

namespace amos::detail {
namespace {

constexpr int kTerms = 40;
constexpr double kEps = 1.0e-17;

static_assert(kTerms <= kHankelCoefficients);
// The coefficients of Hankel's expansion, shared with it.
constexpr const auto& kA0 = kHankelTable[0];
constexpr const auto& kA1 = kHankelTable[1];

// sum_m s^m a_m(v) / y^m for v = 0, 1, with s = +1 (K) or -1 (I); two terms per pass
// from r^2, with odd and even terms summed apart, to halve the dependency chains.
void sums(double y, double s, double* s0, double* s1) {
  const double r = s / y, r2 = r * r;
  double p = 1.0, e0 = 1.0, e1 = 1.0, o0 = 0.0, o1 = 0.0;
  for (int m = 1; m + 1 < kTerms; m += 2) {
    const double q = p * r;
    p *= r2;
    const double t0 = kA0[std::size_t(m)] * q, t1 = kA1[std::size_t(m)] * q;
    o0 += t0, o1 += t1;
    e0 += kA0[std::size_t(m + 1)] * p, e1 += kA1[std::size_t(m + 1)] * p;
    if (std::fabs(t0) < kEps * std::fabs(e0) && std::fabs(t1) < kEps * std::fabs(e1)) break;
  }
  *s0 = e0 + o0, *s1 = e1 + o1;
}

}  // namespace

void asymptotic_i01(double y, double* i0, double* i1) {
  double s0, s1;
  sums(y, -1.0, &s0, &s1);
  const double f = std::exp(y) / std::sqrt(2.0 * kPi * y);
  *i0 = f * s0, *i1 = f * s1;
}

void asymptotic_k01(double y, double* k0, double* k1) {
  double s0, s1;
  sums(y, 1.0, &s0, &s1);
  const double f = std::sqrt(0.5 * kPi / y) * std::exp(-y);
  *k0 = f * s0, *k1 = f * s1;
}

}  // namespace amos::detail
