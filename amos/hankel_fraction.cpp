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
constexpr double kEps = 1.0e-17;
constexpr int kMaxTerms = 10000;

}  // namespace

bool hankel1_log_derivative(cplx w, cplx* p) {
  cplx f = kTiny, c = kTiny, d = 0.0;
  for (int k = 1; k <= kMaxTerms; ++k) {
    const double a = (k - 0.5) * (k - 0.5);
    const cplx b(2.0 * w.real(), 2.0 * (w.imag() + k));
    d = b + a * d;
    if (d == 0.0) d = kTiny;
    c = b + a / c;
    if (c == 0.0) c = kTiny;
    d = 1.0 / d;
    const cplx delta = c * d;
    f *= delta;
    if (std::abs(delta.real() - 1.0) + std::abs(delta.imag()) < kEps) {
      const cplx iw = cplx(0.0, 1.0) / w;
      *p = -0.5 / w + cplx(0.0, 1.0) + iw * f;
      return true;
    }
  }
  return false;
}

}  // namespace amos::detail
