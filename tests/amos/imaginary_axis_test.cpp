// On the imaginary axis unscaled J and H(1) take real-arithmetic methods of their own; a
// hair off the axis (Re z = 1e-300, which moves no value by a rounding) they take the
// general complex path. Each checks the other across the borders between the real methods
// (y = 2, 12, 25, 650, low orders against y at large y), on both sides of the axis, as
// tables and with a first order above 0, values and codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "amos/amos.h"

namespace amos {
namespace {

using cplx = std::complex<double>;

struct Table {
  std::vector<cplx> v;
  int nz = 0, ierr = 0;
};

Table call(bool hankel, double x, double y, int first, int n) {
  const auto size = static_cast<std::size_t>(n);
  std::vector<double> re(size), im(size);
  Table t;
  if (hankel)
    zbesh(x, y, first, 1, 1, n, re.data(), im.data(), &t.nz, &t.ierr);
  else
    zbesj(x, y, first, 1, n, re.data(), im.data(), &t.nz, &t.ierr);
  for (int k = 0; k < n; ++k) t.v.push_back({re[std::size_t(k)], im[std::size_t(k)]});
  return t;
}

// The general path's argument for the same table.
constexpr double kOff = 1e-300;

constexpr double kTolerance = 1e-13;
constexpr double kUnderflow = 1e-290;

const double kArguments[] = {1e-5,  1.3e-4, 0.02,  0.5,   1.999, 2.0,   2.001, 3.3,   7.0,
                             11.99, 12.0,   12.01, 18.0,  24.99, 25.0,  25.01, 33.0,  50.0,
                             75.0,  120.0,  299.0, 349.9, 350.1, 500.0, 649.9, 650.1, 699.0};
const int kCounts[] = {1, 2, 3, 6, 11, 31, 60, 101, 201};

TEST(AmosImaginaryAxis, AgreesWithTheGeneralPath) {
  for (const bool hankel : {false, true}) {
    for (const double a : kArguments) {
      for (const double y : {a, -a}) {
        for (const int n : kCounts) {
          for (const int first : {0, 7}) {
            const Table u = call(hankel, 0.0, y, first, n), g = call(hankel, kOff, y, first, n);
            ASSERT_EQ(u.ierr, g.ierr) << hankel << " y " << y << " n " << n;
            if (u.ierr == 0) {
              EXPECT_EQ(u.nz, g.nz) << hankel << " y " << y << " n " << n;
            }
            for (int k = 0; k < n; ++k) {
              const cplx want = g.v[std::size_t(k)], got = u.v[std::size_t(k)];
              if (!std::isfinite(std::abs(want))) continue;
              EXPECT_LE(std::abs(got - want), kTolerance * std::abs(want))
                  << (hankel ? "H1" : "J") << " y " << y << " order " << first + k << " of " << n
                  << ": " << got << " general " << want;
            }
          }
        }
      }
    }
  }
}

// Long tables cross the underflow limit (high orders at small |y|) and, for H(1), the
// overflow limit; the codes and the values that fit agree with the general path's.
TEST(AmosImaginaryAxis, CodesAtTheBordersAgreeWithTheGeneralPath) {
  for (const bool hankel : {false, true}) {
    for (const double a : {1e-5, 3e-3, 0.01, 0.7, 1.5, 4.0, 15.0, 30.0, 40.0}) {
      for (const double y : {a, -a}) {
        const int n = 1500;
        const Table u = call(hankel, 0.0, y, 0, n), g = call(hankel, kOff, y, 0, n);
        EXPECT_EQ(u.ierr, g.ierr) << hankel << " " << y;
        EXPECT_EQ(u.nz, g.nz) << hankel << " " << y;
        EXPECT_TRUE(hankel ? u.ierr == 2 : u.nz > 0) << hankel << " " << y;
        for (int k = 0; k < n; ++k) {
          const cplx want = g.v[std::size_t(k)], got = u.v[std::size_t(k)];
          if (std::isfinite(std::abs(want))) {
            EXPECT_LE(std::abs(got - want), kTolerance * std::abs(want)) << y << " order " << k;
          } else {
            EXPECT_FALSE(std::isfinite(std::abs(got))) << y << " order " << k;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace amos
