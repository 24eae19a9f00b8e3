// dbs2vl on every point of a tensor grid, such as the pixel centres of an image, with
// each point's value to the bit the one dbs2vl gives there. Unlike dbs2gd it keeps
// dbs2vl's rules: half-open intervals (a point on the last knot fails), the piece to
// the right of an interior knot, the same scheme and the same failures.
#pragma once

namespace bspline {

// vals[j * ldvals + i] = dbs2vl(xpts[i], ypts[j], ...) for i < nxpts, j < nypts
// (0-based; ldvals >= nxpts); points in any order, ascending or descending the cheap
// case. When a point fails, the failure is the one dbs2vl raises at the first failing
// point taken column by column (i outer, j inner); vals is then left unspecified.
void dbs2vl_grid(int nxpts, const double* xpts, int nypts, const double* ypts, int kx, int ky,
                 const double* xknot, const double* yknot, int nx, int ny, const double* coef,
                 double* vals, int ldvals);

}  // namespace bspline
