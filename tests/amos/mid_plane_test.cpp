// Accuracy at 2 < |z| < 60 off the axes against mid_plane.txt (tests/data/amos/
// generate_mid_plane.py, mpmath at 40 and 60 digits): the low orders come from the
// backward recurrences there, and every higher order of a table from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "amos/amos.h"
#include "tests/amos/call_kind.h"

namespace amos {
namespace {

// Error relative to the scale column, as in the main reference table; the values here
// are all far from overflow and underflow.
constexpr double kTolerance = 1e-14;

struct Case {
  int kind, kode, order;
  double zr, zi;
  std::complex<double> ref;
  double scale;
};

std::vector<Case> read_cases() {
  std::ifstream in(LUMORRA_TEST_DATA "/amos/mid_plane.txt");
  std::vector<Case> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Case c;
    double rr, ri;
    s >> c.kind >> c.kode >> c.order >> c.zr >> c.zi >> rr >> ri >> c.scale;
    c.ref = {rr, ri};
    cases.push_back(c);
  }
  return cases;
}

// Orders first..order of the case's function; the wanted value is the last.
std::complex<double> evaluate(const Case& c, int first, int* ierr) {
  const int n = c.order - first + 1;
  const auto size = static_cast<std::size_t>(n);
  std::vector<double> cr(size), ci(size);
  int nz = 0;
  call_kind(c.kind, c.zr, c.zi, first, c.kode, n, cr.data(), ci.data(), &nz, ierr);
  return {cr.back(), ci.back()};
}

TEST(MidPlane, SingleOrdersAndTablesMatchTheReference) {
  const std::vector<Case> cases = read_cases();
  ASSERT_GT(cases.size(), 4000u);
  double worst[5] = {};
  for (const Case& c : cases) {
    for (int first : {c.order, 0}) {
      int ierr = -1;
      const std::complex<double> v = evaluate(c, first, &ierr);
      const double e = std::abs(v - c.ref) / c.scale;
      worst[c.kind] = std::max(worst[c.kind], e);
      EXPECT_EQ(ierr, 0);
      EXPECT_LE(e, kTolerance) << "kind " << c.kind << " kode " << c.kode << " order " << c.order
                               << " from " << first << " z " << c.zr << " " << c.zi << " got " << v
                               << " ref " << c.ref;
    }
  }
  std::printf("worst error / scale: J %.2e, Y %.2e, H1 %.2e, H2 %.2e\n", worst[1], worst[2],
              worst[3], worst[4]);
}

}  // namespace
}  // namespace amos
