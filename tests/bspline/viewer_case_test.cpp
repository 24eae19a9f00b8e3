// The viewer's use: order 3 in both directions on the N x N grid of a view box, then
// one evaluation per pixel, the last column and top row lying exactly on the box's
// right and top edges. A box edge at or below zero is ordinary input.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "bspline/evaluate.h"
#include "bspline/interpolate.h"
#include "bspline/knots.h"

namespace {

using namespace bspline;

struct Box {
  double xmin, xmax, ymin, ymax;
};

void PrintTo(const Box& b, std::ostream* os) {
  *os << "[" << b.xmin << ", " << b.xmax << "] x [" << b.ymin << ", " << b.ymax << "]";
}

// n positions from a to b, the last one exactly b.
std::vector<double> span(int n, double a, double b) {
  std::vector<double> p(n);
  for (int i = 0; i < n; ++i) p[i] = a + (b - a) * i / (n - 1);
  p[n - 1] = b;
  return p;
}

double field(double x, double y) {
  return std::sin(1.3 * x) * std::cos(0.7 * y) + 0.1 * x * y;
}

class ViewerBox : public testing::TestWithParam<Box> {};

TEST_P(ViewerBox, FitsAndEvaluatesAtEveryPixel) {
  const Box b = GetParam();
  for (int n : {5, 12}) {
    const std::vector<double> x = span(n, b.xmin, b.xmax);
    const std::vector<double> y = span(n, b.ymin, b.ymax);
    std::vector<double> f(n * n);
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) f[j * n + i] = field(x[i], y[j]);
    }
    std::vector<double> xknot(n + 3), yknot(n + 3), coef(n * n);
    dbsnak(n, x.data(), 3, xknot.data());
    dbsnak(n, y.data(), 3, yknot.data());
    ASSERT_NO_THROW(dbs2in(n, x.data(), n, y.data(), f.data(), n, 3, 3, xknot.data(), yknot.data(),
                           coef.data()));
    auto s = [&](double px, double py) {
      return dbs2vl(px, py, 3, 3, xknot.data(), yknot.data(), n, n, coef.data());
    };
    const int w = 41, h = 29;
    const std::vector<double> px = span(w, b.xmin, b.xmax);
    const std::vector<double> py = span(h, b.ymin, b.ymax);
    for (double yy : py) {
      for (double xx : px) {
        double v = 0.0;
        ASSERT_NO_THROW(v = s(xx, yy)) << xx << ", " << yy;
        EXPECT_TRUE(std::isfinite(v));
      }
    }
    // Corners are grid points, the top-right one included.
    EXPECT_NEAR(s(b.xmax, b.ymax), field(b.xmax, b.ymax), 1e-13);
    EXPECT_NEAR(s(b.xmin, b.ymin), field(b.xmin, b.ymin), 1e-13);
    EXPECT_NEAR(s(x[n - 2], b.ymax), field(x[n - 2], b.ymax), 1e-13);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, ViewerBox,
                         testing::Values(Box{-4, -1, -4, -1}, Box{-2, 0, -2, 0}, Box{-2, 0, -4, -1},
                                         Box{-1e-3, 0, 1, 2}, Box{-1, 1, -1, 1}, Box{1, 4, -2, 0}));

}  // namespace
