// Not-a-knot knot sequences.
#pragma once

namespace bspline {

// The gap between 1.0 and the next double. A constant, not state: it is the same
// on every call and every thread.
inline constexpr double eps = 0x1p-52;

// Knots xknot(1..nx+kxord) for interpolating at xpts(1..nx) (strictly increasing)
// with order kxord: kxord knots at xpts(1), the interior knots at the points (even
// orders) or at the midpoints of consecutive points (odd orders), and kxord end knots
// strictly above xpts(nx): (1+eps)*xpts(nx) when that lies above it (a positive last
// point), else the next double above xpts(nx), so that every view box, also one
// whose right or top edge is zero or negative, can be fitted and evaluated up to
// its edge. Throws Failure unless 0 <= kxord <= nx; no knot is written then.
void dbsnak(int nx, const double* xpts, int kxord, double* xknot);

}  // namespace bspline
