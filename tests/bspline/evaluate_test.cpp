/*
 * Checks the value and derivative routines for splines in one, two and three variables, both their
 * numbers and the exact records of their failures. One-variable results are compared with closed
 * forms, difference quotients and the kernel that evaluates a given interval without searching for
 * it. Tensor results are rebuilt by collapsing one axis at a time with the lower-dimensional
 * routines. The failure tests give input with several errors at once, because which error is
 * reported first is part of the behaviour being held. Interval and knot numbers in the records are
 * one-based, while the arrays here are indexed from zero.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bspline/evaluate.h"
#include "bspline/interpolate.h"
#include "fixtures.h"

namespace {

using namespace bspline;
using namespace bspline_test;

// NaN fails each comparison of the interval test, so no interval contains it and it must be
// reported as out of range.
const double kNan = std::numeric_limits<double>::quiet_NaN();

// A spline of order 4 on knots 0 0 0 0 1 2 4 5 5 5 5 (n = 7), with its pieces.
struct Cubic {
  // There are n + k = 11 knots. The intervals with width are numbers 4 to 7, namely [0, 1), [1,
  // 2), [2, 4) and [4, 5).
  std::vector<double> knot{0, 0, 0, 0, 1, 2, 4, 5, 5, 5, 5};
  std::vector<double> coef{1.0, -2.0, 0.5, 3.0, -2.5, 1.5, 4.0};
  int k = 4;
  int n = 7;
  double at(int ider, double x) const { return dbsder(ider, x, k, knot.data(), n, coef.data()); }
  // Takes the interval from the caller, so it can evaluate a polynomial piece at its closed right
  // end or beyond, where the searching routines would pick another piece or fail.
  double piece(int ider, double x, int left) const {
    return dbs_eval_interval(ider, x, k, knot.data(), n, coef.data(), left);
  }
};

TEST(PointEvaluation, FirstKnotGivesTheFirstCoefficientAndItsSlope) {
  const Cubic s;
  EXPECT_NEAR(dbsval(0.0, s.k, s.knot.data(), s.n, s.coef.data()), 1.0, 1e-15);
  // The end slope is (k - 1) times the first coefficient difference over the knot span: 3 * (-3) /
  // 1 = -9.
  EXPECT_NEAR(s.at(1, 0.0), 3.0 * (-2.0 - 1.0) / (1.0 - 0.0), 1e-14);
}

TEST(PointEvaluation, InteriorKnotTakesThePieceToItsRight) {
  const Cubic s;
  // On the knot 2 the third derivative jumps; the one reported is interval 6's.
  EXPECT_EQ(s.at(3, 2.0), s.piece(3, 2.0, 6));
  // Shows that the two pieces really differ here; without it the check above could pass whichever
  // side was chosen.
  EXPECT_NE(s.piece(3, 2.0, 5), s.piece(3, 2.0, 6));
  // Lower derivatives are continuous there.
  for (int d = 0; d <= 2; ++d) EXPECT_NEAR(s.piece(d, 2.0, 5), s.piece(d, 2.0, 6), 1e-12);
}

// The derivatives are those of the piecewise polynomial: compare with central
// differences of the next lower derivative inside each piece.
TEST(PointEvaluation, DerivativesAreTheSlopesOfTheLowerOrder) {
  const Cubic s;
  // The sample points are at least 0.1 away from a knot, so x - h and x + h stay in the same
  // piece. The tolerance grows with the slope because the error of the quotient does too.
  const double h = 1e-5;
  for (double x : {0.3, 1.5, 2.7, 3.9, 4.6}) {
    for (int d = 1; d <= 3; ++d) {
      const double slope = (s.at(d - 1, x + h) - s.at(d - 1, x - h)) / (2 * h);
      EXPECT_NEAR(s.at(d, x), slope, 1e-5 * (1 + std::abs(slope))) << "d = " << d << " x = " << x;
    }
  }
}

TEST(PointEvaluation, OrdersOutsideTheRangeGiveZero) {
  const Cubic s;
  // The order 4 equals k and is the first one past the cubic's degree.
  for (int d : {-1, 4, 9}) {
    EXPECT_EQ(s.at(d, 1.5), 0.0);
    EXPECT_EQ(s.piece(d, 1.5, 5), 0.0);
  }
}

TEST(PointEvaluation, UnitCoefficientsGiveOneAndFlatDerivatives) {
  Cubic s;
  s.coef.assign(7, 1.0);
  for (double x : random_points(20, 0.0, 5.0, 3)) {
    EXPECT_NEAR(s.at(0, x), 1.0, 1e-15);
    // Differences of equal coefficients are exactly zero, so the derivatives are compared exactly,
    // while the value above sums rounded weights and needs a tolerance.
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(s.at(d, x), 0.0) << d << " " << x;
  }
}

TEST(PointEvaluation, OrderOneIsTheIntervalsCoefficient) {
  const std::vector<double> knot{0, 1, 2, 3};
  const std::vector<double> coef{4, 5, 6};
  // The point 1.0 is a knot and belongs to [1, 2), hence the second coefficient.
  EXPECT_EQ(dbsval(1.0, 1, knot.data(), 3, coef.data()), 5.0);
  EXPECT_EQ(dbsval(2.9, 1, knot.data(), 3, coef.data()), 6.0);
  EXPECT_EQ(dbsder(1, 2.9, 1, knot.data(), 3, coef.data()), 0.0);
}

TEST(PointEvaluation, KernelContinuesItsPieceOutsideTheInterval) {
  const Cubic s;
  // Piece 4 is a cubic on [0, 1): extrapolate it and compare with its Taylor form.
  const double x = 1.7;
  const double c0 = s.piece(0, 0.5, 4), c1 = s.piece(1, 0.5, 4), c2 = s.piece(2, 0.5, 4),
               c3 = s.piece(3, 0.5, 4);
  // The expansion is taken about 0.5, so u is 1.2. A cubic equals its Taylor polynomial of degree
  // three, which leaves only rounding error. A search at 1.7 would have chosen interval 5 instead.
  const double u = x - 0.5;
  EXPECT_NEAR(s.piece(0, x, 4), c0 + c1 * u + c2 * u * u / 2 + c3 * u * u * u / 6, 1e-12);
}

// Number fields are 24 characters wide and the trailing blanks belong to them, so the expected
// records must keep those blanks.
const std::string kFive = "   5.00000000000000     ";

TEST(Dbsval, Failures) {
  const Cubic s;
  // The last knot is excluded: intervals are closed on the left and open on the right, and none
  // starts at 5.0.
  EXPECT_EQ(failure_records([&] { dbsval(5.0, s.k, s.knot.data(), s.n, s.coef.data()); }),
            (Records{" subroutine dbsval:", " ix with xknot(ix) <= x < xknot(ix+1) required.",
                     " x = " + kFive}));
  // Only the number of records is compared, which leaves the printed form of NaN open.
  EXPECT_EQ(failure_records([&] { dbsval(kNan, s.k, s.knot.data(), s.n, s.coef.data()); }).size(),
            3u);
  std::vector<double> knot = s.knot;
  knot[8] = 4.0;  // 5 > 4 at ix = 8; the point 1.5 has an interval, the order still wins
  EXPECT_EQ(failure_records([&] { dbsval(1.5, s.k, knot.data(), s.n, s.coef.data()); }),
            (Records{" subroutine dbsval:", " xknot(ix) <= xknot(ix+1) required.",
                     i12(8) + kFive + "   4.00000000000000     "}));
}

TEST(Dbsder, Failures) {
  const Cubic s;
  // Five records are expected here, naming both ends of the knot range as well as the point;
  // dbsval gives three for the same error.
  const Records range{" subroutine dbsder:", " ix with xknot(ix) <= x < xknot(ix+1) required.",
                      " xknot(1)     =   0.000000000000000E+000", " xknot(nx+kx) = " + kFive,
                      "          x   =  -0.500000000000000     "};
  // Every derivative order searches first, also those that give 0.0.
  for (int d : {0, 2, 4, -1}) {
    EXPECT_EQ(failure_records([&] { s.at(d, -0.5); }), range) << d;
  }
  std::vector<double> knot = s.knot;
  knot[1] = 1.0;  // 1 > 0 at ix = 2
  // Order 7 would give 0.0 on valid knots, yet the decreasing pair is still reported. The message
  // stops after two records, without the index and the two knots that dbsval adds.
  EXPECT_EQ(failure_records([&] { dbsder(7, 1.5, s.k, knot.data(), s.n, s.coef.data()); }),
            (Records{" subroutine dbsder:", " xknot(ix) <= xknot(ix+1) required."}));
}

// Tensor splines with random coefficients on uneven knots.
struct Tensor {
  // Orders and counts differ between the axes, so exchanged arguments are likely to change a
  // result. Coefficients vary fastest along x, then y, then z. The two-variable helpers read only
  // the first nx * ny = 42 of the 210 values, which is the first plane.
  int kx = 3, ky = 4, kz = 2, nx = 6, ny = 7, nz = 5;
  std::vector<double> xknot = knots_for(uneven_points(nx, -1.0, 2.0, 31), kx);
  std::vector<double> yknot = knots_for(uneven_points(ny, 0.0, 3.0, 32), ky);
  std::vector<double> zknot = knots_for(uneven_points(nz, -2.0, -1.0, 33), kz);
  std::vector<double> coef = random_points(nx * ny * nz, -1.0, 1.0, 34);
  double vl2(double x, double y) const {
    return dbs2vl(x, y, kx, ky, xknot.data(), yknot.data(), nx, ny, coef.data());
  }
  double dr2(int dx, int dy, double x, double y) const {
    return dbs2dr(dx, dy, x, y, kx, ky, xknot.data(), yknot.data(), nx, ny, coef.data());
  }
  double vl3(double x, double y, double z) const {
    return dbs3vl(x, y, z, kx, ky, kz, xknot.data(), yknot.data(), zknot.data(), nx, ny, nz,
                  coef.data());
  }
  double dr3(int dx, int dy, int dz, double x, double y, double z) const {
    return dbs3dr(dx, dy, dz, x, y, z, kx, ky, kz, xknot.data(), yknot.data(), zknot.data(), nx, ny,
                  nz, coef.data());
  }
};

// The tensor routines agree with sums over one-variable splines built from the same
// coefficients: along y, the row splines evaluated at x are the coefficients.
TEST(TensorEvaluation, TwoVariablesAreRowsAlongXThenOneAlongY) {
  const Tensor s;
  for (double x : random_points(6, -1.0, 2.0, 35)) {
    for (double y : random_points(6, 0.0, 3.0, 36)) {
      for (int dx = 0; dx < s.kx; ++dx) {
        for (int dy = 0; dy < s.ky; ++dy) {
          std::vector<double> along_y(s.ny);
          for (int j = 0; j < s.ny; ++j) {
            // Row j starts at j * nx, and its spline in x collapses to one number that then serves
            // as coefficient j of a spline in y. With dx = 1, for example, the same steps give the
            // mixed derivative, because differentiation acts on each axis separately.
            along_y[j] = dbsder(dx, x, s.kx, s.xknot.data(), s.nx, s.coef.data() + j * s.nx);
          }
          const double expected = dbsder(dy, y, s.ky, s.yknot.data(), s.ny, along_y.data());
          EXPECT_NEAR(s.dr2(dx, dy, x, y), expected, 1e-12);
          if (dx == 0 && dy == 0) {
            EXPECT_NEAR(s.vl2(x, y), expected, 1e-13);
          }
        }
      }
    }
  }
}

TEST(TensorEvaluation, ThreeVariablesArePlanesThenOneAlongZ) {
  const Tensor s;
  const int plane = s.nx * s.ny;
  for (double z : random_points(5, -2.0, -1.0, 37)) {
    const double x = 0.7, y = 2.2;
    std::vector<double> values(s.nz), slopes(s.nz);
    for (int l = 0; l < s.nz; ++l) {
      const double* c = s.coef.data() + l * plane;
      values[l] = dbs2vl(x, y, s.kx, s.ky, s.xknot.data(), s.yknot.data(), s.nx, s.ny, c);
      // The x and y orders are applied within each plane and the z order only to the finished
      // plane values, so the slopes must be collected separately from the plain values.
      slopes[l] = dbs2dr(1, 2, x, y, s.kx, s.ky, s.xknot.data(), s.yknot.data(), s.nx, s.ny, c);
    }
    EXPECT_NEAR(s.vl3(x, y, z), dbsval(z, s.kz, s.zknot.data(), s.nz, values.data()), 1e-13);
    EXPECT_NEAR(s.dr3(1, 2, 1, x, y, z), dbsder(1, z, s.kz, s.zknot.data(), s.nz, slopes.data()),
                1e-11);
    EXPECT_NEAR(s.dr3(0, 0, 0, x, y, z), s.vl3(x, y, z), 1e-13);
  }
}

TEST(TensorEvaluation, AnOrderOutsideItsAxisGivesZeroOnceTheTestsPass) {
  const Tensor s;
  EXPECT_EQ(s.dr2(s.kx, 0, 0.5, 1.0), 0.0);
  EXPECT_EQ(s.dr2(0, -1, 0.5, 1.0), 0.0);
  EXPECT_EQ(s.dr3(0, 0, s.kz, 0.5, 1.0, -1.5), 0.0);
  EXPECT_EQ(s.dr3(-2, 1, 0, 0.5, 1.0, -1.5), 0.0);
  // The order alone would give zero, but y = 9.0 is out of range and the failure comes first.
  EXPECT_EQ(failure_records([&] { s.dr2(s.kx, 0, 0.5, 9.0); })[0], " subroutine dbs2dr:");
}

const std::string kThree = "   3.00000000000000     ";

// An x failure has five records: the usual three, an empty one, and the whole x knot array on one
// line. A y failure has only three. NaN in x takes the longer form as well.
TEST(Dbs2vl, XRangeFailureListsEveryXKnot) {
  const std::vector<double> xknot{0, 0, 1, 2, 2};
  const std::vector<double> yknot{0, 0, 3, 3};
  const std::vector<double> coef(6, 1.0);
  const std::string one = "   1.00000000000000     ", two = "   2.00000000000000     ",
                    zero = "  0.000000000000000E+000";
  // Both out of range: x is reported.
  EXPECT_EQ(failure_records(
                [&] { dbs2vl(2.0, 7.0, 2, 2, xknot.data(), yknot.data(), 3, 2, coef.data()); }),
            (Records{" subroutine dbs2vl:", " ix with xknot(ix) <= x < xknot(ix+1) required.",
                     " x = " + two, "", zero + zero + one + two + two}));
  // Here x = 1.0 has an interval, so the test on y is reached, and y = 3.0 fails because it is the
  // last knot.
  EXPECT_EQ(failure_records(
                [&] { dbs2vl(1.0, 3.0, 2, 2, xknot.data(), yknot.data(), 3, 2, coef.data()); }),
            (Records{" subroutine dbs2vl:", " iy with yknot(iy) <= y < yknot(iy+1) required.",
                     " y = " + kThree}));
  EXPECT_EQ(failure_records([&] {
              dbs2vl(kNan, 1.0, 2, 2, xknot.data(), yknot.data(), 3, 2, coef.data());
            }).size(),
            5u);
}

TEST(Dbs2vl, TestsTheOrderOfTheYWindowOnly) {
  const Tensor s;
  std::vector<double> yknot = s.yknot;           // 0 0 0 0 y2 y3 y4 3+ 3+ 3+ 3+ (ky = 4, ny = 7)
  // The window holds the 2 * ky knots that the pieces around the point can touch, numbers 5 - 4 +
  // 1 = 2 to 5 + 4 = 9. Halfway between knots 5 and 6 is safely inside interval 5.
  const double y = 0.5 * (yknot[4] + yknot[5]);  // interval 5, window knots 2..9
  const std::vector<double> good = s.yknot;
  yknot[6] = yknot[7] + 1.0;  // knot 7 above knot 8: window positions 6 and 7
  const Records records = failure_records(
      [&] { dbs2vl(0.5, y, s.kx, s.ky, s.xknot.data(), yknot.data(), s.nx, s.ny, s.coef.data()); });
  ASSERT_EQ(records.size(), 3u);
  // The step along y runs as a one-variable evaluation on the window alone, so the heading is
  // dbsval's and the index counts from the window's start: 6 where the full array has 7.
  EXPECT_EQ(records[0], " subroutine dbsval:");
  EXPECT_EQ(records[1], " xknot(ix) <= xknot(ix+1) required.");
  EXPECT_EQ(records[2].substr(0, 12), i12(6));

  // A decreasing pair outside the window, or in the x knots, raises nothing.
  std::vector<double> far_y = good;
  // Knots 10 and 11 are swapped in order. The point y = 0.1 used below lies in interval 4, whose
  // window ends at knot 8, so the bad pair is not looked at.
  far_y[9] = far_y[10] + 1.0;
  std::vector<double> bad_x = s.xknot;
  bad_x[4] = bad_x[5] + 0.1;
  EXPECT_NO_THROW(
      dbs2vl(0.5, 0.1, s.kx, s.ky, s.xknot.data(), far_y.data(), s.nx, s.ny, s.coef.data()));
  EXPECT_NO_THROW(
      dbs2vl(-0.9, y, s.kx, s.ky, bad_x.data(), good.data(), s.nx, s.ny, s.coef.data()));
}

TEST(Dbs2dr, XOrderWinsOverTheYRange) {
  const Tensor s;
  std::vector<double> xknot = s.xknot;
  // Knot 4 now exceeds knot 5. Since y = 99.0 is also out of range, the records show that the x
  // order is tested before y is located.
  xknot[3] = xknot[4] + 1.0;
  const Records records = failure_records([&] {
    dbs2dr(0, 0, 0.5, 99.0, s.kx, s.ky, xknot.data(), s.yknot.data(), s.nx, s.ny, s.coef.data());
  });
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1], " xknot(ix) <= xknot(ix+1) required.");
  EXPECT_EQ(records[2].substr(0, 12), i12(4));
  std::vector<double> yknot = s.yknot;
  // The last y knot drops below its neighbour. Unlike dbs2vl, this routine tests the order of the
  // complete y array.
  yknot[10] = 0.0;
  EXPECT_EQ(failure_records([&] {
              dbs2dr(0, 0, 0.5, 1.0, s.kx, s.ky, s.xknot.data(), yknot.data(), s.nx, s.ny,
                     s.coef.data());
            })[1],
            " yknot(iy) <= yknot(iy+1) required.");
  EXPECT_EQ(failure_records([&] { s.dr2(1, 1, 0.5, 3.5); }),
            (Records{" subroutine dbs2dr:", " iy with yknot(iy) <= y < yknot(iy+1) required.",
                     " y =    3.50000000000000     "}));
  EXPECT_EQ(failure_records([&] { s.dr2(1, 1, -3.0, 3.5); })[1],
            " ix with xknot(ix) <= x < xknot(ix+1) required.");
}

TEST(ThreeVariables, ZIsTestedBeforeAnyPlane) {
  const Tensor s;
  const Records z_range{" subroutine dbs3vl:", " iz with zknot(iz) <= z < zknot(iz+1) required.",
                        " z =    3.00000000000000     "};
  // Both x and z are out of range, and z is the one reported: the z interval must be known before
  // the planes to evaluate can be chosen.
  EXPECT_EQ(failure_records([&] { s.vl3(-7.0, 0.5, 3.0); }), z_range);
  Records dr_range = z_range;
  dr_range[0] = " subroutine dbs3dr:";
  EXPECT_EQ(failure_records([&] { s.dr3(1, 0, 0, -7.0, 0.5, 3.0); }), dr_range);
  // A plane's failure is written under the heading of the routine that raises it.
  EXPECT_EQ(failure_records([&] { s.vl3(-7.0, 0.5, -1.5); })[0], " subroutine dbs2vl:");
  EXPECT_EQ(failure_records([&] { s.dr3(1, 0, 0, 0.5, 9.0, -1.5); })[0], " subroutine dbs2dr:");

  std::vector<double> zknot = s.zknot;
  // The decreasing pair is at one-based position 3, and it is reported although x, y and z are all
  // within range.
  zknot[2] = zknot[3] + 0.5;
  const Records order = failure_records([&] {
    dbs3vl(0.5, 1.0, -1.9, s.kx, s.ky, s.kz, s.xknot.data(), s.yknot.data(), zknot.data(), s.nx,
           s.ny, s.nz, s.coef.data());
  });
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[1], " zknot(iz) <= zknot(iz+1) required.");
  EXPECT_EQ(order[2].substr(0, 12), i12(3));
  EXPECT_EQ(failure_records([&] {
              dbs3dr(0, 0, 1, 0.5, 1.0, -1.9, s.kx, s.ky, s.kz, s.xknot.data(), s.yknot.data(),
                     zknot.data(), s.nx, s.ny, s.nz, s.coef.data());
            })[0],
            " subroutine dbs3dr:");
}

// Knots whose end knots are not k-fold leave points without k coefficients; those
// are reported as points without an interval rather than read out of bounds.
TEST(PointEvaluation, PointsOutsideTheUsableIntervalsFailAsOutOfRange) {
  const std::vector<double> knot{0, 1, 2, 3, 4, 5};  // k = 3, n = 3: only [2, 3) is usable
  const std::vector<double> coef{1, 2, 3};
  EXPECT_NO_THROW(dbsval(2.5, 3, knot.data(), 3, coef.data()));
  // The first two points lie left of the usable interval and the last two at or beyond its right
  // end. Interval i needs coefficients i - k + 1 to i, so interval 2 would need a coefficient 0.
  for (double x : {0.5, 1.5, 3.0, 4.5}) {
    EXPECT_EQ(failure_records([&] { dbsval(x, 3, knot.data(), 3, coef.data()); })[1],
              " ix with xknot(ix) <= x < xknot(ix+1) required.")
        << x;
  }
}

}  // namespace

namespace {

// dbs2vl is, bit for bit, a one-variable evaluation along x of each row followed by
// one along y of those values, for every pair of orders (some have paths of their own).
TEST(Dbs2vl, IsRowsAlongXThenAlongYExactly) {
  // Equality is exact, so a special path for one pair of orders has to perform the same
  // floating-point operations in the same order as the general one. A rearranged sum would fail
  // here even if it were as accurate.
  for (auto [kx, ky] : {std::pair{3, 3}, {4, 4}, {2, 5}, {1, 3}, {5, 2}, {3, 4}}) {
    const int nx = 9, ny = 8;
    const std::vector<double> xknot = knots_for(uneven_points(nx, -1.0, 1.0, 81), kx);
    const std::vector<double> yknot = knots_for(uneven_points(ny, 2.0, 5.0, 82), ky);
    const std::vector<double> coef = random_points(nx * ny, -1.0, 1.0, 83);
    for (double x : random_points(7, -1.0, 1.0, 84)) {
      for (double y : random_points(7, 2.0, 5.0, 85)) {
        std::vector<double> rows(ny);
        for (int j = 0; j < ny; ++j) rows[j] = dbsval(x, kx, xknot.data(), nx, &coef[j * nx]);
        EXPECT_EQ(dbs2vl(x, y, kx, ky, xknot.data(), yknot.data(), nx, ny, coef.data()),
                  dbsval(y, ky, yknot.data(), ny, rows.data()))
            << kx << " " << ky << " " << x << " " << y;
      }
    }
  }
}

}  // namespace

namespace {

// The interval a full scan finds: the last i with t(i) <= x < t(i+1), or 0.
int scanned_interval(const std::vector<double>& t, double x) {
  // Zero serves as "not found" because interval numbers start at 1. A repeated knot gives an empty
  // interval that cannot match, and NaN matches none.
  int found = 0;
  for (size_t i = 1; i < t.size(); ++i) {
    if (t[i - 1] <= x && x < t[i]) found = static_cast<int>(i);
  }
  return found;
}

// On non-decreasing knots (repeated ones included, end knots k-fold or not) the
// searching routines evaluate on the interval of a full scan, and fail exactly when
// that interval is missing or lacks coefficients.
TEST(PointEvaluation, SearchAgreesWithAFullScan) {
  std::mt19937 gen(91);
  for (int trial = 0; trial < 40; ++trial) {
    const int k = 1 + trial % 4;
    // The count n runs from k to k + 11. Its lower limit leaves a single usable interval.
    const int n = k + static_cast<int>(gen() % 12);
    std::vector<double> t(n + k);
    std::uniform_int_distribution<int> pick(0, 6);
    // Only seven distinct values can be drawn, so repeated knots are frequent. Two trials in three
    // are shifted down by 1.0 to bring in negative knots.
    for (double& v : t) v = pick(gen) * 0.5 - (trial % 3 == 0 ? 0.0 : 1.0);
    std::sort(t.begin(), t.end());
    if (trial % 2 == 0) {  // k-fold ends, as dbsnak builds them
      // Since n >= k the two index ranges do not overlap. Lowering the first k knots to the
      // minimum and raising the last k to the maximum keeps the array sorted.
      for (int i = 0; i < k; ++i) {
        t[i] = t[0];
        t[n + i] = t[n + k - 1];
      }
    }
    const std::vector<double> coef = random_points(n, -1.0, 1.0, trial);
    std::vector<double> xs = t;
    // A midpoint between two equal knots is that knot again, so the list also contains repeated
    // points.
    for (size_t i = 1; i < t.size(); ++i) xs.push_back(0.5 * (t[i - 1] + t[i]));
    xs.insert(xs.end(), {t.front() - 1.0, t.back() + 1.0, kNan});
    for (double x : xs) {
      const int i = scanned_interval(t, x);
      // Interval i uses coefficients i - k + 1 to i. Below k the first would be missing and above
      // n the last, so both cases must fail even though the scan found an interval.
      if (i >= k && i <= n) {
        EXPECT_EQ(dbsval(x, k, t.data(), n, coef.data()),
                  dbs_eval_interval(0, x, k, t.data(), n, coef.data(), i));
      } else {
        EXPECT_EQ(failure_records([&] { dbsval(x, k, t.data(), n, coef.data()); }).size(), 3u)
            << "x = " << x;
      }
    }
  }
}

}  // namespace
