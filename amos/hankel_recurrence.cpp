// H(1)_0 and H(1)_1 for Im w >= 0, |w| >= 2, by a backward recurrence in the confluent
// hypergeometric function U, without J.
//
// Method: with x = -iw (Re x = Im w >= 0), H(1)_0(w) = -(2i/pi) K_0(x),
// H(1)_1(w) = -(2/pi) K_1(x) and K_0(x) = sqrt(pi) e^(-x) U(1/2, 1, 2x). The sequence
// u_k = U(k + 1/2, 1, 2x) solves u_(k-1) = 2(k + x) u_k - (k + 1/2)^2 u_(k+1) and is its
// minimal solution, and sum_k c_k u_k = (2x)^(-1/2) with c_k = Gamma(k + 1/2)^2 / (pi k!).
// So the terms y_k = c_k u_k, run downwards by
//   y_(k-1) = a_k (k + x) y_k - b_k y_(k+1),  a_k = 2k / (k - 1/2)^2,  b_k = a_k (k + 1) / 2,
// from y_(N+1) = 0, y_N = 1, give
//   H(1)_0(w) e^(-iw) = -i sqrt(2 / (pi x)) y_0 / sum y_k,
//   H(1)_1(w) e^(-iw) = H(1)_0(w) e^(-iw) (-i + (1/2 - y_1 / y_0) / w),
// the second from K_1 = -K_0' and the derivative of U. The backward direction is stable
// (minimal solution), the scaled values need no exponential, and nothing overflows: the
// terms fall from y_0 to y_N by about 1e-17 and the dominant solution stays below that.
// The terms decay like exp(-2 Re sqrt(2kx)), so N = 300 / (|w| + Im w) + 12 (scanned
// against longer runs in the tests; about 10% above the need at |w| = 2).
// Cost: N steps of one complex product and no division on the dependency chain: 47 at
// 4+3i, 162 at |w| = 2 on the real axis, 12 at large |w|; then one square root and one
// quotient. Steed's fraction for H'/H needed a division per term and J_0, J_1 as well.
// Accuracy: a few 1e-16 relative.
#include <array>
#include <cmath>

#include "amos/detail.h"

namespace amos::detail {
namespace {

// a_k for the recurrence; b_k = a_k (k + 1) / 2 is one product off the dependency chain.
constexpr int kTableSize = 256;
constexpr std::array<double, kTableSize> kA = [] {
  std::array<double, kTableSize> t{};
  for (int k = 1; k < kTableSize; ++k) t[std::size_t(k)] = 2.0 * k / ((k - 0.5) * (k - 0.5));
  return t;
}();

double a_coefficient(int k) {
  return k < kTableSize ? kA[std::size_t(k)] : 2.0 * k / ((k - 0.5) * (k - 0.5));
}

// Principal square root; the magnitudes here are far from overflow and underflow.
cplx principal_sqrt(cplx v) {
  const double a = v.real(), b = v.imag();
  const double t = std::sqrt(0.5 * (std::sqrt(a * a + b * b) + std::fabs(a)));
  if (t == 0.0) return 0.0;
  if (a >= 0.0) return {t, 0.5 * b / t};
  return {0.5 * std::fabs(b) / t, std::copysign(t, b)};
}

}  // namespace

int hankel1_start(cplx w) {
  return int(300.0 / (std::abs(w) + w.imag())) + 12;
}

void hankel1_01(cplx w, int n, cplx* h0, cplx* h1) {
  const double xr = w.imag(), xi = -w.real();     // x = -iw
  double pr = 0.0, pi = 0.0, yr = 1.0, yi = 0.0;  // y_(k+1), y_k
  double sr = 1.0, si = 0.0;                      // sum of y_j, j >= k
  for (int k = n; k >= 1; --k) {
    const double a = a_coefficient(k), b = 0.5 * a * double(k + 1);
    const double cr = a * (double(k) + xr), ci = a * xi;
    const double nr = cr * yr - ci * yi - b * pr, ni = cr * yi + ci * yr - b * pi;
    pr = yr, pi = yi, yr = nr, yi = ni;
    sr += yr, si += yi;
  }
  // y_0 / sum y_k, then H(1)_0 e^(-iw) = -i sqrt(2 / (pi x)) times it.
  const cplx y0(yr, yi), ratio = y0 / cplx(sr, si);
  const cplx root = principal_sqrt(reciprocal(cplx(xr, xi)) * (2.0 / kPi));
  const cplx v = root * ratio;
  *h0 = cplx(v.imag(), -v.real());
  const cplx r = cplx(pr, pi) / y0;  // y_1 / y_0
  *h1 = mul(*h0, cplx(0.0, -1.0) + (0.5 - r) * reciprocal(w));
}

}  // namespace amos::detail
