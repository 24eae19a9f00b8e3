// KODE 2 values are the KODE 1 values times the documented factors, in every quadrant
// and on the axes, for all four functions.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <iterator>
#include <vector>

#include "amos/amos.h"
#include "tests/amos/call_kind.h"

namespace amos {
namespace {

using cplx = std::complex<double>;

std::vector<cplx> values(int kind, cplx z, int kode, int n) {
  const auto size = std::size_t(n);
  std::vector<double> re(size), im(size);
  int nz = 0, ierr = 0;
  call_kind(kind, z.real(), z.imag(), 0.0, kode, n, re.data(), im.data(), &nz, &ierr);
  EXPECT_EQ(ierr, 0) << kind << " " << z;
  std::vector<cplx> v;
  for (int k = 0; k < n; ++k) v.push_back({re[std::size_t(k)], im[std::size_t(k)]});
  return v;
}

TEST(AmosScaling, ScaledIsUnscaledTimesTheFactor) {
  const cplx i(0.0, 1.0);
  // The unscaled values of the small disc and of |z| >= 25 come from their own series and
  // expansion paths, the scaled ones from the general methods.
  const cplx args[] = {{3.0, 4.0},    {3.0, -4.0},    {-3.0, 4.0},   {-3.0, -4.0}, {0.0, 7.0},
                       {0.0, -7.0},   {6.0, 0.0},     {-6.0, 0.0},   {0.8, 0.3},   {60.0, -2.0},
                       {-0.4, 0.3},   {-0.4, -0.3},   {1.2, -1.5},   {40.0, 30.0}, {-40.0, 30.0},
                       {40.0, -30.0}, {-40.0, -30.0}, {-28.0, 20.0}, {25.5, 0.5}};
  // Just under the real axis: H(1)'s lean paths there, the other side of the cut, and the
  // borders of the strip they serve.
  const cplx below[] = {{0.8, -0.001}, {-0.8, -0.001}, {5.0, -0.05},  {5.0, -0.06},
                        {12.0, -0.02}, {-12.0, -0.02}, {60.0, -0.04}, {-60.0, -0.04},
                        {25.0, -0.05}, {2.01, -1e-9}};
  std::vector<cplx> all(std::begin(args), std::end(args));
  all.insert(all.end(), std::begin(below), std::end(below));
  for (int kind = 1; kind <= 4; ++kind) {
    for (const cplx z : all) {
      const auto u = values(kind, z, 1, 12), s = values(kind, z, 2, 12);
      const cplx f = kind <= 2 ? cplx(std::exp(-std::fabs(z.imag())), 0.0)
                               : std::exp((kind == 3 ? -1.0 : 1.0) * i * z);
      for (int k = 0; k < 12; ++k) {
        const cplx expected = u[std::size_t(k)] * f;
        EXPECT_LE(std::abs(s[std::size_t(k)] - expected), 1e-14 * std::abs(expected))
            << "kind " << kind << " z " << z << " order " << k;
      }
    }
  }
}

// The orders FNU..FNU+N-1 of one call are the same values as single calls at each order.
TEST(AmosScaling, SequenceMatchesSingleOrders) {
  for (int kind = 1; kind <= 4; ++kind) {
    for (const cplx z : {cplx(2.5, 0.7), cplx(-30.0, 5.0), cplx(0.01, -0.02)}) {
      const auto seq = values(kind, z, 1, 8);
      for (int k = 0; k < 8; ++k) {
        std::vector<double> re(1), im(1);
        int nz = 0, ierr = 0;
        call_kind(kind, z.real(), z.imag(), k, 1, 1, re.data(), im.data(), &nz, &ierr);
        const cplx one(re[0], im[0]);
        EXPECT_LE(std::abs(one - seq[std::size_t(k)]), 1e-14 * std::abs(one))
            << kind << " " << z << " " << k;
      }
    }
  }
}

}  // namespace
}  // namespace amos
