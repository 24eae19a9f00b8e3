#include "viewer/mode/bessel_orders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace viewer {
namespace {

using cplx = std::complex<double>;

std::string temp_log_name(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<cplx> table_of(int kind, int nmax, cplx z, BesselErrorLog* log) {
  std::vector<cplx> t(std::size_t(2 * nmax + 1));
  bessel_orders(t.data(), kind, nmax, z, log);
  return t;
}

// Arguments as the field synthesis makes them: real (propagating), near the imaginary
// axis (evanescent), complex (lossy), and in the other half planes.
const cplx kArguments[] = {{0.5, 0.0},  {5.0, 0.0},  {50.0, 0.0}, {0.02, 7.0},  {0.0, 40.0},
                           {12.0, 3.5}, {3.0, -2.0}, {-4.0, 1.0}, {250.0, 0.3}, {1e-4, 2e-4}};

TEST(BesselOrders, SingleEntryForOrderZero) {
  BesselErrorLog log(temp_log_name("lumorra_bessel_single.log"));
  cplx t[3] = {{7.0, 7.0}, {7.0, 7.0}, {7.0, 7.0}};
  bessel_orders(t + 1, kBesselJ, 0, {2.0, 0.0}, &log);
  EXPECT_EQ(t[0], cplx(7.0, 7.0));
  EXPECT_EQ(t[2], cplx(7.0, 7.0));
  EXPECT_NEAR(t[1].real(), 0.22389077914123567, 1e-15);  // J_0(2), mpmath
  EXPECT_EQ(log.count(), 0);
}

TEST(BesselOrders, BesselJAtZeroIsOneThenZeros) {
  BesselErrorLog log(temp_log_name("lumorra_bessel_zero_j.log"));
  const auto t = table_of(kBesselJ, 5, {0.0, 0.0}, &log);
  for (int k = -5; k <= 5; ++k) EXPECT_EQ(t[std::size_t(k + 5)], cplx(k == 0 ? 1.0 : 0.0, 0.0));
  EXPECT_EQ(log.count(), 0);
}

TEST(BesselOrders, NegativeOrdersBySignRuleExactly) {
  for (int kind = kBesselJ; kind <= kHankel2; ++kind) {
    for (const cplx z : kArguments) {
      const auto t = table_of(kind, 4, z, nullptr);
      EXPECT_EQ(t[4 - 3], -t[4 + 3]) << kind << " " << z;
      EXPECT_EQ(t[4 - 2], t[4 + 2]) << kind << " " << z;
      EXPECT_EQ(t[4 - 1], -t[4 + 1]) << kind << " " << z;
    }
  }
}

// The Wronskian J_(k+1) H(1)_k - J_k H(1)_(k+1) = 2i/(pi z) ties the two tables the viewer
// uses together at every order; it holds only if both are right.
TEST(BesselOrders, BesselAndHankelTablesSatisfyTheWronskian) {
  const int nmax = 30;
  for (const cplx z : kArguments) {
    const auto j = table_of(kBesselJ, nmax, z, nullptr);
    const auto h = table_of(kHankel1, nmax, z, nullptr);
    const cplx expected = cplx(0.0, 2.0) / (std::numbers::pi * z);
    for (int k = -nmax; k < nmax; ++k) {
      const std::size_t i = std::size_t(k + nmax);
      const cplx wr = j[i + 1] * h[i] - j[i] * h[i + 1];
      // Each product may be much larger than the Wronskian (J large, H(1) small off the
      // axis); the rounding bound is relative to the products.
      const double scale = std::abs(j[i + 1] * h[i]) + std::abs(j[i] * h[i + 1]);
      if (!std::isfinite(scale)) continue;
      EXPECT_LE(std::abs(wr - expected), 1e-13 * scale) << "z " << z << " k " << k;
    }
  }
}

TEST(BesselOrders, DerivativeOfOrderZeroIsMinusJ1) {
  const cplx z(3.7, 0.4);
  const auto j = table_of(kBesselJ, 2, z, nullptr);
  cplx d[3];
  bessel_orders_derivative(d, j.data(), 1);
  EXPECT_EQ(d[1], -j[2 + 1]);
}

// Z'_k = Z_(k-1) - (k/z) Z_k is a second identity for the same derivative.
TEST(BesselOrders, DerivativeAgreesWithTheOtherRecurrence) {
  const int n = 12;
  for (int kind = kBesselJ; kind <= kHankel2; ++kind) {
    for (const cplx z : {cplx(5.0, 0.0), cplx(12.0, 3.5), cplx(0.02, 7.0)}) {
      const auto t = table_of(kind, n + 1, z, nullptr);
      std::vector<cplx> d(std::size_t(2 * n + 1));
      bessel_orders_derivative(d.data(), t.data(), n);
      for (int k = -n; k <= n; ++k) {
        const cplx zk = t[std::size_t(k + n + 1)], zm = t[std::size_t(k + n)];
        const cplx other = zm - (double(k) / z) * zk;
        EXPECT_LE(std::abs(d[std::size_t(k + n)] - other),
                  1e-13 * (std::abs(zm) + std::abs(double(k) / z * zk)))
            << kind << " " << z << " " << k;
      }
    }
  }
}

// H(1) has no value at 0; arguments that vanish in single precision count as 0.
TEST(BesselOrders, HankelAtZeroArgumentIsInfiniteAndLogged) {
  for (const cplx z : {cplx(0.0, 0.0), cplx(1e-50, 0.0), cplx(-1e-46, 1e-47)}) {
    const std::string name = temp_log_name("lumorra_bessel_h0.log");
    std::filesystem::remove(name);
    {
      BesselErrorLog log(name);
      const auto t = table_of(kHankel1, 3, z, &log);
      for (const cplx v : t) EXPECT_TRUE(std::isinf(v.real()) && std::isinf(v.imag())) << z;
      EXPECT_EQ(log.count(), 1);
    }
    EXPECT_EQ(read_file(name), "           1\r\n");
  }
}

TEST(BesselOrders, SmallButNonzeroHankelArgumentIsComputed) {
  BesselErrorLog log(temp_log_name("lumorra_bessel_h_small.log"));
  const auto t = table_of(kHankel1, 1, {1e-30, 0.0}, &log);
  EXPECT_NEAR(t[1].real(), 1.0, 1e-15);
  EXPECT_LT(t[1].imag(), -40.0);  // Y_0 ~ (2/pi) ln(z/2)
  EXPECT_EQ(log.count(), 0);
}

TEST(BesselOrders, LibraryErrorCodesAreLoggedAndTheTableKept) {
  const std::string name = temp_log_name("lumorra_bessel_codes.log");
  std::filesystem::remove(name);
  {
    BesselErrorLog log(name);
    // Orders up to 60 of H(1) at 1e-4 overflow: code 2. The low orders still come back.
    const auto t = table_of(kHankel1, 60, {1e-4, 0.0}, &log);
    EXPECT_NEAR(t[60].real(), 1.0, 1e-8);
    EXPECT_TRUE(std::isinf(std::abs(t[120])));
    // |z| above 32768: code 3, values computed.
    const auto u = table_of(kBesselJ, 2, {4.0e4, 0.0}, &log);
    EXPECT_NE(u[2], cplx(0.0, 0.0));
    EXPECT_EQ(log.count(), 2);
  }
  EXPECT_EQ(read_file(name), "           2\r\n           3\r\n");
}

TEST(BesselOrders, NoLogFileWithoutErrors) {
  const std::string name = temp_log_name("lumorra_bessel_none.log");
  std::filesystem::remove(name);
  {
    BesselErrorLog log(name);
    table_of(kHankel1, 10, {3.0, 1.0}, &log);
  }
  EXPECT_FALSE(std::filesystem::exists(name));
}

}  // namespace
}  // namespace viewer
