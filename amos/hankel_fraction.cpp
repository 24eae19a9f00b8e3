// Continued fraction for the logarithmic derivative of H(1)_0, Im w >= 0, |w| >= 2.
//
// Method (Steed's second fraction, from the confluent hypergeometric form of H(1)):
//   H(1)_0'/H(1)_0 = -1/(2w) + i + (i/w) a_1/(b_1 + a_2/(b_2 + ...)),
//   a_k = ((2k-1)/2)^2, b_k = 2(w + ik),
// evaluated by the modified Lentz method. With J_0 and J_1 from the backward recurrence
// the Wronskian J_0 H'_0 - J_0' H_0 = 2i/(pi w) then gives H(1)_0 = 2i/(pi w (J_0 p + J_1))
// and H(1)_1 = -p H(1)_0; J_0 p + J_1 has no cancellation in the upper half plane.
// Cost: about 60 terms at |w| = 2, 16 at 10, under 10 beyond 50.
// Accuracy: 1e-16 relative for the fraction itself.
#include <cmath>

#include "amos/detail.h"

namespace amos::detail {
namespace {

constexpr double kTiny = 1.0e-300;
// Two units in the last place: a tighter test may never be met in rounding.
constexpr double kEps = 4.0e-16;
constexpr int kMaxTerms = 10000;

}  // namespace

bool hankel1_log_derivative(cplx w, cplx* p) {
  // The tail g = b_1 + a_2/(b_2 + ...) by Lentz, then the fraction is a_1/g. Plain real
  // arithmetic: the library's complex division is several times slower and nothing
  // here comes near overflow (|b_k| >= 2 |w|).
  const double wr = w.real(), wi = w.imag();
  double fr = 2.0 * wr, fi = 2.0 * (wi + 1.0);
  double cr = fr, ci = fi, dr = 0.0, di = 0.0;
  for (int k = 2; k <= kMaxTerms; ++k) {
    const double a = (k - 0.5) * (k - 0.5);
    const double br = 2.0 * wr, bi = 2.0 * (wi + k);
    dr = br + a * dr, di = bi + a * di;
    if (dr == 0.0 && di == 0.0) dr = kTiny;
    // One division per quotient: they sit on the loop's dependency chain.
    const double cn = a / (cr * cr + ci * ci);
    cr = br + cr * cn, ci = bi - ci * cn;
    if (cr == 0.0 && ci == 0.0) cr = kTiny;
    const double dn = 1.0 / (dr * dr + di * di);
    dr = dr * dn, di = -di * dn;
    const double er = cr * dr - ci * di, ei = cr * di + ci * dr;
    const double gr = fr * er - fi * ei, gi = fr * ei + fi * er;
    fr = gr, fi = gi;
    if (std::fabs(er - 1.0) + std::fabs(ei) < kEps) {
      const cplx iw = cplx(0.0, 1.0) / w;
      *p = -0.5 / w + cplx(0.0, 1.0) + iw * (0.25 / cplx(fr, fi));
      return true;
    }
  }
  return false;
}

}  // namespace amos::detail
