// Miller's backward recurrence for J_k(w), Im w >= 0.
//
// Method: J_{k-1} = (2k/w) J_k - J_{k+1} run downwards from an order M where J is
// negligible; J is the minimal solution of the recurrence, so the backward direction
// is stable everywhere. M comes from the forward recurrence test: a solution started
// as (0, 1) at the highest wanted order grows like Y/J, and M is where it passes 1e15
// (the reference table shows no change against 1e20). For 2 <= |w| < 62 and orders up
// to 1000 past |w| a table of that test's largest answer (by |w| and by how far the top
// order lies past |w|) replaces it: the test costs as many steps as the sweep above the
// top order, and the table overshoots its answer by a few steps only.
// Normalisation by exp(-iw) = J_0 + 2 sum (-i)^k J_k, whose terms are no larger than
// the result times sqrt|w| in the upper half plane (the sum 1 = J_0 + 2 sum J_2k would
// cancel like exp(2 Im w) off the real axis). The Neumann series
//   pi/2 Y_0 = (ln(w/2) + gamma) J_0 - 2 sum (-1)^k J_2k / k,
//   pi/2 Y_1 = -J_0/w + (ln(w/2) + gamma - 1) J_1 - sum (-1)^k (2k+1) J_2k+1 / (k(k+1))
// are summed in the same pass when asked: near the real axis and for |w| < 2, where
// H(1) = J + iY loses at most exp(2 Im w) < 55 to cancellation.
// Cost: about M - first complex steps (twice that where the forward test runs),
// M ~ max(order, |w|) + 20..55. Above the wanted orders, without the Neumann sums, two
// steps per pass by p_(k-2) = (a_(k-1) a_k - 1) p_k - a_(k-1) p_(k+1), a_k = 2k/w: the
// sweep is bound by its dependency chain, and this halves it.
// Accuracy: relative 1e-15 typical, a few 1e-14 at |w| ~ 1e4 (rounding grows like
// sqrt(M)); absolute, not relative, near the zeros of J on the real axis.
#include <algorithm>
#include <cmath>

#include "amos/detail.h"

namespace amos::detail {
namespace {

constexpr double kGrowth = 1.0e15;
constexpr double kRescaleAbove = 1.0e250;
constexpr double kRescaleBy = 1.0e-250;
constexpr long kMaxStart = 4000000;

// The forward test's largest M - max(top, ceil|w|) over each cell, measured on a dense
// scan of the quadrant (|w| by 0.02, arg w densest near the real axis, where the test
// runs longest, every top order) and made non-decreasing in |w|. Rows: |w| in [2, 3),
// [3, 4), ..., [29, 30), then [30, 34), ..., [58, 62); columns: top - ceil|w| up to 10,
// 25, 50, 100, 1000.
constexpr int kStartRows = 36;
constexpr signed char kStartExcess[kStartRows][5] = {
    {21, 17, 14, 13, 12}, {24, 18, 15, 14, 12}, {24, 19, 16, 14, 13}, {25, 20, 17, 15, 13},
    {28, 21, 18, 15, 13}, {28, 21, 18, 16, 14}, {29, 22, 19, 16, 14}, {31, 23, 19, 17, 14},
    {31, 23, 20, 17, 15}, {34, 24, 20, 18, 15}, {34, 25, 21, 18, 15}, {34, 25, 21, 18, 16},
    {35, 26, 22, 19, 16}, {36, 26, 22, 19, 16}, {36, 27, 23, 19, 16}, {38, 27, 23, 20, 17},
    {41, 28, 23, 20, 17}, {41, 28, 24, 20, 17}, {41, 29, 24, 21, 17}, {41, 29, 25, 21, 18},
    {41, 29, 25, 21, 18}, {41, 30, 25, 21, 18}, {41, 30, 26, 22, 18}, {41, 31, 26, 22, 18},
    {43, 31, 26, 22, 19}, {43, 31, 27, 22, 19}, {43, 32, 27, 23, 19}, {43, 32, 27, 23, 19},
    {45, 33, 28, 24, 20}, {47, 34, 29, 25, 20}, {47, 36, 30, 26, 21}, {50, 37, 31, 26, 22},
    {50, 38, 32, 27, 22}, {53, 39, 33, 28, 23}, {53, 40, 34, 29, 23}, {53, 40, 35, 29, 24}};
// Steps added to the table's entry: its cells were scanned, not proven.
constexpr int kStartMargin = 2;

}  // namespace

// First order of the backward recurrence for wanted orders up to top.
long miller_start_forward(double ir, double ii, int top) {
  double pr = 0.0, pi = 0.0, qr = 1.0, qi = 0.0;  // D_{k-1}, D_k
  long k = top + 1;
  // Two steps per pass with both tests after them: the same order as one test per step,
  // with half the loop control.
  const double limit = kGrowth * kGrowth;
  for (;;) {
    const double ar = 2.0 * double(k) * ir, ai = 2.0 * double(k) * ii;
    const double nr = ar * qr - ai * qi - pr, ni = ar * qi + ai * qr - pi;
    const double br = 2.0 * double(k + 1) * ir, bi = 2.0 * double(k + 1) * ii;
    const double mr = br * nr - bi * ni - qr, mi = br * ni + bi * nr - qi;
    pr = nr, pi = ni, qr = mr, qi = mi;
    if (nr * nr + ni * ni >= limit) return k + 1 + 2;
    k += 2;
    if (qr * qr + qi * qi >= limit) break;
    if (k > kMaxStart) return -1;
  }
  // The test measures growth from the highest wanted order; two more steps cover the
  // lower orders' slightly larger need.
  return k + 2;
}

long miller_start(cplx w, double ir, double ii, int top) {
  const double r = std::sqrt(w.real() * w.real() + w.imag() * w.imag());
  if (!(r >= 2.0 && r < 62.0)) return miller_start_forward(ir, ii, top);
  const long c = long(std::ceil(r));
  const long past = top - c;
  if (past > 1000) return miller_start_forward(ir, ii, top);
  const int row = r < 30.0 ? int(r) - 2 : 28 + int((r - 30.0) * 0.25);
  const int col = past <= 10 ? 0 : past <= 25 ? 1 : past <= 50 ? 2 : past <= 100 ? 3 : 4;
  return std::max<long>(top, c) + kStartExcess[row][col] + kStartMargin;
}

namespace {

// The backward sweep: p = p_k, q = p_(k+1), and the sums over k >= 1 of p_k with the
// normalisation weights (-i)^k and the Neumann weights.
struct Backward {
  double ir, ii;  // 1/w
  double pr = 1.0, pi = 0.0, qr = 0.0, qi = 0.0;
  double wr, wi;                // (-i)^k
  double sr = 0.0, si = 0.0;    // sum (-i)^k p_k
  double s0r = 0.0, s0i = 0.0;  // sum (-1)^h p_2h / h
  double s1r = 0.0, s1i = 0.0;  // sum (-1)^h (2h+1) p_(2h+1) / (h(h+1)), h >= 1
  double j1r = 0.0, j1i = 0.0;

  // (-i)^(k-1) = (-i)^k i.
  void rotate() {
    const double t = wr;
    wr = -wi, wi = t;
  }

  void rescale(long k, int first, int last, double* jr, double* ji) {
    for (double* v : {&pr, &pi, &qr, &qi, &sr, &si, &s0r, &s0i, &s1r, &s1i, &j1r, &j1i})
      *v *= kRescaleBy;
    for (long j = std::max<long>(k, first); j <= last; ++j)
      jr[j - first] *= kRescaleBy, ji[j - first] *= kRescaleBy;
  }

  // One step from p_k to p_(k-1). kUnit is k mod 4 when known, so that the weight
  // (-i)^k is a swap of parts instead of a product; -1 takes it from wr, wi.
  // v_k = vr + i vi into the normalisation sum with its weight (-i)^k, k = kUnit mod 4.
  template <int kUnit>
  void add(double vr, double vi) {
    if constexpr (kUnit == 0) {
      sr += vr, si += vi;
    } else if constexpr (kUnit == 1) {
      sr += vi, si -= vr;
    } else if constexpr (kUnit == 2) {
      sr -= vr, si -= vi;
    } else {
      sr -= vi, si += vr;
    }
  }

  // Two steps at once, p_k to p_(k-2), for the sweep without Neumann sums, kUnit = k mod 4:
  // p_(k-2) = (a_(k-1) a_k - 1) p_k - a_(k-1) p_(k+1), a_k = 2k/w, has half the dependency
  // chain of two single steps; p_(k-1) = a_k p_k - p_(k+1) comes off it.
  template <int kUnit>
  void double_step(long k) {
    add<kUnit>(pr, pi);
    const double t = 2.0 * double(k), u = t - 2.0;
    const double ar = t * ir, ai = t * ii, br = u * ir, bi = u * ii;
    const double cr = (ar * br - ai * bi) - 1.0, ci = ar * bi + ai * br;
    const double mr = ar * pr - ai * pi - qr, mi = ar * pi + ai * pr - qi;
    const double nr = (cr * pr - ci * pi) - (br * qr - bi * qi);
    const double ni = (cr * pi + ci * pr) - (br * qi + bi * qr);
    add<(kUnit + 3) % 4>(mr, mi);
    qr = mr, qi = mi, pr = nr, pi = ni;
  }

  template <bool kNeumann, int kUnit>
  void step(long k) {
    // p_k enters the sums before the step to p_(k-1).
    if constexpr (kUnit >= 0) {
      add<kUnit>(pr, pi);
    } else {
      sr += wr * pr - wi * pi, si += wr * pi + wi * pr;
      rotate();
    }
    if constexpr (kNeumann) {
      const long h = k >> 1;
      const double sgn = (h & 1) ? -1.0 : 1.0;
      if ((k & 1) == 0) {
        const double c = sgn * inverse(int(h));
        s0r += c * pr, s0i += c * pi;
      } else if (k >= 3) {
        const double c = sgn * double(2 * h + 1) * inverse(int(h)) * inverse(int(h + 1));
        s1r += c * pr, s1i += c * pi;
      }
    }
    const double t = 2.0 * double(k);
    const double ar = t * ir, ai = t * ii;
    const double nr = ar * pr - ai * pi - qr;
    const double ni = ar * pi + ai * pr - qi;
    qr = pr, qi = pi, pr = nr, pi = ni;
  }

  // From p_m down to p_0.
  template <bool kNeumann>
  void run(long m, int first, int last, double* jr, double* ji) {
    long k = m;
    // Above the wanted orders and order 1 nothing is stored: four steps at a time with
    // fixed weights. Four steps grow p by at most (2k/|w| + 1)^4 < 1e60 (|w| > 2 here),
    // so one rescaling test per block keeps p below 1e310.
    const long low = std::max(last, 1) + 4;
    while (k > low && (k & 3) != 3) step1<kNeumann>(k--, first, last, jr, ji);
    if (k > low) {
      for (; k > low; k -= 4) {
        if constexpr (kNeumann)
          step<kNeumann, 3>(k), step<kNeumann, 2>(k - 1), step<kNeumann, 1>(k - 2),
              step<kNeumann, 0>(k - 3);
        else
          double_step<3>(k), double_step<1>(k - 2);
        if (std::fabs(pr) + std::fabs(pi) > kRescaleAbove) rescale(k, first, last, jr, ji);
      }
      // (-i)^k for the k reached: k = 3 mod 4.
      wr = 0.0, wi = 1.0;
    }
    for (; k >= 1; --k) step1<kNeumann>(k, first, last, jr, ji);
  }

  // A step that stores p_k where it is wanted and tests for rescaling.
  template <bool kNeumann>
  void step1(long k, int first, int last, double* jr, double* ji) {
    if (k <= last && k >= first) jr[k - first] = pr, ji[k - first] = pi;
    if (k == 1) j1r = pr, j1i = pi;
    step<kNeumann, -1>(k);
    if (std::fabs(pr) + std::fabs(pi) > kRescaleAbove) rescale(k, first, last, jr, ji);
  }
};

}  // namespace

bool miller_j(cplx w, cplx cis, bool neumann, int first, int n, double* jr, double* ji,
              LowOrders* low) {
  const int last = first + n - 1;
  const cplx inv = reciprocal(w);
  const double ir = inv.real(), ii = inv.imag();
  const long m = miller_start(w, ir, ii, last > 1 ? last : 1);
  if (m < 0) return false;

  Backward b;
  b.ir = ir, b.ii = ii;
  const double units[4][2] = {{1.0, 0.0}, {0.0, -1.0}, {-1.0, 0.0}, {0.0, 1.0}};
  b.wr = units[m & 3][0], b.wi = units[m & 3][1];  // (-i)^m
  if (neumann)
    b.run<true>(m, first, last, jr, ji);
  else
    b.run<false>(m, first, last, jr, ji);
  const double pr = b.pr, pi = b.pi;
  if (first == 0) jr[0] = pr, ji[0] = pi;
  // exp(-iw) exp(-Im w) = exp(-i Re w) = S c with S = p_0 + 2 sum (-i)^k p_k.
  const cplx s(pr + 2.0 * b.sr, pi + 2.0 * b.si);
  // 1/S with S scaled first: |S| may be near 1e250, and |S|^2 would overflow.
  const double sm = std::max(std::fabs(s.real()), std::fabs(s.imag()));
  const double sr = s.real() / sm, si = s.imag() / sm;
  const double sn = 1.0 / ((sr * sr + si * si) * sm);
  const cplx c = cis * cplx(sr * sn, -si * sn);
  for (int j = 0; j < n; ++j) {
    const double r = jr[j], i = ji[j];
    jr[j] = r * c.real() - i * c.imag(), ji[j] = r * c.imag() + i * c.real();
  }
  low->j0 = cplx(pr, pi) * c;
  low->j1 = cplx(b.j1r, b.j1i) * c;
  low->have_y = neumann;
  if (neumann) {
    const cplx lg = log_half_plus_gamma(w);
    const cplx s0 = cplx(b.s0r, b.s0i) * c, s1 = cplx(b.s1r, b.s1i) * c;
    low->y0 = kTwoOverPi * (lg * low->j0 - 2.0 * s0);
    low->y1 = kTwoOverPi * (-low->j0 * inv + (lg - 1.0) * low->j1 - s1);
  }
  return true;
}

}  // namespace amos::detail
