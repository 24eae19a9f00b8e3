// Power series started backward recurrence for J_k(w), 1e-5 <= |w| <= 2.
//
// Method: J_k(w) = (w/2)^k / k! sigma_k, sigma_k = sum_m (-w^2/4)^m k! / (m! (k+m)!), at the
// two highest orders S, S+1, then J_(k-1) = (2k/w) J_k - J_(k+1) down to order 0, which is
// stable for the minimal solution J and needs no normalisation. The series has no
// cancellation here (|w^2/4| <= 1). S is the highest wanted order, lowered to where
// (w/2)^S / S! is still above 1e-290; the orders above it are flushed as underflows.
// Y_0 from its series, pi/2 Y_0 = (ln(w/2) + gamma) J_0 - sum_m H_m (-w^2/4)^m / (m!)^2 with
// harmonic numbers H_m, and Y_1 from the Wronskian J_1 Y_0 - J_0 Y_1 = 2/(pi w); J_0 has no
// zero in |w| <= 2, and the Wronskian loses at most a factor 13 at |w| = 2.
// Cost: about 10 terms per series and one step per order; no start-order search.
// Accuracy: 1e-16 relative for J; Y_1 to a few 1e-15.
#include <algorithm>
#include <cmath>

#include "amos/detail.h"

namespace amos::detail {
namespace {

constexpr double kLeadFloor = 1.0e-290;
constexpr double kEps = 1.0e-17;

// sigma_k(t) and sigma_(k+1)(t), t = w^2/4, in one pass: the terms share (-t)^m and
// differ by real factors, so one complex product per term serves both.
void sigmas(cplx t, int k, cplx* sk, cplx* sk1) {
  const double mtr = -t.real(), mti = -t.imag();
  double pr = 1.0, pi = 0.0;  // (-t)^m
  double sr = 1.0, si = 0.0, ur = 1.0, ui = 0.0;
  double a = 1.0, b = 1.0;  // k! / (m! (k+m)!) and (k+1)! / (m! (k+1+m)!)
  double next = inverse(k + 1);
  for (int m = 1; m < 200; ++m) {
    const double im = inverse(m);
    const double r = pr * mtr - pi * mti;
    pi = pr * mti + pi * mtr, pr = r;
    a *= im * next;
    next = inverse(k + 1 + m);
    b *= im * next;
    sr += a * pr, si += a * pi;
    ur += b * pr, ui += b * pi;
    const double sp = std::fabs(pr) + std::fabs(pi);
    if (a * sp < kEps * (std::fabs(sr) + std::fabs(si)) &&
        b * sp < kEps * (std::fabs(ur) + std::fabs(ui)))
      break;
  }
  *sk = cplx(sr, si), *sk1 = cplx(ur, ui);
}

}  // namespace

void series_j(cplx w, bool want_y, int first, int n, double* jr, double* ji, LowOrders* low) {
  const int last = first + n - 1;
  const int top = std::max(last, 1);
  const cplx h = 0.5 * w, t = mul(h, h);
  cplx lead = 1.0;  // (w/2)^S / S!
  int s = 0;
  while (s < top) {
    const cplx next = mul(lead, h) * inverse(s + 1);
    if (size(next) < kLeadFloor) break;
    lead = next, ++s;
  }
  for (int k = s + 1; k <= last; ++k)
    if (k >= first) jr[k - first] = 0.0, ji[k - first] = 0.0;
  // p_k = J_k from p_S = lead sigma_S and p_(S+1) = lead sigma_(S+1) (w/2) / (S+1); the
  // floor on lead keeps both start values normal.
  cplx p, q;
  sigmas(t, s, &p, &q);
  q = mul(lead, mul(q, h) * inverse(s + 1));
  p = mul(lead, p);
  const cplx inv = reciprocal(w);
  cplx p1 = s == 1 ? p : 0.0;
  for (int k = s;; --k) {
    if (k >= first && k <= last) jr[k - first] = p.real(), ji[k - first] = p.imag();
    if (k == 1) p1 = p;
    if (k == 0) break;
    const cplx next = mul((2.0 * double(k)) * inv, p) - q;
    q = p, p = next;
  }
  low->j0 = p;
  low->j1 = p1;
  low->have_y = want_y;
  low->scaled = false;
  if (!want_y) return;
  cplx d = 1.0, sum = 0.0;
  double harmonic = 0.0;
  for (int m = 1; m < 200; ++m) {
    const double im = inverse(m);
    d = mul(d, -t * (im * im));
    harmonic += im;
    const cplx term = harmonic * d;
    sum += term;
    if (size(term) < kEps * (size(sum) + 1.0)) break;
  }
  low->y0 = kTwoOverPi * (log_half_plus_gamma(w) * low->j0 - sum);
  low->y1 = (low->j1 * low->y0 - kTwoOverPi * inv) / low->j0;
}

}  // namespace amos::detail
