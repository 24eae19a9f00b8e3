// Error codes and underflow counts; the expected codes are what the reference library
// reports for the same calls (seen through scipy.special with errstate raising).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "amos/amos.h"
#include "tests/amos/call_kind.h"

namespace amos {
namespace {

struct Call {
  int kind;  // 1 J, 2 Y, 3 H(1), 4 H(2)
  double zr, zi, fnu;
  int kode, n;
};

struct Result {
  int nz, ierr;
  std::vector<double> re, im;
};

Result call(const Call& c) {
  Result r{0, 0, std::vector<double>(std::size_t(c.n)), std::vector<double>(std::size_t(c.n))};
  call_kind(c.kind, c.zr, c.zi, c.fnu, c.kode, c.n, r.re.data(), r.im.data(), &r.nz, &r.ierr);
  return r;
}

struct Case {
  Call call;
  int ierr;
};

TEST(AmosErrorCodes, AsTheReferenceLibrarySetsThem) {
  const Case cases[] = {
      {{1, 1.0, 0.0, 0.0, 3, 1}, 1},    // KODE outside 1..2
      {{1, 1.0, 0.0, 0.0, 1, 0}, 1},    // N < 1
      {{1, 1.0, 0.0, -1.0, 1, 1}, 1},   // FNU < 0
      {{2, 0.0, 0.0, 0.0, 1, 1}, 1},    // Y at 0
      {{3, 0.0, 0.0, 0.0, 1, 1}, 1},    // H at 0
      {{1, 0.0, 0.0, 0.0, 1, 3}, 0},    // J at 0 is fine
      {{1, 0.0, 700.9, 0.0, 1, 1}, 0},  // J just below the exponent limit
      {{1, 0.0, 701.0, 0.0, 1, 1}, 2},  // ... and above it
      {{1, 3.0, -701.0, 5.0, 1, 1}, 2},
      {{1, 0.0, 701.0, 0.0, 2, 1}, 0},   // scaled: no overflow
      {{3, 0.0, -710.0, 0.0, 1, 1}, 2},  // H(1) grows below the real axis
      {{4, 0.0, 710.0, 0.0, 1, 1}, 2},   // H(2) above it
      {{3, 0.1, 0.0, 200.0, 1, 1}, 2},   // high order at a small argument
      {{3, 1e4, 0.5, 0.0, 1, 1}, 0},
      {{1, 32767.9, 0.0, 0.0, 1, 1}, 0},
      {{1, 32768.1, 0.0, 0.0, 1, 1}, 3},  // partial loss above 2^15
      {{3, 32768.1, 0.0, 0.0, 1, 1}, 3},
      {{1, 1.0, 0.0, 32767.0, 1, 1}, 0},
      {{1, 1073741823.0, 0.0, 0.0, 1, 1}, 3},
      {{1, 1073741824.5, 0.0, 0.0, 1, 1}, 4},  // complete loss above 2^30
      {{3, 2e9, 0.0, 0.0, 1, 1}, 4},
  };
  for (const Case& c : cases) {
    const Result r = call(c.call);
    EXPECT_EQ(r.ierr, c.ierr) << "kind " << c.call.kind << " z " << c.call.zr << " " << c.call.zi
                              << " fnu " << c.call.fnu;
  }
}

TEST(AmosErrorCodes, NonIntegerOrderIsAnInputError) {
  const Result r = call({1, 1.0, 1.0, 0.5, 1, 2});
  EXPECT_EQ(r.ierr, 1);
}

// J_k(0.001) for k near 150 is below 1e-290: the last orders are set to zero and counted.
TEST(AmosErrorCodes, UnderflowedOrdersAreZeroAndCounted) {
  const Result r = call({1, 0.001, 0.0, 0.0, 1, 201});
  EXPECT_EQ(r.ierr, 0);
  ASSERT_GT(r.nz, 0);
  for (int k = 0; k < 201; ++k) {
    const bool zeroed = k >= 201 - r.nz;
    EXPECT_EQ(r.re[std::size_t(k)] == 0.0 && r.im[std::size_t(k)] == 0.0, zeroed) << k;
  }
  // J_80(0.001) = (0.0005)^80 / 80! (1 - ...), about 4.7e-383 ... so the first zero lies
  // below order 80; J_40(0.001) = 1.1e-180 is kept.
  EXPECT_GT(r.nz, 201 - 80);
  EXPECT_NE(r.re[40], 0.0);
}

// H(1) grows with the order past |z|: a table that overflows keeps every order that
// fits, as a call for that order alone gives it, and the rest are infinite; NZ is 0.
TEST(AmosErrorCodes, OverflowInATableKeepsTheOrdersThatFit) {
  for (const Call& c : {Call{3, 0.3, 0.2, 0.0, 1, 200}, Call{3, -30.0, 20.0, 0.0, 1, 500}}) {
    const Result r = call(c);
    EXPECT_EQ(r.ierr, 2) << c.zr;
    EXPECT_EQ(r.nz, 0) << c.zr;
    int kept = 0;
    for (int k = 0; k < c.n; ++k) {
      const double re = r.re[std::size_t(k)], im = r.im[std::size_t(k)];
      if (std::isinf(re) || std::isinf(im)) {
        EXPECT_TRUE(std::isinf(re) && std::isinf(im)) << k;
        continue;
      }
      ++kept;
      const Result one = call({c.kind, c.zr, c.zi, double(k), 1, 1});
      EXPECT_EQ(re, one.re[0]) << k;
      EXPECT_EQ(im, one.im[0]) << k;
    }
    EXPECT_GT(kept, 50) << c.zr;
    EXPECT_TRUE(std::isinf(r.re.back())) << c.zr;
  }
}

// Mid-range tables in every quadrant: J falls below 1e-290 past order ~190 at |z| = 3.6
// (zeros, counted), H(1) passes the overflow border there (IERR 2, NZ 0). Each order kept
// is what a call for that order alone gives, to rounding.
TEST(AmosErrorCodes, MidRangeTablesCountUnderflowsAndOverflows) {
  struct Row {
    Call call;
    int ierr;
  };
  const Row rows[] = {{{1, 3.0, 2.0, 0.0, 1, 300}, 0},  {{1, -3.0, 2.0, 0.0, 1, 300}, 0},
                      {{1, 3.0, -2.0, 5.0, 1, 300}, 0}, {{1, -3.0, -2.0, 1.0, 1, 300}, 0},
                      {{3, 3.0, 2.0, 0.0, 1, 400}, 2},  {{3, -3.0, 2.0, 3.0, 1, 400}, 2}};
  for (const Row& row : rows) {
    const Call& c = row.call;
    const Result r = call(c);
    EXPECT_EQ(r.ierr, row.ierr) << c.kind << " " << c.zr << " " << c.zi;
    int zeros = 0, infinite = 0;
    for (int j = 0; j < c.n; ++j) {
      const double re = r.re[std::size_t(j)], im = r.im[std::size_t(j)];
      if (re == 0.0 && im == 0.0) ++zeros;
      if (std::isinf(re) || std::isinf(im)) {
        ++infinite;
        continue;
      }
      const Result one = call({c.kind, c.zr, c.zi, c.fnu + j, 1, 1});
      // J's recurrence starts elsewhere for the one order: rounding, and the border.
      const double d = std::hypot(re - one.re[0], im - one.im[0]);
      const double size = std::hypot(one.re[0], one.im[0]);
      EXPECT_TRUE(d <= 1e-13 * size || (c.kind == 1 && std::max(size, std::hypot(re, im)) < 2e-290))
          << c.kind << " " << c.zr << " " << c.zi << " order " << c.fnu + j;
    }
    if (row.ierr == 0) {
      EXPECT_GT(zeros, 50) << c.zr << " " << c.zi;
      EXPECT_EQ(r.nz, zeros) << c.zr << " " << c.zi;
      EXPECT_EQ(r.re.back(), 0.0);
    } else {
      EXPECT_GT(infinite, 50) << c.zr;
      EXPECT_EQ(r.nz, 0) << c.zr;
      EXPECT_TRUE(std::isinf(r.re.back())) << c.zr;
    }
  }
}

// Far from the real axis the decaying Hankel functions start below the double range and
// grow back into it past order |z|: a table's first orders are zero and counted, the rest
// are the values a call for that order alone gives, and nothing overflows.
TEST(AmosErrorCodes, DecayingHankelTablesKeepTheOrdersInRange) {
  for (const Call& c : {Call{3, 0.5, 800.0, 0.0, 1, 1501}, Call{4, 0.5, -800.0, 0.0, 1, 1501},
                        Call{3, -0.5, 720.0, 200.0, 1, 1000}, Call{3, 0.0, 760.0, 0.0, 1, 1400},
                        Call{4, -461.8, -725.6, 0.0, 1, 900}}) {
    const Result r = call(c);
    EXPECT_EQ(r.ierr, 0) << c.kind << " " << c.zr << " " << c.zi;
    ASSERT_GT(r.nz, 0) << c.kind << " " << c.zr << " " << c.zi;
    ASSERT_LT(r.nz, c.n - 100) << c.kind << " " << c.zr << " " << c.zi;
    for (int j = 0; j < c.n; ++j) {
      const double re = r.re[std::size_t(j)], im = r.im[std::size_t(j)];
      if (j < r.nz) {
        EXPECT_TRUE(re == 0.0 && im == 0.0) << j;
        continue;
      }
      const Result one = call({c.kind, c.zr, c.zi, c.fnu + j, 1, 1});
      EXPECT_EQ(one.ierr, 0) << j;
      EXPECT_EQ(one.nz, 0) << j;
      const double size = std::hypot(one.re[0], one.im[0]);
      EXPECT_GE(size, 1e-290) << j;
      EXPECT_LE(std::hypot(re - one.re[0], im - one.im[0]), 1e-14 * size)
          << c.kind << " " << c.zr << " " << c.zi << " order " << c.fnu + j;
    }
  }
}

TEST(AmosErrorCodes, CompleteLossLeavesZeros) {
  const Result r = call({1, 2e9, 0.0, 0.0, 1, 3});
  EXPECT_EQ(r.ierr, 4);
  for (double v : r.re) EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace amos
