// The real-axis path: its start order and series lengths against the criteria they stand
// for, its values against the general methods just off the axis, and its accuracy where
// long recurrences meet large arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "amos/amos.h"
#include "amos/real_methods.h"

namespace amos {
namespace {

// The forward test: the order where a solution started as (0, 1) above top has grown
// past 1e15, plus its two steps of margin.
long forward_test_order(double x, int top) {
  double p = 0.0, q = 1.0;
  long k = top + 1;
  for (;;) {
    const double n = 2.0 * double(k) / x * q - p;
    p = q, q = n;
    if (std::fabs(q) >= 1e15) return k + 1 + 2;
    ++k;
  }
}

TEST(RealAxis, StartOrderCoversTheForwardTest) {
  std::vector<double> xs;
  for (double x = 2.0; x < 40.0; x += 0.0625) xs.push_back(x + 0.03125);
  for (double x = 40.0; x <= 1e4; x *= 1.05) xs.push_back(x);
  xs.push_back(1e4);
  int checked = 0;
  for (double x : xs) {
    std::vector<int> tops;
    for (int top = 0; top <= 80; ++top) tops.push_back(top);
    for (int top = 81; top <= 2000; top += x > 200 ? 97 : 13) tops.push_back(top);
    // Near the turning point, where the need is largest.
    for (int d = -20; d <= 20; ++d) tops.push_back(std::clamp(int(x) + d, 0, 2000));
    for (int top : tops) {
      ASSERT_GE(detail::real_miller_start(x, top), forward_test_order(x, top))
          << "x " << x << " top " << top;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10000);
}

double hankel_term(int nu, int k, double x) {
  return std::fabs(detail::hankel_coefficient(nu, k)) / std::pow(x, k);
}

TEST(RealAxis, HankelSumsStopBelowTheirLastTerm) {
  double previous = HUGE_VAL;
  for (const detail::HankelTerms& t : detail::kHankelTerms) {
    EXPECT_LT(t.from, previous);
    previous = t.from;
    EXPECT_LE(t.terms, detail::kHankelMaxTerms);
    for (int nu : {0, 1})
      for (int k : {2 * t.terms, 2 * t.terms + 1}) EXPECT_LT(hankel_term(nu, k, t.from), 1e-17);
  }
  EXPECT_LE(previous, detail::kRealHankelLimit);
}

TEST(RealAxis, PowerSeriesStopBelowTheirLastTerm) {
  // The largest coefficient of the four series at m: (H_m + H_(m+1)) / (m! (m+1)!).
  const auto coefficient = [](int m) {
    double f = 1.0, h = 0.0;
    for (int i = 1; i <= m; ++i) f *= i, h += 1.0 / i;
    return (2.0 * h + 1.0 / (m + 1)) / (f * f * (m + 1));
  };
  double previous = 0.0;
  for (const detail::SeriesTerms& s : detail::kSeriesTerms) {
    EXPECT_GT(s.to, previous);
    previous = s.to;
    EXPECT_LE(s.terms, detail::kSeriesMaxTerms);
    EXPECT_LT(coefficient(s.terms) * std::pow(s.to, s.terms), 1e-17) << s.terms;
  }
  const double h = 0.5 * detail::kRealSeriesLimit;
  EXPECT_GE(previous, h * h);
}

struct Table {
  std::vector<double> re, im;
  int nz = 0, ierr = 0;
};

Table call(bool hankel, double zr, double zi, int first, int n) {
  Table t{std::vector<double>(std::size_t(n)), std::vector<double>(std::size_t(n))};
  if (hankel)
    zbesh(zr, zi, first, 1, 1, n, t.re.data(), t.im.data(), &t.nz, &t.ierr);
  else
    zbesj(zr, zi, first, 1, n, t.re.data(), t.im.data(), &t.nz, &t.ierr);
  return t;
}

// Every region border, both signs, and tables that end below, at and above x: against the
// general methods at x + 1e-300 i, whose values differ from those at x by 1e-300 J'. Their
// error grows like x eps in the oscillating orders (see below), hence the tolerance.
TEST(RealAxis, AgreesWithTheGeneralMethodsJustOffTheAxis) {
  const double xs[] = {1e-5,   3e-5, 0.01, 0.5,   1.3,   2.0,     std::nextafter(2.0, 3.0),
                       2.4048, 3.83, 5.0,  10.0,  19.9,  24.999,  25.0,
                       31.14,  50.0, 99.5, 229.1, 700.3, 3000.25, 1e4};
  const int tops[] = {0, 1, 2, 3, 10, 30, 60, 200, 700, 2000};
  int compared = 0;
  for (bool hankel : {false, true})
    for (double ax : xs)
      for (double x : {ax, -ax})
        for (int top : tops)
          for (int first : {0, top / 2}) {
            const int n = top - first + 1;
            const Table a = call(hankel, x, 0.0, first, n);
            const Table b = call(hankel, x, 1e-300, first, n);
            const Table h = hankel ? b : call(true, x, 1e-300, first, n);
            ASSERT_EQ(a.ierr, b.ierr) << hankel << " x " << x << " top " << top;
            if (a.ierr != 0 && a.ierr != 3) continue;
            ASSERT_EQ(a.nz, b.nz) << hankel << " x " << x << " top " << top;
            for (int i = 0; i < n; ++i) {
              // H(1) against its modulus; J relative where it has no zeros (orders above x),
              // against the modulus of H(1) where it oscillates, as the reference measures.
              const bool oscillates = first + i < ax;
              const double scale =
                  hankel || oscillates ? std::hypot(h.re[i], h.im[i]) : std::fabs(b.re[i]);
              const double err = std::hypot(a.re[i] - b.re[i], a.im[i] - (hankel ? b.im[i] : 0.0));
              EXPECT_LE(err, (2e-14 + 1e-16 * ax) * scale)
                  << (hankel ? "H1" : "J") << " x " << x << " order " << first + i << " of "
                  << first << ".." << top << ": " << a.re[i] << " " << a.im[i] << " vs " << b.re[i]
                  << " " << b.im[i];
              if (!hankel) {
                EXPECT_EQ(a.im[i], 0.0);
              }
              ++compared;
            }
          }
  EXPECT_GT(compared, 50000);
}

// Long backward recurrences at large x: a rounded 1/x in every 2k/x shifts the phase by
// x eps (1e-13 at x = 3000); mpmath values at 40 digits, envelope sqrt(J^2 + Y^2).
struct Exact {
  double x;
  int top, order;
  double j, envelope;
};
constexpr Exact kExact[] = {
    {229.14762193950347, 131, 0, -0.029596492679302114869, 0.0527086},
    {229.14762193950347, 131, 131, -0.0053103555061510976062, 0.0581897},
    {1000.5, 600, 0, 0.019486559987130137373, 0.025225},
    {1000.5, 600, 600, -0.0065988703731221893048, 0.0281985},
    {3000.25, 1600, 1, 0.0099957291561918991061, 0.0145667},
    {3000.25, 1600, 1600, 0.015143715845102647139, 0.0158377},
    {-517.75, 300, 0, -0.0060143141176576182386, 0.0350655},
    {-517.75, 300, 151, -0.033546291834645044165, 0.0358535},
};

TEST(RealAxis, LongRecurrencesKeepTheirPhase) {
  for (const Exact& e : kExact) {
    const Table t = call(false, e.x, 0.0, 0, e.top + 1);
    ASSERT_EQ(t.ierr, 0);
    EXPECT_LE(std::fabs(t.re[std::size_t(e.order)] - e.j), 5e-15 * e.envelope)
        << "x " << e.x << " order " << e.order;
  }
}

// Tables at small x start from the two top orders: J_0 at the bottom must not inherit the
// rounding of (x/2)^top / top! or of 1/x over the steps (old tables lost 8e-15 at x = 1.3).
struct Bottom {
  double x;
  int top;
  double j0;  // mpmath, 30 digits
};
constexpr Bottom kBottoms[] = {{0.8059281658061951, 30, 0.844094036293612857464},
                               {1.9, 60, 0.281818559374385522331},
                               {0.01, 40, 0.999975000156249565972},
                               {1.3, 100, 0.620085989561509108491}};

TEST(RealAxis, SmallArgumentTablesKeepTheirLowestOrder) {
  for (const Bottom& b : kBottoms) {
    const Table t = call(false, b.x, 0.0, 0, b.top + 1);
    ASSERT_EQ(t.ierr, 0);
    ASSERT_EQ(t.nz, 0);
    EXPECT_LE(std::fabs(t.re[0] - b.j0), 4e-16 * b.j0) << "x " << b.x << " top " << b.top;
  }
}

}  // namespace
}  // namespace amos
