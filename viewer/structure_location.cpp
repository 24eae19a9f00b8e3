/*
 * Sorts a point by its distance from the centre: the two cladding boundaries are tried first, then
 * jacket or cladding, and only a point inside the inner radius is compared with the cylinders.
 * Every boundary test shares a tolerance scaled by the size of a pixel.
 */
#include "viewer/structure_location.h"

#include <cmath>

#include "viewer/mode/viewer_state.h"

namespace viewer {

int locate_point_in_structure(const ViewerState& state, double x, double y, int& group,
                              int& member) {
  const double r = std::sqrt(x * x + y * y);
  const double theta = std::atan2(y, x);
  const ViewBox& box = state.settings.view_box;
  // The width of one pixel in structure units: a view box from -1 to 1 in a 200 pixel viewport at
  // zoom 1 gives 0.01.
  const double s = (double(box.xmax) - box.xmin) /
                   (double(state.map.viewport_width) * state.settings.zoom_factor);
  // (1 + sqrt 2)/4 and (sqrt 2 - 1)/4: half a pixel along the axes, more on diagonals.
  auto tol = [s](double a) { return (0.6035533905932737 - std::cos(a) * 0.10355339059327376) * s; };
  const double ra = state.loaded.structure.cladding.inner_radius;
  const double rb = state.loaded.structure.cladding.outer_radius;
  if (std::abs(r - ra) < tol(theta)) return kOnInnerBoundary;
  if (r >= ra) {
    if (std::abs(r - rb) < tol(theta)) return kOnOuterBoundary;
    return r > rb ? kInJacket : kInCladding;
  }
  int kind = kInMatrix;
  const double xp = r * std::cos(theta), yp = r * std::sin(theta);
  const CylinderTable& table = state.loaded.structure.cylinders;
  // A table left half-built by a stopped load is not walked.
  const int groups = walkable_group_count(table);
  for (int g = 1; g <= groups; ++g) {
    for (int m = 1; m <= members_in_group(table, g); ++m) {
      const Cylinder& c = table.cell(g, m);
      const double dx = xp - c.rho * std::cos(c.phi);
      const double dy = yp - c.rho * std::sin(c.phi);
      const double d = std::sqrt(dx * dx + dy * dy);
      // The surface test comes before the inside test, as a point just within the rim passes both.
      // The loop does not stop at a match, so a later cylinder replaces an earlier one.
      if (std::abs(d - c.radius) < tol(std::atan2(dy, dx))) {
        kind = kOnCylinderSurface;
        group = g;
        member = m;
      } else if (d <= c.radius) {
        kind = kInsideCylinder;
        group = g;
        member = m;
      }
    }
  }
  return kind;
}

}  // namespace viewer
