// Evaluation of a spline of one, two or three variables, or of one partial
// derivative, on every point of a grid in one call. Points of a direction may come in
// any order; ascending is the fast case. Every point must lie in [t(1), t(n+k)] of
// its direction, both ends included (the end pieces are continued there); a decreasing
// knot pair or a point outside throws Failure before anything is written to vals.
#pragma once

namespace bspline {

// Interval search with a guess: on return left is in [k, nknot-k], the interval whose
// piece serves x. A guess in (k, nknot-k] is hunted from; any other is ignored. A
// point on an interior knot may take either neighbouring piece, depending on the
// guess. Throws Failure when nknot < 2k (there is no such interval).
void dbs_find_interval(const double* knot, int nknot, int k, double x, int& left);

// vals(i) for the points xpts(1..npts): value (ider 0) or derivative of order ider.
void dbs1gd(int ider, int npts, const double* xpts, int kx, const double* xknot, int nx,
            const double* coef, double* vals);

// vals(i, j) at (xpts(i), ypts(j)), leading extent ldvals >= nxpts.
void dbs2gd(int iderx, int idery, int nxpts, const double* xpts, int nypts, const double* ypts,
            int kx, int ky, const double* xknot, const double* yknot, int nx, int ny,
            const double* coef, double* vals, int ldvals);

// vals(i, j, k) at (xpts(i), ypts(j), zpts(k)), extents ldvals >= nxpts and
// mdvals >= nypts. Derivatives go through dbs3dr point by point, which rejects a point
// on the last knot of its direction.
void dbs3gd(int iderx, int idery, int iderz, int nxpts, const double* xpts, int nypts,
            const double* ypts, int nzpts, const double* zpts, int kx, int ky, int kz,
            const double* xknot, const double* yknot, const double* zknot, int nx, int ny, int nz,
            const double* coef, double* vals, int ldvals, int mdvals);

}  // namespace bspline
