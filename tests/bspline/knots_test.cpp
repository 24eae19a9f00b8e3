/*
 * Checks the knot sequence built from data points: its length of count plus order, the interior
 * knots, and end knots placed just above the last point so that this point still falls in a
 * half-open interval. Expected values are exact doubles, so a change in rounding fails even when
 * the spline would look the same.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "bspline/knots.h"
#include "fixtures.h"

namespace {

using bspline::dbsnak;
using namespace bspline_test;

TEST(Eps, IsTheGapAboveOne) {
  EXPECT_EQ(bspline::eps, std::nextafter(1.0, 2.0) - 1.0);
  EXPECT_EQ(bspline::eps, 2.220446049250313e-16);
}

struct KnotCase {
  const char* name;
  std::vector<double> pts;
  int k;
  std::vector<double> knots;
};

void PrintTo(const KnotCase& c, std::ostream* os) {
  *os << c.name;
}

class DbsnakTable : public testing::TestWithParam<KnotCase> {};

TEST_P(DbsnakTable, BuildsTheKnots) {
  const KnotCase& c = GetParam();
  EXPECT_EQ(knots_for(c.pts, c.k), c.knots);
}

const double e4 = 4.000000000000001;
const double e5 = 5.000000000000001;
// 3·(1 + eps) lies one and a half units above 3, and the tie rounds to the even neighbour, two
// units up. For 4 and 5 the same product rounds to one unit up.
const double e3 = 3.000000000000001;  // two units in the last place above 3

// Order 3 takes midpoints as interior knots, such as 1.5 between 1 and 2, while order 4 takes the
// points 2 and 3 themselves. Order 0 adds no end knots, and an order equal to the count leaves no
// interior ones.
INSTANTIATE_TEST_SUITE_P(
    Knots, DbsnakTable,
    testing::Values(
        KnotCase{"odd_order_midpoints", {0, 1, 2, 3, 4}, 3, {0, 0, 0, 1.5, 2.5, e4, e4, e4}},
        KnotCase{"even_order_points", {0, 1, 2, 3, 4, 5}, 4, {0, 0, 0, 0, 2, 3, e5, e5, e5, e5}},
        KnotCase{"order_zero_is_the_points", {0, 1, 2.5, 4}, 0, {0, 1, 2.5, 4}},
        KnotCase{"order_one_midpoints", {0, 1, 2, 4}, 1, {0, 0.5, 1.5, 3, e4}},
        KnotCase{"order_equal_to_count", {1, 2, 3}, 3, {1, 1, 1, e3, e3, e3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dbsnak, EndKnotsForAPositiveLastPointAreScaledByOnePlusEps) {
  EXPECT_EQ(e3, 3.0 * (1.0 + bspline::eps));
  EXPECT_EQ(e3, std::nextafter(std::nextafter(3.0, 4.0), 4.0));
  EXPECT_EQ(e4, std::nextafter(4.0, 5.0));
}

// The viewer fits every view box, so the end knots must lie above a last point of
// any sign.
TEST(Dbsnak, EndKnotsLieJustAboveALastPointAtOrBelowZero) {
  const double inf = std::numeric_limits<double>::infinity();
  // Scaling by 1 + eps would leave zero and 5e-324 where they are and move negative values down,
  // so these need the next double instead. At -1e300 subtracting 1 or 2 changes nothing and all
  // three points coincide; only the end knots are checked.
  for (double last : {0.0, -0.0, -1.0, -4.5e-7, -1e300, 5e-324}) {
    const std::vector<double> knot = knots_for({last - 2.0, last - 1.0, last}, 3);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(knot[i], std::nextafter(last, inf)) << last;
  }
}

TEST(Dbsnak, OrderOutsideZeroToCountFailsWithThreeRecords) {
  const std::vector<double> pts{0, 1, 2};
  // Filled with 7.0 as a marker, and long enough for the 3 + 4 knots of the larger order, so a
  // write before the check would show up.
  std::vector<double> knot(8, 7.0);
  EXPECT_EQ(
      failure_records([&] { dbsnak(3, pts.data(), 4, knot.data()); }),
      (std::vector<std::string>{" subroutine dbsnak: error", " 0 <= kxord <= nx is required.",
                                " kxord = " + i12(4) + "  and nx = " + i12(3) + "  is given."}));
  EXPECT_EQ(failure_records([&] { dbsnak(3, pts.data(), -1, knot.data()); })[2],
            " kxord =           -1  and nx =            3  is given.");
  EXPECT_EQ(knot, std::vector<double>(8, 7.0)) << "no knot is written";
}

}  // namespace
