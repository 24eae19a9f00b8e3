// The upward recurrence for values that start below the double range: the decaying
// Hankel functions (H(1) above the real axis, H(2) below) unscaled at |Im z| above about
// 700, where exp(-|Im z|) is subnormal or zero while the orders past |z| grow back into
// the range (H(1)_1500(0.5 + 800i) is 1e163).
//
// Method: exp(-y) = 2^-e exp(r), e = round(y / ln 2), r = y' - y with y' = e ln 2 in two
// parts (Cody and Waite): e ln2_hi is exact and y' - y exact by Sterbenz's lemma, so r
// is right to an ulp of ln(2)/2. The recurrence f_(k+1) = (2k/z) f_k - f_(k-1) runs on
// 2^e times the values; once they pass 2^512, both are multiplied by 2^-d, d = min(e, 512),
// and e falls by d; when e reaches 0 the plain recurrence takes over. Scaling by powers
// of two is exact, so every order carries the rounding of the plain recurrence, and a
// value is counted as an underflow only when 2^-e f_k itself is below the limit.
// Domain: y <= 2^20 for the exactness of e ln2_hi (beyond, |z| passes the partial-loss
// limit and e ln 2 rounds to a relative 1e-16 of y).
// Cost: the steps of the recurrence from order 0, one test each; an ldexp per order
// stored while e > 0.
// Accuracy: that of the plain recurrence, about 1e-16 relative per order (against mpmath at
// orders 350 to 3500: 2.7e-13 at worst, where scipy is off by up to 1e-12).
#include <algorithm>
#include <cmath>

#include "amos/detail.h"

namespace amos::detail {
namespace {

// ln 2 = kLn2Hi + kLn2Lo, kLn2Hi with its last 32 bits zero (fdlibm's split).
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr int kGiveBack = 512;
const double kRescaleAbove = std::ldexp(1.0, kGiveBack);

}  // namespace

double split_decay(double y, int* e) {
  const double m = std::nearbyint(y * kInvLn2);
  *e = int(m);
  return std::exp((m * kLn2Hi - y) + m * kLn2Lo);
}

void store_upward_scaled(cplx f0, cplx f1, int e, cplx inv, int first, int last, double above,
                         double* cyr, double* cyi, int* nz, int* ierr) {
  const double ir = inv.real(), ii = inv.imag();
  double pr = f0.real(), pi = f0.imag(), qr = f1.real(), qi = f1.imag();  // k-1, then k
  int underflows = 0;
  const auto put = [&](double vr, double vi, int k) {
    // Below 2^512 and e > 0: nothing here overflows.
    store_value(std::ldexp(vr, -e), std::ldexp(vi, -e), above, cyr + (k - first), cyi + (k - first),
                &underflows);
  };
  if (first == 0) put(pr, pi, 0);
  int k = 1;
  for (; k <= last; ++k) {
    if (k >= 2) {
      const double s = 2.0 * (k - 1), fr = s * ir, fi = s * ii;
      const double nr = fr * qr - fi * qi - pr, ni = fr * qi + fi * qr - pi;
      pr = qr, pi = qi, qr = nr, qi = ni;
    }
    if (std::max(std::fabs(qr), std::fabs(qi)) > kRescaleAbove) {
      const int d = std::min(e, kGiveBack);
      pr = std::ldexp(pr, -d), pi = std::ldexp(pi, -d);
      qr = std::ldexp(qr, -d), qi = std::ldexp(qi, -d);
      e -= d;
      if (e == 0) break;
    }
    if (k >= first) put(qr, qi, k);
  }
  if (k > last) {
    *nz = underflows;
    return;
  }
  // From order k on the values are the functions themselves.
  const int rest = std::max(first, k);
  store_upward(cplx(pr, pi), cplx(qr, qi), inv, rest, last, above, false, cyr + (rest - first),
               cyi + (rest - first), nz, ierr, k - 1);
  if (*ierr != 2) *nz += underflows;
}

}  // namespace amos::detail
