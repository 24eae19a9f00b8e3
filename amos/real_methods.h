// The real-arithmetic methods behind the real-axis fast path, for x > 0 (the
// imaginary axis shares the short series and the split reciprocal). They share nothing
// with the complex methods but the constants and tables of detail.h.
#pragma once

#include "amos/detail.h"

namespace amos::detail {

// 1/x = hi + lo to 1e-24 relative, hi with 26 bits: (2k) hi is then exact, and 2k hi + 2k lo
// is 2k/x correctly rounded but for rare ties. The plain product 2k (1/x) carries the
// rounding of 1/x into every step of a recurrence alike: backwards it acts like a shift of
// x by x eps (a phase error of 1e-14 at x = 230), forwards above the turning point it
// adds up to k eps in Y_k.
struct Reciprocal {
  double hi, lo;
  // t hi + t lo for an integer t below 2^26: t hi is exact, so only the sum rounds.
  double times(double t) const { return t * hi + t * lo; }
};
inline Reciprocal split_reciprocal(double x) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1: Veltkamp's split into halves
  const double inv = 1.0 / x;
  // x inv = p + e exactly (Dekker's product), so 1/x = inv + (1 - p - e) inv.
  const double p = x * inv;
  const double xs = kSplit * x, is = kSplit * inv;
  const double xh = xs - (xs - x), xl = x - xh;
  const double ih = is - (is - inv), il = inv - ih;
  const double e = ((xh * ih - p) + xh * il + xl * ih) + xl * il;
  return {ih, il + ((1.0 - p) - e) * inv};
}

// sum c_m u^m for m < 4 blocks, four terms at a time (Estrin's scheme): the blocks are
// independent, so the dependency chain is one multiply-add per block instead of one per
// term. u2 = u^2, u4 = u^4.
inline double estrin(const double* c, int blocks, double u, double u2, double u4) {
  const auto block = [&](int i) {
    const double* d = c + 4 * i;
    return (d[0] + d[1] * u) + u2 * (d[2] + d[3] * u);
  };
  double v = block(blocks - 1);
  for (int i = blocks - 2; i >= 0; --i) v = block(i) + u4 * v;
  return v;
}

// J and Y of orders 0 and 1 at one x > 0: the start of the forward recurrences.
struct RealLow {
  double j0, j1, y0, y1;
};

// J_0, J_1, Y_0, Y_1 by their power series, 1e-5 <= x <= kRealSeriesLimit.
inline constexpr double kRealSeriesLimit = 2.0;
void real_series_01(double x, RealLow* low);

// Terms of those series (m = 0..terms-1 in (-x^2/4)^m): the first omitted term is below
// 1e-17 up to x^2/4 = kSeriesTerms[i].to; rows by rising x.
struct SeriesTerms {
  double to;
  int terms;
};
inline constexpr SeriesTerms kSeriesTerms[] = {
    {5.8e-6, 3}, {2.29e-4, 4}, {2.29e-3, 5}, {1.133e-2, 6}, {3.716e-2, 7}, {9.377e-2, 8},
    {0.1978, 9}, {0.3675, 10}, {0.6207, 11}, {0.9751, 12},  {1.447, 13}};
inline constexpr int kSeriesMaxTerms = 13;

// J_k(x) for k = first..first+n-1 by the power series at the two highest orders and the
// backward recurrence, 1e-5 <= x <= kRealSeriesLimit. False when the highest order is
// below kRealFloor (its neighbours may underflow: the general path counts them).
inline constexpr double kRealFloor = 1.0e-280;
bool real_series_j(double x, int first, int n, double* j);

// h^k / k! sum_m u^m k! / (m! (k+m)!) for k = first..last <= kFewOrders and |u| <= 1.447,
// each order by its own sum: J_k(x) with h = x/2, u = -h^2, and I_k(y) with h = y/2,
// u = h^2 (whose terms are no larger and do not alternate).
inline constexpr int kFewOrders = 10;
void few_orders_series(double h, double u, int first, int last, double* out);

// First order of the backward recurrence for wanted orders up to top: at least the order
// where a forward solution started as (0, 1) above top has grown by 1e15.
long real_miller_start(double x, int top);

// J_k(x) for k = first..first+n-1 by Miller's backward recurrence, x > kRealSeriesLimit;
// false when the values span too wide a range (then some underflow). With low set, also
// J_0, J_1, Y_0, Y_1 (the Neumann series); then x < kRealNeumannLimit.
inline constexpr double kRealNeumannLimit = 25.0;
bool real_miller_j(double x, int first, int n, double* j, RealLow* low);

// J_0, J_1, Y_0, Y_1 by Hankel's expansion, x >= kRealHankelLimit.
inline constexpr double kRealHankelLimit = 25.0;
void real_hankel_01(double x, RealLow* low);

// Terms per expansion sum P, Q: the first omitted terms are below 1e-17 from
// kHankelTerms[i].from on; rows by falling x.
struct HankelTerms {
  double from;
  int terms;
};
inline constexpr HankelTerms kHankelTerms[] = {{10969.13, 2}, {638.99, 3}, {169.89, 4},
                                               {81.09, 5},    {51.33, 6},  {37.97, 7},
                                               {30.86, 8},    {26.65, 9},  {23.97, 10}};
inline constexpr int kHankelMaxTerms = 10;

}  // namespace amos::detail
