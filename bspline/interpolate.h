// Tensor-product spline interpolation: coefficients of the spline that takes given
// values at given points. Arrays are column-major, first index fastest; orders and
// knots as dbsnak builds them. Each routine throws Failure when a data point has no
// knot interval or a collocation matrix is singular.
#pragma once

namespace bspline {

// coef(1..nx) with s(xpts(i)) = fdata(i).
void dbsint(int nx, const double* xpts, const double* fdata, int kx, const double* xknot,
            double* coef);

// coef(nx x ny) with s(xpts(i), ypts(j)) = fdata(i, j), fdata of leading extent
// ldfdata >= nx.
void dbs2in(int nx, const double* xpts, int ny, const double* ypts, const double* fdata,
            int ldfdata, int kx, int ky, const double* xknot, const double* yknot, double* coef);

// coef(nx x ny x nz) with s(xpts(i), ypts(j), zpts(l)) = fdata(i, j, l), fdata of
// extents ldfdata >= nx and mdfdata >= ny.
void dbs3in(int nx, const double* xpts, int ny, const double* ypts, int nz, const double* zpts,
            const double* fdata, int ldfdata, int mdfdata, int kx, int ky, int kz,
            const double* xknot, const double* yknot, const double* zknot, double* coef);

// One axis for nline lines at once: line j is column j of fdata (leading extent
// ldfdata); its coefficients go transposed to coef(j, i), line index fastest.
// band ((2k-1)*n) is the caller's scratch; rhs (n) is accepted for the interface and
// not used: the lines are solved several at a time in a block of the routine's own.
void db2in(const double* pts, int ldfdata, const double* fdata, const double* knot, int n, int k,
           int nline, double* rhs, double* band, double* coef);

// The z axis of a box: line (i, j) is fdata(i, j, 1..n); its coefficients go to
// coef(i, j, 1..n), not transposed, and solved there. coef's extents are passed again
// last; rhs is not used.
void db3in(const double* pts, int ldfdata, int mdfdata, const double* fdata, const double* knot,
           int n, int k, int nx, int ny, double* rhs, double* band, double* coef, int coef_nx,
           int coef_ny, int coef_nz);

}  // namespace bspline
