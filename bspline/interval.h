// Knot-interval search and the evaluation schemes on one interval (internal to the
// library). Indices are 1-based as in the formulas.
#pragma once

#include <array>

#include "bspline/scratch.h"

namespace bspline::detail {

// The interval i with t(i) <= x < t(i+1) among the usable ones, k <= i <= n (whose k
// coefficients all exist), or 0 when x lies in none of them or is not a number. On
// non-decreasing knots this is exactly the interval that a scan over all n+k-1
// intervals finds, or 0 when that one is not usable. The first guess assumes evenly
// spread knots (the viewer's grids) and usually holds; otherwise bisection finds the
// interval in O(log n).
inline int usable_interval(const double* knot, int n, int k, double x) {
  auto t = [&](int i) { return knot[i - 1]; };
  const double lo_knot = t(k);
  const double hi_knot = t(n + 1);
  if (!(lo_knot <= x && x < hi_knot)) return 0;
  double share = (x - lo_knot) / (hi_knot - lo_knot) * (n - k + 1);
  share = share >= 0.0 ? share : 0.0;  // also a NaN from infinite end knots
  int guess = k + static_cast<int>(share);
  guess = guess > n ? n : guess;
  if (x < t(guess)) {
    guess = guess > k ? guess - 1 : guess;
  } else if (x >= t(guess + 1)) {
    guess = guess < n ? guess + 1 : guess;
  }
  if (t(guess) <= x && x < t(guess + 1)) return guess;
  int lo = k;
  int hi = n + 1;  // t(lo) <= x < t(hi) throughout
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    const bool below = t(mid) <= x;
    lo = below ? mid : lo;
    hi = below ? hi : mid;
  }
  return lo;
}

// The first i with t(i) > t(i+1), or 0 when the count knots do not decrease.
inline int first_decrease(const double* t, int count) {
  for (int i = 1; i < count; ++i) {
    if (t[i - 1] > t[i]) return i;
  }
  return 0;
}

// Work vectors of the schemes: on the stack for a fixed order K, else Scratch.
template <int K>
struct Work {
  explicit Work(int) {}
  double& operator()(int i) { return data[i - 1]; }
  std::array<double, K> data;
};

template <>
struct Work<0> : Scratch {
  using Scratch::Scratch;
};

// The distances of the value scheme on interval i at x: dl(j) = x - t(i-k+j) for
// j = 1..k and dr(j) = t(i+j) - x for j = 1..k-1, 0-based in dl[] and dr[].
template <int K>
[[gnu::always_inline]] inline void scheme_distances(double x, int k_any, const double* knot, int i,
                                                    double* dl, double* dr) {
  const int k = K > 0 ? K : k_any;
  auto t = [&](int m) { return knot[m - 1]; };
  for (int j = 1; j <= k; ++j) dl[j - 1] = x - t(i - k + j);
  for (int j = 1; j <= k - 1; ++j) dr[j - 1] = t(i + j) - x;
}

// One step of the triangle: the combination of neighbouring values prev and cur by
// the distances dl to the left and dr to the right knot.
[[gnu::always_inline]] inline double scheme_step(double prev, double cur, double dl, double dr) {
  return (prev * dr + cur * dl) / (dl + dr);
}

// The triangle of convex combinations over the k coefficients a[0..k-1] that reach
// the interval, with that interval's distances; overwrites a and returns the value.
template <int K>
[[gnu::always_inline]] inline double scheme_triangle(int k_any, double* a, const double* dl,
                                                     const double* dr) {
  const int k = K > 0 ? K : k_any;
  for (int p = 1; p <= k - 1; ++p) {
    double prev = a[p - 1];
    for (int j = p + 1; j <= k; ++j) {
      const double cur = a[j - 1];
      a[j - 1] = scheme_step(prev, cur, dl[j - 1], dr[j - p - 1]);
      prev = cur;
    }
  }
  return a[k - 1];
}

// Value on interval i: the triangle over the k coefficients that reach it. K > 0
// fixes the order at compile time (k must equal it).
template <int K>
[[gnu::always_inline]] inline double value_scheme(double x, int k_any, const double* knot,
                                                  const double* coef, int i) {
  const int k = K > 0 ? K : k_any;
  if (k < 1) return 0.0;  // no spline; guards the read of a(k)
  Work<K> a(k);
  Work<K> dl(k);
  Work<K> dr(k);
  for (int j = 1; j <= k; ++j) a(j) = coef[i - k + j - 1];
  scheme_distances<K>(x, k, knot, i, &dl(1), &dr(1));
  return scheme_triangle<K>(k, &a(1), &dl(1), &dr(1));
}

// The value scheme with the low orders unrolled; every order gives the same
// arithmetic, so results do not depend on the dispatch.
inline double value_on(double x, int k, const double* knot, const double* coef, int i) {
  switch (k) {
    case 1:
      return coef[i - 1];
    case 2:
      return value_scheme<2>(x, k, knot, coef, i);
    case 3:
      return value_scheme<3>(x, k, knot, coef, i);
    case 4:
      return value_scheme<4>(x, k, knot, coef, i);
    default:
      return value_scheme<0>(x, k, knot, coef, i);
  }
}

// Derivative of order d (1 <= d <= k-1) on interval i.
double derivative_on(int d, double x, int k, const double* knot, const double* coef, int i);

}  // namespace bspline::detail
