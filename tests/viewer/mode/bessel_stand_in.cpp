// Stand-in for the Bessel order tables until the library lands: exact enough on the
// real and the imaginary axis, which is all the step-index example needs.
#include <cmath>
#include <limits>
#include <numbers>

#include "viewer/mode/bessel_orders.h"

namespace viewer {

using Complex = std::complex<double>;

namespace {

Complex one_order(int kind, int k, Complex z) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double x = z.real(), y = z.imag();
  if (y == 0.0 && x >= 0.0) {
    const double j = std::cyl_bessel_j(double(k), x);
    if (kind == kBesselJ) return {j, 0.0};
    if (x > 0.0) return {j, std::cyl_neumann(double(k), x)};
  } else if (x == 0.0 && y > 0.0) {
    Complex ik(1.0, 0.0);
    for (int i = 0; i < k; ++i) ik *= Complex(0.0, 1.0);
    if (kind == kBesselJ) return ik * std::cyl_bessel_i(double(k), y);
    // H(1)_k(i y) = (2 / pi) i^-(k+1) K_k(y).
    return 2.0 / std::numbers::pi * std::cyl_bessel_k(double(k), y) / (ik * Complex(0.0, 1.0));
  }
  return {nan, nan};
}

}  // namespace

BesselErrorLog::BesselErrorLog(std::string file_name) : file_name_(std::move(file_name)) {}
BesselErrorLog::~BesselErrorLog() = default;
void BesselErrorLog::record(int) {}
int BesselErrorLog::count() const {
  return 0;
}

void bessel_orders(Complex* table, int kind, int nmax, Complex z, BesselErrorLog*) {
  for (int k = 0; k <= nmax; ++k) {
    table[nmax + k] = one_order(kind, k, z);
    table[nmax - k] = (k % 2 ? -1.0 : 1.0) * table[nmax + k];
  }
}

void bessel_orders_derivative(Complex* out, const Complex* in, int n) {
  for (int k = -n; k <= n; ++k) out[k + n] = (in[k + n] - in[k + n + 2]) * 0.5;
}

}  // namespace viewer
