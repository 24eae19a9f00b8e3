// The Taylor grids for H(1)_0, H(1)_1 and J_0, J_1: every square, at its corners, edges
// and centre, and the squares on the real axis right of 0 down their stretch under it,
// against the general path (KODE 2, which takes no grid); where they reach; and J tables
// that take the grid against longer ones that do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

#include "amos/amos.h"
#include "amos/detail.h"

namespace amos::detail {
namespace {

// Orders 0 and 1 by the general path, unscaled again.
void general_01(bool hankel, cplx z, cplx* f0, cplx* f1) {
  double cr[2], ci[2];
  int nz = 0, ierr = -1;
  if (hankel)
    zbesh(z.real(), z.imag(), 0.0, 2, 1, 2, cr, ci, &nz, &ierr);
  else
    zbesj(z.real(), z.imag(), 0.0, 2, 2, cr, ci, &nz, &ierr);
  ASSERT_EQ(ierr, 0);
  const cplx factor = hankel ? std::exp(cplx(0.0, 1.0) * z) : std::exp(std::fabs(z.imag()));
  *f0 = cplx(cr[0], ci[0]) * factor, *f1 = cplx(cr[1], ci[1]) * factor;
}

// Largest error against the general path over the points of every square the grid
// holds; H(1) relative to each value, J relative to max(|J_0|, |J_1|). The points of
// H(1)'s row 0 go down to its lower edge, kBelowAxis under the axis (right of 0).
double worst_over_squares(bool hankel, int* squares) {
  const double left = hankel ? -8.0 : 0.0, columns = hankel ? 32 : 16, rows = 16;
  const double below = -kBelowAxis / 0.5;
  const double at[] = {below, 0.5 * below, 0.0, 0.5, 1.0 - 1e-12};
  double worst = 0.0;
  *squares = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      bool held = false;
      for (double a : at) {
        for (double b : at) {
          if (a < 0.0 || (b < 0.0 && !(hankel && row == 0 && left + column * 0.5 >= 0.0))) continue;
          const cplx z(left + (column + a) * 0.5, (row + b) * 0.5);
          cplx f0, f1, g0, g1;
          const bool found = hankel ? hankel1_taylor(z, &f0, &f1) : bessel_taylor(z, &f0, &f1);
          if (!found) continue;
          held = true;
          general_01(hankel, z, &g0, &g1);
          const double s0 = hankel ? std::abs(g0) : std::max(std::abs(g0), std::abs(g1));
          const double s1 = hankel ? std::abs(g1) : s0;
          const double e = std::max(std::abs(f0 - g0) / s0, std::abs(f1 - g1) / s1);
          EXPECT_LE(e, 1e-14) << (hankel ? "H(1)" : "J") << " at " << z;
          worst = std::max(worst, e);
        }
      }
      *squares += held;
    }
  }
  return worst;
}

TEST(TaylorGrid, EverySquareAgreesWithTheGeneralPath) {
  int squares = 0;
  const double hankel = worst_over_squares(true, &squares);
  EXPECT_GT(squares, 400);
  const double bessel = worst_over_squares(false, &squares);
  EXPECT_EQ(squares, 256);
  std::printf("worst against the general path: H(1) %.2e, J %.2e\n", hankel, bessel);
}

// The lower edges of the stretched squares, densely: Im z = -kBelowAxis, 3.5 <= Re z < 8.
TEST(TaylorGrid, StretchUnderTheAxisAgreesWithTheGeneralPath) {
  double worst = 0.0;
  int points = 0;
  for (double x = 3.5; x < 8.0; x += 1.0 / 64) {
    const cplx z(x, -kBelowAxis);
    cplx f0, f1, g0, g1;
    ASSERT_TRUE(hankel1_taylor(z, &f0, &f1)) << z;
    general_01(true, z, &g0, &g1);
    const double e = std::max(std::abs(f0 - g0) / std::abs(g0), std::abs(f1 - g1) / std::abs(g1));
    EXPECT_LE(e, 1e-14) << z;
    worst = std::max(worst, e);
    ++points;
  }
  EXPECT_EQ(points, 288);
  std::printf("worst on the lower edges: %.2e\n", worst);
}

TEST(TaylorGrid, ReachesTheGridsAndNoFurther) {
  struct Case {
    double zr, zi;
    bool hankel, bessel;
  } const cases[] = {
      {-8.0, 0.0, true, false},      // H(1) from above on the negative axis; J has Re w >= 0
      {-7.9, 7.9, true, false},      //
      {7.99, 7.99, true, true},      //
      {8.0, 1.0, false, false},      // right of both
      {3.0, 8.0, false, false},      // above both
      {5.0, -1e-300, true, false},   // H(1) just below the real axis, right of 0
      {5.0, -0.05, true, false},     // down to the stretch's edge
      {5.0, -0.0501, false, false},  // and no further
      {-5.0, -1e-3, false, false},   // left of 0 the cut lies between
      {3.0, -1e-3, false, false},    // no square above
      {0.3, 0.2, false, true},       // near 0: too slow for H(1), not for J
      {2.1, 0.1, false, true},       //
      {-3.4, 0.4, false, false},     //
      {-3.6, 0.4, true, false},      //
  };
  for (const Case& c : cases) {
    cplx f0, f1;
    EXPECT_EQ(hankel1_taylor(cplx(c.zr, c.zi), &f0, &f1), c.hankel) << c.zr << " " << c.zi;
    EXPECT_EQ(bessel_taylor(cplx(c.zr, c.zi), &f0, &f1), c.bessel) << c.zr << " " << c.zi;
  }
}

// Short J tables start from the grid, longer ones from Miller's recurrence: the low orders
// of both agree in all four quadrants, which checks the symmetries that carry w to z.
TEST(TaylorGrid, ShortJTablesAgreeWithLongOnesInEveryQuadrant) {
  double worst = 0.0;
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 40; ++j) {
      const double x = -9.9 + 0.5 * i + 0.013, y = -9.9 + 0.5 * j + 0.007;
      const double r = std::hypot(x, y);
      if (r <= 2.0 || r > 11.3) continue;
      double sr[3], si[3], lr[20], li[20];
      int nz = 0, ierr = -1;
      zbesj(x, y, 0.0, 1, 3, sr, si, &nz, &ierr);
      ASSERT_EQ(ierr, 0);
      zbesj(x, y, 0.0, 1, 20, lr, li, &nz, &ierr);
      ASSERT_EQ(ierr, 0);
      const double scale = std::max(std::hypot(lr[0], li[0]), std::hypot(lr[1], li[1]));
      for (int k = 0; k < 3; ++k) {
        const double e = std::hypot(sr[k] - lr[k], si[k] - li[k]) / scale;
        EXPECT_LE(e, 4e-15) << "order " << k << " at " << x << " " << y;
        worst = std::max(worst, e);
      }
    }
  }
  std::printf("largest difference, short and long tables: %.2e\n", worst);
}

}  // namespace
}  // namespace amos::detail
