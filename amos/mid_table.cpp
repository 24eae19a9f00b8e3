// Unscaled J and H(1) tables at 2 < |z| < 40 (J) or 25 (H(1), upper half plane and the
// strip under the real axis of hankel_below), for the calls the field synthesis makes most
// (KODE 1): the general path's methods, or the Taylor grids, called directly, without its
// quadrant plan, scaling factors and combined epilogue.
//
// Method: H(1)_0 and H(1)_1 from the Taylor grid (taylor_grid.cpp) where it reaches,
// otherwise from the backward recurrence in U (hankel_recurrence.cpp) at
// w = |Re z| + i Im z times exp(iw), carried to z by H(1)_k(-conj w) =
// (-1)^(k+1) conj H(1)_k(w); then the upward recurrence on z, stable for H(1) in the upper
// half plane (in the strip under it w = z, and the recurrence loses at most 1.11, detail.h).
// J at w = |Re z| + i|Im z|: where the orders stop at max(1, |w|/2), below which the
// upward run loses less than Miller's normalisation, J_0 and J_1 from the Taylor grid,
// carried to z and run upward there; otherwise from Miller's backward
// recurrence (miller.cpp), its normalisation taking exp(Im w) exp(-i Re w) at once so
// the orders come out unscaled. J reaches z by J(conj z) = conj J(z) and
// J_k(-z) = (-1)^k J_k(z). Off the grids these are the general path's own steps in its
// own order, so the values are the same to the bit; near the real axis below |z| = 6,
// where H(1) takes Y from the Neumann sums, the general path keeps the cases off the
// grid.
// No border is near: exp(|Im z|) < exp(40) cannot overflow, and the values that underflow
// or overflow at high orders are caught by store_value as in the general path.
// Cost: on the grids, two short series and one step per order; off them, the
// recurrence, one sincos, one exp and one step per order.
// Accuracy: a few 1e-16 relative at the low orders; on the grids 1.4e-16 of the scale.
#include <cmath>
#include <limits>

#include "amos/detail.h"

namespace amos::detail {

bool mid_table(bool hankel, cplx z, double modulus, int first, int n, double* cyr, double* cyi,
               int* nz, int* ierr) {
  const double zr = z.real(), zi = z.imag();
  const int last = first + n - 1;
  if (!(modulus > kSeriesLimit)) return false;
  // The borders are the general path's: beyond them its methods differ.
  if (hankel) {
    if (!(zi >= 0.0) && !hankel_below(z)) return false;
    cplx h0, h1;
    if (hankel1_taylor(z, &h0, &h1)) {
      store_upward(h0, h1, reciprocal(z), first, last, kOrderOverflowAbove, false, cyr, cyi, nz,
                   ierr);
      return true;
    }
    if (modulus >= kLargeTableFrom) return false;
    if (zi < kNeumannStrip && modulus < kHankelNeumannBelow) return false;
  } else if (modulus >= kAsymptoticLimit) {
    return false;
  }
  const bool right = zr >= 0.0, upper = zi >= 0.0;
  // H(1) below the axis: w = z, right of the cut, where the recurrence in U holds as well.
  const cplx w(right ? zr : -zr, upper || hankel ? zi : -zi);
  const bool conj = upper != right;
  const double above = std::numeric_limits<double>::max();
  double sn, cs;
  if (hankel) {
    ::sincos(w.real(), &sn, &cs);  // one argument reduction for both
    // Before the run, so that the exponential's latency overlaps it.
    const double decay = std::exp(-w.imag());
    cplx b0, b1;
    hankel1_01(w, hankel1_start(w), &b0, &b1);
    const cplx g(decay * cs, decay * sn);  // exp(iw)
    b0 = mul(b0, g), b1 = mul(b1, g);
    if (!right) b0 = -std::conj(b0), b1 = std::conj(b1);
    store_upward(b0, b1, reciprocal(z), first, last, kOrderOverflowAbove, false, cyr, cyi, nz,
                 ierr);
    return true;
  }
  cplx j0, j1;
  if ((last <= 1 || 2.0 * last <= modulus) && bessel_taylor(w, &j0, &j1)) {
    // The symmetries carry the start values to z, where the recurrence runs on: both
    // commute with it exactly.
    if (conj) j0 = std::conj(j0), j1 = std::conj(j1);
    if (!right) j1 = -j1;
    store_upward(j0, j1, reciprocal(z), first, last, above, zi == 0.0, cyr, cyi, nz, ierr);
    return true;
  }
  ::sincos(w.real(), &sn, &cs);
  LowOrders low;
  const cplx norm = std::exp(w.imag()) * cplx(cs, -sn);
  if (!miller_j(w, norm, false, first, n, cyr, cyi, &low)) {  // too many steps
    *ierr = 5;
    return true;
  }
  const double sign_i = zi == 0.0 ? 0.0 : conj ? -1.0 : 1.0;
  bool overflow = false;
  int underflows = 0;
  for (int j = 0; j < n; ++j) {
    const double s = (!right && ((first + j) & 1)) ? -1.0 : 1.0;
    overflow |= store_value(s * cyr[j], s * sign_i * cyi[j], above, cyr + j, cyi + j, &underflows);
  }
  if (overflow) *ierr = 2;
  *nz = overflow ? 0 : underflows;
  return true;
}

}  // namespace amos::detail
