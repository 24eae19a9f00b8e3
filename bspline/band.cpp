/*
 * Solves banded linear systems in two steps. Factorisation overwrites the band with multipliers
 * below the diagonal and the upper factor on and above it; the solve then substitutes forward and
 * backward through them. One factorisation can serve many right-hand sides. The solve divides by
 * the diagonal untested, so it relies on a status of 1 and on the same ldband, n, kl and ku.
 */
#include <algorithm>

#include "bspline/basis.h"

namespace bspline {

void dbs_band_factor(double* band, int ldband, int n, int kl, int ku, int& status) {
  auto a = [&](int row, int col) -> double& { return band[(col - 1) * ldband + (row - 1)]; };
  const int mid = ku + 1;
  status = 1;
  if (n < 1) {
    status = 2;
    return;
  }
  if (n > 1) {
    // Without subdiagonals the matrix is already upper triangular, so only the pivots need
    // testing.
    if (kl == 0) {
      for (int i = 1; i <= n - 1; ++i) {
        if (a(mid, i) == 0.0) {
          status = 2;
          return;
        }
      }
    } else {
      for (int i = 1; i <= n - 1; ++i) {
        const double pivot = a(mid, i);
        if (pivot == 0.0) {
          status = 2;
          return;
        }
        const int jmax = std::min(kl, n - i);
        for (int j = 1; j <= jmax; ++j) a(mid + j, i) = a(mid + j, i) / pivot;
        const int pmax = std::min(ku, n - i);
        // Moving p columns right moves a matrix row p places up in band storage, hence mid - p.
        for (int p = 1; p <= pmax; ++p) {
          const double factor = a(mid - p, i + p);
          for (int j = 1; j <= jmax; ++j) {
            a(mid - p + j, i + p) = a(mid - p + j, i + p) - a(mid + j, i) * factor;
          }
        }
      }
    }
  }
  // The last pivot has no rows below it to eliminate, so it is only tested.
  status = a(mid, n) == 0.0 ? 2 : 1;
}

void dbs_band_solve(const double* band, int ldband, int n, int kl, int ku, double* rhs) {
  auto a = [&](int row, int col) { return band[(col - 1) * ldband + (row - 1)]; };
  auto r = [&](int i) -> double& { return rhs[i - 1]; };
  const int mid = ku + 1;
  if (n == 1) {
    r(1) = r(1) / a(mid, 1);
    return;
  }
  if (kl > 0) {
    for (int i = 1; i <= n - 1; ++i) {
      const int jmax = std::min(kl, n - i);
      for (int j = 1; j <= jmax; ++j) r(i + j) = r(i + j) - r(i) * a(mid + j, i);
    }
  }
  if (ku == 0) {
    for (int i = 1; i <= n; ++i) r(i) = r(i) / a(1, i);
    return;
  }
  for (int i = n; i >= 2; --i) {
    r(i) = r(i) / a(mid, i);
    const int jmax = std::min(ku, i - 1);
    for (int j = 1; j <= jmax; ++j) r(i - j) = r(i - j) - r(i) * a(mid - j, i);
  }
  r(1) = r(1) / a(mid, 1);
}

}  // namespace bspline
