// B-spline values and the banded collocation solver (used by the interpolation).
#pragma once

namespace bspline {

// basis(m) = B(left-k+m)(x) for m = 1..k, the order-k B-splines that are nonzero on
// knot interval left (knot(left) <= x < knot(left+1)); 1-based indices.
void dbs_basis(const double* knot, int k, double x, int left, double* basis);

// In-place L*U of a band matrix without pivoting: A(i,j) at band(ku+1+i-j, j), ldband
// rows. status = 1 on success, 2 on a zero pivot (columns before it stay factored).
void dbs_band_factor(double* band, int ldband, int n, int kl, int ku, int& status);

// Solves A*s = rhs with the factors of dbs_band_factor and writes s over rhs. Call it
// only after the factorisation succeeded.
void dbs_band_solve(const double* band, int ldband, int n, int kl, int ku, double* rhs);

}  // namespace bspline
