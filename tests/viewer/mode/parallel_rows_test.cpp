// Rows spread over threads: each row runs once, its end is announced on the calling
// thread in row order whatever the thread count, and a failure or a shortage of
// threads ends the run cleanly.
#include "viewer/mode/parallel_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "worker_hooks.h"

namespace viewer {
namespace {

struct Seen {
  std::vector<std::atomic<int>> runs;
  std::vector<int> done;
  explicit Seen(int count) : runs(std::size_t(count)) {}
};

TEST(ParallelRows, EveryRowOnceAndTheEndsInRowOrder) {
  const struct {
    int count, threads;
    int (*limit)();  // threads the system has to give; null: all asked for
  } cases[] = {
      {1, 1, nullptr},           {37, 1, nullptr},          {37, 4, nullptr},
      {5, 16, nullptr},          {37, 8, [] { return 2; }},  // fewer start than asked for
      {37, 8, [] { return 0; }},                             // none: the calling thread does every row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " rows, " << c.threads << " threads");
    WorkerSeams seams;
    if (c.limit) {
      testing::threads_left() = c.limit();
      seams.starting_thread = testing::limited_threads;
    }
    Seen seen(c.count);
    const std::thread::id caller = std::this_thread::get_id();
    bool done_on_caller = true;
    parallel_rows(
        seams, c.count, c.threads, [&](int row) { ++seen.runs[std::size_t(row)]; },
        [&](int row) {
          done_on_caller = done_on_caller && std::this_thread::get_id() == caller;
          // Every row up to this one has run.
          for (int k = 0; k <= row; ++k) EXPECT_EQ(seen.runs[std::size_t(k)].load(), 1) << k;
          seen.done.push_back(row);
        });
    for (const auto& r : seen.runs) EXPECT_EQ(r.load(), 1);
    ASSERT_EQ(seen.done.size(), std::size_t(c.count));
    for (int k = 0; k < c.count; ++k) EXPECT_EQ(seen.done[std::size_t(k)], k);
    EXPECT_TRUE(done_on_caller);
  }
}

TEST(ParallelRows, NoRowsNoCalls) {
  int calls = 0;
  parallel_rows(
      {}, 0, 4, [&](int) { ++calls; }, [&](int) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST(ParallelRows, AFailureStopsTheRowsAndIsThrownOnTheCallingThread) {
  for (int threads : {1, 4}) {
    std::atomic<int> ran{0};
    int announced = 0;
    EXPECT_THROW(parallel_rows(
                     {}, 1000, threads,
                     [&](int row) {
                       ++ran;
                       if (row == 3) throw std::runtime_error("row 3");
                       // Rows that take time, as real ones do: the failure is met long
                       // before the threads could have run them all.
                       std::this_thread::sleep_for(std::chrono::milliseconds(2));
                     },
                     [&](int row) {
                       EXPECT_LT(row, 3);
                       ++announced;
                     }),
                 std::runtime_error);
    EXPECT_LE(announced, 3);
    EXPECT_LT(ran.load(), 1000) << threads;
  }
}

}  // namespace
}  // namespace viewer
