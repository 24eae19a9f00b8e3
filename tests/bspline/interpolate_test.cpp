/*
 * Fits splines in one, two and three variables to known data and compares the coefficients, the
 * evaluated values or the failure text with results known in advance. A typical case makes points,
 * builds knots for one order, fits, and then evaluates between the points with the same knots,
 * order and counts, because coefficients mean nothing without them. Data and fitted coefficients
 * of dbs2in and dbs3in run x fastest, then y, then z. The last group rebuilds those fits from
 * single dbsint calls and demands equal bits, so the order of its passes matters as much as their
 * result.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bspline/evaluate.h"
#include "bspline/interpolate.h"
#include "fixtures.h"

namespace {

using namespace bspline;
using namespace bspline_test;

// Free-form fields of the doubles used below.
const std::string kZero = "  0.000000000000000E+000";
// The trailing blanks belong to the field: records are compared as whole strings, so trimming them
// would break every match that uses these constants.
const std::string kOne = "   1.00000000000000     ";
const std::string kTwo = "   2.00000000000000     ";
const std::string kMinusOne = "  -1.00000000000000     ";

// With as many points as the order there are no interior knots, so the coefficients are those of
// one Bernstein polynomial on 0..2. The data are x squared; with t = x/2 that is 4t², whose
// coefficients are 0, 0 and 4. The comparison has a tolerance because the upper end knot lies
// slightly above 2.
TEST(Dbsint, QuadraticThroughThreePointsIsItsBernsteinForm) {
  const std::vector<double> x{0, 1, 2};
  const std::vector<double> f{0, 1, 4};
  const std::vector<double> knot = knots_for(x, 3);
  std::vector<double> coef(3);
  dbsint(3, x.data(), f.data(), 3, knot.data(), coef.data());
  EXPECT_NEAR(coef[0], 0.0, 1e-15);
  EXPECT_NEAR(coef[1], 0.0, 1e-15);
  EXPECT_NEAR(coef[2], 4.0, 4e-15);
}

// Evaluates by Horner's rule from the highest power down, with coefficient (1 + d/2) for power d,
// negated when d is odd. Degree 2 gives 1 - 1.5x + 2x². No coefficient is zero, so the polynomial
// really has the degree asked for and a fit of too low an order could not match it.
double poly(int degree, double x) {
  double v = 0.0;
  for (int d = degree; d >= 0; --d) v = v * x + (1.0 + 0.5 * d) * (d % 2 ? -1 : 1);
  return v;
}

// A spline of order k reproduces every polynomial of degree below k, everywhere in the
// knot range, not only at the data points.
TEST(Dbsint, ReproducesPolynomialsOfDegreeBelowTheOrder) {
  for (int k = 1; k <= 6; ++k) {
    const std::vector<double> x = uneven_points(11, -1.5, 2.0, 40 + k);
    std::vector<double> f(x.size());
    for (size_t i = 0; i < x.size(); ++i) f[i] = poly(k - 1, x[i]);
    const std::vector<double> knot = knots_for(x, k);
    std::vector<double> coef(x.size());
    dbsint(11, x.data(), f.data(), k, knot.data(), coef.data());
    // The positions differ from the data points, so a fit that merely passes through the data is
    // not enough. The failure message names order and position because one loop covers six orders.
    for (double p : random_points(40, -1.5, 2.0, k)) {
      EXPECT_NEAR(dbsval(p, k, knot.data(), 11, coef.data()), poly(k - 1, p), 1e-12)
          << "k = " << k << ", x = " << p;
    }
    // The right end gets its own check: intervals are half open, so 2.0 has an interval only
    // because the end knots lie just above it.
    EXPECT_NEAR(dbsval(2.0, k, knot.data(), 11, coef.data()), poly(k - 1, 2.0), 1e-12);
  }
}

// At order 1 each basis function is 1 on its own interval and 0 elsewhere. The knots here are 0,
// 0.15, 0.65, 2.5 and just above 4, which puts one point in each interval, so the system is the
// identity. Equality is therefore exact, and 1e-300 must come through beside values of ordinary
// size.
TEST(Dbsint, OrderOneCopiesTheData) {
  const std::vector<double> x{0.0, 0.3, 1.0, 4.0};
  const std::vector<double> f{5.0, -1.25, 1e-300, 7.0};
  const std::vector<double> knot = knots_for(x, 1);
  std::vector<double> coef(4);
  dbsint(4, x.data(), f.data(), 1, knot.data(), coef.data());
  EXPECT_EQ(coef, f);
}

TEST(Dbsint, AcceptsALastPointOnTheUpperLimitKnot) {
  // Order 2 on knots (0, 0, 1, 2, 2): the last point is knot(n+1), which the search
  // accepts; the hats then take the data as coefficients.
  const std::vector<double> x{0, 1, 2};
  // Written out by hand because knots_for would lift the two end knots above 2, and the last point
  // would then no longer lie on a knot.
  const std::vector<double> knot{0, 0, 1, 2, 2};
  const std::vector<double> f{3, -1, 5};
  std::vector<double> coef(3);
  dbsint(3, x.data(), f.data(), 2, knot.data(), coef.data());
  EXPECT_EQ(coef, f);
}

// The third point, 3, lies beyond the last knot. The record gives its one-based index and then
// knots 3 and 4, which are 1 and e; e differs from 2 by too little to show in the printed digits,
// so it appears as kTwo.
TEST(Dbsint, PointWithoutIntervalReportsTheKnotsAtItsOwnIndex) {
  const std::vector<double> x{0, 1, 3};
  const std::vector<double> knot = knots_for({0, 1, 2}, 2);  // 0 0 1 e e, e just above 2
  const std::vector<double> f{0, 0, 0};
  std::vector<double> coef(3);
  EXPECT_EQ(failure_records([&] { dbsint(3, x.data(), f.data(), 2, knot.data(), coef.data()); }),
            (Records{" subroutine dbsint:", " xknot(ix) <= xknot(ix+1) required.",
                     i12(3) + kOne + kTwo}));
}

// Repeating the point 0 gives two identical rows (1, 0, 0), so elimination finds no solution
// although each point has an interval. The repeated axis is moved from call to call to show which
// routine's name heads the records: y fails as dbs2in, z as dbs3in.
TEST(Interpolation, SingularCollocationIsNoSolution) {
  const std::vector<double> twice{0, 0, 2};  // two equal rows
  const std::vector<double> knot = knots_for({0, 1, 2}, 2);
  const std::vector<double> good{0, 1, 2};
  // Sized for the 3 x 3 x 3 fit; the smaller fits read only the leading values of the same array.
  const std::vector<double> f(27, 1.0);
  std::vector<double> coef(27);
  const std::string text = " no solution of linear equation system !!!";
  EXPECT_EQ(
      failure_records([&] { dbsint(3, twice.data(), f.data(), 2, knot.data(), coef.data()); }),
      (Records{" subroutine dbsint: error", text}));
  EXPECT_EQ(failure_records([&] {
              dbs2in(3, good.data(), 3, twice.data(), f.data(), 3, 2, 2, knot.data(), knot.data(),
                     coef.data());
            }),
            (Records{" subroutine dbs2in: error", text}));
  EXPECT_EQ(failure_records([&] {
              dbs3in(3, good.data(), 3, good.data(), 3, twice.data(), f.data(), 3, 3, 2, 2, 2,
                     knot.data(), knot.data(), knot.data(), coef.data());
            }),
            (Records{" subroutine dbs3in: error", text}));
  // A plane's failure carries the two-variable headings.
  EXPECT_EQ(failure_records([&] {
              dbs3in(3, twice.data(), 3, good.data(), 3, good.data(), f.data(), 3, 3, 2, 2, 2,
                     knot.data(), knot.data(), knot.data(), coef.data());
            }),
            (Records{" subroutine dbs2in: error", text}));
}

// Both axes hold a point outside the knots, -1 in x and 7 in y. The records must name -1, which
// shows that the x pass stops the fit first. With x repaired, the same y points must fail on 7.
TEST(Dbs2in, XPassFailsBeforeYIsLookedAt) {
  const std::vector<double> bad_x{-1, 1, 2};
  const std::vector<double> bad_y{0, 1, 7};
  const std::vector<double> knot = knots_for({0, 1, 2}, 2);
  const std::vector<double> f(9, 0.0);
  std::vector<double> coef(9);
  const Records x_failure{" subroutine db2in:", " i with knot(i) <= x/y < knot(i+1) required.",
                          " knot(1)   = " + kZero, " knot(n+k) = " + kTwo,
                          "       x/y = " + kMinusOne};
  EXPECT_EQ(failure_records([&] {
              dbs2in(3, bad_x.data(), 3, bad_y.data(), f.data(), 3, 2, 2, knot.data(), knot.data(),
                     coef.data());
            }),
            x_failure);
  const std::vector<double> good{0, 1, 2};
  const Records y_failure = failure_records([&] {
    dbs2in(3, good.data(), 3, bad_y.data(), f.data(), 3, 2, 2, knot.data(), knot.data(),
           coef.data());
  });
  // The size is asserted, not just expected, because the next line indexes the fifth record and
  // would read past the end of a shorter list.
  ASSERT_EQ(y_failure.size(), 5u);
  EXPECT_EQ(y_failure[4], "       x/y =    7.00000000000000     ");
}

// x and y are valid here, so only the z pass can fail. Its heading and its x/y/z wording differ
// from those of the two-variable routine, and the records are compared in full to keep the two
// apart.
TEST(Dbs3in, ZPointWithoutIntervalHasItsOwnRecords) {
  const std::vector<double> good{0, 1, 2};
  const std::vector<double> bad{-1, 1, 2};
  const std::vector<double> knot = knots_for(good, 2);
  const std::vector<double> f(27, 0.0);
  std::vector<double> coef(27);
  EXPECT_EQ(
      failure_records([&] {
        dbs3in(3, good.data(), 3, good.data(), 3, bad.data(), f.data(), 3, 3, 2, 2, 2, knot.data(),
               knot.data(), knot.data(), coef.data());
      }),
      (Records{" subroutine db3in:", " i with knot(i) <= x/y/z < knot(i+1) required.",
               " knot(1)   = " + kZero, " knot(n+k) = " + kTwo, "     x/y/z = " + kMinusOne}));
}

// Degree 2 in x and 3 in y, exactly what orders 3 and 4 can reproduce. The mixed term x·y³ makes
// the value depend on both axes together, so swapped axes would show.
double plane_poly(double x, double y) {
  return 1.5 - x + 0.25 * x * x + 2 * y - x * y * y * y;
}

// nx != ny, orders 3 and 4, and rows beyond nx that hold NaN: the result is the
// polynomial everywhere, so it is stored x fastest and the extra rows are never read.
TEST(Dbs2in, ReproducesAPolynomialFromPaddedData) {
  const int nx = 7, ny = 10, ld = 9, kx = 3, ky = 4;
  const std::vector<double> x = uneven_points(nx, -2.0, 1.0, 3);
  const std::vector<double> y = uneven_points(ny, 0.5, 3.0, 4);
  // Each row has 9 places but only 7 values. A NaN read from the other two would spread through
  // the arithmetic into the coefficients, and EXPECT_NEAR fails on NaN.
  std::vector<double> f(ld * ny, NAN);
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) f[j * ld + i] = plane_poly(x[i], y[j]);
  }
  const std::vector<double> xknot = knots_for(x, kx);
  const std::vector<double> yknot = knots_for(y, ky);
  std::vector<double> coef(nx * ny);
  dbs2in(nx, x.data(), ny, y.data(), f.data(), ld, kx, ky, xknot.data(), yknot.data(), coef.data());
  const std::vector<double> px = random_points(30, -2.0, 1.0, 5);
  const std::vector<double> py = random_points(30, 0.5, 3.0, 6);
  for (size_t p = 0; p < px.size(); ++p) {
    EXPECT_NEAR(dbs2vl(px[p], py[p], kx, ky, xknot.data(), yknot.data(), nx, ny, coef.data()),
                plane_poly(px[p], py[p]), 1e-11);
  }
}

TEST(Dbs2in, XPlusTwoYWithOrderThree) {
  const std::vector<double> x = uneven_points(6, 0.0, 5.0, 8);
  const std::vector<double> y = uneven_points(9, -3.0, -1.0, 9);
  std::vector<double> f(6 * 9);
  for (int j = 0; j < 9; ++j) {
    for (int i = 0; i < 6; ++i) f[j * 6 + i] = x[i] + 2 * y[j];
  }
  const std::vector<double> xknot = knots_for(x, 3);
  const std::vector<double> yknot = knots_for(y, 3);
  std::vector<double> coef(6 * 9);
  dbs2in(6, x.data(), 9, y.data(), f.data(), 6, 3, 3, xknot.data(), yknot.data(), coef.data());
  // The lists include both ends of each range. The upper ends, 5.0 and -1.0, are a positive and a
  // negative last point, and each needs end knots above it to be evaluated.
  for (double px : {0.0, 0.3, 2.5, 4.99, 5.0}) {
    for (double py : {-3.0, -2.2, -1.0}) {
      EXPECT_NEAR(dbs2vl(px, py, 3, 3, xknot.data(), yknot.data(), 6, 9, coef.data()), px + 2 * py,
                  1e-13);
    }
  }
}

// Degree 1 in x, 2 in y and 3 in z, one below the orders 2, 3 and 4 used with it. Raising a degree
// here needs a higher order there.
double box_poly(double x, double y, double z) {
  return 0.5 + x - 2 * y * z + x * y * z * z * z + y * y;
}

TEST(Dbs3in, ReproducesAPolynomialFromPaddedData) {
  // Padding exists in two directions: ld exceeds nx by one and md exceeds ny by two. The value for
  // i = 1, j = 2, l = 3 lies at (3·8 + 2)·6 + 1 = 157, while the coefficients are packed without
  // gaps.
  const int nx = 5, ny = 6, nz = 7, ld = 6, md = 8, kx = 2, ky = 3, kz = 4;
  const std::vector<double> x = uneven_points(nx, 0.0, 1.0, 11);
  const std::vector<double> y = uneven_points(ny, -1.0, 1.0, 12);
  const std::vector<double> z = uneven_points(nz, 1.0, 2.0, 13);
  std::vector<double> f(ld * md * nz, NAN);
  for (int l = 0; l < nz; ++l) {
    for (int j = 0; j < ny; ++j) {
      for (int i = 0; i < nx; ++i) f[(l * md + j) * ld + i] = box_poly(x[i], y[j], z[l]);
    }
  }
  const std::vector<double> xk = knots_for(x, kx), yk = knots_for(y, ky), zk = knots_for(z, kz);
  std::vector<double> coef(nx * ny * nz);
  dbs3in(nx, x.data(), ny, y.data(), nz, z.data(), f.data(), ld, md, kx, ky, kz, xk.data(),
         yk.data(), zk.data(), coef.data());
  // Order 2 in x reproduces only the part linear in x, and box_poly is linear in x.
  const std::vector<double> px = random_points(25, 0.0, 1.0, 14);
  const std::vector<double> py = random_points(25, -1.0, 1.0, 15);
  const std::vector<double> pz = random_points(25, 1.0, 2.0, 16);
  for (size_t p = 0; p < px.size(); ++p) {
    EXPECT_NEAR(dbs3vl(px[p], py[p], pz[p], kx, ky, kz, xk.data(), yk.data(), zk.data(), nx, ny, nz,
                       coef.data()),
                box_poly(px[p], py[p], pz[p]), 1e-12);
  }
}

TEST(Dbs3in, OnePlaneOfOrderOneIsTheTwoVariableFit) {
  const int nx = 4, ny = 5;
  const std::vector<double> x = uneven_points(nx, 0.0, 1.0, 21);
  const std::vector<double> y = uneven_points(ny, 0.0, 2.0, 22);
  const std::vector<double> f = random_points(nx * ny, -1.0, 1.0, 23);
  const std::vector<double> xk = knots_for(x, 3), yk = knots_for(y, 3);
  const std::vector<double> z{0.5};
  // One interval around z = 0.5 leaves a single basis function equal to 1, so the z pass hands the
  // data on unchanged. That is why the two results can be compared exactly.
  const std::vector<double> zk{0.0, 1.0};
  std::vector<double> c2(nx * ny), c3(nx * ny);
  dbs2in(nx, x.data(), ny, y.data(), f.data(), nx, 3, 3, xk.data(), yk.data(), c2.data());
  dbs3in(nx, x.data(), ny, y.data(), 1, z.data(), f.data(), nx, ny, 3, 3, 1, xk.data(), yk.data(),
         zk.data(), c3.data());
  EXPECT_EQ(c3, c2);
}

}  // namespace

namespace {

// The many-line passes are one-variable interpolations of every line, x first, then
// y (then z first in three variables): the same coefficients, bit for bit, as dbsint
// line by line, and stored x fastest.
struct Lines {
  // Counts and orders differ on all three axes, so an exchanged pair changes the result. They must
  // stay declared before the points and knots, whose initializers use them in declaration order.
  int nx = 13, ny = 11, nz = 10, kx = 3, ky = 4, kz = 2;
  std::vector<double> x = uneven_points(nx, 0.0, 2.0, 71);
  std::vector<double> y = uneven_points(ny, -1.0, 1.0, 72);
  std::vector<double> z = uneven_points(nz, 3.0, 4.0, 73);
  std::vector<double> xk = knots_for(x, kx), yk = knots_for(y, ky), zk = knots_for(z, kz);
  std::vector<double> f = random_points(nx * ny * nz, -5.0, 5.0, 74);

  // Interpolates the lines of `data` along one axis in place with dbsint.
  static void along(std::vector<double>& data, int n, int k, const std::vector<double>& pts,
                    const std::vector<double>& knot, std::size_t step, std::size_t lines_step,
                    int nlines, std::size_t offset = 0) {
    std::vector<double> line(n), c(n);
    for (int m = 0; m < nlines; ++m) {
      for (int i = 0; i < n; ++i) line[i] = data[offset + m * lines_step + i * step];
      dbsint(n, pts.data(), line.data(), k, knot.data(), c.data());
      for (int i = 0; i < n; ++i) data[offset + m * lines_step + i * step] = c[i];
    }
  }
};

TEST(ManyLines, TwoVariablesAreLineByLineInterpolationsXFirst) {
  const Lines s;
  std::vector<double> expected(s.f.begin(), s.f.begin() + s.nx * s.ny);
  Lines::along(expected, s.nx, s.kx, s.x, s.xk, 1, s.nx, s.ny);
  // The y pass works on the x pass's coefficients, not on the data. Swapping the passes would give
  // the same spline in exact arithmetic but could round differently, and the comparison is exact.
  Lines::along(expected, s.ny, s.ky, s.y, s.yk, s.nx, 1, s.nx);
  std::vector<double> coef(s.nx * s.ny);
  dbs2in(s.nx, s.x.data(), s.ny, s.y.data(), s.f.data(), s.nx, s.kx, s.ky, s.xk.data(), s.yk.data(),
         coef.data());
  EXPECT_EQ(coef, expected);
}

TEST(ManyLines, Db2inStoresEachLineTransposed) {
  const Lines s;
  std::vector<double> expected(s.f.begin(), s.f.begin() + s.nx * s.ny);
  Lines::along(expected, s.nx, s.kx, s.x, s.xk, 1, s.nx, s.ny);
  // The caller supplies the work space: 2·3 - 1 = 5 values per point for the band and one line of
  // 13 for the right-hand side.
  std::vector<double> band((2 * s.kx - 1) * s.nx), rhs(s.nx), coef(s.nx * s.ny);
  db2in(s.x.data(), s.nx, s.f.data(), s.xk.data(), s.nx, s.kx, s.ny, rhs.data(), band.data(),
        coef.data());
  for (int j = 0; j < s.ny; ++j) {
    // The transposed layout puts the values along y next to each other, as a following y pass
    // wants them. For i = 2, j = 1 the coefficient is at 2·11 + 1 = 23, against 1·13 + 2 = 15 in
    // the x-fastest array.
    for (int i = 0; i < s.nx; ++i) EXPECT_EQ(coef[i * s.ny + j], expected[j * s.nx + i]);
  }
}

TEST(ManyLines, ThreeVariablesAreZLinesThenPlanes) {
  const Lines s;
  const std::size_t plane = s.nx * s.ny;
  std::vector<double> expected = s.f;
  // Values along z are one whole plane, 143 places, apart, and neighbouring lines start one place
  // apart. Every plane needs all z lines finished first, because the x and y passes below continue
  // from their coefficients.
  Lines::along(expected, s.nz, s.kz, s.z, s.zk, plane, 1, plane);
  for (int l = 0; l < s.nz; ++l) {
    Lines::along(expected, s.nx, s.kx, s.x, s.xk, 1, s.nx, s.ny, l * plane);
    Lines::along(expected, s.ny, s.ky, s.y, s.yk, s.nx, 1, s.nx, l * plane);
  }
  std::vector<double> coef(plane * s.nz);
  dbs3in(s.nx, s.x.data(), s.ny, s.y.data(), s.nz, s.z.data(), s.f.data(), s.nx, s.ny, s.kx, s.ky,
         s.kz, s.xk.data(), s.yk.data(), s.zk.data(), coef.data());
  EXPECT_EQ(coef, expected);
}

}  // namespace
