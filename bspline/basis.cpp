/*
 * Builds B-spline values in one buffer by raising the order: pass j turns j values into j + 1.
 * Each denominator is a knot difference spanning interval left, hence positive when that interval
 * is not empty.
 */
#include "bspline/basis.h"

#include "bspline/scratch.h"

namespace bspline {

void dbs_basis(const double* knot, int k, double x, int left, double* basis) {
  auto t = [&](int i) { return knot[i - 1]; };
  auto b = [&](int i) -> double& { return basis[i - 1]; };
  detail::Scratch dr(k);
  detail::Scratch dl(k);
  b(1) = 1.0;
  for (int j = 1; j < k; ++j) {
    dr(j) = t(left + j) - x;
    dl(j) = x - t(left + 1 - j);
    double saved = 0.0;
    for (int i = 1; i <= j; ++i) {
      const double term = b(i) / (dr(i) + dl(j + 1 - i));
      b(i) = saved + dr(i) * term;
      saved = dl(j + 1 - i) * term;
    }
    b(j + 1) = saved;
  }
}

}  // namespace bspline
