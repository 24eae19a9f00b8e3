// Unscaled J and H(1) tables at large |z| by the Hankel expansion and the upward
// recurrence, for the calls the field synthesis makes most (KODE 1, J anywhere, H(1) in
// the upper half plane and the strip under the real axis of hankel_below).
//
// Method: with w = |Re z| + i|Im z| and the expansion's H(1)_nu(w) exp(-iw) and
// H(2)_nu(w) exp(iw) (nu = 0, 1; hankel_expansion.cpp), the exponentials go into the two
// start values at once: H(1)_nu(w) = B_nu exp(iw), J_nu(w) = (B_nu exp(iw) + C_nu
// exp(-iw))/2. They are carried to z by J(conj z) = conj J(z), J_k(-z) = (-1)^k J_k(z),
// H(1)_k(-conj w) = (-1)^(k+1) conj H(1)_k(w), and the recurrence
// f_(k+1) = (2k/z) f_k - f_(k-1) runs on z itself (the maps commute with it exactly).
// H(1) is stable upward for every order in the upper half plane; in the strip under it
// H(1)(z) = conj H(2)(w), w = conj z, which loses at most 1.11 upward (detail.h).
// J = (H(1) + H(2))/2 loses like the H(2) part, by about exp(k^2 |Im z| / |z|^2) up to
// order k (Debye phases), and turns minimal past k ~ |z|: hence orders k <= |z|/2 with
// k^2 |Im z| <= 1.5 |z|^2 only (a loss below 4.5), from |z| = 40 (from 25 for H(1)).
// Not taken where the exponentials come near the double range (|Im z| above 350 for
// H(1), 700 for J); the general path decides those.
// Cost: the expansion, one exp, one sincos, one step per order.
// Accuracy (against 40-digit values): H(1) 2.5e-15 relative to order 60, 2.2e-14 at order
// 200 (the recurrence's steps, as in the general path); J 2.8e-15 of the size of H(1),
// H(2) at worst (order 150 at 300), below 9e-16 where the loss bound exceeds e.
#include <cmath>
#include <limits>

#include "amos/detail.h"

namespace amos::detail {
namespace {

constexpr double kBesselFrom = 40.0;
constexpr double kHankelImagLimit = 350.0;
constexpr double kBesselImagLimit = 700.0;
constexpr double kHalfRoot2 = 0.70710678118654752440;

}  // namespace

bool large_table(bool hankel, cplx z, double modulus, int first, int n, double* cyr, double* cyi,
                 int* nz, int* ierr) {
  const double zr = z.real(), zi = z.imag();
  const double y = std::fabs(zi);
  const int last = first + n - 1;
  const double top = last;
  if (hankel) {
    if (!(zi >= 0.0) && !hankel_below(z)) return false;
    if (modulus < kLargeTableFrom || zi > kHankelImagLimit) return false;
  } else if (modulus < kBesselFrom || y > kBesselImagLimit || top > 0.5 * modulus ||
             top * top * y > 1.5 * modulus * modulus) {
    return false;
  }
  const cplx w(std::fabs(zr), y);
  // The library calls first: their latency then overlaps the expansion's Horner chains.
  double sn, cs;
  ::sincos(w.real(), &sn, &cs);  // one argument reduction for both
  const double decay = std::exp(-y);
  cplx p[2], m[2], root;
  hankel_expansion_sums(w, modulus, p, m, &root);
  // exp(iw) sqrt(2/(pi w)) exp(-i pi/4); order 1 has a further -i.
  const cplx up = mul(root, cplx(decay * cs, decay * sn)) * cplx(kHalfRoot2, -kHalfRoot2);
  cplx f0, f1;  // orders 0, 1 at w
  if (hankel && zi >= 0.0) {
    f0 = mul(up, p[0]);
    f1 = mul(up, p[1]);
    f1 = cplx(f1.imag(), -f1.real());
  } else {
    // exp(-iw) sqrt(2/(pi w)) exp(i pi/4) for H(2), halved for J; order 1 has a further +i.
    // H(1) below the axis is conj H(2)(w), w = conj z, conjugated below.
    const double grow = (hankel ? 1.0 : 0.5) / decay;
    const cplx down = mul(root, cplx(grow * cs, -grow * sn)) * cplx(kHalfRoot2, kHalfRoot2);
    const cplx c1 = mul(down, m[1]);
    if (hankel) {
      f0 = mul(down, m[0]);
      f1 = cplx(-c1.imag(), c1.real());
    } else {
      const cplx half_up = 0.5 * up, b1 = mul(half_up, p[1]);
      f0 = mul(half_up, p[0]) + mul(down, m[0]);
      f1 = cplx(b1.imag() - c1.imag(), c1.real() - b1.real());
    }
  }
  // Back to z: conjugate across the real axis, the order's sign across the imaginary one.
  const bool conj = (zr < 0.0) != (zi < 0.0);
  if (conj) f0 = std::conj(f0), f1 = std::conj(f1);
  if (zr < 0.0) f1 = -f1;
  if (hankel && zr < 0.0) f0 = -f0, f1 = -f1;
  const double above = hankel ? kOrderOverflowAbove : std::numeric_limits<double>::max();
  store_upward(f0, f1, reciprocal(z), first, last, above, !hankel && zi == 0.0, cyr, cyi, nz, ierr);
  return true;
}

}  // namespace amos::detail
