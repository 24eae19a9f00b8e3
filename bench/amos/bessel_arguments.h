// The arguments of the Bessel order-table benchmarks, by index: on the real axis, on the
// imaginary axis (evanescent media), in the complex plane (lossy media), and just under
// the real axis, where a mode with a small loss puts the field synthesis' arguments (the
// hexagonal example, n_eff = 1.43 + 1e-6 i: kappa = 0.8138 - 2.9e-5 i in the matrix).
// bench/bessel_vs_scipy.py lists the same arguments in the same order.
#pragma once

#include <complex>
#include <iterator>

namespace bench {

inline constexpr std::complex<double> kBesselArguments[] = {
    {0.5, 0.0}, {5.0, 0.0},   {50.0, 0.0},  {0.0, 0.5},   {0.0, 5.0},    {0.0, 50.0},  {0.4, 0.3},
    {4.0, 3.0}, {40.0, 30.0}, {0.5, -2e-5}, {5.0, -2e-4}, {12.0, -4e-4}, {50.0, -2e-3}};
inline constexpr int kBesselArgumentCount = int(std::size(kBesselArguments));

}  // namespace bench
