/*
 * Threads draw row numbers from one atomic counter, run the body outside the lock and then mark
 * the row under the mutex. The calling thread draws rows too, and between its own rows it
 * announces whatever finished prefix exists.
 */
#include "viewer/mode/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "viewer/mode/worker_threads.h"

namespace viewer {

void parallel_rows(const WorkerSeams& seams, int count, int threads,
                   const std::function<void(int)>& body, const std::function<void(int)>& done) {
  if (count < 1) return;
  std::atomic<int> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<char> row_done(std::size_t(count), 0);  // guarded by mutex
  std::exception_ptr failure;                         // guarded by mutex
  // Each row is written by the one thread that took it.
  auto take_one = [&] {
    const int row = next++;
    if (row >= count) return false;
    try {
      body(row);
    } catch (...) {
      // Pushes the counter to the end, so later draws get a row past the range and stop; rows
      // already taken still run out.
      next = count;
      const std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
      finished.notify_all();
      return false;
    }
    const std::lock_guard lock(mutex);
    row_done[std::size_t(row)] = 1;
    finished.notify_all();
    return true;
  };

  int announced = 0;
  // The rows finished in order so far; after a failure, no more.
  auto announce = [&](bool wait) {
    while (announced < count) {
      std::unique_lock lock(mutex);
      // With rows 0 and 2 finished, this waits for row 1, so row 2 is not announced early.
      if (wait) finished.wait(lock, [&] { return failure || row_done[std::size_t(announced)]; });
      if (failure || !row_done[std::size_t(announced)]) return;
      // The callback runs unlocked, so workers can record their rows meanwhile.
      lock.unlock();
      if (done) done(announced);
      ++announced;
    }
  };

  // One fewer than the thread count, because the caller works as well.
  std::vector<std::thread> pool = start_pool(seams, std::min(threads, count) - 1, [&] {
    while (take_one()) {
    }
  });
  while (take_one()) announce(false);
  announce(true);
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace viewer
