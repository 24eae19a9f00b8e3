// exp(i k angle) for the orders of one expansion, from the cosine and sine of the angle.
#pragma once

#include <complex>

namespace viewer {

// e[k] receives exp(i k angle) for k = -k_max..k_max (e points at order 0). One
// product per order from (cos_t, sin_t): the error grows by about one rounding per
// order, which stays near 1e-15 for the orders a mode file holds, and the negative
// orders are the conjugates bit for bit.
void order_phases(std::complex<double>* e, int k_max, double cos_t, double sin_t);

// The same recurrence for any element that is built from (cosine, sine), and for
// vectors of angles side by side (V a vector of doubles): each lane as above. Always
// inlined, as the sums over the orders (order_sums.h).
template <class Out, class V>
[[gnu::always_inline]] inline void order_phases_of(Out* e, int k_max, V cos_t, V sin_t) {
  const V zero{};
  e[0] = {zero + 1.0, zero};
  V c = cos_t, s = sin_t;
  for (int k = 1; k <= k_max; ++k) {
    e[k] = {c, s};
    e[-k] = {c, -s};
    // Written out: the library product checks every result for NaN.
    const V cn = c * cos_t - s * sin_t;
    s = c * sin_t + s * cos_t;
    c = cn;
  }
}

}  // namespace viewer
