#include "viewer/mode/symmetry_expansion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace viewer {
namespace {

using std::numbers::pi;
constexpr double kDeg = pi / 180.0;

Cylinder make_cylinder(double rho, double phi, int code, int flag = 0, double radius = 0.4) {
  Cylinder c;
  c.rho = rho;
  c.phi = phi;
  c.radius = radius;
  c.index = {2.1, 0.003};
  c.code = code;
  c.flag = flag;
  c.colour = 0x00123456;
  return c;
}

SymmetryClass make_class(int mc, int parity_1 = 1, int parity_2 = 1) {
  return SymmetryClass{mc, parity_1, parity_2};
}

// The angle in [0, 360) degrees.
double degrees(double phi) {
  double d = std::fmod(phi / kDeg, 360.0);
  if (d < 0) d += 360.0;
  if (d > 360.0 - 1e-9) d -= 360.0;
  return d;
}

std::vector<double> member_degrees(const CylinderTable& t, int g) {
  std::vector<double> out;
  for (int m = 1; m <= members_in_group(t, g); ++m) out.push_back(degrees(t.cell(g, m).phi));
  return out;
}

void expect_angles(std::vector<double> got, std::vector<double> want) {
  std::sort(got.begin(), got.end());
  for (double& w : want) w = degrees(w * kDeg);
  std::sort(want.begin(), want.end());
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

ExpansionStatus expand(const std::vector<Cylinder>& list, const SymmetryClass& cls, int n,
                       CylinderTable& table) {
  return expand_cylinders_by_symmetry(list, int(list.size()), cls, n, table);
}

TEST(SymmetryExpansion, CodeMinusOneKeepsTheListAsGroupsOfOne) {
  // Later cylinders with other codes still give one member per group.
  const std::vector<Cylinder> list = {make_cylinder(1.0, 0.3, -1), make_cylinder(2.0, 0.0, 3),
                                      make_cylinder(0.0, 0.0, 1)};
  CylinderTable t;
  t.members_by_code[4] = 7;  // left from an earlier expansion
  ASSERT_EQ(expand(list, make_class(12), 6, t), ExpansionStatus::kDone);
  EXPECT_FALSE(t.expanded);
  EXPECT_EQ(t.group_count, 3);
  EXPECT_EQ(t.member_extent, 1);
  EXPECT_EQ(t.members_by_code[0], 1);
  EXPECT_EQ(t.members_by_code[4], 7);
  for (int g = 1; g <= 3; ++g) {
    EXPECT_EQ(members_in_group(t, g), 1);
    EXPECT_EQ(t.cell(g, 1).rho, list[g - 1].rho);
    EXPECT_EQ(t.cell(g, 1).code, list[g - 1].code);
  }
}

TEST(SymmetryExpansion, EmptyListGivesAnEmptyTableWithoutReadingAFirstCylinder) {
  // The cylinder behind the empty view has code 3: reading it would expand.
  const std::vector<Cylinder> storage = {make_cylinder(1.0, 0.2, 3)};
  CylinderTable t;
  ASSERT_EQ(expand_cylinders_by_symmetry(std::span(storage).first(0), 0, make_class(12), 6, t),
            ExpansionStatus::kDone);
  EXPECT_EQ(t.group_count, 0);
  EXPECT_TRUE(t.cells.empty());
  EXPECT_FALSE(t.expanded);
  ASSERT_EQ(expand_cylinders_by_symmetry({}, 0, make_class(12), 6, t), ExpansionStatus::kDone);
  EXPECT_EQ(t.group_count, 0);
}

TEST(SymmetryExpansion, TwelveMemberClassOfC6v) {
  CylinderTable t;
  const double p = 0.2;
  ASSERT_EQ(expand({make_cylinder(3.0, p, 3, 0)}, make_class(12), 6, t), ExpansionStatus::kDone);
  EXPECT_TRUE(t.expanded);
  EXPECT_EQ(t.member_extent, 12);
  EXPECT_EQ(t.group_count, 1);
  EXPECT_EQ(t.members_by_code[0], 1);
  EXPECT_EQ(t.members_by_code[1], 1);
  EXPECT_EQ(t.members_by_code[2], 6);
  EXPECT_EQ(t.members_by_code[3], 6);
  EXPECT_EQ(t.members_by_code[4], 12);
  EXPECT_EQ(t.members_by_code[9], 0);
  std::vector<double> want;
  for (int k = 0; k < 6; ++k) {
    want.push_back(p / kDeg + 60 * k);
    want.push_back(-p / kDeg + 60 * k);
  }
  expect_angles(member_degrees(t, 1), want);
  EXPECT_EQ(t.cell(1, 1).code, 3);
  EXPECT_EQ(t.cell(1, 1).phi, p);
  for (int m = 2; m <= 12; ++m) {
    EXPECT_EQ(t.cell(1, m).code, 6);
    EXPECT_EQ(t.cell(1, m).rho, 3.0);
    EXPECT_EQ(t.cell(1, m).index, t.cell(1, 1).index);
    EXPECT_EQ(t.cell(1, m).colour, 0x00123456u);
  }
}

struct MirrorCase {
  const char* name;
  double phi;
  int code, flag;
  int parity_1, parity_2;
  int leader_code, member_code;
  std::vector<double> angles;  // degrees
};

TEST(SymmetryExpansion, MirrorLineLeadersOfTheTwelveMemberClass) {
  const MirrorCase cases[] = {
      {"line 0, parity 1", 0.0, 1, 1, 1, 0, 1, 4, {0, 60, 120, 180, 240, 300}},
      {"line 0, parity 0", 0.0, 2, 1, 0, 1, 2, 5, {0, 60, 120, 180, 240, 300}},
      {"line 30, parity 1", pi / 6, 2, 2, 0, 1, 1, 4, {30, 90, 150, 210, 270, 330}},
      {"line 30, parity 0", pi / 6, 1, 2, 1, 3, 2, 5, {30, 90, 150, 210, 270, 330}},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    CylinderTable t;
    ASSERT_EQ(expand({make_cylinder(2.0, c.phi, c.code, c.flag)},
                     make_class(12, c.parity_1, c.parity_2), 6, t),
              ExpansionStatus::kDone);
    ASSERT_EQ(t.group_count, 1);
    EXPECT_EQ(t.cell(1, 1).code, c.leader_code);
    EXPECT_EQ(t.cell(1, 1).flag, c.flag);
    for (int m = 2; m <= 6; ++m) EXPECT_EQ(t.cell(1, m).code, c.member_code);
    // Members beyond the walked count stay default cylinders.
    for (int m = 7; m <= 12; ++m) EXPECT_EQ(t.cell(1, m).code, 8);
    expect_angles(member_degrees(t, 1), c.angles);
  }
}

TEST(SymmetryExpansion, FourMemberClassSplitsTheMirrorCylinder) {
  // Sector of 90 degrees: the copy at 60 degrees becomes a general-position leader,
  // the copies at 120 degrees and beyond are dropped.
  CylinderTable t;
  ASSERT_EQ(expand({make_cylinder(2.0, 0.0, 1, 1)}, make_class(4), 6, t), ExpansionStatus::kDone);
  ASSERT_EQ(t.group_count, 2);
  EXPECT_EQ(t.cell(1, 1).code, 1);
  EXPECT_EQ(t.cell(2, 1).code, 3);
  expect_angles(member_degrees(t, 1), {0, 180});
  expect_angles(member_degrees(t, 2), {60, -60, 120, 240});
  EXPECT_NEAR(t.cell(2, 2).phi, -60 * kDeg, 1e-12);
  EXPECT_EQ(t.cell(1, 2).code, 4);
  EXPECT_EQ(t.cell(1, 2).flag, 1);
  // A general-position leader keeps the flag of the copy it came from.
  EXPECT_EQ(t.cell(2, 1).flag, 1);
  for (int m = 2; m <= 4; ++m) EXPECT_EQ(t.cell(2, m).code, 6);
}

TEST(SymmetryExpansion, GroupCountUsesTheSinglePrecisionRatio) {
  // n / mc = 1/3 rounds up in single precision. At x = n phi / 2 pi = 0.66666666
  // floor(r + x) is 1 with the rounded ratio and 0 with the exact one; the mirror
  // image turned by 90 degrees lands within the tolerance of W = 30 degrees and
  // needs that group.
  const double phi = 0.66666666 * (6.283185307179586 / 4);
  CylinderTable t;
  ASSERT_EQ(expand({make_cylinder(2.0, phi, 3)}, make_class(12, 1, 0), 4, t),
            ExpansionStatus::kDone);
  ASSERT_EQ(t.group_count, 1);
  EXPECT_EQ(t.cell(1, 1).code, 2);
  EXPECT_EQ(t.cell(1, 1).flag, 2);
  EXPECT_EQ(members_in_group(t, 1), 6);
}

TEST(SymmetryExpansion, CopyNearTheSectorEdgeBecomesAFlagTwoLeader) {
  // A cylinder on the 30-degree line, class sector 90 degrees: its copy rotated by
  // 60 degrees lands on the sector edge W, within the tolerance or beyond it.
  struct Case {
    double offset;
    int second_leader_code;  // 8: dropped, the counted group stays empty
    int second_leader_flag;
  };
  const Case cases[] = {{0.0, 1, 2}, {4e-7, 1, 2}, {-4e-7, 1, 2}, {2e-6, 8, 0}, {-2e-6, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    CylinderTable t;
    ASSERT_EQ(expand({make_cylinder(2.0, pi / 6 + c.offset, 2, 2)}, make_class(4, 0, 1), 6, t),
              ExpansionStatus::kDone);
    ASSERT_EQ(t.group_count, 2);
    EXPECT_EQ(t.cell(1, 1).code, 3);
    EXPECT_EQ(t.cell(2, 1).code, c.second_leader_code);
    EXPECT_EQ(t.cell(2, 1).flag, c.second_leader_flag);
    if (c.second_leader_code == 1) {
      // The leader keeps its own angle; the member sits at the fixed angle -W.
      EXPECT_EQ(t.cell(2, 1).phi, pi / 6 + c.offset + 2 * pi / 6);
      EXPECT_EQ(members_in_group(t, 2), 2);
      EXPECT_NEAR(t.cell(2, 2).phi, -pi / 2, 1e-15);
      EXPECT_EQ(t.cell(2, 2).code, 4);
    } else if (c.second_leader_code == 8) {
      EXPECT_EQ(members_in_group(t, 2), 0);
    }
  }
}

TEST(SymmetryExpansion, AxisCylindersAreGroupsOfOne) {
  CylinderTable t;
  ASSERT_EQ(expand({make_cylinder(0.0, 0.0, 0), make_cylinder(0.0, 0.0, 0, 0, 0.1)}, make_class(12),
                   6, t),
            ExpansionStatus::kDone);
  ASSERT_EQ(t.group_count, 2);
  for (int g = 1; g <= 2; ++g) {
    EXPECT_EQ(t.cell(g, 1).code, 0);
    EXPECT_EQ(members_in_group(t, g), 1);
  }
  EXPECT_EQ(t.cell(2, 1).radius, 0.1);
}

TEST(SymmetryExpansion, TwoMemberClassPairsTheMirrorImage) {
  CylinderTable t;
  ASSERT_EQ(expand({make_cylinder(1.5, 0.7, 3)}, make_class(2), 1, t), ExpansionStatus::kDone);
  ASSERT_EQ(t.group_count, 1);
  expect_angles(member_degrees(t, 1), {0.7 / kDeg, -0.7 / kDeg});
}

struct RefusalCase {
  const char* name;
  std::vector<Cylinder> list;
  int count;
  SymmetryClass cls;
  int n;
  ExpansionStatus status;
};

TEST(SymmetryExpansion, RefusesWhatCannotBeExpandedAndKeepsTheTable) {
  const Cylinder general = make_cylinder(2.0, 0.2, 3);
  const Cylinder mirror = make_cylinder(2.0, 0.0, 1, 1);
  const RefusalCase cases[] = {
      {"member count 0", {general}, 1, make_class(0), 6, ExpansionStatus::kNoMemberCount},
      {"member count 0 without expansion",
       {make_cylinder(1, 0, -1)},
       1,
       make_class(0),
       6,
       ExpansionStatus::kNoMemberCount},
      {"negative member count", {general}, 1, make_class(-4), 6, ExpansionStatus::kNoMemberCount},
      {"count beyond the list", {general}, 2, make_class(12), 6, ExpansionStatus::kCountOutOfRange},
      {"negative count", {general}, -1, make_class(12), 6, ExpansionStatus::kCountOutOfRange},
      // The mirror image would be member 2 of a one-member class.
      {"general leader, one member",
       {general},
       1,
       make_class(1),
       1,
       ExpansionStatus::kMembersUnfilled},
      // A mirror-line group of a one-member class would have no member to walk.
      {"mirror leader, one member",
       {mirror},
       1,
       make_class(1),
       1,
       ExpansionStatus::kMembersUnfilled},
      // Six members: the rules place 0 and 120 degrees of the three walked.
      {"mirror leader, six members",
       {mirror},
       1,
       make_class(6),
       3,
       ExpansionStatus::kMembersUnfilled},
      {"general leader, six members",
       {make_cylinder(2.0, 0.3, 3)},
       1,
       make_class(6),
       3,
       ExpansionStatus::kMembersUnfilled},
      {"general leader, three members",
       {general},
       1,
       make_class(3),
       3,
       ExpansionStatus::kMembersUnfilled},
      // Code 5 is not counted for a group but lies in the sector.
      {"uncounted code in the sector",
       {general, make_cylinder(3.0, 0.1, 5)},
       2,
       make_class(12),
       6,
       ExpansionStatus::kGroupCountMismatch},
      // Every rotated copy of an axis cylinder is another axis leader.
      {"mirror code on the axis",
       {make_cylinder(0.0, 0.0, 1, 1)},
       1,
       make_class(12),
       6,
       ExpansionStatus::kGroupCountMismatch},
      {"angle not a number",
       {make_cylinder(2.0, std::nan(""), 3)},
       1,
       make_class(12),
       6,
       ExpansionStatus::kGroupCountMismatch},
      {"too many images", {general}, 1, make_class(12), 1 << 24, ExpansionStatus::kTooLarge},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    CylinderTable t;
    t.group_count = 1;
    t.member_extent = 1;
    t.cells = {make_cylinder(9.0, 0.0, -1)};
    EXPECT_EQ(expand_cylinders_by_symmetry(c.list, c.count, c.cls, c.n, t), c.status);
    EXPECT_EQ(t.group_count, 1);
    ASSERT_EQ(t.cells.size(), 1u);
    EXPECT_EQ(t.cells[0].rho, 9.0);
  }
}

TEST(SymmetryExpansion, SixMemberClassWithOnlyAnAxisCylinderExpands) {
  CylinderTable t;
  ASSERT_EQ(expand({make_cylinder(0.0, 0.0, 0)}, make_class(6), 3, t), ExpansionStatus::kDone);
  EXPECT_EQ(t.group_count, 1);
  EXPECT_EQ(t.member_extent, 6);
}

// The positions of a cylinder's images under C_nv, in degrees.
std::vector<double> orbit(const Cylinder& c, int n) {
  std::vector<double> out;
  for (int k = 0; k < n; ++k) {
    for (double s : {1.0, -1.0}) {
      const double d = degrees(s * c.phi + k * 2 * pi / n);
      if (std::none_of(out.begin(), out.end(), [&](double o) {
            return std::abs(o - d) < 1e-7 || std::abs(std::abs(o - d) - 360) < 1e-7;
          })) {
        out.push_back(d);
      }
    }
  }
  return out;
}

TEST(SymmetryExpansion, MembersAreExactlyTheImagesOfTheInput) {
  // Conventional inputs: an axis cylinder, one on each mirror line of the
  // fundamental sector and two inside it, each with its own rho.
  struct Case {
    int n, mc;
  };
  for (const Case c :
       {Case{6, 12}, Case{6, 4}, Case{4, 8}, Case{4, 4}, Case{2, 4}, Case{8, 16}, Case{8, 4}}) {
    SCOPED_TRACE(::testing::Message() << "n " << c.n << ", mc " << c.mc);
    const double edge = pi / c.n;
    const std::vector<Cylinder> list = {
        make_cylinder(0.0, 0.0, 0),         make_cylinder(1.0, 0.0, 1, 1),
        make_cylinder(2.0, edge, 2, 2),     make_cylinder(3.0, 0.31 * edge, 3),
        make_cylinder(4.0, 0.77 * edge, 3),
    };
    CylinderTable t;
    ASSERT_EQ(expand(list, make_class(c.mc, 1, 0), c.n, t), ExpansionStatus::kDone);
    for (const Cylinder& input : list) {
      SCOPED_TRACE(input.rho);
      std::vector<double> got;
      for (int g = 1; g <= t.group_count; ++g) {
        ASSERT_NE(t.cell(g, 1).code, 8) << "a counted group without a leader";
        if (t.cell(g, 1).rho != input.rho) continue;
        std::vector<double> members = member_degrees(t, g);
        got.insert(got.end(), members.begin(), members.end());
        for (int m = 1; m <= members_in_group(t, g); ++m) {
          EXPECT_EQ(t.cell(g, m).radius, input.radius);
          EXPECT_EQ(t.cell(g, m).index, input.index);
        }
      }
      if (input.rho == 0.0) {
        EXPECT_EQ(got.size(), 1u);
        continue;
      }
      expect_angles(got, orbit(input, c.n));
    }
  }
}

}  // namespace
}  // namespace viewer
