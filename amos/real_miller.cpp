// Miller's backward recurrence for J_k(x) on the real axis, x > 2.
//
// Method: p_(k-1) = (2k/x) p_k - p_(k+1) from p_M = tiny, p_(M+1) = 0 down to p_0; J is the
// minimal solution, so the backward direction is stable, and p_k = J_k / c for one c.
// Normalisation by 1 = J_0 + 2 sum J_2k, whose terms are no larger than the result on the
// real axis; from x = 25 on by J_0 and J_1 from Hankel's expansion, which costs less than
// the sum loses over its x/2 terms of both signs.
// The start M = max(x, top) + about 15 x^(1/3) needs no search: past the turning point a
// forward solution grows like exp((2/3) (2d)^(3/2) / sqrt x) in d = k - x steps, so a growth
// of 1e15 takes some 14 x^(1/3) steps for tops near x, fewer for others; the test scans the
// forward test's own start order against the formula. For orders
// 0 and 1 of Y the Neumann series
//   pi/2 Y_0 = (ln(x/2) + gamma) J_0 - 2 sum (-1)^h J_2h / h,
//   pi/2 Y_1 = -J_0/x + (ln(x/2) + gamma - 1) J_1 - sum (-1)^h (2h+1) J_(2h+1) / (h(h+1))
// is summed in the same pass; for x < 25 the ln(x/2) J terms are at most 3.1 times the
// envelope sqrt(J^2 + Y^2), so little is lost to cancellation.
// The sweep goes in pairs (odd k, even k-1) that share h and the sign (-1)^h, with the
// weights from tables: no division and no branch on parity inside the loop.
// Cost: M steps of one multiply-add on the dependency chain; the sums run beside it.
// Accuracy (against mpmath): at most 2e-15 relative to the envelope sqrt(J^2 + Y^2) for
// x < 25, 4e-15 up to 1e4, from rounding that walks the phase over the oscillating orders;
// J relative above the turning point.
#include <algorithm>
#include <array>
#include <cmath>

#include "amos/detail.h"
#include "amos/real_methods.h"

namespace amos::detail {
namespace {

// p_M: small, so that the recurrence may grow through 1e450 before it overflows; it is
// stopped at kGiveUpAbove, where the values below would underflow anyway.
constexpr double kStart = 1.0e-200;
constexpr double kGiveUpAbove = 1.0e250;
// Below this x the sweep takes its pairs of steps side by side (see pair).
constexpr double kDirectBelow = kRealHankelLimit;

// The start's margin beyond max(x, top): ceil(14 cbrt x) + 6 up to x = 32 (the forward test
// needs at most 31 steps at x = 7), ceil(16 cbrt x) + 4 above, where the last 1e-15 of
// accuracy over long recurrences needs more than the forward test's 1e15. Tabulated by quarters of
// x at each quarter's end.
constexpr double cube_root(double v) {
  double r = v < 1.0 ? 1.0 : v;
  for (int i = 0; i < 200; ++i) r -= (r * r * r - v) / (3.0 * r * r);
  return r;
}
constexpr double kSmallMarginBelow = 32.0;
constexpr double extra_steps(double x, double root) {
  return x <= kSmallMarginBelow ? 14.0 * root + 6.0 : 16.0 * root + 4.0;
}
constexpr int kExtraTableSize = 1024;
constexpr double kExtraPerUnit = 4.0;
constexpr std::array<int, kExtraTableSize> kExtra = [] {
  std::array<int, kExtraTableSize> t{};
  for (int i = 0; i < kExtraTableSize; ++i) {
    const double end = (i + 1.0) / kExtraPerUnit;
    const double e = extra_steps(end, cube_root(end));
    const int c = int(e);
    t[std::size_t(i)] = double(c) < e ? c + 1 : c;
  }
  return t;
}();

// Neumann weights per h: (-1)^h / h and (-1)^h (2h+1) / (h(h+1)).
// Enough for the Neumann series, which is summed for x < 25 only (M < 80).
constexpr int kWeightTableSize = 64;
struct Weights {
  double w0[kWeightTableSize], w1[kWeightTableSize];
};
constexpr Weights kWeights = [] {
  Weights w{};
  for (int h = 1; h < kWeightTableSize; ++h) {
    const double sign = (h & 1) ? -1.0 : 1.0;
    w.w0[h] = sign / h;
    w.w1[h] = sign * (2.0 * h + 1.0) / (double(h) * (h + 1.0));
  }
  return w;
}();

struct Sums {
  double s = 0.0;   // sum p_2h, h >= 1
  double s0 = 0.0;  // sum (-1)^h p_2h / h
  double s1 = 0.0;  // sum (-1)^h (2h+1) p_(2h+1) / (h(h+1))
};

struct Sweep {
  double p, q;  // p_k, p_(k+1)
  Sums s;
};

// Two steps, from p_k (k odd) to p_(k-2), with p_k and p_(k-1) into the sums and, for
// kStore, into j where wanted. kDirect takes p_(k-2) = (f_(k-1) f_k - 1) p_k - f_(k-1) p_(k+1)
// beside p_(k-1) = f_k p_k - p_(k+1), f_k = 2k/x: half the dependency chain, at the price
// of the rounding of f_(k-1) f_k - 1, which acts like a shift of x by about eps/300 (a
// phase error of 1e-14 at x = 3000, nothing below 25).
template <bool kNeumann, bool kStore, bool kDirect>
void pair(Reciprocal r, long k, int first, int last, double* j, Sweep* w) {
  const long h = (k - 1) >> 1;
  const double p = w->p, q = w->q;
  if constexpr (kNeumann) w->s.s1 += kWeights.w1[h] * p;
  if constexpr (kStore)
    if (k <= last && k >= first) j[k - first] = p;
  const double t = 2.0 * double(k), t1 = t - 2.0;
  const double f = r.times(t), f1 = r.times(t1);
  const double p1 = f * p - q;  // p_(k-1) = p_2h
  w->s.s += p1;
  if constexpr (kNeumann) w->s.s0 += kWeights.w0[h] * p1;
  if constexpr (kStore)
    if (k - 1 <= last && k - 1 >= first) j[k - 1 - first] = p1;
  w->q = p1;
  if constexpr (kDirect)
    w->p = (f1 * f - 1.0) * p - f1 * q;
  else
    w->p = f1 * p1 - p;
}

// From p_m (m odd) down to p_1; above the wanted orders without the stores. False when p
// passes kGiveUpAbove.
template <bool kNeumann, bool kDirect>
bool sweep(Reciprocal r, long m, int first, int n, double* j, Sweep* w) {
  const int last = first + n - 1;
  long k = m;
  for (; k - 1 > last; k -= 2) {
    pair<kNeumann, false, kDirect>(r, k, first, last, j, w);
    if (std::fabs(w->p) > kGiveUpAbove) return false;
  }
  for (; k >= 3; k -= 2) {
    pair<kNeumann, true, kDirect>(r, k, first, last, j, w);
    if (std::fabs(w->p) > kGiveUpAbove) return false;
  }
  return true;
}

// c with J_0 = c p_0 and J_1 = c p_1 in the least-squares sense, from Hankel's expansion:
// exact to rounding, where the sum 1 = J_0 + 2 sum J_2k adds some x/2 terms of both signs.
// J_0 and J_1 have no common zero, so the fit never divides by a small number.
double hankel_normalisation(double x, double p0, double p1) {
  RealLow low;
  real_hankel_01(x, &low);
  const double m = std::max(std::fabs(p0), std::fabs(p1));
  const double a0 = p0 / m, a1 = p1 / m;
  return (low.j0 * a0 + low.j1 * a1) / ((a0 * a0 + a1 * a1) * m);
}

}  // namespace

long real_miller_start(double x, int top) {
  const double e = x < kExtraTableSize / kExtraPerUnit ? kExtra[std::size_t(kExtraPerUnit * x)]
                                                       : std::ceil(extra_steps(x, std::cbrt(x)));
  return long(std::max(std::ceil(x), double(top))) + long(e);
}

bool real_miller_j(double x, int first, int n, double* j, RealLow* low) {
  const int last = first + n - 1;
  const Reciprocal r = split_reciprocal(x);
  const double inv = r.hi + r.lo;
  const long m = real_miller_start(x, std::max(last, 1)) | 1;  // odd: the sweep goes in pairs
  if (low && m >= 2 * kWeightTableSize) return false;
  Sweep w{kStart, 0.0, {}};
  const bool direct = x < kDirectBelow;
  const bool ok = low      ? sweep<true, true>(r, m, first, n, j, &w)
                  : direct ? sweep<false, true>(r, m, first, n, j, &w)
                           : sweep<false, false>(r, m, first, n, j, &w);
  if (!ok) return false;
  const Sums& s = w.s;
  const double p1 = w.p, p0 = 2.0 * inv * p1 - w.q;
  if (first <= 1 && last >= 1) j[1 - first] = p1;
  if (first == 0) j[0] = p0;
  const double c = x >= kRealHankelLimit ? hankel_normalisation(x, p0, p1) : 1.0 / (p0 + 2.0 * s.s);
  bool small = false;
  for (int i = 0; i < n; ++i) {
    const double v = j[i] * c;
    small |= !(std::fabs(v) >= kRealFloor);
    j[i] = v;
  }
  if (small) return false;
  if (low) {
    const double lg = std::log(0.5 * x) + kEulerGamma;
    const double j0 = p0 * c, j1 = p1 * c;
    low->j0 = j0, low->j1 = j1;
    low->y0 = kTwoOverPi * (lg * j0 - 2.0 * c * s.s0);
    low->y1 = kTwoOverPi * (-j0 * inv + (lg - 1.0) * j1 - c * s.s1);
  }
  return true;
}

}  // namespace amos::detail
