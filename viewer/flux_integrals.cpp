/*
 * Sums over the grid points of the last run, each point standing for one equal area element. The
 * flux sum selects points by their distance from the axis, the effective area by their stored
 * region code.
 */
#include "viewer/flux_integrals.h"

#include <cmath>
#include <complex>

namespace viewer {

double grid_area_element(const ViewBox& box, int n) {
  const float w = box.xmax - box.xmin;
  const float h = box.ymax - box.ymin;
  // A single point carries the whole box instead of dividing by zero. A box of 10 by 10 with n =
  // 11 gives 1.
  const double steps = n > 1 ? double(n - 1) : 1.0;
  return double(w) * double(h) / (steps * steps);
}

double integrate_flux_in_disk(const FieldGridSet& grids, const ViewBox& box, double radius) {
  const FieldGrid& s = grids.s_grid;
  const int n = grids.computed_resolution;
  // A missing or mismatched grid gives 0, and n below 2 would divide by zero in the coordinates.
  if (!s.present() || s.side != n || n < 2) return 0.0;
  const float w = box.xmax - box.xmin;
  const float h = box.ymax - box.ymin;
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double x = box.xmin + double(i - 1) / (n - 1) * w;
    for (int j = 1; j <= n; ++j) {
      const double y = box.ymin + double(j - 1) / (n - 1) * h;
      if (std::sqrt(x * x + y * y) <= radius) sum += s.at(i, j, 3).real();
    }
  }
  return sum * grid_area_element(box, n);
}

EffectiveArea effective_area(const FieldGridSet& grids, const ViewBox& box, int field,
                             int component, const std::function<void(int)>& before_row) {
  EffectiveArea result;
  const FieldGrid& f = field_grid(grids, field);
  const FieldGrid& e = grids.e_grid;
  const int n = grids.computed_resolution;
  // The E grid must fit as well, because it holds the region codes even when another field is
  // summed.
  if (!f.present() || f.side != n || e.side != n) return result;
  for (int i = 1; i <= n; ++i) {
    if (before_row) before_row(i);
    for (int j = 1; j <= n; ++j) {
      const double code = e.at(i, j, 8).real();
      if (code != 3.0 && code != 4.0) continue;
      const double a = std::abs(f.at(i, j, component));
      result.s2 += a * a;
      result.s4 += a * a * a * a;
    }
  }
  const double da = grid_area_element(box, n);
  result.defined = result.s4 > 0.0;
  // For a uniform field this is the area covered: |F| = 2 at 10 points with da = 0.5 gives 20 * 20
  // / 80 = 5.
  if (result.defined) result.area = (result.s2 * da) * (result.s2 * da) / (result.s4 * da);
  return result;
}

}  // namespace viewer
