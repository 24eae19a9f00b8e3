/*
 * Checks the interval search with a starting guess and the routines that evaluate splines on whole
 * grids of points. Grid values are compared with the point routines, in sorted and unsorted order,
 * because a search that starts from the previous interval behaves differently for each. Output
 * arrays are filled with 7.0 beforehand so that writes outside the requested block, or before a
 * failure, can be seen. The last knot gets tests of its own: grid evaluation accepts it, whereas
 * the point routines reject it. The closing tests fix the order in which bad knots and bad points
 * are reported.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bspline/evaluate.h"
#include "bspline/grid.h"
#include "fixtures.h"

namespace {

using namespace bspline;
using namespace bspline_test;

struct FindCase {
  const char* name;
  double x;
  int guess;
  int left;
};

void PrintTo(const FindCase& c, std::ostream* os) {
  *os << c.name;
}

class FindInterval : public testing::TestWithParam<FindCase> {};

// Knots 0 0 0 1 2 3 4 4 4 of order 3: results lie in [3, 6].
TEST_P(FindInterval, ReturnsTheInterval) {
  const std::vector<double> knot{0, 0, 0, 1, 2, 3, 4, 4, 4};
  const FindCase& c = GetParam();
  // The argument carries the guess in and the interval number out, so a caller can pass the
  // previous result back for the next point.
  int left = c.guess;
  dbs_find_interval(knot.data(), 9, 3, c.x, left);
  EXPECT_EQ(left, c.left);
}

// With these knots, intervals 3 to 6 are [0, 1), [1, 2), [2, 3) and [3, 4). A guess of 0 or 99
// lies outside that range and does not change where the search ends. Points beyond the knots are
// clamped to 3 or 6 and raise nothing. On the knot 2.0 the guess decides the answer: starting from
// 3 gives 4, the interval that ends there, and starting from 5 keeps 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindInterval,
    testing::Values(FindCase{"bisection_on_a_knot_takes_the_interval_ending_there", 2.0, 3, 4},
                    FindCase{"upward_hunt_on_a_knot_takes_the_one_starting_there", 2.0, 5, 5},
                    FindCase{"no_guess", 2.5, 0, 5}, FindCase{"guess_out_of_range", 0.5, 99, 3},
                    FindCase{"correct_guess", 2.5, 5, 5}, FindCase{"hunt_down", 0.5, 6, 3},
                    FindCase{"hunt_up_past_the_end", 3.5, 4, 6}, FindCase{"far_above", 100.0, 0, 6},
                    FindCase{"far_above_guessed", 100.0, 4, 6}, FindCase{"far_below", -100.0, 0, 3},
                    FindCase{"far_below_guessed", -100.0, 6, 3}, FindCase{"last_knot", 4.0, 0, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Five knots of order 3 leave 5 - 3 = 2 coefficients, fewer than one piece needs.
TEST(FindIntervalGuard, FewerCoefficientsThanTheOrderFail) {
  const std::vector<double> knot{0, 0, 0, 1, 1};
  int left = 0;
  EXPECT_FALSE(failure_records([&] { dbs_find_interval(knot.data(), 5, 3, 0.5, left); }).empty());
}

// Random splines; points in random order with repeats, and ascending ones, including
// both ends of the knot range.
struct Random {
  int kx = 3, ky = 4, kz = 2, nx = 8, ny = 11, nz = 6;
  std::vector<double> xknot = knots_for(uneven_points(nx, -1.0, 2.0, 51), kx);
  std::vector<double> yknot = knots_for(uneven_points(ny, 0.0, 3.0, 52), ky);
  std::vector<double> zknot = knots_for(uneven_points(nz, 5.0, 6.0, 53), kz);
  std::vector<double> coef = random_points(nx * ny * nz, -1.0, 1.0, 54);
};

std::vector<double> grid_points(int n, double a, double b, unsigned seed, bool sorted) {
  std::vector<double> p = random_points(n, a, b, seed);
  // Random points seldom hit an end exactly, so the left end is set by hand. Sorting comes last so
  // that the edited entries are ordered too.
  p[0] = a;
  p[n / 2] = p[1];  // a repeat
  if (sorted) std::sort(p.begin(), p.end());
  return p;
}

TEST(GridEvaluation, OneVariableAgreesWithThePointRoutines) {
  const Random s;
  for (bool sorted : {true, false}) {
    const std::vector<double> x = grid_points(40, -1.0, 2.0, 55, sorted);
    for (int d = 0; d < s.kx; ++d) {
      std::vector<double> vals(x.size());
      dbs1gd(d, 40, x.data(), s.kx, s.xknot.data(), s.nx, s.coef.data(), vals.data());
      for (size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(vals[i], dbsder(d, x[i], s.kx, s.xknot.data(), s.nx, s.coef.data()), 1e-12)
            << "d = " << d << ", x = " << x[i];
      }
    }
  }
}

TEST(GridEvaluation, TwoVariablesAgreeWithThePointRoutines) {
  const Random s;
  for (bool sorted : {true, false}) {
    // The leading dimension exceeds the number of x points by two, which leaves two padding cells
    // in each column.
    const int nxp = 9, nyp = 13, ld = 11;
    const std::vector<double> x = grid_points(nxp, -1.0, 2.0, 56, sorted);
    const std::vector<double> y = grid_points(nyp, 0.0, 3.0, 57, sorted);
    for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 3}, {2, 1}, {1, 2}}) {
      std::vector<double> vals(ld * nyp, 7.0);
      dbs2gd(dx, dy, nxp, x.data(), nyp, y.data(), s.kx, s.ky, s.xknot.data(), s.yknot.data(), s.nx,
             s.ny, s.coef.data(), vals.data(), ld);
      for (int j = 0; j < nyp; ++j) {
        for (int i = 0; i < nxp; ++i) {
          // Values are stored with x varying fastest, and columns are ld apart rather than nxp.
          EXPECT_NEAR(vals[j * ld + i],
                      dbs2dr(dx, dy, x[i], y[j], s.kx, s.ky, s.xknot.data(), s.yknot.data(), s.nx,
                             s.ny, s.coef.data()),
                      1e-11);
        }
        for (int i = nxp; i < ld; ++i) EXPECT_EQ(vals[j * ld + i], 7.0) << "beyond nxpts";
      }
    }
  }
}

TEST(GridEvaluation, ThreeVariablesAgreeWithThePointRoutines) {
  const Random s;
  // Both leading dimensions are one larger than the point counts, giving padding along x and along
  // y.
  const int nxp = 5, nyp = 4, nzp = 6, ld = 6, md = 5;
  const std::vector<double> x = grid_points(nxp, -1.0, 2.0, 58, false);
  const std::vector<double> y = grid_points(nyp, 0.0, 3.0, 59, true);
  const std::vector<double> z = grid_points(nzp, 5.0, 6.0, 60, false);
  for (auto [dx, dy, dz] : {std::tuple{0, 0, 0}, {1, 0, 1}, {0, 2, 0}, {0, 0, 2}}) {
    std::vector<double> vals(ld * md * nzp, 7.0);
    dbs3gd(dx, dy, dz, nxp, x.data(), nyp, y.data(), nzp, z.data(), s.kx, s.ky, s.kz,
           s.xknot.data(), s.yknot.data(), s.zknot.data(), s.nx, s.ny, s.nz, s.coef.data(),
           vals.data(), ld, md);
    for (int l = 0; l < nzp; ++l) {
      for (int j = 0; j < md; ++j) {
        for (int i = 0; i < ld; ++i) {
          const double v = vals[(l * md + j) * ld + i];
          if (i >= nxp || j >= nyp) {
            EXPECT_EQ(v, 7.0);
            // The padding has no matching point, and going on would read past the end of x or y.
            continue;
          }
          EXPECT_NEAR(v,
                      dbs3dr(dx, dy, dz, x[i], y[j], z[l], s.kx, s.ky, s.kz, s.xknot.data(),
                             s.yknot.data(), s.zknot.data(), s.nx, s.ny, s.nz, s.coef.data()),
                      1e-11);
        }
      }
    }
  }
}

// The last knot is inside the grid routines' range: it continues the last piece.
TEST(GridEvaluation, TheLastKnotIsEvaluatedOnTheLastInterval) {
  const Random s;
  const double end_x = s.xknot.back();
  const double end_y = s.yknot.back();
  double v = 0.0;
  dbs1gd(1, 1, &end_x, s.kx, s.xknot.data(), s.nx, s.coef.data(), &v);
  // Past the point routines' range, the expected value is the polynomial of interval nx taken at
  // its right end, and it must match exactly.
  EXPECT_EQ(v, dbs_eval_interval(1, end_x, s.kx, s.xknot.data(), s.nx, s.coef.data(), s.nx));
  double on_edge[2];
  const double y[2] = {1.0, end_y};
  dbs2gd(1, 1, 1, &end_x, 2, y, s.kx, s.ky, s.xknot.data(), s.yknot.data(), s.nx, s.ny,
         s.coef.data(), on_edge, 1);
  // The point routines exclude the last knot, so the comparison uses the nearest smaller number.
  // The spline hardly changes over that distance, and the tolerance covers the difference.
  const double inside = std::nextafter(end_y, 0.0);
  EXPECT_NEAR(on_edge[1],
              dbs2dr(1, 1, std::nextafter(end_x, 0.0), inside, s.kx, s.ky, s.xknot.data(),
                     s.yknot.data(), s.nx, s.ny, s.coef.data()),
              1e-9);
  // The three-variable derivative path goes through dbs3dr, which rejects it.
  const double z = 5.5;
  // The heading names the two-variable routine because each plane is evaluated by it, and that is
  // where x is found out of range.
  EXPECT_EQ(failure_records([&] {
              dbs3gd(1, 0, 0, 1, &end_x, 1, y, 1, &z, s.kx, s.ky, s.kz, s.xknot.data(),
                     s.yknot.data(), s.zknot.data(), s.nx, s.ny, s.nz, s.coef.data(), on_edge, 1,
                     1);
            })[0],
            " subroutine dbs2dr:");
}

// Ascending points on the interior knots keep the interval that ends there; descending
// ones hunt down to the one that starts there. Both give the same value and slope.
TEST(GridEvaluation, PointsOnInteriorKnotsAgreeWhicheverPieceIsLocated) {
  const Random s;
  // Indices kx to nx - 1 skip the repeated end knots and leave 8 - 3 = 5 interior ones.
  std::vector<double> up(s.xknot.begin() + s.kx, s.xknot.begin() + s.nx);
  std::vector<double> down(up.rbegin(), up.rend());
  const int n = static_cast<int>(up.size());
  // Splines of order 3 have continuous values and slopes at simple knots, but their second
  // derivative may jump there, so order 2 would depend on the piece chosen.
  for (int d : {0, 1}) {
    std::vector<double> vu(n), vd(n);
    dbs1gd(d, n, up.data(), s.kx, s.xknot.data(), s.nx, s.coef.data(), vu.data());
    dbs1gd(d, n, down.data(), s.kx, s.xknot.data(), s.nx, s.coef.data(), vd.data());
    for (int i = 0; i < n; ++i) EXPECT_NEAR(vu[i], vd[n - 1 - i], 1e-12) << d << " " << up[i];
  }
}

TEST(GridEvaluation, OrderOneGivesTheIntervalsCoefficient) {
  const std::vector<double> knot{0, 1, 2, 3};
  const std::vector<double> coef{4, 5, 6};
  const std::vector<double> x{2.5, 0.0, 1.5, 0.5};
  std::vector<double> vals(4);
  dbs1gd(0, 4, x.data(), 1, knot.data(), 3, coef.data(), vals.data());
  EXPECT_EQ(vals, (std::vector<double>{6, 4, 5, 4}));
}

TEST(GridEvaluation, OrdersOutOfRangeFillZeros) {
  const Random s;
  const std::vector<double> x{-0.5, 0.5, 1.5};
  const std::vector<double> y{0.5, 2.5};
  for (int d : {s.kx, -1}) {
    std::vector<double> vals(3, 7.0);
    dbs1gd(d, 3, x.data(), s.kx, s.xknot.data(), s.nx, s.coef.data(), vals.data());
    EXPECT_EQ(vals, std::vector<double>(3, 0.0)) << d;
  }
  for (auto [dx, dy] : {std::pair{0, s.ky}, {-1, 0}, {-1, 1}, {s.kx, 1}}) {
    std::vector<double> vals(4 * 2, 7.0);
    dbs2gd(dx, dy, 3, x.data(), 2, y.data(), s.kx, s.ky, s.xknot.data(), s.yknot.data(), s.nx, s.ny,
           s.coef.data(), vals.data(), 4);
    // The block is 3 by 2 with a leading dimension of 4, so cells 3 and 7 are padding and keep
    // 7.0. One invalid order is enough to fill the rest with zeros, even when the other is valid.
    EXPECT_EQ(vals, (std::vector<double>{0, 0, 0, 7, 0, 0, 0, 7})) << dx << " " << dy;
  }
}

TEST(GridEvaluation, ADirectionWithoutPointsWritesNothingButItsKnotsAreTested) {
  const Random s;
  const std::vector<double> x{0.5};
  double vals[1] = {7.0};
  // A null pointer is accepted for y because with zero points it is not read.
  dbs2gd(0, 0, 1, x.data(), 0, nullptr, s.kx, s.ky, s.xknot.data(), s.yknot.data(), s.nx, s.ny,
         s.coef.data(), vals, 1);
  EXPECT_EQ(vals[0], 7.0);
  std::vector<double> yknot = s.yknot;
  yknot[5] = -9.0;
  EXPECT_EQ(failure_records([&] {
              dbs2gd(0, 0, 1, x.data(), 0, nullptr, s.kx, s.ky, s.xknot.data(), yknot.data(), s.nx,
                     s.ny, s.coef.data(), vals, 1);
            })[1],
            " yknot(i) <= yknot(i+1) required.");
}

// These fields are each 24 characters wide, so a record listing several knots is a plain
// concatenation with no separator.
const std::string kZero = "  0.000000000000000E+000";
const std::string kOne = "   1.00000000000000     ";
const std::string kTwo = "   2.00000000000000     ";
const std::string kHalf = "  0.500000000000000     ";

TEST(GridFailures, KnotOrderHasFiveRecordsWithTheWholeArray) {
  const std::vector<double> knot{0, 0, 1, 0.5, 2};  // k = 2, n = 3
  const std::vector<double> coef{1, 2, 3};
  const std::vector<double> x{0.25};
  double vals[1] = {7.0};
  // The knot 1 at one-based position 3 is above the 0.5 that follows. The third record gives that
  // position and both values, the fourth is empty, and the fifth lists the complete array.
  EXPECT_EQ(failure_records([&] { dbs1gd(0, 1, x.data(), 2, knot.data(), 3, coef.data(), vals); }),
            (Records{" subroutine dbs1gd:", " xknot(ix) <= xknot(ix+1) required.",
                     i12(3) + kOne + kHalf, "", kZero + kZero + kOne + kHalf + kTwo}));
  EXPECT_EQ(vals[0], 7.0);
  const std::vector<double> good{0, 0, 1, 2, 2};
  EXPECT_EQ(failure_records([&] {
              dbs2gd(0, 0, 1, x.data(), 1, x.data(), 2, 2, good.data(), knot.data(), 3, 3,
                     coef.data(), vals, 1);
            }),
            (Records{" subroutine dbs2gd:", " yknot(i) <= yknot(i+1) required.",
                     i12(3) + kOne + kHalf, "", kZero + kZero + kOne + kHalf + kTwo}));
}

TEST(GridFailures, PointOutsideTheKnotsHasThreeRecords) {
  const std::vector<double> knot{0, 0, 1, 2, 2};
  const std::vector<double> coef(27, 1.0);
  // The value 2.0 is the last knot and counts as inside for the grid routines.
  const std::vector<double> inside{0.0, 2.0, 1.0};
  const std::vector<double> outside{0.5, -1.0, 3.0};
  double vals[27] = {};
  // Two points are out of range, and the first in array order, -1.0, is reported.
  EXPECT_EQ(
      failure_records([&] { dbs1gd(0, 3, outside.data(), 2, knot.data(), 3, coef.data(), vals); }),
      (Records{" subroutine dbs1gd:", " ix with xknot(ix) <= x < xknot(ix+1) required.",
               " x =   -1.00000000000000     "}));
  // x is checked before y, y before z, and every check before any output.
  vals[0] = 7.0;
  // Both y and z are bad, and y is named.
  EXPECT_EQ(failure_records([&] {
              dbs3gd(0, 0, 0, 3, inside.data(), 3, outside.data(), 3, outside.data(), 2, 2, 2,
                     knot.data(), knot.data(), knot.data(), 3, 3, 3, coef.data(), vals, 3, 3);
            }),
            (Records{" subroutine dbs3gd:", " iy with yknot(iy) <= y < yknot(iy+1) required.",
                     " y =   -1.00000000000000     "}));
  // A nonzero derivative order takes another path, and there too z is checked before output
  // begins.
  EXPECT_EQ(failure_records([&] {
              dbs3gd(1, 0, 0, 3, inside.data(), 3, inside.data(), 3, outside.data(), 2, 2, 2,
                     knot.data(), knot.data(), knot.data(), 3, 3, 3, coef.data(), vals, 3, 3);
            })[2],
            " z =   -1.00000000000000     ");
  EXPECT_EQ(vals[0], 7.0);
  // NaN cannot satisfy the range test, so it is reported and not clamped to an end interval.
  const double nan = std::nan("");
  EXPECT_EQ(failure_records([&] {
              dbs2gd(0, 0, 1, &nan, 1, inside.data(), 2, 2, knot.data(), knot.data(), 3, 3,
                     coef.data(), vals, 1);
            })[1],
            " ix with xknot(ix) <= x < xknot(ix+1) required.");
}

}  // namespace
