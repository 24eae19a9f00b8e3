// exp(i k angle) for the orders of one expansion, from the cosine and sine of the angle.
#pragma once

#include <complex>

namespace viewer {

// e[k] receives exp(i k angle) for k = -k_max..k_max (e points at order 0). One
// product per order from (cos_t, sin_t): the error grows by about one rounding per
// order, which stays near 1e-15 for the orders a mode file holds, and the negative
// orders are the conjugates bit for bit.
void order_phases(std::complex<double>* e, int k_max, double cos_t, double sin_t);

}  // namespace viewer
