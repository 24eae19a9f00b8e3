// The start order of Miller's recurrence from its table must never fall below what the
// forward test asks for: a lower start would lose digits without any sign.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "amos/detail.h"

namespace amos::detail {
namespace {

long forward(cplx w, int top) {
  const cplx inv = 1.0 / w;
  return miller_start_forward(inv.real(), inv.imag(), top);
}

long used(cplx w, int top) {
  const cplx inv = 1.0 / w;
  return miller_start(w, inv.real(), inv.imag(), top);
}

TEST(MillerStart, TableNeverBelowTheForwardTest) {
  // Points off the scan the table came from, in the whole quadrant and on both axes,
  // with every kind of top order: below |w|, near it, and up to 1000 past it.
  std::mt19937_64 rng(20261227);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int below = 0;
  for (int i = 0; i < 6000; ++i) {
    const double r = 2.0 * std::pow(31.0, unit(rng));
    const double u = unit(rng);
    // A third of the arguments within 0.05 rad of the real axis, where the test runs
    // longest; a few exactly on an axis.
    const double phi = i % 50 == 0   ? 0.0
                       : i % 50 == 1 ? 0.5 * kPi
                                     : (i % 3 == 0 ? 0.05 * u : 0.5 * kPi * u);
    const cplx w = phi == 0.5 * kPi ? cplx(0.0, r) : std::polar(r, phi);
    const int c = int(std::ceil(r));
    for (int top : {1, 2, std::max(1, c - 5), c, c + 3, c + 10, c + 11, c + 25, c + 26, c + 60,
                    c + 101, c + 999, c + 1000, c + 1001, 5000}) {
      const long f = forward(w, top), t = used(w, top);
      if (t < f) {
        ++below;
        ADD_FAILURE() << "w = " << w << " top " << top << ": table " << t << ", test " << f;
      }
      if (below > 20) return;
    }
  }
}

TEST(MillerStart, OutsideTheTableTheForwardTestDecides) {
  for (const cplx w : {cplx(1.5, 1.0), cplx(62.0, 0.0), cplx(0.0, 100.0), cplx(300.0, 400.0)})
    for (int top : {1, 40, 3000}) EXPECT_EQ(used(w, top), forward(w, top)) << w << " " << top;
}

}  // namespace
}  // namespace amos::detail
