// I_k(y) by the power series at the two highest orders and backward recurrence,
// 0 < y <= kModifiedSeriesLimit.
//
// Method: I_k(y) = (y/2)^k / k! sigma_k, sigma_k = sum_m t^m k! / (m! (k+m)!), t = y^2/4, at
// the highest orders S, S+1, then I_(k-1) = (2k/y) I_k + I_(k+1) down to order 0. Every
// term and every step adds positive numbers, so nothing cancels; I is the minimal
// solution of the recurrence, so the backward direction is stable. S is the highest
// wanted order, lowered to where (y/2)^S / S! is still above 1e-300; the orders above it
// are below 1e-300 exp(t/(S+2)) (sigma_k <= exp(t/(k+1))), which must stay clear of the
// underflow limit, or the case is left to the caller. Tables of at most kFewOrders orders
// at y <= 2 sum each order's own short series instead (real_methods.h), which has no
// chain of ratios at all.
// Cost: about y/2 + 4 sqrt(y) + 10 terms for low orders (fewer at higher orders), two per
// pass beyond y = 2, and one multiply-add per order: about half the time of Miller's
// recurrence, whose steps are all on one dependency chain.
// Accuracy: the rounding of the chain of term ratios grows like the square root of its
// length: for orders 0 and 1, 5e-16 worst up to y = 12 and 9e-16 up to y = 25 (against
// 40-digit values), but 2e-15 towards y = 50, where Miller's recurrence keeps 6e-16:
// hence the limit. High orders add the rounding of the leading power, one product per
// order.
#include <algorithm>
#include <cmath>

#include "amos/detail.h"
#include "amos/imaginary_methods.h"
#include "amos/real_methods.h"

namespace amos::detail {
namespace {

constexpr double kLeadFloor = 1.0e-300;
constexpr double kEps = 1.0e-17;
// A partial product below this may hide an underflow of the whole.
constexpr double kChainFloor = 1.0e-200;

// sigma_k(t) and sigma_(k+1)(t), t = h^2, in one pass: their terms share t^m. Up to t = 1 there
// are at most 15 terms and the loop's instructions set the pace; beyond, two terms per
// pass, each pair from the one before by a single product, so that the chain of
// products (and of sums, kept apart for odd and even terms) is half as long.
void sigmas(double h, double t, int k, double* sk, double* sk1) {
  double p = 1.0, b = 1.0;  // the terms t^m k! / (m! (k+m)!) and those of order k+1
  if (t <= 1.0) {
    double s = 1.0, u = 1.0;
    double next = inverse(k + 1);
    for (int m = 1; m < 400; ++m) {
      const double f = t * inverse(m);
      p *= f * next;
      next = inverse(k + 1 + m);
      b *= f * next;
      s += p, u += b;
      if (p < kEps * s) break;  // b / u falls faster than p / s
    }
    *sk = s, *sk1 = u;
    return;
  }
  // Each factor t/(m (k+m)) as (h/m)(h/(k+m)): t = h^2 rounded once would put m times its
  // rounding error into the m-th term.
  double se = 1.0, so = 0.0, ue = 1.0, uo = 0.0;  // sums of even and odd terms
  for (int m = 1; m < 1000; m += 2) {
    const double f = h * inverse(m), g = h * inverse(m + 1);
    const double fa = f * (h * inverse(k + m)), ga = g * (h * inverse(k + m + 1));
    const double fb = f * (h * inverse(k + 1 + m)), gb = g * (h * inverse(k + m + 2));
    const double po = p * fa, bo = b * fb;
    p *= fa * ga, b *= fb * gb;
    so += po, se += p, uo += bo, ue += b;
    if (po < kEps * se) break;
  }
  *sk = se + so, *sk1 = ue + uo;
}

}  // namespace

bool modified_i_series(double y, int first, int n, double* out) {
  const int last = first + n - 1;
  const int top = std::max(last, 1);
  const double h = 0.5 * y, t = h * h;
  // Few orders at small y: each order by its own short series, with J's coefficients.
  if (last <= kFewOrders && t <= 1.0) {
    few_orders_series(h, t, first, last, out);
    return true;
  }
  // First, so that its divisions overlap the series.
  const TwoOverY two_inv = two_over(y);
  // (y/2)^S / S!, first for S = top in four independent chains of products (one chain of
  // top products costs a multiplication's latency each); a chain stays below
  // exp(y/8), the whole below exp(y/2).
  double c[4] = {1.0, 1.0, 1.0, 1.0};
  for (int j = 1; j <= top; ++j) c[j & 3] *= h * inverse(j);
  double lead = (c[0] * c[1]) * (c[2] * c[3]);
  int s = top;
  if (std::min(std::min(c[0], c[1]), std::min(c[2], c[3])) < kChainFloor || lead < kLeadFloor) {
    lead = 1.0, s = 0;
    while (s < top) {
      const double next = lead * h * inverse(s + 1);
      if (next < kLeadFloor) {
        if (kLeadFloor * std::exp(t * inverse(s + 2)) > 0.5 * kUnderflowLimit) return false;
        break;
      }
      lead = next, ++s;
    }
  }
  for (int k = std::max(s + 1, first); k <= last; ++k) out[k - first] = 0.0;
  if (s < first) return true;
  double p, q;
  sigmas(h, t, s, &p, &q);
  q *= lead * h * inverse(s + 1);
  p *= lead;
  // Two orders per pass: p_(k-2) = (a_(k-1) a_k + 1) p_k + a_(k-1) p_(k+1), a_k = 2k/y, has
  // half the dependency chain of two single steps.
  int k = s;
  if (k > last) {  // S = 1 for order 0 alone
    const double next = two_inv.at(k) * p + q;
    q = p, p = next, --k;
  }
  for (; k - 1 > first; k -= 2) {
    const double ak = two_inv.at(k), am = two_inv.at(k - 1);
    const double p1 = ak * p + q;
    const double p2 = (am * ak + 1.0) * p + am * q;
    out[k - first] = p, out[k - 1 - first] = p1;
    q = p1, p = p2;
  }
  out[k - first] = p;
  if (k > first) out[k - 1 - first] = two_inv.at(k) * p + q;
  return true;
}

}  // namespace amos::detail
