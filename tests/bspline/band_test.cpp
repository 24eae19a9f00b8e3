/*
 * Compares basis values and a banded LU factorization without pivoting with small systems whose
 * answers are known by hand or by construction. Matrices start dense or directly in band form; the
 * factor step overwrites the band with L and U, and the solve step then reads those factors and
 * overwrites the right-hand side with the solution. A solve therefore has to follow a successful
 * factorization of the same array. Status 1 reports success and 2 a zero pivot or an empty matrix.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "bspline/basis.h"
#include "fixtures.h"

namespace {

using bspline::dbs_band_factor;
using bspline::dbs_band_solve;
using bspline::dbs_basis;

TEST(DbsBasis, OrderTwoIsTheHatFunctions) {
  const std::vector<double> knot{0.0, 1.0, 3.0, 7.0};
  double basis[2];
  // The interval number is one-based, so 2 means knot[1] <= x < knot[2]. The point is halfway
  // along it and both values are 0.5.
  dbs_basis(knot.data(), 2, 2.0, 2, basis);  // interval [1, 3)
  EXPECT_DOUBLE_EQ(basis[0], (3.0 - 2.0) / (3.0 - 1.0));
  EXPECT_DOUBLE_EQ(basis[1], (2.0 - 1.0) / (3.0 - 1.0));
}

TEST(DbsBasis, OrderOneIsOne) {
  const std::vector<double> knot{0.0, 1.0};
  double basis[1] = {-5.0};
  dbs_basis(knot.data(), 1, 0.25, 1, basis);
  EXPECT_EQ(basis[0], 1.0);
}

// Partition of unity, and positivity inside the interval, on uneven knots.
TEST(DbsBasis, ValuesArePositiveAndSumToOne) {
  for (int k = 1; k <= 6; ++k) {
    const std::vector<double> pts = bspline_test::uneven_points(12, -2.0, 5.0, 7 + k);
    const std::vector<double> knot = bspline_test::knots_for(pts, k);
    for (double x : bspline_test::random_points(50, -2.0, 5.0, k)) {
      // The first k knots coincide, so interval k is the first one with any width. The scan has no
      // upper bound and relies on x lying inside the knot range.
      int left = k;
      while (!(knot[left - 1] <= x && x < knot[left])) ++left;
      std::vector<double> basis(k);
      dbs_basis(knot.data(), k, x, left, basis.data());
      double sum = 0.0;
      for (double b : basis) {
        EXPECT_GE(b, 0.0);
        sum += b;
      }
      EXPECT_NEAR(sum, 1.0, 1e-14) << "k = " << k << ", x = " << x;
    }
  }
}

// Band storage of a dense n x n matrix (column-major) with kl = ku = w.
std::vector<double> to_band(const std::vector<double>& a, int n, int w) {
  const int ld = 2 * w + 1;
  std::vector<double> band(ld * n, 0.0);
  for (int j = 1; j <= n; ++j) {
    for (int i = std::max(1, j - w); i <= std::min(n, j + w); ++i) {
      // Row w of each band column holds the diagonal, rows above it U and rows below it L. With w
      // = 1, A(2, 1) lands at offset 0 * 3 + (1 + 2 - 1) = 2. Cells that fall outside the matrix
      // keep their 0.0.
      band[(j - 1) * ld + (w + i - j)] = a[(j - 1) * n + (i - 1)];
    }
  }
  return band;
}

TEST(DbsBandFactor, TridiagonalGivesTheLuWithoutPivoting) {
  // A = [[2, 1, 0], [4, 5, 2], [0, 3, 4]], column-major; L = [[1], [2, 1], [0, 1, 1]],
  // U = [[2, 1, 0], [0, 3, 2], [0, 0, 2]].
  const std::vector<double> a{2, 4, 0, 1, 5, 3, 0, 2, 4};
  std::vector<double> band = to_band(a, 3, 1);
  int status = 0;
  // Column 1 gives the multiplier 4 / 2 = 2 and the pivot 5 - 2 * 1 = 3; column 2 gives 3 / 3 = 1
  // and 4 - 1 * 2 = 2. These are small integers, so exact comparison is valid.
  dbs_band_factor(band.data(), 3, 3, 1, 1, status);
  EXPECT_EQ(status, 1);
  // Column j: (U(j-1, j), U(j, j), L(j+1, j)).
  EXPECT_EQ(band, (std::vector<double>{0, 2, 2, 1, 3, 1, 2, 2, 0}));
  std::vector<double> rhs{3, 11, 7};  // A * (1, 1, 1)
  dbs_band_solve(band.data(), 3, 3, 1, 1, rhs.data());
  EXPECT_EQ(rhs, (std::vector<double>{1, 1, 1}));
}

TEST(DbsBandFactor, PentadiagonalSolveMatchesTheDenseSystem) {
  const int n = 7;
  const int w = 2;
  std::vector<double> a(n * n, 0.0);
  std::vector<double> x(n);
  for (int j = 0; j < n; ++j) {
    x[j] = 0.5 * j - 1.0;
    for (int i = std::max(0, j - w); i <= std::min(n - 1, j + w); ++i) {
      // The diagonal is at least 6 and a row has at most four other entries, none above 0.5, so
      // the matrix is diagonally dominant and needs no pivoting. The entries are not symmetric,
      // which lets a swap of rows and columns show up.
      a[j * n + i] = i == j ? 6.0 + i : 1.0 / (1 + i + 2 * j);
    }
  }
  std::vector<double> rhs(n, 0.0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) rhs[i] += a[j * n + i] * x[j];
  }
  std::vector<double> band = to_band(a, n, w);
  int status = 0;
  dbs_band_factor(band.data(), 2 * w + 1, n, w, w, status);
  ASSERT_EQ(status, 1);
  dbs_band_solve(band.data(), 2 * w + 1, n, w, w, rhs.data());
  for (int i = 0; i < n; ++i) EXPECT_NEAR(rhs[i], x[i], 1e-14);
}

struct PivotCase {
  const char* name;
  std::vector<double> band;  // kl = ku = 1, ldband 3
  int n;
  int status;
  std::vector<double> after;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes.
void PrintTo(const PivotCase& c, std::ostream* os) {
  *os << c.name;
}

class ZeroPivot : public testing::TestWithParam<PivotCase> {};

TEST_P(ZeroPivot, GivesStatusTwoAndKeepsTheEarlierColumns) {
  PivotCase c = GetParam();
  int status = 0;
  dbs_band_factor(c.band.data(), 3, c.n, 1, 1, status);
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(c.band, c.after);
}

// A negative zero counts as a zero pivot. In last_column the pivot becomes 1 - 1 * 1 = 0, so the
// final column is tested although nothing lies below it. The one-column cases put 5 and 6 in cells
// outside the matrix, which must come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Pivots, ZeroPivot,
    testing::Values(
        // Column 1 is factored (multiplier 2), column 2's pivot 3 - 2*1.5 is zero.
        PivotCase{
            "second_column", {0, 2, 4, 1.5, 3, 1, 7, 9, 0}, 3, 2, {0, 2, 2, 1.5, 0, 1, 7, 9, 0}},
        PivotCase{"negative_zero_first", {0, -0.0, 4, 1, 3, 0}, 2, 2, {0, -0.0, 4, 1, 3, 0}},
        PivotCase{"last_column", {0, 1, 1, 1, 1, 0}, 2, 2, {0, 1, 1, 1, 0, 0}},
        PivotCase{"single_zero", {5, 0.0, 6}, 1, 2, {5, 0.0, 6}},
        PivotCase{"single_nonzero", {5, 2.0, 6}, 1, 1, {5, 2.0, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN compares unequal to zero and passes the pivot test, so status 1 does not promise finite
// factors.
TEST(DbsBandFactor, NanPivotIsNotZero) {
  std::vector<double> band{0, NAN, 1, 1, 1, 0};
  int status = 0;
  dbs_band_factor(band.data(), 3, 2, 1, 1, status);
  EXPECT_EQ(status, 1);
}

TEST(DbsBandFactor, NoColumnsIsAFailure) {
  double band[1] = {1.0};
  int status = 0;
  dbs_band_factor(band, 1, 0, 0, 0, status);
  EXPECT_EQ(status, 2);
}

TEST(DbsBandFactor, DiagonalOnlyTestsAndTheSolveDivides) {
  std::vector<double> band{2.0, 4.0, 8.0};
  int status = 0;
  dbs_band_factor(band.data(), 1, 3, 0, 0, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(band, (std::vector<double>{2.0, 4.0, 8.0}));
  std::vector<double> rhs{1.0, 1.0, 4.0};
  dbs_band_solve(band.data(), 1, 3, 0, 0, rhs.data());
  EXPECT_EQ(rhs, (std::vector<double>{0.5, 0.25, 0.5}));

  std::vector<double> singular{2.0, -0.0, 8.0};
  // Status still holds 1 from the successful call, so reading 2 afterwards proves that the routine
  // sets it.
  dbs_band_factor(singular.data(), 1, 3, 0, 0, status);
  EXPECT_EQ(status, 2);
}

}  // namespace
