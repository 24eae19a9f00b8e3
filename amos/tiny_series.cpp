// Power series of J_k(w) for |w| < 1e-5.
//
// Method: J_k(w) = (w/2)^k / k! (1 - t/(k+1) + t^2/(2 (k+1)(k+2))), t = w^2/4; the
// next term is below 1e-31 relative. Y_0 and Y_1 from the Neumann series, which at this
// size needs J_0..J_4 only. The backward recurrence cannot be used here because 2k/w
// overflows.
// Cost: a few operations per order. Accuracy: rounding only, 1e-16 relative.
#include <cmath>

#include "amos/detail.h"

namespace amos::detail {
void tiny_series_j(cplx w, int first, int n, double* jr, double* ji, LowOrders* low) {
  const cplx half = 0.5 * w;
  const cplx t = half * half;
  const double scale = std::exp(-w.imag());
  cplx lead = scale;  // (w/2)^k / k! exp(-Im w)
  cplx j[5];
  const int last = first + n - 1;
  for (int k = 0; k <= (last > 4 ? last : 4); ++k) {
    if (k > 0) lead *= half / double(k);
    const double k1 = k + 1.0, k2 = k + 2.0;
    const cplx v = lead * (1.0 - t / k1 + t * t / (2.0 * k1 * k2));
    if (k <= 4) j[k] = v;
    if (k >= first && k <= last) jr[k - first] = v.real(), ji[k - first] = v.imag();
  }
  low->j0 = j[0];
  low->j1 = j[1];
  low->have_y = true;
  const cplx lg = std::log(half) + kEulerGamma;
  low->y0 = kTwoOverPi * (lg * j[0] - 2.0 * (-j[2] + 0.5 * j[4]));
  low->y1 = kTwoOverPi * (-j[0] / w + (lg - 1.0) * j[1] - (-1.5 * j[3]));
}

}  // namespace amos::detail
