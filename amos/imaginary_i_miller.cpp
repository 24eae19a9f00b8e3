// I_k(y) by Miller's backward recurrence, y > 0.
//
// Method: I_(k-1) = (2k/y) I_k + I_(k+1) run downwards from an order M where I is
// negligible, normalised by exp(y) = I_0 + 2 sum_k I_k. I is the minimal solution, so the
// backward direction is stable, and every step and every term of the sum adds positive
// numbers: nothing cancels. M comes from the forward test: a solution started as (0, 1)
// at the highest wanted order grows like K/I, and M is where it passes 1e15, two orders
// on (the rule the complex recurrence uses at the same points, where its magnitudes are
// these).
// Cost: about 2 (M - top) + top real steps, M - top ~ sqrt(70 y) for low orders at large
// y, less for orders above y.
// Accuracy: 6e-16 worst for orders 0 and 1 from y = 2 to 700 (against 40-digit values);
// higher orders add about one rounding per step below M.
#include <algorithm>
#include <cmath>

#include "amos/detail.h"
#include "amos/imaginary_methods.h"

namespace amos::detail {
namespace {

constexpr double kGrowth = 1.0e15;
constexpr double kRescaleAbove = 1.0e250;
constexpr double kRescaleBy = 1.0e-250;

// Both loops take two steps per pass, D_(k+2) = (a_(k+1) a_k + 1) D_k + a_(k+1) D_(k-1)
// with a_k = 2k/y besides D_(k+1) = a_k D_k + D_(k-1): half the dependency chain.
int start_order(const TwoOverY& two_inv, int top) {
  double p = 0.0, q = 1.0;  // D_(k-1), D_k
  for (int k = top + 1;; k += 2) {
    const double a = two_inv.at(k), b = two_inv.at(k + 1);
    const double d1 = a * q + p;
    if (d1 >= kGrowth) return k + 3;
    const double d2 = (b * a + 1.0) * q + b * p;
    if (d2 >= kGrowth) return k + 4;
    p = d1, q = d2;
  }
}

}  // namespace

void modified_i_miller(double y, int first, int n, double* out) {
  const int last = first + n - 1;
  const TwoOverY two_inv = two_over(y);
  const int m = start_order(two_inv, std::max(last, 1));
  double p = 1.0, q = 0.0, sum = 0.0;  // p_k, p_(k+1), sum of p_j for j > k
  int k = m;
  // Above the wanted orders nothing is stored. Two steps grow p by less than
  // (2k/y + 1)^2 < 1e7 (k < 2100, y > 1), so one test per pass keeps it finite.
  for (; k - 1 > last; k -= 2) {
    const double a = two_inv.at(k), b = two_inv.at(k - 1);
    const double p1 = a * p + q;
    const double p2 = (b * a + 1.0) * p + b * q;
    sum += p + p1;
    q = p1, p = p2;
    if (p > kRescaleAbove) p *= kRescaleBy, q *= kRescaleBy, sum *= kRescaleBy;
  }
  if (k > last) {  // one order above the wanted ones left
    sum += p;
    const double next = two_inv.at(k) * p + q;
    q = p, p = next, --k;
  }
  for (; k >= 1; --k) {
    if (k >= first) out[k - first] = p;
    sum += p;
    const double next = two_inv.at(k) * p + q;
    q = p, p = next;
    if (p > kRescaleAbove) {
      p *= kRescaleBy, q *= kRescaleBy, sum *= kRescaleBy;
      for (int j = std::max(k, first); j <= last; ++j) out[j - first] *= kRescaleBy;
    }
  }
  if (first == 0) out[0] = p;
  const double c = std::exp(y) / (p + 2.0 * sum);
  for (int j = 0; j < n; ++j) out[j] *= c;
}

}  // namespace amos::detail
