// Power series of J and Y on the real axis, 1e-5 <= x <= 2.
//
// Orders 0 and 1, with t = x^2/4 and harmonic numbers H_m:
//   J_0 = sum (-t)^m / (m!)^2,   J_1 = x/2 sum (-t)^m / (m! (m+1)!),
//   pi/2 Y_0 = (ln(x/2) + gamma) J_0 - sum H_m (-t)^m / (m!)^2,
//   pi/2 Y_1 = (ln(x/2) + gamma) J_1 - 1/x - x/4 sum (H_m + H_(m+1)) (-t)^m / (m! (m+1)!),
// four polynomials in -t with fixed coefficients, summed by Horner side by side; their
// length comes from a table of where the first omitted term falls below 1e-17 (13 terms
// at x = 2). With t <= 1 the terms fall from the first on: no cancellation beyond the
// size of the results, and Y_1 needs no division by J_0 (no Wronskian).
// A table of J: J_k = (x/2)^k / k! sigma_k, sigma_k = sum (-t)^m k! / (m! (k+m)!), at the
// two highest orders, then the backward recurrence, stable for the minimal solution J
// and exact in its normalisation.
// Cost: one log and about 13 steps for orders 0 and 1; for a table, about 10 terms per
// series and one step per order. Accuracy: rounding only, a few 1e-16.
#include <algorithm>
#include <cmath>

#include "amos/detail.h"
#include "amos/real_methods.h"

namespace amos::detail {
namespace {

struct Coefficients {
  double j0[kSeriesMaxTerms], j1[kSeriesMaxTerms], y0[kSeriesMaxTerms], y1[kSeriesMaxTerms];
};

constexpr Coefficients kCoefficients = [] {
  Coefficients c{};
  double f = 1.0, f1 = 1.0, h = 0.0;  // m!, (m+1)!, H_m
  for (int m = 0; m < kSeriesMaxTerms; ++m) {
    if (m > 0) f *= m, f1 *= m + 1, h += 1.0 / m;
    c.j0[m] = 1.0 / (f * f);
    c.j1[m] = 1.0 / (f * f1);
    c.y0[m] = h / (f * f);
    c.y1[m] = (2.0 * h + 1.0 / (m + 1)) / (f * f1);
  }
  return c;
}();

int terms_for(double t) {
  for (const SeriesTerms& s : kSeriesTerms)
    if (t <= s.to) return s.terms;
  return kSeriesMaxTerms;
}

// sigma_k(t) and sigma_(k+1)(t) by Horner's rule, with the term ratios -t/(m(k+m)): the
// terms fall faster than those of the order-0 series, so the table's length for t serves.
void sigmas(double t, int k, double* sk, double* sk1) {
  const int terms = terms_for(t);
  double s = 1.0, u = 1.0;
  for (int m = terms - 1; m >= 1; --m) {
    const double im = -t * inverse(m);
    s = 1.0 + im * inverse(k + m) * s;
    u = 1.0 + im * inverse(k + 1 + m) * u;
  }
  *sk = s, *sk1 = u;
}

}  // namespace

void real_series_01(double x, RealLow* low) {
  const double h = 0.5 * x, u = -h * h;
  const int last = terms_for(h * h) - 1;
  const Coefficients& c = kCoefficients;
  double j0 = c.j0[last], j1 = c.j1[last], y0 = c.y0[last], y1 = c.y1[last];
  for (int m = last - 1; m >= 0; --m) {
    j0 = j0 * u + c.j0[m], j1 = j1 * u + c.j1[m];
    y0 = y0 * u + c.y0[m], y1 = y1 * u + c.y1[m];
  }
  j1 *= h;
  const double lg = std::log(h) + kEulerGamma;
  low->j0 = j0, low->j1 = j1;
  low->y0 = kTwoOverPi * (lg * j0 - y0);
  low->y1 = kTwoOverPi * (lg * j1 - 1.0 / x - 0.5 * h * y1);
}

bool real_series_j(double x, int first, int n, double* j) {
  const int last = first + n - 1;
  const double h = 0.5 * x;
  double lead = 1.0;  // (x/2)^last / last!
  for (int k = 1; k <= last; ++k) lead *= h * inverse(k);
  // sigma > 0.2 for x <= 2: the highest order is at least lead / 5, its neighbours no less.
  if (lead < kRealFloor) return false;
  double p, q;
  sigmas(h * h, last, &p, &q);
  q *= lead * h * inverse(last + 1);
  p *= lead;
  const double inv = 1.0 / x;
  for (int k = last;; --k) {
    if (k >= first) j[k - first] = p;
    if (k == first) break;
    const double next = (2.0 * double(k)) * inv * p - q;
    q = p, p = next;
  }
  return true;
}

}  // namespace amos::detail
