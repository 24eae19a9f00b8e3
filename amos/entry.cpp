// The entry points: input checks, the library's error codes, and the way from the
// first quadrant, where the methods work, to the whole plane.
//
// With w in the closed first quadrant, A = J_k(w) and B = H(1)_k(w), every function at
// z = w, conj w, -conj w or -w is conj?((-1)^k? (alpha A + beta B)):
//   z = w:        J = A, Y = i(A - B), H(1) = B, H(2) = 2A - B;
//   z = conj w:   conjugates of J = A, Y = i(A - B), H(1) = 2A - B, H(2) = B;
//   z = -conj w:  (-1)^k times conjugates of J = A, Y = -i(A + B), H(1) = -B, H(2) = 2A + B;
//   z = -w:       (-1)^k times J = A, Y = -i(A + B), H(1) = 2A + B, H(2) = -B;
// from J(conj z) = conj J(z), H(1)(conj z) = conj H(2)(z) and the continuation
// Y_k(w e^(+-i pi)) = (-1)^k (Y_k(w) +- 2i J_k(w)). None of these cancels where the result
// is large: B is small exactly where A is large (Im w large).
// A is kept as A exp(-Im w) and B as B exp(-iw), so the methods never overflow; the
// exponentials are applied once, at the end, together with the caller's scaling.
//
// Unscaled J and H(1) (KODE 1), the tables the field synthesis asks for, first take lean
// paths that work on z itself and skip the quadrant maps and scaling factors below:
//   z on an axis               real arithmetic: J, Y or I, K by series, Miller's
//                              recurrence, Chebyshev series or asymptotic expansions
//                              (real_axis.cpp, imaginary_axis.cpp and their files);
//   1e-5 <= |z| <= 2           J from fixed-coefficient series at the top orders
//                              (small_bessel.cpp, orders to 40; series.cpp beyond), H(1)
//                              for Im z >= 0 from four series and the upward recurrence
//                              (small_hankel.cpp);
//   2 < |z| < 25 or 40         J_0, J_1 and H(1)_0, H(1)_1 from Taylor grids up to |z| of
//                              about 8 (taylor_grid.cpp), elsewhere the general path's
//                              methods called directly (mid_table.cpp);
//   |z| >= 25 or 40            the Hankel expansion with the exponentials folded into the
//                              start values (large_argument.cpp, its limits there).
// Methods by region of w:
//   |w| < 1e-5                 power series (tiny_series.cpp);
//   |w| <= 2                   series at the top orders, backward recurrence (series.cpp);
//   |w| >= 40, orders k <= |w|/2 and k^2 Im w <= |w|^2
//                              Hankel expansion for orders 0, 1 and forward recurrence of
//                              both Hankel functions (hankel_expansion.cpp);
//   |w| >= 25, H(1) at w alone  the same expansion, forward recurrence of H(1) only;
//   elsewhere                  Miller's recurrence for J (miller.cpp) where J is wanted; for Y
//                              and H, Y_0 and Y_1 by the Neumann series near the real axis (for
//                              H(1) alone only below |w| = 6) or H(1)_0, H(1)_1 by a backward
//                              recurrence in U (hankel_recurrence.cpp), then H(1) by forward
//                              recurrence, which is stable in the upper half plane;
//   H(1) alone unscaled at Im w > 690, where exp(-Im w) leaves the double range while
//                              the orders past |w| grow back into it: the factor as
//                              2^-e exp(r), e carried through the recurrence
//                              (scaled_upward.cpp).
#include "amos/amos.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "amos/detail.h"

namespace amos {
namespace {

using detail::cplx;

constexpr int kJ = 1, kY = 2, kH1 = 3, kH2 = 4;
using detail::kAsymptoticLimit;
constexpr double kHankelOnlyLimit = 25.0;
// From this Im w, exp(-Im w) times start values as small as 2.4e-5 (|w| to 2^30) could
// leave the normal range.
constexpr double kDecayExponentFrom = 690.0;
constexpr double kInf = std::numeric_limits<double>::infinity();
using detail::kGrowthFrom;
using detail::kGrowthOverflowAbove;
using detail::kOrderOverflowAbove;

struct Plan {
  cplx w;          // argument in the first quadrant
  bool conj;       // result is the conjugate
  bool alternate;  // result has the factor (-1)^k
  cplx alpha, beta;
};

// alpha and beta per quadrant (w, conj w, -conj w, -w) and kind, as (re, im) pairs.
constexpr double kAlpha[4][4][2] = {{{1, 0}, {0, 1}, {0, 0}, {2, 0}},
                                    {{1, 0}, {0, 1}, {2, 0}, {0, 0}},
                                    {{1, 0}, {0, -1}, {0, 0}, {2, 0}},
                                    {{1, 0}, {0, -1}, {2, 0}, {0, 0}}};
constexpr double kBeta[4][4][2] = {{{0, 0}, {0, -1}, {1, 0}, {-1, 0}},
                                   {{0, 0}, {0, -1}, {-1, 0}, {1, 0}},
                                   {{0, 0}, {0, -1}, {-1, 0}, {1, 0}},
                                   {{0, 0}, {0, -1}, {1, 0}, {-1, 0}}};

Plan make_plan(int kind, double zr, double zi) {
  const bool upper = zi >= 0.0, right = zr >= 0.0;
  Plan p{};
  const int q = upper ? (right ? 0 : 2) : (right ? 1 : 3);
  p.w = cplx(right ? zr : -zr, upper ? zi : -zi);
  p.conj = upper != right;
  p.alternate = !right;
  const double* a = kAlpha[q][kind - 1];
  const double* b = kBeta[q][kind - 1];
  p.alpha = cplx(a[0], a[1]), p.beta = cplx(b[0], b[1]);
  return p;
}

// log of the caller's scaling, seen from w: the result is conj?(v exp(...)) and the
// factor must be conjugated along with it.
cplx log_scaling(int kind, int kode, const Plan& p) {
  if (kode == 1) return 0.0;
  if (kind == kJ || kind == kY) return -p.w.imag();
  // H(1) is scaled by exp(-iz): exp(-iw) for z = w or -conj w, exp(iw) for the others.
  double s = (p.conj != p.alternate) ? 1.0 : -1.0;
  if (kind == kH2) s = -s;
  return cplx(0.0, s) * p.w;
}

// exp(e) as a factor; when it would overflow, its square root (applied twice).
struct Factor {
  cplx f;
  bool twice;
};

Factor exp_factor(cplx e) {
  if (e == 0.0) return {1.0, false};
  const double m = e.real() < 700.0 ? std::exp(e.real()) : std::exp(0.5 * e.real());
  const cplx f = e.imag() == 0.0 ? cplx(m, 0.0) : std::polar(m, e.imag());
  return {f, e.real() >= 700.0};
}

cplx apply(cplx v, const Factor& f) {
  if (!f.twice) return v * f.f;
  if (v == 0.0) return 0.0;
  const double m = std::abs(f.f);
  return v * f.f * m;
}

// |z| without the cost of hypot where squares cannot overflow or underflow.
double modulus(double x, double y) {
  const double m = std::max(std::fabs(x), std::fabs(y));
  if (m > 1e150 || m < 1e-150) return std::hypot(x, y);
  return std::sqrt(x * x + y * y);
}

// For 0 <= x <= 2e9, tested first: the conversion is exact there and cheaper than floor.
bool is_integer(double x) {
  return double(static_cast<long long>(x)) == x;
}

// Unscaled J for kTinyArgument <= |z| <= kSeriesLimit: the series holds in the whole
// disc, so z needs no quadrant, no factors and no overflow tests; the table the viewer
// asks for most at small arguments, where the general path costs twice as much.
void small_j(double zr, double zi, int first, int n, double* cyr, double* cyi, int* nz) {
  detail::LowOrders low;
  detail::series_j(cplx(zr, zi), false, first, n, cyr, cyi, &low);
  const double above = std::numeric_limits<double>::max();  // |J| < e^2 here
  for (int j = 0; j < n; ++j)
    detail::store_value(cyr[j], zi == 0.0 ? 0.0 : cyi[j], above, cyr + j, cyi + j, nz);
}

// Stores one value of the result: zero, counted in *underflows, below kUnderflowLimit;
// true when it overflows, infinite or max(|re|, |im|) above `above` (max(|re|, |im|)
// stands in for |v|: the library's own borders are estimates too). An overflow can leave
// a NaN part (inf times 0, inf - inf): that part is infinite too. Where nothing can
// underflow (on the real axis at orders k <= |x|, where J^2 + Y^2 is near 2/(pi x) or
// above by Nicholson's formula), a value below the limit is a J or Y at one of its zeros,
// rounded: kept, and not counted.
bool store_result(double vr, double vi, bool no_underflow, double above, double* outr, double* outi,
                  int* underflows) {
  if (std::isnan(vr)) vr = kInf;
  if (std::isnan(vi)) vi = kInf;
  const double mag = std::max(std::fabs(vr), std::fabs(vi));
  const bool overflow = !(mag < kInf) || mag > above;
  if (!overflow && mag < detail::kUnderflowLimit && !no_underflow) {
    vr = 0.0, vi = 0.0;
    ++*underflows;
  }
  *outr = vr, *outi = vi;
  return overflow;
}

// The lean paths for unscaled J and H(1), in the order they are tried, for z != 0 where
// IERR is 0: false leaves the case to the general path (the outputs may have been
// written; it overwrites them).
bool lean(int kind, double zr, double zi, double az, int first, int n, double* cyr, double* cyi,
          int* nz, int* ierr) {
  const bool hankel = kind == kH1;
  const int last = first + n - 1;
  if (zi == 0.0 && detail::real_axis(hankel, zr, first, n, cyr, cyi, nz)) return true;
  if (zr == 0.0 && detail::imaginary_axis(hankel, zi, first, n, cyr, cyi, nz)) return true;
  *nz = 0;
  if (az >= detail::kTinyArgument && az <= detail::kSeriesLimit) {
    if (!hankel) {
      if (last <= detail::kSmallTableTop)
        detail::small_j_table(cplx(zr, zi), first, n, cyr, cyi, nz);
      else
        small_j(zr, zi, first, n, cyr, cyi, nz);
      return true;
    }
    if (zi >= 0.0 || detail::hankel_below(cplx(zr, zi))) {
      detail::small_hankel1(cplx(zr, zi), first, n, cyr, cyi, nz, ierr);
      return true;
    }
  }
  if (az >= detail::kLargeTableFrom &&
      detail::large_table(hankel, cplx(zr, zi), az, first, n, cyr, cyi, nz, ierr))
    return true;
  return detail::mid_table(hankel, cplx(zr, zi), az, first, n, cyr, cyi, nz, ierr);
}

void compute(int kind, double zr, double zi, double fnu, int kode, int n, double* cyr, double* cyi,
             int* nz, int* ierr) {
  *nz = 0;
  *ierr = 0;
  if (!(kode == 1 || kode == 2) || n < 1 || !(fnu >= 0.0) || fnu + n - 1 > 2.0e9 ||
      !is_integer(fnu) || !std::isfinite(zr) || !std::isfinite(zi)) {
    *ierr = 1;
    return;
  }
  if (kind != kJ && zr == 0.0 && zi == 0.0) {
    *ierr = 1;
    return;
  }
  const double az = modulus(zr, zi);
  const double fn = fnu + n - 1;
  if (az > detail::kCompleteLossLimit || fn > detail::kCompleteLossLimit) {
    for (int k = 0; k < n; ++k) cyr[k] = 0.0, cyi[k] = 0.0;
    *ierr = 4;
    return;
  }
  if (az > detail::kPartialLossLimit || fn > detail::kPartialLossLimit) *ierr = 3;
  const int first = int(fnu);
  const int last = first + n - 1;
  if (az == 0.0) {  // J only: J_0(0) = 1, every other order 0.
    for (int k = 0; k < n; ++k) cyr[k] = (first + k == 0) ? 1.0 : 0.0, cyi[k] = 0.0;
    return;
  }
  if (kind == kJ && kode == 1 && std::fabs(zi) > detail::kElim) *ierr = 2;

  const Plan p = make_plan(kind, zr, zi);
  const cplx w = p.w;
  const bool need_a = p.alpha != 0.0;
  const bool need_b = p.beta != 0.0;
  // Hankel expansion plus forward recurrence of both Hankel functions. H(1) is stable
  // forward in the upper half plane; H(2) loses like exp(k^2 Im w / |w|^2) (Debye
  // phases), and J = (H(1) + H(2))/2 turns minimal past k ~ |w|. So only well below the
  // turning point and where that loss stays below e.
  const double top = last;
  const bool asymptotic =
      az >= kAsymptoticLimit && top <= 0.5 * az && top * top * w.imag() <= az * az;
  const bool tiny = az < detail::kTinyArgument;
  const bool series = !tiny && az <= detail::kSeriesLimit;
  // The Hankel function that decays in the upper half plane needs no J at all: its
  // forward recurrence is stable for every order, so the expansion may start it from
  // |w| = 25, where the expansion's smallest term is near exp(-50).
  const bool hankel_only = !need_a && az >= kHankelOnlyLimit;
  // Unscaled results below |w| = 40 need no scaled H(1): it would be multiplied by
  // exp(-iw) only to be divided by it again, and exp(Im w) < exp(40) cannot overflow.
  const bool plain_b = kode == 1 && !asymptotic && !hankel_only;
  // exp(-i Re w): for the recurrence's normalisation, the expansion and scaled H(1).
  const bool need_cis = !(series || tiny) || (need_b && !plain_b);
  cplx cis(1.0, 0.0);
  if (need_cis) {
    double sn, cs;
    ::sincos(w.real(), &sn, &cs);  // one argument reduction for both
    cis = cplx(cs, -sn);
  }
  // J alone, unscaled, from the recurrence: its normalisation takes exp(Im w) as well,
  // which saves a pass over the orders.
  const bool plain_miller = kind == kJ && kode == 1 && w.imag() < 700.0;

  cplx b0, b1, c0, c1;  // H(1) and H(2) of orders 0, 1, scaled unless plain_b
  bool a_scaled = true;
  if (asymptotic || hankel_only) {
    cplx h1[2], h2[2];
    detail::hankel_expansion_01(w, h1, h2);
    b0 = h1[0], b1 = h1[1], c0 = h2[0], c1 = h2[1];
  } else {
    detail::LowOrders low;
    double tr, ti;
    const bool near_axis = w.imag() < detail::kNeumannStrip && az < detail::kNeumannFar;
    // H(1) alone needs no J: near the real axis too, from |w| = 6 on, the recurrence in U
    // costs less than J's with the Neumann sums.
    const bool neumann = need_b && (az < detail::kNeumannLimit ||
                                    (near_axis && (need_a || az < detail::kHankelNeumannBelow)));
    const int f = need_a ? first : 0, m = need_a ? n : 1;
    double* outr = need_a ? cyr : &tr;
    double* outi = need_a ? cyi : &ti;
    if (tiny) {
      detail::tiny_series_j(w, f, m, outr, outi, &low);
    } else if (series) {
      detail::series_j(w, need_b, f, m, outr, outi, &low);
    } else if (need_a || neumann) {  // H(1) alone off the Neumann strip needs no J
      const cplx norm = plain_miller ? std::exp(w.imag()) * cis : cis;
      if (!detail::miller_j(w, norm, neumann, f, m, outr, outi, &low)) {
        *ierr = 5;
        return;
      }
      if (plain_miller) low.scaled = false;
    }
    a_scaled = low.scaled;
    if (need_b) {
      if (low.have_y) {
        // H(1) exp(-iw) = (J + iY) exp(Im w - i Re w), and J, Y may carry exp(-Im w).
        const double e = (low.scaled ? 1.0 : 0.0) + (plain_b ? 0.0 : 1.0);
        const cplx g =
            plain_b ? cplx(e == 0.0 ? 1.0 : std::exp(w.imag()), 0.0) : std::exp(e * w.imag()) * cis;
        b0 = (low.j0 + cplx(-low.y0.imag(), low.y0.real())) * g;
        b1 = (low.j1 + cplx(-low.y1.imag(), low.y1.real())) * g;
      } else {
        detail::hankel1_01(w, detail::hankel1_start(w), &b0, &b1);
        if (plain_b) {  // exp(iw) = exp(-Im w) conj(cis)
          const cplx g = std::exp(-w.imag()) * std::conj(cis);
          b0 = detail::mul(b0, g), b1 = detail::mul(b1, g);
        }
      }
    }
  }

  const cplx ls = log_scaling(kind, kode, p);
  // J = A exp(Im w), or A itself from the series; H(1) = B exp(iw).
  const Factor fa =
      need_a ? exp_factor(cplx(a_scaled ? w.imag() : 0.0, 0.0) + ls) : Factor{1.0, false};
  Factor fb{1.0, false};
  // The decaying Hankel function alone, far from the axis: exp(-Im w) = 2^-e exp(r) leaves
  // 2^-e to the recurrence, so that the orders past |w| that grow back into the range are
  // not lost with the low ones (store_upward_scaled).
  int decay_exponent = 0;
  if (need_b) {
    if (plain_b) {
      fb = Factor{1.0, false};
    } else if (kode == 1) {
      const double decay = !need_a && w.imag() > kDecayExponentFrom
                               ? detail::split_decay(w.imag(), &decay_exponent)
                               : std::exp(-w.imag());
      fb = Factor{decay * std::conj(cis), false};
    } else {
      fb = exp_factor(cplx(-w.imag(), w.real()) + ls);
    }
  }
  // For the expansion path: J exp(-Im w) = (B exp(i Re w - 2 Im w) + C exp(-i Re w)) / 2.
  cplx gb = 0.0, gc = 0.0;
  if (asymptotic) gb = 0.5 * std::exp(-2.0 * w.imag()) * std::conj(cis), gc = 0.5 * cis;
  const cplx inv = detail::reciprocal(w);
  const bool on_real_axis = zi == 0.0;
  const bool real_result = on_real_axis && (kind == kJ || (kind == kY && zr > 0.0));
  // Scaling removes exp(|Im z|) only; a high order at a small argument overflows in both.
  const double overflow_above =
      kind == kJ
          ? kInf
          : (kode == 1 && w.imag() > kGrowthFrom ? kGrowthOverflowAbove : kOrderOverflowAbove);

  cplx bm = 0.0, bk = b0, cm = 0.0, ck = c0;  // order k-1 and k
  // One coefficient per base unless a factor had to be split to avoid overflow.
  const bool split = fa.twice || fb.twice;
  const cplx ca = p.alpha * fa.f, cb = p.beta * fb.f;
  // On the expansion path the coefficient goes into the two weights once.
  const bool fold_a = asymptotic && !split;
  if (fold_a) gb = detail::mul(ca, gb), gc = detail::mul(ca, gc);
  const bool direct_a = !split && (fold_a || ca == 1.0);
  bool overflow = false;
  // The tables the viewer asks for most, J alone or H(1) alone, in plain doubles: the
  // general loop below keeps every base and test inside and costs twice as much.
  const bool plain_j = need_a && !need_b && !asymptotic && direct_a;
  // H(1) alone: its coefficient goes into the two start values (the recurrence is linear).
  const bool plain_h = need_b && !need_a && !split;
  if (plain_h) {
    // The conjugate and the order's sign carry the start values to z, where the
    // recurrence runs on: both commute with it exactly.
    cplx s0 = cb == 1.0 ? b0 : detail::mul(cb, b0), s1 = cb == 1.0 ? b1 : detail::mul(cb, b1);
    if (p.conj) s0 = std::conj(s0), s1 = std::conj(s1);
    if (p.alternate) s1 = -s1;
    const cplx inv_z = detail::reciprocal(cplx(zr, zi));
    if (decay_exponent > 0)
      detail::store_upward_scaled(s0, s1, decay_exponent, inv_z, first, last, overflow_above, cyr,
                                  cyi, nz, ierr);
    else
      detail::store_upward(s0, s1, inv_z, first, last, overflow_above, false, cyr, cyi, nz, ierr);
    return;
  }
  if (plain_j) {
    const double conj = p.conj ? -1.0 : 1.0;
    int underflows = 0;
    for (int k = first; k <= last; ++k) {
      double vr = cyr[k - first], vi = cyi[k - first];
      if (p.alternate && (k & 1)) vr = -vr, vi = -vi;
      vi = real_result ? 0.0 : conj * vi;
      overflow |= store_result(vr, vi, on_real_axis && k <= az, overflow_above, cyr + (k - first),
                               cyi + (k - first), &underflows);
    }
    *nz += underflows;
  }
  for (int k = 0; k <= last && !plain_j; ++k) {
    if (k == 1) bm = b0, bk = b1, cm = c0, ck = c1;
    if (k >= 2 && (need_b || asymptotic)) {
      const double t = 2.0 * double(k - 1);
      const double fr = t * inv.real(), fi = t * inv.imag();
      const cplx bn(fr * bk.real() - fi * bk.imag() - bm.real(),
                    fr * bk.imag() + fi * bk.real() - bm.imag());
      bm = bk, bk = bn;
      if (asymptotic) {
        const cplx cn(fr * ck.real() - fi * ck.imag() - cm.real(),
                      fr * ck.imag() + fi * ck.real() - cm.imag());
        cm = ck, ck = cn;
      }
    }
    if (k < first) continue;
    const int j = k - first;
    cplx v = 0.0;
    if (need_a) {
      const cplx a = asymptotic ? detail::mul(bk, gb) + detail::mul(ck, gc) : cplx(cyr[j], cyi[j]);
      v = direct_a ? a : split ? apply(p.alpha * a, fa) : detail::mul(ca, a);
    }
    if (need_b) {
      if (std::isfinite(bk.real()) && std::isfinite(bk.imag()))
        v += split ? apply(p.beta * bk, fb) : detail::mul(cb, bk);
      else
        v = cplx(kInf, kInf);
    }
    if (p.alternate && (k & 1)) v = -v;
    if (p.conj) v = cplx(v.real(), -v.imag());
    if (real_result) v = cplx(v.real(), 0.0);
    overflow |= store_result(v.real(), v.imag(), on_real_axis && k <= az, overflow_above, cyr + j,
                             cyi + j, nz);
  }
  if (overflow && *ierr == 0) *ierr = 2;
  if (*ierr == 2) *nz = 0;
}

// Unscaled J and H(1), the calls the field synthesis makes: out of line, so that the
// entry points stay thin, with only the checks that decide IERR 0 (any other code, and
// every case the lean paths decline, is the general path's).
[[gnu::noinline]] void lean_first(int kind, double zr, double zi, double fnu, int n, double* cyr,
                                  double* cyi, int* nz, int* ierr) {
  if (n >= 1 && fnu >= 0.0 && fnu + n - 1 <= detail::kPartialLossLimit && is_integer(fnu) &&
      std::isfinite(zr) && std::isfinite(zi) && (zr != 0.0 || zi != 0.0)) {
    const double az = modulus(zr, zi);
    if (az <= detail::kPartialLossLimit && (kind != kJ || std::fabs(zi) <= detail::kElim)) {
      *nz = 0;
      *ierr = 0;
      if (lean(kind, zr, zi, az, int(fnu), n, cyr, cyi, nz, ierr)) return;
    }
  }
  compute(kind, zr, zi, fnu, 1, n, cyr, cyi, nz, ierr);
}

}  // namespace

void zbesj(double zr, double zi, double fnu, int kode, int n, double* cyr, double* cyi, int* nz,
           int* ierr) {
  if (kode == 1) return lean_first(kJ, zr, zi, fnu, n, cyr, cyi, nz, ierr);
  compute(kJ, zr, zi, fnu, kode, n, cyr, cyi, nz, ierr);
}

void zbesy(double zr, double zi, double fnu, int kode, int n, double* cyr, double* cyi, int* nz,
           double* cwrkr, double* cwrki, int* ierr) {
  // The work space is not needed: J is kept in the outputs and combined in place.
  (void)cwrkr, (void)cwrki;
  compute(kY, zr, zi, fnu, kode, n, cyr, cyi, nz, ierr);
}

void zbesh(double zr, double zi, double fnu, int kode, int m, int n, double* cyr, double* cyi,
           int* nz, int* ierr) {
  if (m != 1 && m != 2) {
    *nz = 0;
    *ierr = 1;
    return;
  }
  if (m == 1 && kode == 1) return lean_first(kH1, zr, zi, fnu, n, cyr, cyi, nz, ierr);
  compute(m == 1 ? kH1 : kH2, zr, zi, fnu, kode, n, cyr, cyi, nz, ierr);
}

}  // namespace amos
