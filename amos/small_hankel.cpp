// Unscaled H(1)_k(z) for 1e-5 <= |z| <= 2 in the closed upper half plane and the strip
// under the real axis right of 0 (hankel_below).
//
// Method: with t = z^2/4, four power series with fixed real coefficients,
//   J_0 = sum (-t)^m / (m!)^2,                  J_1 = (z/2) sum (-t)^m / (m! (m+1)!),
//   pi/2 Y_0 = (ln(z/2) + gamma) J_0 - sum H_m (-t)^m / (m!)^2,
//   pi/2 Y_1 = (ln(z/2) + gamma) J_1 - 1/z - (z/4) sum (H_m + H_(m+1)) (-t)^m / (m! (m+1)!),
// H_m the harmonic numbers, summed side by side by the second-order Horner scheme, then
// H(1) = J + iY at orders 0, 1 and H(1)_(k+1) = (2k/z) H(1)_k - H(1)_(k-1) upward. The
// series do not cancel for |t| <= 1, and the recurrence is stable: H(1) is dominant in
// the order, and nothing of J survives that could take over (in the strip under the axis
// too: the error of each step lies along J, which falls, or along Y, which is the value).
// The degree comes from |t|: the first omitted term is below 1e-18 (|H(1)_0| > 0.07 here).
// Working on z itself, the quadrant maps and scaling factors of the general path are
// not needed; the principal log gives the branch on the negative real axis.
// Cost: at most 15 terms of four series, one log, one atan2, one division, one step per
// order. Accuracy (against 40-digit values): 1e-15 relative at the low orders, growing
// with the steps of the recurrence to 7.6e-15 at order 41 and 1.9e-14 at 200, as in the
// general path.
#include <array>
#include <cmath>

#include "amos/detail.h"
#include "amos/series_coefficients.h"

namespace amos::detail {
namespace {

constexpr double kTail = 1.0e-18;

// The largest |t| for which terms 0..d of the four series suffice.
constexpr std::array<double, kSeriesCoefficients> kReach = [] {
  std::array<double, kSeriesCoefficients> reach{};
  const LowOrderSeries& c = kLowOrderSeries;
  for (int d = 0; d + 1 < kSeriesCoefficients; ++d) {
    double b = 0.0;  // the largest coefficient of the first omitted term
    for (double v : {c.j0[d + 1], c.j1[d + 1], c.y0[d + 1], c.y1[d + 1]}) b = v > b ? v : b;
    reach[d] = series_reach(b, d + 1, kTail, 2.0);
  }
  return reach;
}();

}  // namespace

void small_hankel1(cplx z, int first, int n, double* cyr, double* cyi, int* nz, int* ierr) {
  const cplx h = 0.5 * z, t = mul(h, h);
  const double at = size(t);  // >= |t|: a safe degree
  int deg = 1;
  while (deg < kSeriesCoefficients - 2 && at > kReach[deg]) ++deg;
  // The library calls first: their latency then overlaps the Horner chains.
  // +0.0 turns a negative zero into the upper side of the cut.
  const cplx lg = log_half_plus_gamma(cplx(z.real(), z.imag() + 0.0));
  const cplx inv = reciprocal(z);
  const LowOrderSeries& c = kLowOrderSeries;
  cplx sums[4];
  real_polynomials<4>({c.j0.data(), c.j1.data(), c.y0.data(), c.y1.data()}, deg, -t, sums);
  const cplx j0 = sums[0], j1 = mul(h, sums[1]);
  const cplx y0 = kTwoOverPi * (mul(lg, j0) - sums[2]);
  const cplx y1 = kTwoOverPi * (mul(lg, j1) - inv - mul(0.5 * h, sums[3]));
  store_upward(j0 + cplx(-y0.imag(), y0.real()), j1 + cplx(-y1.imag(), y1.real()), inv, first,
               first + n - 1, kOrderOverflowAbove, false, cyr, cyi, nz, ierr);
}

}  // namespace amos::detail
