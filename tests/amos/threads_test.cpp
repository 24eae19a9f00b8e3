// The grid worker evaluates tables from many threads at once: every call must give the
// same bits as a call alone.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "amos/amos.h"

namespace amos {
namespace {

struct Table {
  std::vector<double> re, im;
};

Table h1_table(double zr, double zi, int n) {
  Table t{std::vector<double>(std::size_t(n)), std::vector<double>(std::size_t(n))};
  int nz = 0, ierr = 0;
  zbesh(zr, zi, 0.0, 1, 1, n, t.re.data(), t.im.data(), &nz, &ierr);
  return t;
}

TEST(AmosThreads, ConcurrentCallsMatchSerialCalls) {
  const int n = 42;
  std::vector<std::pair<double, double>> args;
  // Real parts run from 0.3 to 296.4 while the imaginary parts cycle through -2.0, 1.1, 4.2, 7.3
  // and 10.4, so the arguments span a wide range of sizes on both sides of the real axis.
  for (int i = 0; i < 64; ++i) args.push_back({0.3 + 4.7 * i, (i % 5) * 3.1 - 2.0});
  std::vector<Table> serial;
  for (const auto& [zr, zi] : args) serial.push_back(h1_table(zr, zi, n));

  std::vector<std::vector<Table>> results(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < results.size(); ++t) {
    // The index is captured by value because the loop changes it. Each thread appends only to its
    // own entry of the presized outer vector, so no lock is needed.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round)
        for (const auto& [zr, zi] : args) results[t].push_back(h1_table(zr, zi, n));
    });
  }
  for (auto& th : threads) th.join();
  for (const auto& r : results) {
    ASSERT_EQ(r.size(), 20 * args.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
      // Rounds are stored back to back: entry 130 is argument 2 of round 2, since 130 = 2 * 64 +
      // 2.
      EXPECT_EQ(r[i].re, serial[i % args.size()].re);
      EXPECT_EQ(r[i].im, serial[i % args.size()].im);
    }
  }
}

}  // namespace
}  // namespace amos
