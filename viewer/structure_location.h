// What structure element lies under a point of the field plane, with a tolerance of
// about one pixel on every boundary.
#pragma once

namespace viewer {

struct ViewerState;

enum StructureLocation : int {
  kInJacket = 1,
  kInCladding = 2,
  kInMatrix = 3,
  kInsideCylinder = 4,
  kOnCylinderSurface = 5,
  kOnInnerBoundary = 6,
  kOnOuterBoundary = 7,
};

// Returns the location kind; group and member are written only for kinds 4 and 5
// (the last cylinder in table order that matches).
int locate_point_in_structure(const ViewerState& state, double x, double y, int& group,
                              int& member);

}  // namespace viewer
