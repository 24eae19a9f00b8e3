#include "viewer/mode/order_phases.h"

namespace viewer {

void order_phases(std::complex<double>* e, int k_max, double cos_t, double sin_t) {
  e[0] = {1.0, 0.0};
  double c = cos_t, s = sin_t;
  for (int k = 1; k <= k_max; ++k) {
    e[k] = {c, s};
    e[-k] = {c, -s};
    // Written out: the library product checks every result for NaN.
    const double cn = c * cos_t - s * sin_t;
    s = c * sin_t + s * cos_t;
    c = cn;
  }
}

}  // namespace viewer
