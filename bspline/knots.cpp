/*
 * Builds the knots in three runs: the repeated first point, the interior knots and the repeated
 * end knot. The order is checked before any of them is written.
 */
#include "bspline/knots.h"

#include <cmath>
#include <limits>

#include "bspline/records.h"

namespace bspline {

namespace {

double end_knot(double last) {
  const double scaled = (1.0 + eps) * last;
  // For last = 0 the product is 0 and for last = -1 it lies below -1, so both take the next double
  // instead.
  if (scaled > last) return scaled;
  return std::nextafter(last, std::numeric_limits<double>::infinity());
}

}  // namespace

void dbsnak(int nx, const double* xpts, int kxord, double* xknot) {
  if (kxord < 0 || kxord > nx) {
    detail::fail({detail::record({"subroutine dbsnak: error"}),
                  detail::record({"0 <= kxord <= nx is required."}),
                  detail::record({"kxord = ", kxord, " and nx = ", nx, " is given."})});
  }
  auto pts = [&](int i) { return xpts[i - 1]; };
  for (int i = 1; i <= kxord; ++i) xknot[i - 1] = pts(1);
  const int h = kxord / 2;
  for (int i = kxord + 1; i <= nx; ++i) {
    if (kxord % 2 == 0) {
      // With nx = 5 and kxord = 4, h is 2 and the one interior knot, i = 5, is pts(3).
      xknot[i - 1] = pts(i - h);
    } else {
      // With nx = 5 and kxord = 3, h is 1 and knot 4 is the midpoint of pts(2) and pts(3).
      xknot[i - 1] = (pts(i - h) + pts(i - h - 1)) * 0.5;
    }
  }
  if (kxord > 0) {
    const double end = end_knot(pts(nx));
    for (int i = nx + 1; i <= nx + kxord; ++i) xknot[i - 1] = end;
  }
}

}  // namespace bspline
