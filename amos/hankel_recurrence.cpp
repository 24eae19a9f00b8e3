// H(1)_0 and H(1)_1 for Im w >= 0, |w| >= 2, by a backward recurrence in the confluent
// hypergeometric function U, without J.
//
// Method: with x = -iw (Re x = Im w >= 0), H(1)_0(w) = -(2i/pi) K_0(x),
// H(1)_1(w) = -(2/pi) K_1(x) and K_0(x) = sqrt(pi) e^(-x) U(1/2, 1, 2x). The sequence
// u_k = U(k + 1/2, 1, 2x) solves u_(k-1) = 2(k + x) u_k - (k + 1/2)^2 u_(k+1) and is its
// minimal solution, and sum_k c_k u_k = (2x)^(-1/2) with c_k = Gamma(k + 1/2)^2 / (pi k!).
// So the terms y_k = c_k u_k, run downwards by
//   y_(k-1) = a_k (k + x) y_k - b_k y_(k+1),  a_k = 2k / (k - 1/2)^2,  b_k = a_k (k + 1) / 2,
// from y_N = 1 and y_(N+1) = t_N, the ratio of the minimal solution with the
// coefficients frozen at N (the small root of b_N t^2 - a_N (N + x) t + 1 = 0), and with
// the tail sum y_(N+1) + y_(N+2) + ... taken as the geometric t_N / (1 - t_N), give
//   H(1)_0(w) e^(-iw) = -i sqrt(2 / (pi x)) y_0 / sum y_k,
//   H(1)_1(w) e^(-iw) = H(1)_0(w) e^(-iw) (-i + (1/2 - y_1 / y_0) / w),
// the second from K_1 = -K_0' and the derivative of U. The backward direction is stable
// (minimal solution), the scaled values need no exponential, and nothing overflows: the
// terms fall from y_0 to y_N by about 1e-17 and the dominant solution stays below that.
// The terms decay like exp(-2 Re sqrt(2kx)), so N = 250 / (|w| + Im w) + 11 (scanned
// against longer runs in the tests). The frozen ratio and the tail cut N by a sixth
// against a start from y_(N+1) = 0 with no tail.
// The run is latency-bound, so it is cut in two at M = N/2 and both halves run side by
// side: the upper half as above gives y_M, y_(M+1); the lower half runs two solutions,
// f from (f_(M+1), f_M) = (t_M, 1) and g from (1, 0), in the two lanes of a vector, and
// y_k = y_M f_k + (y_(M+1) - t_M y_M) g_k below M by linearity. t_M is the frozen
// ratio at M, so f starts nearly minimal and g enters with a small weight: with t_M = 0
// the two terms of the sum can cancel and cost half a digit near the real axis.
// Cost: N/2 steps of two interleaved chains, each one complex product and no division:
// N = 42 at 4+3i, 136 at |w| = 2 on the real axis, 11 at large |w|; then one square
// root and two quotients. Steed's fraction for H'/H needed a division per term and J_0,
// J_1 as well.
// Accuracy: a few 1e-16 relative.
#include <algorithm>
#include <array>
#include <cmath>

#include "amos/detail.h"

namespace amos::detail {
namespace {

// The recurrence's coefficients by order: a_k, b_k and k itself as a double, so that a
// step converts nothing (the loop is bound by its instruction count once split).
struct Coefficients {
  double a, b, k;
};
// Longest run accepted; hankel1_start stays below 140 for |w| >= 2.
constexpr int kMaxStart = 255;
constexpr std::array<Coefficients, kMaxStart + 1> kCoefficients = [] {
  std::array<Coefficients, kMaxStart + 1> t{};
  for (int k = 1; k <= kMaxStart; ++k) {
    const double a = 2.0 * k / ((k - 0.5) * (k - 0.5));
    t[std::size_t(k)] = {a, 0.5 * a * double(k + 1), double(k)};
  }
  return t;
}();

// Principal square root; the magnitudes here are far from overflow and underflow.
cplx principal_sqrt(cplx v) {
  const double a = v.real(), b = v.imag();
  const double t = std::sqrt(0.5 * (std::sqrt(a * a + b * b) + std::fabs(a)));
  if (t == 0.0) return 0.0;
  if (a >= 0.0) return {t, 0.5 * b / t};
  return {0.5 * std::fabs(b) / t, std::copysign(t, b)};
}

// y_(k+1)/y_k of the minimal solution where the coefficients at k are taken as constant:
// the small root of b_k t^2 - a_k (k + x) t + 1 = 0.
cplx minimal_ratio(int k, cplx x) {
  if (k < 1) return 0.0;
  const Coefficients& e = kCoefficients[std::size_t(k)];
  const double b = e.b;
  const cplx c = e.a * (e.k + x);
  cplx root = principal_sqrt(mul(c, c) - 4.0 * b);
  if (root.real() * c.real() + root.imag() * c.imag() < 0.0) root = -root;
  return 2.0 / (c + root);
}

}  // namespace

int hankel1_start(cplx w) {
  const double r = std::sqrt(w.real() * w.real() + w.imag() * w.imag());
  return int(250.0 / (r + w.imag())) + 11;
}

// Both solutions of the lower half, side by side.
using Lanes = double __attribute__((vector_size(16)));

void hankel1_01(cplx w, int n, cplx* h0, cplx* h1) {
  const double xr = w.imag(), xi = -w.real();  // x = -iw
  n = std::min(n, kMaxStart);
  const int mid = n / 2;
  // Upper half: (pr, pi) = y_(k+1), (yr, yi) = y_k. Its terms are stored and summed after
  // the loop: a sum carried through it would take the registers the two chains need.
  // sqrt(2 / (pi x)) first: it does not depend on the run, so its latency overlaps it.
  const cplx root = principal_sqrt(reciprocal(cplx(xr, xi)) * (2.0 / kPi));
  const cplx inv_w = reciprocal(w);
  const cplx top = minimal_ratio(n, cplx(xr, xi));
  double pr = top.real(), pi = top.imag(), yr = 1.0, yi = 0.0;
  double ur[kMaxStart + 1], ui[kMaxStart + 1];
  int stored = 0;
  // Lower half: lane 0 is f, lane 1 is g; (zr, zi) at order k, (qr, qi) at k + 1.
  const cplx rho = minimal_ratio(mid, cplx(xr, xi));
  Lanes qr = {rho.real(), 1.0}, qi = {rho.imag(), 0.0}, zr = {1.0, 0.0}, zi = {0.0, 0.0};
  Lanes tr = zr, ti = zi;  // sums of f_j and g_j, j <= mid
  int k = n;
  const auto upper_step = [&] {
    ur[stored] = yr, ui[stored++] = yi;
    const Coefficients& e = kCoefficients[std::size_t(k)];
    const double cr = e.a * (e.k + xr), ci = e.a * xi, b = e.b;
    const double nr = cr * yr - ci * yi - b * pr, ni = cr * yi + ci * yr - b * pi;
    pr = yr, pi = yi, yr = nr, yi = ni;
    --k;
  };
  if (n - mid > mid) upper_step();
  for (int j = mid; j >= 1; --j) {
    upper_step();
    const Coefficients& e = kCoefficients[std::size_t(j)];
    const double cr = e.a * (e.k + xr), ci = e.a * xi, b = e.b;
    const Lanes nr = cr * zr - ci * zi - b * qr, ni = cr * zi + ci * zr - b * qi;
    qr = zr, qi = zi, zr = nr, zi = ni;
    tr += zr, ti += zi;
  }
  const cplx tail = top / (1.0 - top);
  double sr = tail.real(), si = tail.imag();
  for (int j = 0; j < stored; ++j) sr += ur[j], si += ui[j];
  // y_k = y_mid f_k + y_(mid+1) g_k for k <= mid + 1.
  const cplx ym(yr, yi), yp = cplx(pr, pi) - mul(ym, rho);
  const auto combine = [&](Lanes re, Lanes im) {
    return mul(ym, cplx(re[0], im[0])) + mul(yp, cplx(re[1], im[1]));
  };
  const cplx y0 = combine(zr, zi), y1 = combine(qr, qi);
  const cplx sum = cplx(sr, si) + combine(tr, ti);
  // H(1)_0 e^(-iw) = -i sqrt(2 / (pi x)) y_0 / sum y_k and, with y_1 / y_0 multiplied
  // out, H(1)_1 e^(-iw) = -i sqrt(2 / (pi x)) (-i y_0 + (y_0 / 2 - y_1) / w) / sum y_k:
  // one quotient instead of two.
  const cplx c = mul(cplx(root.imag(), -root.real()), reciprocal(sum));
  *h0 = mul(c, y0);
  *h1 = mul(c, cplx(y0.imag(), -y0.real()) + mul(0.5 * y0 - y1, inv_w));
}

}  // namespace amos::detail
