// Shared pieces of the methods behind the entry points. Every method works in the
// closed upper half plane (or the closed first quadrant) and on values scaled so that
// nothing overflows there; the entry points reach the rest of the plane by symmetry.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace amos::detail {

using cplx = std::complex<double>;

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoOverPi = 0.63661977236758134308;
inline constexpr double kEulerGamma = 0.57721566490153286061;

// Complex product without the library's recovery of infinite parts, which costs a
// test and a call per product; callers test for overflow themselves.
inline cplx mul(cplx a, cplx b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// |re| + |im|: a cheap size for convergence and range tests.
inline double size(cplx v) {
  return std::fabs(v.real()) + std::fabs(v.imag());
}

// 1/w by Smith's method, without the guards of the library's complex division. Its
// rounding matters: the forward recurrences multiply by 2k/w, so an error d in 1/w acts
// like evaluating at w(1 - d) and grows with the order; Smith's form is exact on the axes.
inline cplx reciprocal(cplx w) {
  const double a = w.real(), b = w.imag();
  if (std::fabs(a) >= std::fabs(b)) {
    const double r = b / a, d = 1.0 / (a + b * r);
    return {d, -r * d};
  }
  const double r = a / b, d = 1.0 / (a * r + b);
  return {r * d, -d};
}

// p_i(x) = sum_{m=0..deg} c[i][m] x^m for N polynomials with real coefficients at one
// complex x, deg >= 1, by Knuth's second-order Horner scheme: with r = 2 Re x and
// s = |x|^2, a <- b + r a, b <- c_m - s a runs in real arithmetic (x^2 = r x - s), half
// the work of complex Horner steps and a shorter dependency chain; p = x a + b at the
// end. The N chains run side by side. Always inlined: out of line, the chains' state goes
// through memory and the coefficient pointers are reloaded.
template <int N>
[[gnu::always_inline]] inline void real_polynomials(const double* const (&c)[N], int deg, cplx x,
                                                    cplx (&p)[N]) {
  const double r = 2.0 * x.real(), s = x.real() * x.real() + x.imag() * x.imag();
  double a[N], b[N];
  for (int i = 0; i < N; ++i) a[i] = c[i][deg], b[i] = c[i][deg - 1];
  for (int m = deg - 2; m >= 0; --m) {
    for (int i = 0; i < N; ++i) {
      const double next = b[i] + r * a[i];
      b[i] = c[i][m] - s * a[i];
      a[i] = next;
    }
  }
  for (int i = 0; i < N; ++i) p[i] = cplx(x.real() * a[i] + b[i], x.imag() * a[i]);
}

// log(w/2) + Euler's gamma for the Neumann series, 1e-5 <= |w| <= 20 (no overflow or
// underflow of |w/2|^2): the library's complex log adds a hypot and its special cases.
inline cplx log_half_plus_gamma(cplx w) {
  const double hr = 0.5 * w.real(), hi = 0.5 * w.imag();
  return {0.5 * std::log(hr * hr + hi * hi) + kEulerGamma, std::atan2(hi, hr)};
}

// 1/k from a table: the series and recurrences divide by small integers on their
// dependency chains, where a division costs several multiplications.
inline constexpr int kInverseTableSize = 1024;
inline constexpr std::array<double, kInverseTableSize> kInverseTable = [] {
  std::array<double, kInverseTableSize> t{};
  for (int k = 1; k < kInverseTableSize; ++k) t[std::size_t(k)] = 1.0 / k;
  return t;
}();
inline double inverse(int k) {
  return k < kInverseTableSize ? kInverseTable[std::size_t(k)] : 1.0 / k;
}

// exp(x) overflows a double for x above this (the library's exponent limit).
inline constexpr double kElim = 700.9217936944459;
// |z| or the highest order above these: partial, then complete loss of significance.
inline constexpr double kPartialLossLimit = 32767.999992370605;
inline constexpr double kCompleteLossLimit = 1073741823.5;
// Values below this are flushed to zero and counted as underflows.
inline constexpr double kUnderflowLimit = 1.0e-290;
// Unscaled Y and H values above these are reported as overflow, as the reference
// library does: about exp(698.5) where a high order at a small argument makes them
// large, exp(694.4) where exp(|Im z|) does.
inline constexpr double kOrderOverflowAbove = 1.5e303;
inline constexpr double kGrowthOverflowAbove = 3.7e301;
// The second border applies, unscaled, from this Im z on.
inline constexpr double kGrowthFrom = 350.0;
// Below this |w| the power series replaces the backward recurrence.
inline constexpr double kTinyArgument = 1.0e-5;
// The Neumann series gives Y_0 and Y_1 for |w| below kNeumannLimit, and for Im w below
// kNeumannStrip up to |w| = kNeumannFar (beyond, its ln(w/2) J_0 term costs digits); the
// continued fraction elsewhere.
inline constexpr double kNeumannLimit = 2.0;
inline constexpr double kNeumannStrip = 1.2;
inline constexpr double kNeumannFar = 20.0;
// H(1) alone takes the Neumann sums on the strip only below this |w|; beyond, the
// recurrence in U costs less than J's with the sums.
inline constexpr double kHankelNeumannBelow = 6.0;
// From this |w| the Hankel expansion supplies orders 0 and 1 of both Hankel functions.
inline constexpr double kAsymptoticLimit = 40.0;

// Scaled J_k(w) exp(-Im w) for k = first..first+n-1 into jr/ji, with Im w >= 0 and
// w != 0; cis = exp(-i Re w). Also returns scaled J_0, J_1 and, when neumann is set,
// scaled Y_0, Y_1. Returns false when the recurrence would need too many steps.
// Every result is J times cis exp(Im w): a cis that carries a further factor scales them
// all by it.
struct LowOrders {
  cplx j0, j1;
  cplx y0, y1;
  bool have_y = false;
  bool scaled = true;  // false: these and the orders written are not scaled
};
bool miller_j(cplx w, cplx cis, bool neumann, int first, int n, double* jr, double* ji,
              LowOrders* low);
// Its first order for wanted orders up to top, 1/w = ir + i ii: by the forward test, and
// as used (from a table of the test's answers where the table reaches); -1 if too high.
long miller_start_forward(double ir, double ii, int top);
long miller_start(cplx w, double ir, double ii, int top);

// J_k(w) exp(-Im w) by the power series, for |w| < kTinyArgument; same contract.
void tiny_series_j(cplx w, int first, int n, double* jr, double* ji, LowOrders* low);

// Unscaled J_k(w) for kTinyArgument <= |w| <= kSeriesLimit, any w; Y_0, Y_1 if want_y.
inline constexpr double kSeriesLimit = 2.0;
void series_j(cplx w, bool want_y, int first, int n, double* jr, double* ji, LowOrders* low);

// The lean paths of unscaled H(1) serve the upper half plane and, right of the cut, a strip
// under the real axis, where a mode with a small loss puts the field synthesis' arguments:
// -kBelowAxis <= Im z < 0 < Re z. There the upward recurrence of H(1) is no longer the
// stable direction, but from |z| = 2 on it loses at most exp(2.1 |Im z|) = 1.11 against it:
// to first order in Im z, |H(2)_k / H(1)_k| = exp(-4 |Im z| / (pi x (J_k^2 + Y_k^2))) at
// z = x + i Im z, and x (J_k^2 + Y_k^2) >= 0.62 there (Nicholson's formula), so the ratio
// moves by at most that factor over the orders. Below |z| = 2 every order past 1 is
// beyond the turning point, where Y takes over in either half plane. The series and the
// Hankel expansion of H(1) hold there, the recurrence in U too, and the Taylor grid's
// squares on the axis reach that far (scripts/taylor_fit.py). Against mpmath
// (plane_reference.txt, region below): 6.1e-15 relative to order 45, 3.7e-14 to 200.
inline constexpr double kBelowAxis = 0.05;
inline bool hankel_below(cplx z) {
  return z.imag() < 0.0 && z.imag() >= -kBelowAxis && z.real() > 0.0;
}

// Scaled H(1)_0(w) exp(-iw) and H(1)_1(w) exp(-iw) for Im w >= 0, |w| >= 2, without J,
// by a backward recurrence from order start; hankel1_start(w) is enough there. The run
// holds just under the axis too (hankel_below: a few 1e-16 against mpmath).
int hankel1_start(cplx w);
void hankel1_01(cplx w, int start, cplx* h0, cplx* h1);
// Unscaled H(1)_0(z), H(1)_1(z) for Im z >= 0 (and hankel_below(z)) and J_0(w), J_1(w)
// for w in the first quadrant, from Taylor series on grids that cover |Re z| < 8, Im z < 8
// but for the squares near z = 0 (H(1)) and 0 <= Re w, Im w < 8 (J); false, with nothing
// written, outside them.
bool hankel1_taylor(cplx z, cplx* h0, cplx* h1);
bool bessel_taylor(cplx w, cplx* j0, cplx* j1);
// Hankel's expansion coefficients a_k(nu) = prod_{j<=k} (4 nu^2 - (2j-1)^2) / (8j),
// nu = 0, 1, k < kHankelCoefficients: one table for every path that sums the expansion.
inline constexpr int kHankelCoefficients = 42;
inline constexpr std::array<std::array<double, kHankelCoefficients>, 2> kHankelTable = [] {
  std::array<std::array<double, kHankelCoefficients>, 2> a{};
  for (std::size_t nu = 0; nu < 2; ++nu) {
    a[nu][0] = 1.0;
    for (int k = 1; k < kHankelCoefficients; ++k) {
      const double odd = 2.0 * k - 1.0;
      a[nu][std::size_t(k)] =
          a[nu][std::size_t(k - 1)] * ((4.0 * double(nu * nu) - odd * odd) / (8.0 * k));
    }
  }
  return a;
}();
constexpr double hankel_coefficient(int nu, int k) {
  return kHankelTable[std::size_t(nu)][std::size_t(k)];
}

// Stores one output value the way the entry points report it: zero, counted in
// *underflows, below kUnderflowLimit; infinite parts (and NaN) as infinite. Returns true
// when the value overflows: infinite or max(|re|, |im|) above `above`.
inline bool store_value(double vr, double vi, double above, double* outr, double* outi,
                        int* underflows) {
  // |re| + |im| lies within a factor 2 of max(|re|, |im|) and is NaN with either part:
  // one test passes the ordinary values.
  const double s = std::fabs(vr) + std::fabs(vi);
  if (s >= 2.0 * kUnderflowLimit && s <= above) {
    *outr = vr, *outi = vi;
    return false;
  }
  if (!(std::isfinite(vr) && std::isfinite(vi))) vr = HUGE_VAL, vi = HUGE_VAL;
  const double mag = std::max(std::fabs(vr), std::fabs(vi));
  const bool overflow = !(mag < HUGE_VAL) || mag > above;
  if (!overflow && mag < kUnderflowLimit) vr = 0.0, vi = 0.0, ++*underflows;
  *outr = vr, *outi = vi;
  return overflow;
}

// The largest x in [0, hi] with b x^power below tail, by bisection: where a series'
// first omitted term b x^power stops mattering, for its degree tables.
constexpr double series_reach(double b, int power, double tail, double hi) {
  double lo = 0.0;
  for (int i = 0; i < 100; ++i) {
    const double x = 0.5 * (lo + hi);
    double p = b;
    for (int j = 0; j < power; ++j) p *= x;
    (p < tail ? lo : hi) = x;
  }
  return lo;
}

// Orders first..last of a solution of f_(k+1) = (2k/z) f_k - f_(k-1) from f_from, f_(from+1)
// upward (inv = 1/z, first >= from), stored with store_value; imaginary parts zero if
// real_result. Sets NZ, and IERR 2 on overflow unless it holds a code already. For the
// dominant solutions only: upward the rounding stays relative.
inline void store_upward(cplx f0, cplx f1, cplx inv, int first, int last, double above,
                         bool real_result, double* cyr, double* cyi, int* nz, int* ierr,
                         int from = 0) {
  const double ir = inv.real(), ii = inv.imag();
  double pr = f0.real(), pi = f0.imag(), qr = f1.real(), qi = f1.imag();  // k-1, then k
  bool overflow = false;
  int underflows = 0;
  if (first == from)
    overflow |= store_value(pr, real_result ? 0.0 : pi, above, cyr, cyi, &underflows);
  double s = 2.0 * from;  // 2(k-1)
  for (int k = from + 1; k <= last; ++k) {
    if (k >= from + 2) {
      s += 2.0;
      const double fr = s * ir, fi = s * ii;
      const double nr = fr * qr - fi * qi - pr, ni = fr * qi + fi * qr - pi;
      pr = qr, pi = qi, qr = nr, qi = ni;
    }
    if (k >= first)
      overflow |= store_value(qr, real_result ? 0.0 : qi, above, cyr + (k - first),
                              cyi + (k - first), &underflows);
  }
  if (overflow && *ierr == 0) *ierr = 2;
  *nz = *ierr == 2 ? 0 : underflows;
}

// exp(-y) = 2^-e exp(r) for 0 <= y <= 2^20, with |r| <= ln(2)/2 to a few ulps: for
// factors that leave the double range while the values they scale do not.
double split_decay(double y, int* e);
// store_upward for the values 2^-e f_k, e >= 0, whose first orders lie below the double
// range while higher ones are representable: the recurrence runs on f_k and gives the
// exponent back in steps as they grow, exactly (powers of two), so that each order is
// computed as in the plain recurrence and only the real underflows are counted.
void store_upward_scaled(cplx f0, cplx f1, int e, cplx inv, int first, int last, double above,
                         double* cyr, double* cyi, int* nz, int* ierr);

// Unscaled J_k(z), k = first..first+n-1, for kTinyArgument <= |z| <= kSeriesLimit and
// first + n - 1 <= kSmallTableTop, with the entry points' NZ.
inline constexpr int kSmallTableTop = 40;
void small_j_table(cplx z, int first, int n, double* cyr, double* cyi, int* nz);

// Unscaled H(1)_k(z), k = first..first+n-1, for kTinyArgument <= |z| <= kSeriesLimit and
// Im z >= 0, with the entry points' NZ and IERR (2 on overflow; IERR is 0 on entry).
void small_hankel1(cplx z, int first, int n, double* cyr, double* cyi, int* nz, int* ierr);

// Unscaled J (hankel false) or H(1) of orders first..first+n-1 at |z| = modulus, from
// kLargeTableFrom on, with the entry points' NZ and IERR (IERR 0 on entry, 2 on
// overflow); false, with nothing written, where the Hankel expansion does not start the
// table.
inline constexpr double kLargeTableFrom = 25.0;
bool large_table(bool hankel, cplx z, double modulus, int first, int n, double* cyr, double* cyi,
                 int* nz, int* ierr);

// Unscaled J (hankel false) or H(1) of orders first..first+n-1 at 2 < |z| = modulus < 40
// (J) or 25 (H(1), Im z >= 0), with the entry points' NZ and IERR (IERR 0 on entry; 2 on
// overflow, 5 where the recurrence needs too many steps); false, with nothing written,
// where the case is left to the general path.
bool mid_table(bool hankel, cplx z, double modulus, int first, int n, double* cyr, double* cyi,
               int* nz, int* ierr);

// Scaled H(1)_k(w) exp(-iw) and H(2)_k(w) exp(iw) for k = 0, 1 at large |w| by the
// Hankel expansion.
void hankel_expansion_01(cplx w, cplx* h1s, cplx* h2s);
// The expansion's pieces for w in the closed first quadrant, |w| >= 25, modulus = |w|:
// the sums P_nu(i/w) into p, P_nu(-i/w) into m (nu = 0, 1) and sqrt(2/(pi w)); so that
// H(1)_nu exp(-iw) = root exp(-i(nu pi/2 + pi/4)) p[nu], H(2) with m and the conjugate.
void hankel_expansion_sums(cplx w, double modulus, cplx p[2], cplx m[2], cplx* root);

// Fast paths on the axes, where every value is real up to a power of i, so the methods
// run in real arithmetic: unscaled J (hankel false) or H(1) (hankel true) of orders
// first..first+n-1 at z = x (real_axis, x != 0) or z = iy (imaginary_axis, y != 0).
// Called only while IERR is 0; they either set every output and NZ and return true, or
// return false and leave the case to the general methods, which overwrite the outputs.
bool real_axis(bool hankel, double x, int first, int n, double* cyr, double* cyi, int* nz);
bool imaginary_axis(bool hankel, double y, int first, int n, double* cyr, double* cyi, int* nz);

}  // namespace amos::detail
