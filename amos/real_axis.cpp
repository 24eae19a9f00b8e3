// J and H(1) = J + iY on the real axis, in real arithmetic.
//
// For x > 0 the values are real: J_k(x), and H(1)_k(x) = J_k(x) + i Y_k(x). For x < 0,
// J_k(-x) = (-1)^k J_k(x), and the continuation Y_k(x e^(i pi)) = (-1)^k (Y_k(x) + 2i J_k(x))
// gives H(1)_k(-x) = (-1)^k (-J_k(x) + i Y_k(x)).
// Methods by x = |z| (files real_*.cpp):
//   J:    x <= 2                  power series at the top orders, backward recurrence;
//         x >= 25, orders <= x/2  Hankel's expansion for orders 0, 1, forward recurrence,
//                                 which loses nothing below the turning point;
//         elsewhere               Miller's backward recurrence.
//   H(1): J_0, J_1, Y_0, Y_1 by the power series (x <= 2), Miller's recurrence with the
//         Neumann series (x < 25) or Hankel's expansion, then the forward recurrence of
//         both, stable for Y, the dominant solution; J's share of H(1) has the same
//         absolute error. Against mpmath: 2e-15 relative to |H(1)| at order 30, 1.4e-14
//         at order 200 (rounding over the steps).
// Cases whose error codes are not decided cheaply go to the general methods: x below
// 1e-5 or above 1e4, orders above 2000, a J value that may be near the underflow limit,
// a Y value that may be near overflow.
#include <algorithm>
#include <cmath>

#include "amos/detail.h"
#include "amos/real_methods.h"

namespace amos::detail {
namespace {

constexpr double kSmallest = 1.0e-5;
constexpr double kLargest = 1.0e4;
constexpr int kHighestOrder = 2000;
// Y values from here on may be reported as overflow by the general path.
constexpr double kLargeY = 1.0e300;

bool table_j(double x, int first, int n, double* cyr) {
  const int last = first + n - 1;
  if (x <= kRealSeriesLimit) return real_series_j(x, first, n, cyr);
  if (x < kRealHankelLimit || last > 0.5 * x) return real_miller_j(x, first, n, cyr, nullptr);
  RealLow low;
  real_hankel_01(x, &low);
  const Reciprocal r = split_reciprocal(x);
  double p = low.j0, q = low.j1;  // orders k, k+1
  for (int k = 0; k <= last; ++k) {
    if (k >= first) cyr[k - first] = p;
    const double t = 2.0 * double(k + 1);
    const double next = r.times(t) * q - p;
    p = q, q = next;
  }
  return true;
}

bool table_h(double x, int first, int n, double* cyr, double* cyi) {
  const int last = first + n - 1;
  RealLow low;
  if (x <= kRealSeriesLimit) {
    real_series_01(x, &low);
  } else if (x < kRealNeumannLimit) {
    double j01[2];
    if (!real_miller_j(x, 0, 2, j01, &low)) return false;
  } else {
    real_hankel_01(x, &low);
  }
  const Reciprocal r = split_reciprocal(x);
  double jp = low.j0, jq = low.j1, yp = low.y0, yq = low.y1;  // orders k, k+1
  for (int k = 0; k <= last; ++k) {
    if (k >= first) cyr[k - first] = jp, cyi[k - first] = yp;
    const double t = r.times(2.0 * double(k + 1));
    const double jn = t * jq - jp, yn = t * yq - yp;
    jp = jq, jq = jn, yp = yq, yq = yn;
  }
  // |Y_k| grows from the turning point on, so the last order is the largest but for
  // orders below x, where |Y| < 1.
  return std::fabs(cyi[n - 1]) < kLargeY;
}

}  // namespace

bool real_axis(bool hankel, double x, int first, int n, double* cyr, double* cyi, int* nz) {
  const double ax = std::fabs(x);
  if (!(ax >= kSmallest && ax <= kLargest) || first + n - 1 > kHighestOrder) return false;
  if (hankel) {
    if (!table_h(ax, first, n, cyr, cyi)) return false;
  } else {
    if (!table_j(ax, first, n, cyr)) return false;
    for (int i = 0; i < n; ++i) cyi[i] = 0.0;
  }
  if (x < 0.0) {
    for (int i = 0; i < n; ++i) {
      const bool odd = (first + i) & 1;
      if (hankel) cyr[i] = -cyr[i];
      if (odd) cyr[i] = -cyr[i], cyi[i] = -cyi[i];
    }
  }
  *nz = 0;
  return true;
}

}  // namespace amos::detail
