// Unscaled J_k(z) tables for 1e-5 <= |z| <= 2 and top orders to kSmallTableTop, anywhere
// in the disc.
//
// Method: J_k(z) = (z/2)^k / k! sigma_k(t), t = z^2/4, sigma_k = sum (-t)^m k!/(m! (k+m)!),
// at the top orders S, S+1 from a fixed table of coefficients (second-order Horner, two
// chains side by side), then J_(k-1) = (2k/z) J_k - J_(k+1) down to the lowest order
// asked for, stable for the minimal solution J; tables of up to four orders take each
// order from its own series. The series do not cancel for |t| <= 1
// (sigma_k >= 0.2), and one degree from |t| serves every order: its first omitted term
// is below 1e-18 at k = 0 and smaller beyond. Nothing underflows: |J_40(1e-5)| ~ 1e-260.
// Cost: at most 15 Horner steps of two chains, S products for (z/2)^S, one step per order.
// Accuracy (against 40-digit values): 1.2e-15 relative, 1.7e-16 of the size of J and Y.
#include <array>
#include <cmath>
#include <limits>

#include "amos/detail.h"
#include "amos/series_coefficients.h"

namespace amos::detail {
namespace {

constexpr double kTail = 1.0e-18;

constexpr std::array<double, kSigmaOrders> kInverseFactorials = [] {
  std::array<double, kSigmaOrders> f{};
  double p = 1.0;  // k!, exact to 22!
  for (int k = 0; k < kSigmaOrders; ++k) {
    if (k > 0) p *= k;
    f[std::size_t(k)] = 1.0 / p;
  }
  return f;
}();

// The largest |t| for which terms 0..d suffice.
constexpr std::array<double, kSeriesCoefficients> kReach = [] {
  std::array<double, kSeriesCoefficients> reach{};
  for (int d = 0; d + 1 < kSeriesCoefficients; ++d)
    reach[std::size_t(d)] = series_reach(kSigma[0][std::size_t(d + 1)], d + 1, kTail, 2.0);
  return reach;
}();

// (z/2)^k for k >= 0.
cplx half_power(cplx h, int k) {
  double lr = 1.0, li = 0.0;
  for (int j = 1; j <= k; ++j) {
    const double r = lr * h.real() - li * h.imag();
    li = lr * h.imag() + li * h.real(), lr = r;
  }
  return {lr, li};
}

// N <= 4 orders each from its own series: no division and no recurrence, the cheapest
// way to the short tables.
template <int N>
void direct_orders(cplx z, cplx h, cplx t, int deg, int first, double* cyr, double* cyi, int* nz) {
  const double* c[N];
  for (int i = 0; i < N; ++i) c[i] = kSigma[std::size_t(first + i)].data();
  cplx sigma[N];
  real_polynomials<N>(c, deg, -t, sigma);
  cplx lead = half_power(h, first) * kInverseFactorials[std::size_t(first)];  // (z/2)^k / k!
  const double pin = z.imag() == 0.0 ? 0.0 : 1.0;  // J is real on the real axis
  int underflows = 0;
  for (int i = 0; i < N; ++i) {
    if (i > 0) lead = mul(lead, h * inverse(first + i));
    const cplx v = mul(lead, sigma[i]);
    store_value(v.real(), pin * v.imag(), std::numeric_limits<double>::max(), cyr + i, cyi + i,
                &underflows);
  }
  *nz = underflows;
}

}  // namespace

void small_j_table(cplx z, int first, int n, double* cyr, double* cyi, int* nz) {
  const int last = first + n - 1;
  const int s = last > 1 ? last : 1;  // start orders S, S+1
  const cplx h = 0.5 * z, t = mul(h, h);
  const double at = size(t);  // >= |t|: a safe degree
  int deg = 1;
  while (deg < kSeriesCoefficients - 2 && at > kReach[std::size_t(deg)]) ++deg;
  switch (n) {
    case 1:
      return direct_orders<1>(z, h, t, deg, first, cyr, cyi, nz);
    case 2:
      return direct_orders<2>(z, h, t, deg, first, cyr, cyi, nz);
    case 3:
      return direct_orders<3>(z, h, t, deg, first, cyr, cyi, nz);
    case 4:
      return direct_orders<4>(z, h, t, deg, first, cyr, cyi, nz);
    default:
      break;
  }
  cplx sigma[2];
  real_polynomials<2>({kSigma[std::size_t(s)].data(), kSigma[std::size_t(s + 1)].data()}, deg, -t,
                      sigma);
  const cplx lead = half_power(h, s) * kInverseFactorials[std::size_t(s)];  // (z/2)^S / S!
  const cplx top = mul(lead, sigma[0]);                                     // order S
  const cplx above_top = mul(mul(lead, h * inverse(s + 1)), sigma[1]);      // order S+1
  const cplx inv = reciprocal(z);
  const double ir = inv.real(), ii = inv.imag();
  const double pin = z.imag() == 0.0 ? 0.0 : 1.0;  // J is real on the real axis
  const double huge = std::numeric_limits<double>::max();
  double pr = top.real(), pi = top.imag(), qr = above_top.real(), qi = above_top.imag();
  int underflows = 0;
  double f = 2.0 * double(s);  // 2k at order k
  for (int k = s;; --k, f -= 2.0) {
    if (k <= last)
      store_value(pr, pin * pi, huge, cyr + (k - first), cyi + (k - first), &underflows);
    if (k == first) break;
    const double fr = f * ir, fi = f * ii;
    const double nr = fr * pr - fi * pi - qr, ni = fr * pi + fi * pr - qi;
    qr = pr, qi = pi, pr = nr, pi = ni;
  }
  *nz = underflows;
}

}  // namespace amos::detail
