// ns per Bessel order table as the field synthesis asks for it: one table of orders
// -nmax..nmax per call. Rows: nmax 2, 10, 30; kinds J and H(1); the arguments of
// bessel_arguments.h. bench/bessel_vs_scipy.py times the same tables through scipy.
#include <benchmark/benchmark.h>

#include <complex>
#include <vector>

#include "bench/amos/bessel_arguments.h"
#include "viewer/mode/bessel_orders.h"

namespace {

void BM_BesselOrders(benchmark::State& state) {
  const int kind = int(state.range(0));
  const int nmax = int(state.range(1));
  const std::complex<double> z = bench::kBesselArguments[state.range(2)];
  std::vector<std::complex<double>> table(std::size_t(2 * nmax + 1));
  viewer::BesselErrorLog log("bench_bessel_errors.log");
  for (auto _ : state) {
    viewer::bessel_orders(table.data(), kind, nmax, z, &log);
    benchmark::DoNotOptimize(table.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel((kind == 1 ? "J z=" : "H1 z=") + std::to_string(z.real()) + "+" +
                 std::to_string(z.imag()) + "i");
}

void arguments(benchmark::internal::Benchmark* b) {
  for (int kind : {1, 3})
    for (int nmax : {2, 10, 30})
      for (int z = 0; z < bench::kBesselArgumentCount; ++z) b->Args({kind, nmax, z});
}

BENCHMARK(BM_BesselOrders)->Apply(arguments);

}  // namespace
