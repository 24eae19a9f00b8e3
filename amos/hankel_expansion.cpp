// Hankel's asymptotic expansion of H(1)_nu and H(2)_nu for nu = 0, 1 and large |w|.
//
// Method: H(1)_nu(w) exp(-iw) = sqrt(2/(pi w)) exp(-i(nu pi/2 + pi/4)) sum i^k a_k / w^k,
// H(2) with -i in place of i, a_k = prod_{j<=k} (4 nu^2 - (2j-1)^2) / (k! 8^k). Used from
// |w| = 40, where the terms fall below 1e-17 within 15 terms (6 at 2e4); the series
// diverges only after k ~ 2|w|, with its smallest term near exp(-2|w|).
// Cost: about 15 complex operations per term. Accuracy: 1e-16 relative.
#include <cmath>

#include "amos/detail.h"

namespace amos::detail {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 1.0e-17;
constexpr int kMaxTerms = 40;

void sums(cplx w, double mu, cplx* plus, cplx* minus) {
  const cplx iw = cplx(0.0, 1.0) / w;
  cplx t = 1.0, sp = 1.0, sm = 1.0;
  for (int k = 1; k <= kMaxTerms; ++k) {
    const double odd = 2.0 * k - 1.0;
    t *= iw * ((mu - odd * odd) / (8.0 * k));
    sp += t;
    sm += (k & 1) ? -t : t;  // (-i)^k = (-1)^k i^k
    if (std::abs(t) < kEps * std::abs(sp)) break;
  }
  *plus = sp, *minus = sm;
}

}  // namespace

void hankel_expansion_01(cplx w, cplx* h1s, cplx* h2s) {
  const cplx root = std::sqrt(2.0 / (kPi * w));
  for (int nu = 0; nu <= 1; ++nu) {
    cplx sp, sm;
    sums(w, 4.0 * nu * nu, &sp, &sm);
    const double phase = nu * kPi / 2.0 + kPi / 4.0;
    h1s[nu] = root * std::polar(1.0, -phase) * sp;
    h2s[nu] = root * std::polar(1.0, phase) * sm;
  }
}

}  // namespace amos::detail
