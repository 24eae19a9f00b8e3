#include "viewer/mode/regions.h"

#include <cmath>

namespace viewer {

namespace {

double distance_to_centre(const Cylinder& c, double xp, double yp) {
  const double dx = xp - c.rho * std::cos(c.phi);
  const double dy = yp - c.rho * std::sin(c.phi);
  return std::sqrt(dx * dx + dy * dy);
}

// False when the centre lies so much farther from or nearer to the axis than the
// point that the point can neither be inside the cylinder nor on its surface
// within the tolerance: the distance is at least the difference of the two radii.
// The margin covers the rounding of the distance many times over, so skipping
// such a cylinder never changes a result and saves its cos and sin.
bool may_hold(const Cylinder& c, double r) {
  r = std::abs(r);
  const double rho = std::abs(c.rho);
  const double reach = c.radius * (1.0 + 2e-5) + 1e-9 * (r + rho + std::abs(c.radius));
  return !(std::abs(r - rho) > reach);
}

}  // namespace

int point_region(const FibreStructure& structure, double x, double y) {
  const double r = std::sqrt(x * x + y * y);
  const double theta = std::atan2(y, x);
  if (!(r < structure.cladding.inner_radius)) {
    return r <= structure.cladding.outer_radius ? kRegionCladding : kRegionJacket;
  }
  // The point goes through its polar form so that both classifiers measure the
  // same position.
  const double xp = r * std::cos(theta);
  const double yp = r * std::sin(theta);
  const CylinderTable& table = structure.cylinders;
  const int groups = walkable_group_count(table);
  int code = kRegionMatrix;
  for (int g = 1; g <= groups; ++g) {
    const int members = members_in_group(table, g);
    for (int m = 1; m <= members; ++m) {
      const Cylinder& c = table.cell(g, m);
      if (may_hold(c, r) && distance_to_centre(c, xp, yp) <= c.radius) code = kRegionCylinder;
    }
  }
  return code;
}

FieldPointClass classify_field_point(const FibreStructure& structure, bool ignore_cladding,
                                     double r, double theta, bool boundary_flag) {
  const double inner = structure.cladding.inner_radius;
  const double outer = structure.cladding.outer_radius;
  bool inside = false;
  bool in_cladding = false;
  bool in_jacket = false;
  int hit_group = 0;
  int hit_member = 0;
  if (r < inner) {
    const double xp = r * std::cos(theta);
    const double yp = r * std::sin(theta);
    const CylinderTable& table = structure.cylinders;
    const int groups = walkable_group_count(table);
    // No early exit: the last cylinder in table order that holds the point or
    // carries it on its surface decides.
    for (int g = 1; g <= groups; ++g) {
      const int members = members_in_group(table, g);
      for (int m = 1; m <= members; ++m) {
        const Cylinder& c = table.cell(g, m);
        if (!may_hold(c, r)) continue;
        const double d = distance_to_centre(c, xp, yp);
        if (d <= c.radius) {
          inside = true;
          hit_group = g;
          hit_member = m;
        }
        // At the centre the relative distance is infinite: never a surface point.
        if (d > 0.0 && std::abs(d - c.radius) / d <= 1e-5) {
          inside = boundary_flag;
          if (boundary_flag) {
            hit_group = g;
            hit_member = m;
          }
        }
      }
    }
  } else if (r == inner) {
    // The matrix on both sides; the flag only picks the matrix expansion.
  } else if (r == outer) {
    (boundary_flag ? in_cladding : in_jacket) = true;
  } else if (r < outer) {
    in_cladding = true;
  } else {
    in_jacket = true;
  }

  FieldPointClass result;
  if (in_jacket && !ignore_cladding) {
    result.code = kRegionJacket;
  } else if (in_cladding && !ignore_cladding) {
    result.code = kRegionCladding;
  } else if (inside) {
    result.code = kRegionCylinder;
    result.hit_group = hit_group;
    result.hit_member = hit_member;
  } else {
    result.code = kRegionMatrix;
  }
  return result;
}

}  // namespace viewer
