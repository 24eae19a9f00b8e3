// J and H(1) on the imaginary axis, z = iy, in real arithmetic:
//   J_k(iy) = i^k I_k(y),            J_k(-iy) = (-i)^k I_k(y),
//   H(1)_k(iy) = (2/pi) (-i)^(k+1) K_k(y),
//   H(1)_k(-iy) = (-i)^k (2 I_k(y) - i (-1)^k (2/pi) K_k(y))   (y > 0),
// the last from H(1)_k(-w) = (-1)^k (2 J_k(w) + H(1)_k(w)). K comes from K_0, K_1
// (imaginary_k.cpp) by the forward recurrence K_(k+1) = K_(k-1) + (2k/y) K_k, which adds
// positive numbers and is stable: K is the dominant solution. I comes from the series,
// Miller's recurrence or, at large y and low orders, the asymptotic I_0, I_1 and the
// forward recurrence I_(k+1) = I_(k-1) - (2k/y) I_k, whose error grows like exp(k^2/y):
// by at most e^3 for k^2 <= 3y.
// The underflow and overflow borders of the general path are estimates of its own; where
// a value comes within a factor 2 of one, the case goes back to the general path.
#include <algorithm>
#include <cmath>
#include <limits>

#include "amos/detail.h"
#include "amos/imaginary_methods.h"

namespace amos::detail {
namespace {

// Below this |y| K_1 ~ 1/y comes near overflow.
constexpr double kSmallest = 1.0e-100;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kForwardGrowth = 3.0;

// Flushes a value far below the underflow limit; false if it is too near to decide.
bool settle(double* re, double* im, double overflow_above, int* nz) {
  const double mag = std::max(std::fabs(*re), std::fabs(*im));
  if (!(mag <= 0.5 * overflow_above)) return false;
  if (mag >= 2.0 * kUnderflowLimit) return true;
  if (mag > 0.5 * kUnderflowLimit) return false;
  *re = 0.0, *im = 0.0, ++*nz;
  return true;
}

// cyr_j times unit[(first+j) mod 4] into cyr/cyi, for positive cyr_j, then the border
// tests; those of every value only if the smallest or the largest comes near a border.
bool place(const double (*unit)[2], int first, int n, double overflow_above, double* cyr,
           double* cyi, int* nz) {
  double lo = kInf, hi = 0.0;
  for (int j = 0; j < n; ++j) {
    const double v = cyr[j];
    const double* u = unit[(first + j) & 3];
    lo = std::min(lo, v), hi = std::max(hi, v);
    cyr[j] = u[0] * v, cyi[j] = u[1] * v;
  }
  // |unit| is 1 or 2/pi.
  if (lo >= 4.0 * kUnderflowLimit && hi <= 0.25 * overflow_above) return true;
  for (int j = 0; j < n; ++j)
    if (!settle(&cyr[j], &cyi[j], overflow_above, nz)) return false;
  return true;
}

// Orders first..first+n-1 of f_(k+1) = f_(k-1) + s (2k/y) f_k from f_0, f_1: s = 1 for K
// (stable: K is dominant), s = -1 for I (which loses like exp(k^2/y) this way). False
// where a value passes the limit.
bool forward(double f0, double f1, double s, double y, int first, int n, double limit,
             double* out) {
  double p = f0, q = f1;  // f_(k-1), f_k
  if (first == 0) out[0] = p;
  if (first <= 1 && n > 1 - first) out[1 - first] = q;
  const TwoOverY two_inv = two_over(y);
  const int last = first + n - 1;
  for (int k = 1; k < last; ++k) {
    const double next = p + s * two_inv.at(k) * q;
    p = q, q = next;
    if (q > limit) return false;
    if (k + 1 >= first) out[k + 1 - first] = q;
  }
  return true;
}

}  // namespace

bool modified_i(double y, int first, int n, double* out) {
  const int top = std::max(first + n - 1, 1);
  if (y >= kModifiedAsymptoticFrom && double(top) * top <= kForwardGrowth * y) {
    double i0, i1;
    asymptotic_i01(y, &i0, &i1);
    return forward(i0, i1, -1.0, y, first, n, kInf, out);
  }
  // The series has about y/2 + 4 sqrt(y) terms, but its chain is one product per two
  // terms; Miller's recurrence needs about 2 sqrt(70 y) steps of a multiply-add each.
  if (y <= kModifiedSeriesLimit) return modified_i_series(y, first, n, out);
  modified_i_miller(y, first, n, out);
  return true;
}

bool imaginary_axis(bool hankel, double y, int first, int n, double* cyr, double* cyi, int* nz) {
  const double ay = std::fabs(y);
  const int last = first + n - 1;
  if (ay < kSmallest || last > kModifiedTopLimit) return false;
  *nz = 0;
  if (!hankel) {
    // Below kTinyArgument the general path sums each order's short series on its own, to
    // 1e-15; the leading power and the recurrence here would round once per order, and a
    // table of 200 orders would lose 3e-15.
    if (ay < kTinyArgument || !modified_i(ay, first, n, cyr)) return false;
    // i^k, or (-i)^k below the axis: the conjugate.
    static constexpr double kUp[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    static constexpr double kDown[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    return place(y > 0.0 ? kUp : kDown, first, n, kInf, cyr, cyi, nz);
  }
  if (ay > kModifiedKLimit) return false;
  const double overflow_above = ay > kGrowthFrom ? kGrowthOverflowAbove : kOrderOverflowAbove;
  // (2/pi) K_k below half the border, so that the test in settle decides.
  double k0, k1;
  modified_k01(ay, &k0, &k1);
  if (!forward(k0, k1, 1.0, ay, first, n, 0.25 * kPi * overflow_above, cyr)) return false;
  if (y > 0.0) {
    // (2/pi) (-i)^(k+1).
    static constexpr double kUnits[4][2] = {
        {0, -kTwoOverPi}, {-kTwoOverPi, 0}, {0, kTwoOverPi}, {kTwoOverPi, 0}};
    return place(kUnits, first, n, overflow_above, cyr, cyi, nz);
  }
  if (!modified_i(ay, first, n, cyi)) return false;
  for (int j = 0; j < n; ++j) {
    const int k = (first + j) & 3;
    // (-i)^k (u + iv), u = 2 I_k, v = -(-1)^k (2/pi) K_k.
    const double u = 2.0 * cyi[j], v = ((k & 1) ? kTwoOverPi : -kTwoOverPi) * cyr[j];
    double re = (k == 0) ? u : (k == 1) ? v : (k == 2) ? -u : -v;
    double im = (k == 0) ? v : (k == 1) ? -u : (k == 2) ? -v : u;
    if (!settle(&re, &im, overflow_above, nz)) return false;
    cyr[j] = re, cyi[j] = im;
  }
  return true;
}

}  // namespace amos::detail
