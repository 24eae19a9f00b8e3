// f_0 and f_1 = -f_0' for f = H(1) (Im z >= 0, and -kBelowAxis <= Im z < 0 right of 0)
// and J (the first quadrant) at 2 < |z| of a few units, from Taylor series about the
// centres of a grid of squares.
//
// Method: z lies in the square of side 1/2 whose centre z0 has Taylor coefficients a_k
// of f_0 in taylor_coefficients.h (scripts/taylor_fit.py, mpmath); with h = z - z0,
// f_0(z) = sum a_k h^k and f_1(z) = -sum (k+1) a_(k+1) h^k, 17 terms each. The squares
// of H(1) sit on the real axis, so none crosses the cut on the negative axis, and the
// series about a centre above it gives the value from above; those near z = 0, which
// would need more terms, are not in the grid. H(1) is analytic across the positive axis:
// the series of the squares on it right of 0 reach kBelowAxis under it (the script checks
// the tail out to the stretched squares' corners and the rounded series along their lower
// edges). The sums run by Estrin's scheme on the powers h, h^2, h^4, h^8, h^16, which the
// two share.
// Cost: 34 complex products and the powers, in a chain five products long; at |z| = 5
// the backward recurrences it replaces take 42 steps (U) and 32 (Miller).
// Accuracy: the series are cut at 2^-55 of the value (H(1)) or of max(|J_0|, |J_1|), and
// the rounded coefficients give 1.4e-16 of it at worst on the squares' borders (checked
// by the script).
#include "amos/detail.h"
#include "amos/taylor_coefficients.h"

namespace amos::detail {
namespace {

struct Powers {
  cplx h, h2, h4, h8, h16;
};

// sum_{k=0..16} c(k) h^k.
template <class Coefficient>
[[gnu::always_inline]] inline cplx estrin(Coefficient c, const Powers& p) {
  cplx q[8];
  for (int j = 0; j < 8; ++j) q[j] = c(2 * j) + mul(c(2 * j + 1), p.h);
  const cplx r0 = q[0] + mul(q[1], p.h2), r1 = q[2] + mul(q[3], p.h2);
  const cplx r2 = q[4] + mul(q[5], p.h2), r3 = q[6] + mul(q[7], p.h2);
  const cplx s0 = r0 + mul(r1, p.h4), s1 = r2 + mul(r3, p.h4);
  return s0 + mul(s1, p.h8) + mul(c(16), p.h16);
}

bool taylor_01(const TaylorGrid& g, cplx z, cplx* f0, cplx* f1) {
  static_assert(kTaylorDegree == 16, "estrin sums 17 terms");
  const double u = (z.real() - g.left) / kTaylorStep, v = z.imag() / kTaylorStep;
  if (!(u >= 0.0 && u < g.columns && v < g.rows)) return false;
  // Below the axis only row 0 right of the cut, whose series reach there; int(v) is 0.
  if (!(v >= 0.0) && !(z.imag() >= -g.below && z.real() > 0.0)) return false;
  const int column = int(u), row = int(v);
  const int square = g.square[row * g.columns + column];
  if (square < 0) return false;
  const cplx centre(g.left + (column + 0.5) * kTaylorStep, (row + 0.5) * kTaylorStep);
  Powers p;
  p.h = z - centre;
  p.h2 = mul(p.h, p.h), p.h4 = mul(p.h2, p.h2), p.h8 = mul(p.h4, p.h4), p.h16 = mul(p.h8, p.h8);
  const double* re = g.re[square];
  const double* im = g.im[square];
  *f0 = estrin([&](int k) { return cplx(re[k], im[k]); }, p);
  *f1 = estrin([&](int k) { return -double(k + 1) * cplx(re[k + 1], im[k + 1]); }, p);
  return true;
}

}  // namespace

static_assert(kHankelGrid.below == kBelowAxis && kBesselGrid.below == 0.0);

bool hankel1_taylor(cplx z, cplx* h0, cplx* h1) {
  return taylor_01(kHankelGrid, z, h0, h1);
}

bool bessel_taylor(cplx w, cplx* j0, cplx* j1) {
  return taylor_01(kBesselGrid, w, j0, j1);
}

}  // namespace amos::detail
