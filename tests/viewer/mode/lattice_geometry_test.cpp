/*
 * Checks the pitch, lattice vectors, reciprocal vectors and zone outline that
 * compute_lattice_geometry derives from a table of cylinder centres. Small builders place
 * cylinders in polar coordinates and wrap them as an unexpanded table, while two tests get their
 * table from expand_cylinders_by_symmetry, so that groups have several members. Expected values
 * come from closed formulas for a hexagonal lattice. The later tests cover the choice of
 * direction, the counting of members, the results when there is no lattice, and the rounding of
 * centres.
 */
#include "viewer/mode/lattice_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "viewer/mode/symmetry_expansion.h"

namespace viewer {
namespace {

using std::numbers::pi;

// The default code of -1 marks a cylinder that has not been expanded; tests of symmetry groups
// pass another code.
Cylinder at(double rho, double phi, int code = -1) {
  Cylinder c;
  c.rho = rho;
  c.phi = phi;
  c.radius = 0.3;
  c.code = code;
  return c;
}

// An unexpanded table: every cylinder its own group.
CylinderTable groups_of_one(const std::vector<Cylinder>& cylinders) {
  CylinderTable t;
  t.cells = cylinders;
  t.group_count = int(cylinders.size());
  t.member_extent = 1;
  // The count for a code is stored at code + 1, so slot 0 serves the default code -1.
  t.members_by_code[0] = 1;
  return t;
}

// The points of a hexagonal lattice of the given pitch turned by t0, out to two
// rings, with angles in [0, 2 pi).
std::vector<Cylinder> hexagonal(double pitch, double t0, bool with_centre) {
  std::vector<Cylinder> out;
  for (int i = -3; i <= 3; ++i) {
    for (int j = -3; j <= 3; ++j) {
      const double x = pitch * (i + 0.5 * j);
      const double y = pitch * (0.8660254037844386 * j);
      const double rho = std::hypot(x, y);
      // The rings lie at 1, sqrt(3) and 2 pitches with six points each, and the next distance is
      // sqrt(7), about 2.65. The cut at 2.1 therefore keeps 18 points, or 19 with the centre.
      if (rho > 2.1 * pitch || (rho == 0.0 && !with_centre)) continue;
      double phi = rho == 0.0 ? 0.0 : std::atan2(y, x) + t0;
      // atan2 gives negative angles for the lower half plane, and adding t0 can also leave the
      // range, so both ends are wrapped.
      if (phi < 0) phi += 2 * pi;
      if (phi >= 2 * pi) phi -= 2 * pi;
      out.push_back(at(rho, phi));
    }
  }
  return out;
}

double dot(const std::array<double, 2>& a, const std::array<double, 2>& b) {
  return a[0] * b[0] + a[1] * b[1];
}

TEST(LatticeGeometry, HexagonalLatticeOfPitchTwo) {
  LatticeGeometry l;
  ASSERT_TRUE(compute_lattice_geometry(groups_of_one(hexagonal(2.0, 0.0, true)), l));
  EXPECT_NEAR(l.pitch, 2.0, 1e-6);
  EXPECT_EQ(l.cylinder_total, 19.0);
  EXPECT_NEAR(l.lattice_vec_1[0], 2.0, 1e-6);
  EXPECT_EQ(l.lattice_vec_1[1], 0.0);
  EXPECT_NEAR(l.lattice_vec_2[0], 1.0, 1e-6);
  EXPECT_NEAR(l.lattice_vec_2[1], std::sqrt(3.0), 1e-6);
  EXPECT_NEAR(l.zone_vertices[0][0], 2 * pi / 3 * std::cos(2 * pi / 3), 1e-6);
  EXPECT_NEAR(l.zone_vertices[0][1], 2 * pi / 3 * std::sin(2 * pi / 3), 1e-6);
  // The window is centred on zero: it starts at minus the corner distance 4 pi / (3 * 2) and spans
  // twice that.
  EXPECT_NEAR(l.k_offset, -2 * pi / 3, 1e-6);
  EXPECT_NEAR(l.k_span, 4 * pi / 3, 1e-6);
  // The window is single precision.
  EXPECT_EQ(l.k_span, float(25.132741228718345 / (l.pitch * 3)));
}

// Both centres, (1, 0) and (0, 0), are exact in single precision, so the pitch can be compared
// without a tolerance.
TEST(LatticeGeometry, CentresAtUnitDistanceGiveAnExactPitch) {
  LatticeGeometry l;
  ASSERT_TRUE(compute_lattice_geometry(groups_of_one({at(1.0, 0.0), at(0.0, 0.0)}), l));
  EXPECT_EQ(l.pitch, 1.0);
  EXPECT_EQ(l.cylinder_total, 2.0);
}

TEST(LatticeGeometry, VectorsAndZoneOfTurnedLattices) {
  for (double pitch : {2.0, 0.7}) {
    for (double t0 : {0.0, 0.1, 0.5}) {
      SCOPED_TRACE(::testing::Message() << "pitch " << pitch << ", turn " << t0);
      LatticeGeometry l;
      ASSERT_TRUE(compute_lattice_geometry(groups_of_one(hexagonal(pitch, t0, false)), l));
      const double tol = 1e-6;
      EXPECT_NEAR(l.pitch, pitch, tol * pitch);
      // The direction must hold to 1e-12, much finer than single-precision centres could give;
      // only the lengths get the looser tolerance.
      EXPECT_NEAR(std::atan2(l.lattice_vec_1[1], l.lattice_vec_1[0]), t0, 1e-12);
      EXPECT_NEAR(std::hypot(l.lattice_vec_2[0], l.lattice_vec_2[1]), pitch, tol * pitch);
      // Reciprocal to the lattice vectors.
      EXPECT_NEAR(dot(l.lattice_vec_1, l.recip_vec_1), -2 * pi, tol);
      // The two diagonal products differ in sign: the first reciprocal vector points against the
      // usual one, the second along it.
      EXPECT_NEAR(dot(l.lattice_vec_2, l.recip_vec_2), 2 * pi, tol);
      EXPECT_NEAR(dot(l.lattice_vec_1, l.recip_vec_2), 0.0, tol);
      EXPECT_NEAR(dot(l.lattice_vec_2, l.recip_vec_1), 0.0, tol);
      // For pitch 2 the corner distance is 2.094 and the shortest reciprocal vector 3.628 long;
      // half of that, 1.814, is the distance to an edge.
      const double corner = 4 * pi / (3 * pitch);
      const double b = 4 * pi / (std::sqrt(3.0) * pitch);
      for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const auto& z = l.zone_vertices[k];
        EXPECT_NEAR(std::hypot(z[0], z[1]), corner, tol * corner);
        const double expected_angle = t0 + 2 * pi / 3 + k * pi / 3;
        // remainder removes whole turns. With t0 = 0 and k = 5 the expected angle is 420 degrees
        // while atan2 returns 60.
        EXPECT_NEAR(std::remainder(std::atan2(z[1], z[0]) - expected_angle, 2 * pi), 0.0, 1e-9);
        // Each edge midpoint is half of one of the six shortest reciprocal vectors.
        const auto& e = l.zone_edge_midpoints[k];
        EXPECT_NEAR(std::hypot(e[0], e[1]), b / 2, tol * b);
        bool half_of_one = false;
        // The nine sign pairs give the six shortest vectors, the zero vector and two of length
        // sqrt(3) b; a midpoint at b / 2 can match only one of the six.
        for (int s1 = -1; s1 <= 1; ++s1) {
          for (int s2 = -1; s2 <= 1; ++s2) {
            const double gx = s1 * l.recip_vec_1[0] + s2 * l.recip_vec_2[0];
            const double gy = s1 * l.recip_vec_1[1] + s2 * l.recip_vec_2[1];
            if (std::hypot(2 * e[0] - gx, 2 * e[1] - gy) < tol * b) half_of_one = true;
          }
        }
        EXPECT_TRUE(half_of_one);
      }
    }
  }
}

TEST(LatticeGeometry, NeighbourToleranceForTheOrientation) {
  // Pitch 2 from the axis cylinder to the one at phi 3.0; the third lies at phi 0.2
  // a little beyond the pitch.
  struct Case {
    double factor;
    double orientation;
  };
  // An excess of 0.05 percent still counts as a neighbour, and the smaller angle 0.2 wins; at 0.2
  // percent only the cylinder at 3.0 is left.
  for (const Case c : {Case{1.0005, 0.2}, Case{1.002, 3.0}}) {
    SCOPED_TRACE(c.factor);
    LatticeGeometry l;
    ASSERT_TRUE(compute_lattice_geometry(
        groups_of_one({at(0.0, 0.0), at(2.0, 3.0), at(2.0 * c.factor, 0.2)}), l));
    EXPECT_NEAR(l.pitch, 2.0, 1e-6);
    EXPECT_NEAR(std::atan2(l.lattice_vec_1[1], l.lattice_vec_1[0]), c.orientation, 1e-12);
  }
}

TEST(LatticeGeometry, NoNeighbourAtThePitchKeepsAFullTurn) {
  LatticeGeometry l;
  // The centres are 10 sin(0.15), about 1.49, apart, but both lie 5 from the axis, so neither has
  // a rho equal to the pitch.
  ASSERT_TRUE(compute_lattice_geometry(groups_of_one({at(5.0, 0.0), at(5.0, 0.3)}), l));
  EXPECT_GT(l.pitch, 1.0);
  EXPECT_NEAR(l.lattice_vec_1[0], l.pitch, 1e-12);
  EXPECT_NEAR(l.lattice_vec_1[1], 0.0, 1e-12);
  EXPECT_NEAR(l.recip_vec_2[0], 0.0, 1e-12);
}

TEST(LatticeGeometry, MembersOfOneGroupAreNotCompared) {
  // Twelve members 0.1 rad apart on the unit circle and an axis cylinder: the
  // pitch is the distance between the two groups.
  CylinderTable t;
  ASSERT_EQ(expand_cylinders_by_symmetry(std::vector<Cylinder>{at(1.0, 0.05, 3), at(0.0, 0.0, 0)},
                                         2, SymmetryClass{12, 1, 1}, 6, t),
            ExpansionStatus::kDone);
  LatticeGeometry l;
  ASSERT_TRUE(compute_lattice_geometry(t, l));
  // Comparing members within the group would give 2 sin(0.05), about 0.1, instead.
  EXPECT_NEAR(l.pitch, 1.0, 1e-7);
  EXPECT_EQ(l.cylinder_total, 13.0);
}

TEST(LatticeGeometry, SingleGroupTakesTheLeadersRho) {
  CylinderTable t;
  ASSERT_EQ(expand_cylinders_by_symmetry(std::vector<Cylinder>{at(3.5, 0.2, 3)}, 1,
                                         SymmetryClass{12, 1, 1}, 6, t),
            ExpansionStatus::kDone);
  LatticeGeometry l;
  ASSERT_TRUE(compute_lattice_geometry(t, l));
  // With no second group to measure against, the pitch is the leader's rho itself, not the spacing
  // of its twelve members.
  EXPECT_EQ(l.pitch, 3.5);
  EXPECT_EQ(l.cylinder_total, 12.0);
}

TEST(LatticeGeometry, UnexpandedTableCountsOneMemberPerGroup) {
  // Stale member counts and later codes other than -1 must not add members.
  CylinderTable t = groups_of_one({at(1.0, 0.0, -1), at(2.0, 0.0, 3), at(3.0, 0.0, 1)});
  // These slots belong to codes 3 and 1 of the later cylinders; using them would make the total 1
  // + 12 + 6 = 19.
  t.members_by_code[4] = 12;
  t.members_by_code[2] = 6;
  LatticeGeometry l;
  ASSERT_TRUE(compute_lattice_geometry(t, l));
  EXPECT_EQ(l.cylinder_total, 3.0);
  EXPECT_EQ(l.pitch, 1.0);
}

TEST(LatticeGeometry, NoLatticeGivesZerosAndNoDivision) {
  struct Case {
    const char* name;
    std::vector<Cylinder> cylinders;
    double total;
  };
  const Case cases[] = {
      {"no cylinders", {}, 0.0},
      {"one cylinder on the axis", {at(0.0, 0.0)}, 1.0},
      {"two groups at one centre", {at(1.0, 0.5), at(1.0, 0.5)}, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LatticeGeometry l;
    // Nonzero values set beforehand show that a failed call clears the result rather than leaving
    // it untouched.
    l.pitch = 7.0;
    l.k_span = 3.0f;
    EXPECT_FALSE(compute_lattice_geometry(groups_of_one(c.cylinders), l));
    EXPECT_EQ(l.pitch, 0.0);
    // The total is still filled in when the call returns false.
    EXPECT_EQ(l.cylinder_total, c.total);
    EXPECT_EQ(l.k_offset, 0.0f);
    EXPECT_EQ(l.k_span, 0.0f);
    EXPECT_EQ(l.recip_vec_1[0], 0.0);
    EXPECT_EQ(l.zone_vertices[3][1], 0.0);
  }
}

TEST(LatticeGeometry, CentreDistanceUsesSinglePrecisionCentres) {
  const CylinderTable t = groups_of_one({at(1.0, 0.1), at(0.0, 0.0)});
  // Only the coordinates are rounded to float; the squares, sum and root are in double, so the
  // expected value can match to the bit.
  const double x = float(std::cos(0.1));
  const double y = float(std::sin(0.1));
  EXPECT_EQ(cylinder_centre_distance(t, 1, 1, 2, 1), std::sqrt(x * x + y * y));
  EXPECT_NE(cylinder_centre_distance(t, 1, 1, 2, 1), 1.0);
}

}  // namespace
}  // namespace viewer
