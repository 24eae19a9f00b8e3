// Power series of J and Y on the real axis, 1e-5 <= x <= 2.
//
// Orders 0 and 1, with t = x^2/4 and harmonic numbers H_m:
//   J_0 = sum (-t)^m / (m!)^2,   J_1 = x/2 sum (-t)^m / (m! (m+1)!),
//   pi/2 Y_0 = (ln(x/2) + gamma) J_0 - sum H_m (-t)^m / (m!)^2,
//   pi/2 Y_1 = (ln(x/2) + gamma) J_1 - 1/x - x/4 sum (H_m + H_(m+1)) (-t)^m / (m! (m+1)!),
// four polynomials in -t with fixed coefficients, summed side by side four terms at a
// time; their length comes from a table of where the first omitted term falls below 1e-17
// (13 terms at x = 2). With t <= 1 the terms fall from the first on: no cancellation
// beyond the size of the results, and Y_1 needs no division by J_0 (no Wronskian).
// A table of J: J_k = (x/2)^k / k! sigma_k, sigma_k = sum (-t)^m k! / (m! (k+m)!). Up to
// order 10 every order by its own sigma (fixed coefficients, independent sums); above, the
// ratio of the two highest orders, then the backward recurrence, stable for the minimal
// solution J, down to order 0, where J_0's series (no zero for x <= 2) normalises.
// Cost: one log and about 13 terms per sum for orders 0 and 1; for a table, 13 terms per
// order up to 10, else two sums and one step per order. Accuracy (against mpmath): J to
// 5e-16 relative to the envelope sqrt(J^2 + Y^2), J_0 of a 100-order table to 1e-16.
#include <algorithm>
#include <cmath>

#include "amos/detail.h"
#include "amos/real_methods.h"
#include "amos/series_coefficients.h"

namespace amos::detail {
namespace {

// The tables run to a whole number of four-term blocks (see estrin); terms past the needed
// ones only add accuracy. sigma_k's terms fall faster than those of J_0's series, so the
// same lengths serve the short tables.
static_assert((kSeriesMaxTerms + 3) / 4 * 4 <= kSeriesCoefficients);
static_assert(kFewOrders < kSigmaOrders);

int terms_for(double t) {
  for (const SeriesTerms& s : kSeriesTerms)
    if (t <= s.to) return s.terms;
  return kSeriesMaxTerms;
}

int blocks_for(double t) {
  return (terms_for(t) + 3) / 4;
}

// sigma_k(t) and sigma_(k+1)(t) by Horner's rule, with the term ratios -t/(m(k+m)): the
// terms fall faster than those of the order-0 series, so the table's length for t serves.
void sigmas(double t, int k, double* sk, double* sk1) {
  const int terms = terms_for(t);
  double s = 1.0, u = 1.0;
  const auto sum = [&](auto inv) {
    for (int m = terms - 1; m >= 1; --m) {
      const double im = -t * inv(m);
      s = 1.0 + im * inv(k + m) * s;
      u = 1.0 + im * inv(k + 1 + m) * u;
    }
  };
  // The usual case reads the table without a range test per term.
  if (k + terms < kInverseTableSize)
    sum([](int i) { return kInverseTable[std::size_t(i)]; });
  else
    sum(inverse);
  *sk = s, *sk1 = u;
}

}  // namespace

void real_series_01(double x, RealLow* low) {
  const double h = 0.5 * x, u = -h * h, u2 = u * u, u4 = u2 * u2;
  const int blocks = blocks_for(h * h);
  const LowOrderSeries& c = kLowOrderSeries;
  double j0 = estrin(c.j0.data(), blocks, u, u2, u4), j1 = estrin(c.j1.data(), blocks, u, u2, u4);
  const double y0 = estrin(c.y0.data(), blocks, u, u2, u4),
               y1 = estrin(c.y1.data(), blocks, u, u2, u4);
  j1 *= h;
  const double lg = std::log(h) + kEulerGamma;
  low->j0 = j0, low->j1 = j1;
  low->y0 = kTwoOverPi * (lg * j0 - y0);
  low->y1 = kTwoOverPi * (lg * j1 - 1.0 / x - 0.5 * h * y1);
}

void few_orders_series(double h, double u, int first, int last, double* out) {
  // Independent sums side by side, no division and no recurrence; (h)^10 / 10! > 1e-60
  // here, far from underflow.
  const double u2 = u * u, u4 = u2 * u2;
  const int blocks = blocks_for(std::fabs(u));
  double lead = 1.0;  // h^k / k!
  for (int k = 0; k <= last; ++k) {
    if (k > 0) lead *= h * kInverseTable[std::size_t(k)];
    if (k < first) continue;
    const double v = estrin(kSigma[std::size_t(k)].data(), blocks, u, u2, u4);
    out[k - first] = lead * v;
  }
}

bool real_series_j(double x, int first, int n, double* j) {
  const int last = first + n - 1;
  const double h = 0.5 * x, t = h * h;
  if (last <= kFewOrders) {
    few_orders_series(h, -t, first, last, j);
    return true;
  }
  double lead = 1.0;  // (x/2)^last / last!, for the underflow test only
  for (int k = 1; k <= last; ++k) lead *= h * inverse(k);
  // sigma > 0.2 for x <= 2: the highest order is at least lead / 5, its neighbours no less.
  if (lead < kRealFloor) return false;
  // p_k = J_k / (c lead) from the ratio of the two top orders, down to order 0, and c from
  // J_0's own series: lead's rounding over its many factors would pass to every order.
  double p, q;
  sigmas(t, last, &p, &q);
  q *= h * inverse(last + 1);
  // Far above x every step multiplies by about 2k/x: a rounded 1/x would add up over them.
  const Reciprocal r = split_reciprocal(x);
  for (int k = last; k > 0; --k) {
    if (k >= first) j[k - first] = p;
    const double f = 2.0 * double(k);
    const double next = r.times(f) * p - q;
    q = p, p = next;
  }
  if (first == 0) j[0] = p;
  const double u = -t, u2 = u * u;
  const double j0 = estrin(kLowOrderSeries.j0.data(), blocks_for(t), u, u2, u2 * u2);
  const double c = j0 / p;
  for (int i = 0; i < n; ++i) j[i] *= c;
  return true;
}

}  // namespace amos::detail
