// The four regions of the cross-section and the two ways of deciding a point's
// region: for drawing (Cartesian point) and for the field synthesis (polar point,
// boundary side, "Ignore Cladding").
#pragma once

#include "viewer/mode/mode_records.h"

namespace viewer {

enum RegionCode : int {
  kRegionJacket = 1,
  kRegionCladding = 2,
  kRegionMatrix = 3,
  kRegionCylinder = 4,
};

int point_region(const FibreStructure& structure, double x, double y);

struct FieldPointClass {
  int code = kRegionMatrix;
  int hit_group = 0;  // the cylinder holding the point, for code 4
  int hit_member = 0;
};

FieldPointClass classify_field_point(const FibreStructure& structure, bool ignore_cladding,
                                     double r, double theta, bool boundary_flag);

}  // namespace viewer
