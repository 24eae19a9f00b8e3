// dbs2vl_grid must give at every grid point the very value dbs2vl gives there, and
// fail as the first failing point, column by column, fails in dbs2vl.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "bspline/evaluate.h"
#include "bspline/value_grid.h"
#include "fixtures.h"

namespace {

using namespace bspline_test;

struct Spline {
  int kx, ky, nx, ny;
  std::vector<double> xdata, ydata, xknot, yknot, coef;
  Spline(int kx_, int ky_, int nx_, int ny_)
      : kx(kx_),
        ky(ky_),
        nx(nx_),
        ny(ny_),
        xdata(uneven_points(nx, -2.0, 0.0, 11)),
        ydata(uneven_points(ny, 0.5, 3.0, 12)),
        xknot(knots_for(xdata, kx)),
        yknot(knots_for(ydata, ky)),
        coef(random_points(nx * ny, -1.0, 1.0, 13)) {}
  double at(double x, double y) const {
    return bspline::dbs2vl(x, y, kx, ky, xknot.data(), yknot.data(), nx, ny, coef.data());
  }
  void grid(const std::vector<double>& px, const std::vector<double>& py, std::vector<double>& out,
            int ld) const {
    bspline::dbs2vl_grid(int(px.size()), px.data(), int(py.size()), py.data(), kx, ky, xknot.data(),
                         yknot.data(), nx, ny, coef.data(), out.data(), ld);
  }
};

// Points of [a, b] in the given arrangement, with the ends, the data points and the
// interior knots among them (a point on a knot takes the piece to its right).
enum class Order { ascending, descending, shuffled };

std::vector<double> points(const std::vector<double>& data, const std::vector<double>& knot, int k,
                           int count, Order order, unsigned seed) {
  std::vector<double> p = random_points(count, data.front(), data.back(), seed);
  p.insert(p.end(), data.begin(), data.end());
  p.insert(p.end(), knot.begin() + k, knot.end() - k);
  p.push_back(data[1]);  // a repeat
  if (order != Order::shuffled) std::sort(p.begin(), p.end());
  if (order == Order::descending) std::reverse(p.begin(), p.end());
  return p;
}

struct Case {
  int kx, ky, nx, ny;
  Order xorder, yorder;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "orders " << c.kx << "," << c.ky << " coefficients " << c.nx << "," << c.ny;
}

class ValueGrid : public testing::TestWithParam<Case> {};

TEST_P(ValueGrid, EveryPointIsDbs2vlsValueToTheBit) {
  const Case c = GetParam();
  const Spline s(c.kx, c.ky, c.nx, c.ny);
  const std::vector<double> px = points(s.xdata, s.xknot, c.kx, 37, c.xorder, 21);
  const std::vector<double> py = points(s.ydata, s.yknot, c.ky, 23, c.yorder, 22);
  const int ld = int(px.size()) + 3;
  const double untouched = -77.0;
  std::vector<double> out(std::size_t(ld) * py.size(), untouched);
  s.grid(px, py, out, ld);
  int differing = 0;
  for (std::size_t j = 0; j < py.size(); ++j) {
    for (std::size_t i = 0; i < px.size(); ++i) {
      const double want = s.at(px[i], py[j]);
      const double got = out[j * ld + i];
      differing += std::memcmp(&want, &got, sizeof want) != 0;
    }
    for (int i = int(px.size()); i < ld; ++i) EXPECT_EQ(out[j * ld + i], untouched);
  }
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, ValueGrid,
                         testing::Values(Case{3, 3, 40, 30, Order::ascending, Order::descending},
                                         Case{3, 3, 7, 9, Order::shuffled, Order::shuffled},
                                         Case{4, 4, 12, 15, Order::descending, Order::ascending},
                                         Case{1, 1, 6, 5, Order::ascending, Order::shuffled},
                                         Case{2, 5, 9, 11, Order::shuffled, Order::ascending},
                                         Case{6, 3, 10, 8, Order::ascending, Order::ascending}));

// Grids with failing points: the records are those of dbs2vl at the point where the
// viewer's walk, column by column, first fails.
struct FailureCase {
  const char* name;
  std::vector<double> px, py;
  std::size_t fail_i, fail_j;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class ValueGridFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ValueGridFailure, IsDbs2vlsAtTheFirstFailingPointByColumns) {
  const FailureCase& c = GetParam();
  const Spline s(3, 3, 8, 8);
  std::vector<double> out(c.px.size() * c.py.size());
  const Records got = failure_records([&] { s.grid(c.px, c.py, out, int(c.px.size())); });
  const Records want = failure_records([&] { s.at(c.px[c.fail_i], c.py[c.fail_j]); });
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(got, want);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Points, ValueGridFailure,
    testing::Values(FailureCase{"first column outside", {-3.0, -1.0}, {1.0, 9.0}, 0, 0},
                    // Column 0 is good, so it meets the bad row before any bad column.
                    FailureCase{"row before column", {-1.0, 5.0, -0.5}, {1.0, 2.0, 9.0}, 0, 2},
                    FailureCase{"column outside", {-1.0, -0.5, 1.0}, {1.0, 2.0}, 2, 0},
                    FailureCase{"row not a number", {-1.0}, {1.0, kNaN}, 0, 1}));

// A point on the last knot lies in no interval, unlike in dbs2gd.
TEST(ValueGridFailure, PointOnTheLastKnotFailsAsInDbs2vl) {
  const Spline s(3, 3, 8, 8);
  const std::vector<double> px{-1.0, -0.5}, py{1.0, s.yknot.back()};
  std::vector<double> out(4);
  const Records got = failure_records([&] { s.grid(px, py, out, 2); });
  const Records want = failure_records([&] { s.at(px[0], py[1]); });
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(got, want);
}

// A decreasing pair of y knots next to y: dbs2vl's last step fails as dbsval does.
TEST(ValueGridFailure, DecreasingYKnotsNearAPointFailAsInDbs2vl) {
  Spline s(3, 3, 8, 8);
  std::swap(s.yknot[5], s.yknot[6]);
  const std::vector<double> px{-1.0, -0.5}, py{0.6, s.yknot[6]};
  std::vector<double> out(4);
  const Records got = failure_records([&] { s.grid(px, py, out, 2); });
  const Records want = failure_records([&] { s.at(px[0], py[1]); });
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(got, want);
}

}  // namespace
