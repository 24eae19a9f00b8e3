// The viewer evaluates dbs2vl once per pixel, from several threads at once: it must
// allocate nothing and share nothing.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bspline/evaluate.h"
#include "fixtures.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation of this test program. GCC takes the replaced pair for the
// built-in one and would flag the free() of what operator new returned.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace bspline_test;

struct Spline {
  int n = 40;
  std::vector<double> xknot = knots_for(uneven_points(n, -2.0, 0.0, 1), 3);
  std::vector<double> yknot = knots_for(uneven_points(n, -4.0, -1.0, 2), 3);
  std::vector<double> coef = random_points(n * n, -1.0, 1.0, 3);
  std::vector<double> px = random_points(64, -2.0, 0.0, 4);
  std::vector<double> py = random_points(64, -4.0, -1.0, 5);
  double at(int i, int j) const {
    return bspline::dbs2vl(px[i], py[j], 3, 3, xknot.data(), yknot.data(), n, n, coef.data());
  }
};

TEST(Pixels, Dbs2vlAllocatesNothing) {
  const Spline s;
  double sum = 0.0;
  const long before = allocations.load();
  for (int j = 0; j < 64; ++j) {
    for (int i = 0; i < 64; ++i) sum += s.at(i, j);
  }
  EXPECT_EQ(allocations.load(), before);
  EXPECT_TRUE(std::isfinite(sum));
}

TEST(Pixels, RowsOnSeveralThreadsGiveTheSerialImage) {
  const Spline s;
  std::vector<double> serial(64 * 64), threaded(64 * 64);
  for (int j = 0; j < 64; ++j) {
    for (int i = 0; i < 64; ++i) serial[j * 64 + i] = s.at(i, j);
  }
  std::vector<std::thread> pool;
  for (int t = 0; t < 4; ++t) {
    pool.emplace_back([&, t] {
      for (int j = t * 16; j < (t + 1) * 16; ++j) {
        for (int i = 0; i < 64; ++i) threaded[j * 64 + i] = s.at(i, j);
      }
    });
  }
  for (std::thread& th : pool) th.join();
  EXPECT_EQ(threaded, serial);
}

}  // namespace
