// A fixed number of bessel_orders calls for one benchmark row, so that callgrind's
// instruction counts compare versions independently of the machine's load
// (bench/bessel_instructions.sh). Arguments: kind nmax argument-index calls.
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/amos/bessel_arguments.h"
#include "viewer/mode/bessel_orders.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: bessel_orders_calls kind nmax argument-index calls\n");
    return 2;
  }
  const int kind = std::atoi(argv[1]), nmax = std::atoi(argv[2]);
  const int z = std::atoi(argv[3]), calls = std::atoi(argv[4]);
  if (nmax < 0 || z < 0 || z >= bench::kBesselArgumentCount) return 2;
  std::vector<std::complex<double>> table(std::size_t(2 * nmax + 1));
  viewer::BesselErrorLog log("bench_bessel_errors.log");
  double sum = 0.0;
  for (int c = 0; c < calls; ++c) {
    viewer::bessel_orders(table.data(), kind, nmax, bench::kBesselArguments[z], &log);
    sum += table[std::size_t(nmax)].real();  // keeps the calls
  }
  std::printf("%g\n", sum);
  return 0;
}
