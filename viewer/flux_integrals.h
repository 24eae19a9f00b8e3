// Sums over the field grid of the last run: the axial power flux inside a disk about
// the fibre axis and the effective area of one field component.
#pragma once

#include <functional>

#include "viewer/mode/field_records.h"
#include "viewer/mode/view_box.h"

namespace viewer {

// The area carried by one grid point. The N points of a side span the box, so they
// lie W/(N-1) apart.
double grid_area_element(const ViewBox& box, int n);

// Sum of Re S_z over the grid points within `radius` of the axis (a point on the
// circle counts), times the area element; points placed by the given box.
double integrate_flux_in_disk(const FieldGridSet& grids, const ViewBox& box, double radius);

struct EffectiveArea {
  double s2 = 0.0;  // sum of |F|^2 over the points inside the inner radius
  double s4 = 0.0;  // sum of |F|^4
  double area = 0.0;
  bool defined = false;  // false when no point inside the inner radius carries field
};

// field 1 E, 2 H, 3 S; component 1..6. Points with region code 3 or 4 count.
// before_row (may be empty) is called with i before row i is summed.
EffectiveArea effective_area(const FieldGridSet& grids, const ViewBox& box, int field,
                             int component, const std::function<void(int)>& before_row = {});

}  // namespace viewer
