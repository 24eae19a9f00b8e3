/*
 * Checks the two classifiers that map a point of the fibre's cross-section to a region code: 4 in
 * a cylinder, 3 in the matrix, 2 in the cladding, 1 in the jacket. Hand-computed points pin down
 * the surfaces, the two radii and the table layout. A dense grid then compares the classifiers
 * with each other, and random points near the surfaces compare them with plain reference scans
 * kept here. The last test runs both from several threads on one shared structure.
 */
#include "viewer/mode/regions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace viewer {
namespace {

// The default code -1 selects slot 0 of members_by_code, which is indexed by code + 1.
// make_structure sets that slot to one member, so a cylinder given another code needs its own slot
// filled.
Cylinder make_cylinder(double rho, double phi, double radius, int code = -1) {
  Cylinder c;
  c.rho = rho;
  c.phi = phi;
  c.radius = radius;
  c.code = code;
  return c;
}

// An unexpanded table: one member per group, in the order given.
FibreStructure make_structure(const std::vector<Cylinder>& cylinders, double inner = 10.0,
                              double outer = 12.0) {
  FibreStructure s;
  s.cladding.inner_radius = inner;
  s.cladding.outer_radius = outer;
  s.cylinders.cells = cylinders;
  s.cylinders.group_count = int(cylinders.size());
  s.cylinders.member_extent = 1;
  s.cylinders.members_by_code[0] = 1;
  return s;
}

// Converts to the polar form classify_field_point takes, while point_region takes x and y
// directly.
FieldPointClass classify_xy(const FibreStructure& s, double x, double y, bool flag,
                            bool ignore = false) {
  return classify_field_point(s, ignore, std::hypot(x, y), std::atan2(y, x), flag);
}

// Expected codes for one point. The two classifiers differ on purpose at the boundaries: at the
// inner radius point_region gives 2 and classify_field_point gives 3, and at the outer radius the
// flag chooses between 2 and 1.
struct BoundaryCase {
  const char* name;
  double x, y;
  int point_region;
  int without_flag;
  int with_flag;
  int ignoring_cladding;  // the same with either flag
};

TEST(Regions, BoundaryTable) {
  // One cylinder of radius 1 centred at (3, 0); R_a = 10, R_b = 12. Points on the
  // x axis keep every distance exact.
  const FibreStructure s = make_structure({make_cylinder(3.0, 0.0, 1.0)});
  // The surface band is relative, 1e-5 of the distance to the cylinder's centre. At x = 4 - 5e-6
  // the distance is 1 - 5e-6, within the band, so the flag decides between 4 and 3. At x = 4 -
  // 2e-5 the point is outside the band and is 4 with either flag.
  const BoundaryCase cases[] = {
      {"cylinder centre", 3.0, 0.0, 4, 4, 4, 4},
      {"deep inside", 3.5, 0.0, 4, 4, 4, 4},
      {"on the surface", 4.0, 0.0, 4, 3, 4, 3},
      {"inside within tolerance", 4.0 - 5e-6, 0.0, 4, 3, 4, 3},
      {"just inside tolerance", 4.0 - 2e-5, 0.0, 4, 4, 4, 4},
      {"outside within tolerance", 4.0 + 5e-6, 0.0, 3, 3, 4, 3},
      {"outside tolerance", 4.0 + 2e-5, 0.0, 3, 3, 3, 3},
      {"matrix", 0.0, 5.0, 3, 3, 3, 3},
      {"fibre axis", 0.0, 0.0, 3, 3, 3, 3},
      {"inner radius", 10.0, 0.0, 2, 3, 3, 3},
      {"inner radius on y", 0.0, -10.0, 2, 3, 3, 3},
      {"cladding", 11.0, 0.0, 2, 2, 2, 3},
      {"outer radius", 12.0, 0.0, 2, 1, 2, 3},
      {"outer radius on -x", -12.0, 0.0, 2, 1, 2, 3},
      {"jacket", 13.0, 0.0, 1, 1, 1, 3},
  };
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(point_region(s, c.x, c.y), c.point_region);
    EXPECT_EQ(classify_xy(s, c.x, c.y, false).code, c.without_flag);
    EXPECT_EQ(classify_xy(s, c.x, c.y, true).code, c.with_flag);
    // The ignoring_cladding column holds the value without the flag, so surface points need a
    // correction when the flag is set. On the surface the column says 3, but with_flag is 4 and 4
    // is expected. In the jacket with_flag is 1, so the column's 3 stands.
    const int cylinder_side = c.with_flag == 4 ? 4 : c.ignoring_cladding;
    EXPECT_EQ(classify_xy(s, c.x, c.y, true, true).code, cylinder_side);
    EXPECT_EQ(classify_xy(s, c.x, c.y, false, true).code, c.ignoring_cladding);
  }
}

TEST(Regions, HitNamesTheCylinderOnlyForCode4) {
  // The second centre is at (0, 3). The point (0, 3.2) is 0.2 from it and hits group 2, member 1,
  // both counted from one; (0, 5) is 2 away, beyond the radius of 1, and a miss reports group 0.
  const FibreStructure s =
      make_structure({make_cylinder(3.0, 0.0, 1.0), make_cylinder(3.0, 1.5707963267948966, 1.0)});
  const FieldPointClass hit = classify_xy(s, 0.0, 3.2, false);
  EXPECT_EQ(hit.code, 4);
  EXPECT_EQ(hit.hit_group, 2);
  EXPECT_EQ(hit.hit_member, 1);
  const FieldPointClass miss = classify_xy(s, 0.0, 5.0, true);
  EXPECT_EQ(miss.code, 3);
  EXPECT_EQ(miss.hit_group, 0);
}

TEST(Regions, TouchingCylindersTheLaterOneHolds) {
  // Radius 1 at x = 2 and x = 4: (3, 0) lies on both surfaces.
  const Cylinder a = make_cylinder(2.0, 0.0, 1.0);
  const Cylinder b = make_cylinder(4.0, 0.0, 1.0);
  // Both orders are tried so that the winner follows from table position and not from geometry:
  // group 2 is the cylinder at x = 4 in one run and the one at x = 2 in the other.
  for (int later : {1, 2}) {
    SCOPED_TRACE(later);
    const FibreStructure s = later == 2 ? make_structure({a, b}) : make_structure({b, a});
    const FieldPointClass on = classify_xy(s, 3.0, 0.0, true);
    EXPECT_EQ(on.code, 4);
    EXPECT_EQ(on.hit_group, 2);
    EXPECT_EQ(classify_xy(s, 3.0, 0.0, false).code, 3);
    EXPECT_EQ(point_region(s, 3.0, 0.0), 4);
  }
}

TEST(Regions, LastCylinderInTableOrderDecides) {
  // (2, 0) is well inside the big cylinder at the axis and on the surface of the
  // small one at x = 3; without the flag the later of the two decides.
  const Cylinder big = make_cylinder(0.0, 0.0, 2.5);
  const Cylinder small = make_cylinder(3.0, 0.0, 1.0);
  // The big cylinder is met first and holds the point, 2 being less than 2.5. The small one then
  // finds it on its surface, at distance 1, and without the flag that withdraws the earlier
  // result.
  EXPECT_EQ(classify_xy(make_structure({big, small}), 2.0, 0.0, false).code, 3);
  const FieldPointClass c = classify_xy(make_structure({small, big}), 2.0, 0.0, false);
  EXPECT_EQ(c.code, 4);
  EXPECT_EQ(c.hit_group, 2);
  // point_region has no surface rule: inside either is inside.
  EXPECT_EQ(point_region(make_structure({big, small}), 2.0, 0.0), 4);
}

TEST(Regions, CylindersAreTestedOnlyInsideTheInnerRadius) {
  // A cylinder reaching past R_a = 10 does not claim the points beyond R_a.
  const FibreStructure s = make_structure({make_cylinder(9.5, 0.0, 1.0)});
  // The point at 9.8 is 0.3 from the centre and below R_a. The one at 10.2 is 0.7 from the centre,
  // still within the radius of 1, yet the cladding takes it because r is compared with R_a first.
  EXPECT_EQ(point_region(s, 9.8, 0.0), 4);
  EXPECT_EQ(classify_xy(s, 9.8, 0.0, false).code, 4);
  EXPECT_EQ(point_region(s, 10.2, 0.0), 2);
  EXPECT_EQ(classify_xy(s, 10.2, 0.0, true).code, 2);
}

TEST(Regions, NoCylindersLeavesTheMatrix) {
  const FibreStructure s = make_structure({});
  EXPECT_EQ(point_region(s, 1.0, 2.0), 3);
  EXPECT_EQ(classify_xy(s, 1.0, 2.0, true).code, 3);
  EXPECT_EQ(point_region(s, 0.0, 0.0), 3);
}

TEST(Regions, TableThatDoesNotCoverItsExtentsIsNotRead) {
  FibreStructure s = make_structure({make_cylinder(3.0, 0.0, 1.0)});
  // Five groups are claimed but only one cell exists. The whole table must count as empty, so even
  // the centre of the real cylinder gives 3; walking the groups would read past the cells.
  s.cylinders.group_count = 5;
  EXPECT_EQ(point_region(s, 3.0, 0.0), 3);
  EXPECT_EQ(classify_xy(s, 3.0, 0.0, true).code, 3);
}

TEST(Regions, ExpandedTableWalksMembersByTheLeadersCode) {
  // Group 1: a general-position leader with three members; group 2: a mirror-line
  // leader whose code allows one member, with a stray second cell; group 3: a
  // default (code 8) group, which has no members.
  FibreStructure s;
  s.cladding.inner_radius = 10.0;
  s.cladding.outer_radius = 12.0;
  CylinderTable& t = s.cylinders;
  t.expanded = true;
  t.group_count = 3;
  t.member_extent = 3;
  // Three groups of three members need nine cells; those not filled below keep the default record.
  t.cells.assign(9, Cylinder{});
  // The index is the leader's code + 1, so the leader with code 3 uses slot 4. The followers'
  // codes 6 and 4 get no slot here, because the leader alone sets the member count.
  t.members_by_code[3 + 1] = 3;
  t.members_by_code[1 + 1] = 1;
  t.members_by_code[8 + 1] = 0;
  t.cell(1, 1) = make_cylinder(5.0, 0.5, 0.5, 3);
  t.cell(1, 2) = make_cylinder(5.0, 2.5, 0.5, 6);
  t.cell(1, 3) = make_cylinder(5.0, 4.5, 0.5, 6);
  t.cell(2, 1) = make_cylinder(2.0, 0.0, 0.5, 1);
  t.cell(2, 2) = make_cylinder(2.0, std::numbers::pi, 0.5, 4);
  t.cell(3, 1) = make_cylinder(7.0, 1.0, 0.5, 8);

  // The angle 4.5 is greater than pi, so classify_field_point must accept angles outside the range
  // atan2 returns.
  const FieldPointClass c = classify_field_point(s, false, 5.0, 4.5, false);
  EXPECT_EQ(c.code, 4);
  EXPECT_EQ(c.hit_group, 1);
  EXPECT_EQ(c.hit_member, 3);
  EXPECT_EQ(classify_field_point(s, false, 2.0, 0.0, false).hit_group, 2);
  // Beyond the member count of group 2, and in the empty group 3.
  EXPECT_EQ(classify_field_point(s, false, 2.0, std::numbers::pi, true).code, 3);
  // The same stray cell in Cartesian form: radius 2 at angle pi is (-2, 0).
  EXPECT_EQ(point_region(s, -2.0, 0.0), 3);
  EXPECT_EQ(classify_field_point(s, false, 7.0, 1.0, true).code, 3);
  EXPECT_EQ(point_region(s, 7.0 * std::cos(1.0), 7.0 * std::sin(1.0)), 3);
}

TEST(Regions, ClassifiersAgreeAwayFromBoundaries) {
  // Off every surface (relative margin above the tolerance) and off both radii
  // the two classifiers must name the same region, whatever the flag.
  std::vector<Cylinder> cylinders;
  // Six cylinders stand 60 degrees apart on a ring of radius 4. Neighbouring centres are 4 apart
  // and the radii add up to 2.6, so none overlap, and the central one ends at 1, short of the
  // ring's inner edge at 2.7.
  for (int k = 0; k < 6; ++k) cylinders.push_back(make_cylinder(4.0, k * 1.0471975511965976, 1.3));
  cylinders.push_back(make_cylinder(0.0, 0.0, 1.0));
  const FibreStructure s = make_structure(cylinders, 8.0, 9.5);
  int compared = 0;
  // The grid has 221 x 221 = 48841 points and reaches 10.087 along each axis, past the outer
  // radius of 9.5, so all four regions are sampled.
  for (int i = -110; i <= 110; ++i) {
    for (int j = -110; j <= 110; ++j) {
      const double x = i * 0.0917;
      const double y = j * 0.0917;
      const double r = std::hypot(x, y);
      // On the radii themselves the classifiers disagree by design, so those points are left out.
      if (std::abs(r - 8.0) < 1e-9 || std::abs(r - 9.5) < 1e-9) continue;
      bool near_surface = false;
      for (const Cylinder& c : cylinders) {
        const double d = std::hypot(x - c.rho * std::cos(c.phi), y - c.rho * std::sin(c.phi));
        // This margin is ten times the classifier's own band of 1e-5, so no compared point falls
        // under the surface rule.
        if (std::abs(d - c.radius) <= 1e-4 * c.radius) near_surface = true;
      }
      if (near_surface) continue;
      const int expected = point_region(s, x, y);
      ASSERT_EQ(classify_xy(s, x, y, false).code, expected) << x << ", " << y;
      ASSERT_EQ(classify_xy(s, x, y, true).code, expected) << x << ", " << y;
      ++compared;
    }
  }
  // Guards against the skips above emptying the test.
  EXPECT_GT(compared, 40000);
}

// The classifiers in their plainest form: every cylinder measured, nothing skipped.
FieldPointClass reference_classify(const FibreStructure& s, bool ignore, double r, double theta,
                                   bool flag) {
  bool inside = false;
  FieldPointClass hit;
  const double ra = s.cladding.inner_radius;
  const double rb = s.cladding.outer_radius;
  if (r < ra) {
    const double xp = r * std::cos(theta);
    const double yp = r * std::sin(theta);
    for (int g = 1; g <= s.cylinders.group_count; ++g) {
      for (int m = 1; m <= members_in_group(s.cylinders, g); ++m) {
        const Cylinder& c = s.cylinders.cell(g, m);
        const double d = std::sqrt(std::pow(xp - c.rho * std::cos(c.phi), 2) +
                                   std::pow(yp - c.rho * std::sin(c.phi), 2));
        if (d <= c.radius) {
          inside = true;
          hit.hit_group = g;
          hit.hit_member = m;
        }
        // The test d > 0 avoids dividing by zero at a cylinder's centre, which the containment
        // check has already settled.
        if (d > 0 && std::abs(d - c.radius) / d <= 1e-5) {
          // Without the flag a surface point loses even a hit on an earlier cylinder. The hit
          // fields keep their old values here and are cleared at the end.
          inside = flag;
          if (flag) {
            hit.hit_group = g;
            hit.hit_member = m;
          }
        }
      }
    }
    hit.code = inside ? 4 : 3;
  } else if (r == ra) {
    hit.code = 3;
  } else if (r < rb || (r == rb && flag)) {
    hit.code = ignore ? 3 : 2;
  } else {
    hit.code = ignore ? 3 : 1;
  }
  // Drops a hit left behind when a later surface withdrew it, so group and member are nonzero only
  // with code 4.
  if (hit.code != 4) hit.hit_group = hit.hit_member = 0;
  return hit;
}

// Containment in any cylinder is enough here, with no tolerance band. The point goes through r and
// theta and back, as rounding can decide d <= radius for points placed on a surface.
int reference_point_region(const FibreStructure& s, double x, double y) {
  const double r = std::sqrt(x * x + y * y);
  const double theta = std::atan2(y, x);
  if (r < s.cladding.inner_radius) {
    int code = 3;
    for (int g = 1; g <= s.cylinders.group_count; ++g) {
      for (int m = 1; m <= members_in_group(s.cylinders, g); ++m) {
        const Cylinder& c = s.cylinders.cell(g, m);
        const double d = std::sqrt(std::pow(r * std::cos(theta) - c.rho * std::cos(c.phi), 2) +
                                   std::pow(r * std::sin(theta) - c.rho * std::sin(c.phi), 2));
        if (d <= c.radius) code = 4;
      }
    }
    return code;
  }
  return r <= s.cladding.outer_radius ? 2 : 1;
}

TEST(Regions, MatchesThePlainScanNearEverySurface) {
  // Overlapping cylinders, one with a negative rho, one on the axis; points drawn
  // around each surface at relative distances down to 1e-7 of the tolerance band.
  std::vector<Cylinder> cylinders = {
      make_cylinder(0.0, 0.0, 0.8),  make_cylinder(2.0, 0.3, 1.1),   make_cylinder(2.5, 0.6, 0.9),
      make_cylinder(-3.0, 1.0, 0.5), make_cylinder(6.0, -2.0, 1e-3), make_cylinder(9.0, 2.0, 1.5),
  };
  // The cylinder at rho 9 with radius 1.5 reaches 10.5, past the inner radius of 9.5, so part of
  // its surface lies in the cladding. The negative rho puts that centre on the opposite side of
  // the axis.
  const FibreStructure s = make_structure(cylinders, 9.5, 11.0);
  // The fixed seed makes a failing point come up again on the next run.
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> angle(-3.2, 3.2);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double scales[] = {1e-3, 3e-5, 1.2e-5, 1e-5, 5e-6, 1e-7, 0.0};
  int points = 0;
  for (const Cylinder& c : cylinders) {
    for (double scale : scales) {
      for (int k = 0; k < 300; ++k) {
        const double a = angle(gen);
        // The distance differs from the radius by at most the relative scale. Scales above 1e-5
        // straddle the band's edge, and 0.0 puts the point on the surface up to rounding.
        const double d = c.radius * (1.0 + scale * unit(gen));
        const double x = c.rho * std::cos(c.phi) + d * std::cos(a);
        const double y = c.rho * std::sin(c.phi) + d * std::sin(a);
        const double r = std::hypot(x, y);
        const double theta = std::atan2(y, x);
        ASSERT_EQ(point_region(s, x, y), reference_point_region(s, x, y)) << x << ", " << y;
        for (bool flag : {false, true}) {
          for (bool ignore : {false, true}) {
            const FieldPointClass got = classify_field_point(s, ignore, r, theta, flag);
            const FieldPointClass want = reference_classify(s, ignore, r, theta, flag);
            ASSERT_EQ(got.code, want.code) << r << ", " << theta;
            ASSERT_EQ(got.hit_group, want.hit_group) << r << ", " << theta;
            ASSERT_EQ(got.hit_member, want.hit_member);
          }
        }
        ++points;
      }
    }
  }
  EXPECT_EQ(points, 6 * 7 * 300);
}

TEST(Regions, ConcurrentCallersSeeTheSingleThreadedResults) {
  // Several workers classify against one structure; any hidden shared state
  // would show up here (and under the thread sanitizer).
  std::vector<Cylinder> cylinders;
  for (int k = 0; k < 12; ++k) cylinders.push_back(make_cylinder(4.0, k * 0.5235987755982988, 0.9));
  const FibreStructure s = make_structure(cylinders);
  // Packs both results into one number, so 43 means point_region gave 4 and classify_field_point
  // gave 3. The parity of j and i switches the two options, so all four combinations occur.
  auto sweep = [&s](std::vector<int>& out) {
    for (int i = 0; i < 150; ++i) {
      for (int j = 0; j < 150; ++j) {
        const double x = -13.0 + i * 0.17;
        const double y = -13.0 + j * 0.17;
        out.push_back(
            point_region(s, x, y) * 10 +
            classify_field_point(s, j % 2 == 0, std::hypot(x, y), std::atan2(y, x), i % 2 == 0)
                .code);
      }
    }
  };
  std::vector<int> expected;
  // The baseline is computed before any worker starts.
  sweep(expected);
  std::vector<std::vector<int>> results(4);
  std::vector<std::thread> workers;
  // The four result vectors exist before the first thread starts and are not resized, so the
  // references stay valid; each worker writes only to its own.
  for (auto& r : results) workers.emplace_back(sweep, std::ref(r));
  for (auto& w : workers) w.join();
  for (const auto& r : results) EXPECT_EQ(r, expected);
}

}  // namespace
}  // namespace viewer
