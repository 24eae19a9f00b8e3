// I_k(y) by the power series at the two highest orders and backward recurrence,
// 0 < y <= kModifiedSeriesLimit.
//
// Method: I_k(y) = (y/2)^k / k! sigma_k, sigma_k = sum_m t^m k! / (m! (k+m)!), t = y^2/4, at
// the highest orders S, S+1, then I_(k-1) = (2k/y) I_k + I_(k+1) down to order 0. Every
// term and every step adds positive numbers, so nothing cancels; I is the minimal
// solution of the recurrence, so the backward direction is stable. S is the highest
// wanted order, lowered to where (y/2)^S / S! is still above 1e-300; the orders above it
// are below 1e-300 exp(t/(S+2)) (sigma_k <= exp(t/(k+1))), which must stay clear of the
// underflow limit, or the case is left to the caller.
// Cost: up to 35 terms at y = 12 (about 2 sqrt(t) + 10), fewer at higher orders or
// smaller y, and one multiply-add per order.
// Accuracy: a few ulps.
#include <algorithm>
#include <cmath>

#include "amos/detail.h"
#include "amos/imaginary_methods.h"

namespace amos::detail {
namespace {

constexpr double kLeadFloor = 1.0e-300;
constexpr double kEps = 1.0e-17;

// sigma_k(t) and sigma_(k+1)(t) in one pass: their terms share t^m.
void sigmas(double t, int k, double* sk, double* sk1) {
  double p = 1.0, b = 1.0;  // the terms t^m k! / (m! (k+m)!) and those of order k+1
  double s = 1.0, u = 1.0;
  for (int m = 1; m < 400; ++m) {
    const double f = t * inverse(m);
    p *= f * inverse(k + m);
    b *= f * inverse(k + 1 + m);
    s += p, u += b;
    if (p < kEps * s && b < kEps * u) break;
  }
  *sk = s, *sk1 = u;
}

}  // namespace

bool modified_i_series(double y, int first, int n, double* out) {
  const int last = first + n - 1;
  const int top = std::max(last, 1);
  const double h = 0.5 * y, t = h * h;
  double lead = 1.0;  // (y/2)^S / S!
  int s = 0;
  while (s < top) {
    const double next = lead * h * inverse(s + 1);
    if (next < kLeadFloor) {
      if (kLeadFloor * std::exp(t * inverse(s + 2)) > 0.5 * kUnderflowLimit) return false;
      break;
    }
    lead = next, ++s;
  }
  for (int k = std::max(s + 1, first); k <= last; ++k) out[k - first] = 0.0;
  double p, q;
  sigmas(t, s, &p, &q);
  q *= lead * h * inverse(s + 1);
  p *= lead;
  const double two_inv = 2.0 / y;
  for (int k = s;; --k) {
    if (k >= first && k <= last) out[k - first] = p;
    if (k == 0) break;
    const double next = (double(k) * two_inv) * p + q;
    q = p, p = next;
  }
  return true;
}

}  // namespace amos::detail
