#include "viewer/mode/worker_threads.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace viewer {
namespace {

std::thread start_thread(const WorkerSeams& seams, std::function<void()> body) {
  if (seams.starting_thread) seams.starting_thread();
  return std::thread(std::move(body));
}

}  // namespace

void start_worker(ViewerState& state, std::function<void()> run) {
  try {
    state.run.worker_thread = start_thread(state.run.seams, run);
  } catch (const std::system_error&) {
    run();
    return;
  }
  // Never joined nor cancelled: the worker ends by itself.
  state.run.worker_thread.detach();
}

std::vector<std::thread> start_pool(const WorkerSeams& seams, int count,
                                    const std::function<void()>& body) {
  std::vector<std::thread> pool;
  for (int t = 0; t < count; ++t) {
    try {
      pool.push_back(start_thread(seams, body));
    } catch (const std::system_error&) {
      // Out of threads (or of the memory for their stacks): go on with those running.
      break;
    }
  }
  return pool;
}

void before_allocation(const WorkerSeams& seams, std::size_t bytes) {
  if (seams.allocating) seams.allocating(bytes);
}

// A thread's stack (the default on Linux), and what the threads together allocate at
// first (per-thread tables, the allocator's own records), with a margin.
constexpr std::size_t kStackBytes = std::size_t(8) << 20;
constexpr std::size_t kFirstAllocationBytes = std::size_t(32) << 20;

ThreadRoom::ThreadRoom(const WorkerSeams& seams, int threads) {
  const std::size_t bytes = std::size_t(std::max(threads, 0)) * kStackBytes + kFirstAllocationBytes;
  before_allocation(seams, bytes);
  // Not touched: only the address space is asked for, as the stacks will ask for it.
  // The call, unlike a new-expression, is not one the compiler may leave out.
  block_.reset(::operator new(bytes));
}

int ThreadRoom::take_largest(const WorkerSeams& seams, int threads,
                             std::optional<ThreadRoom>& room) {
  for (int count = std::max(threads, 0);; count /= 2) {
    try {
      room.emplace(seams, count);
      return count;
    } catch (const std::bad_alloc&) {
      if (count == 0) throw;
    }
  }
}

void end_on_main_thread(ViewerState& state, std::function<void()> step) {
  if (state.main_queue) {
    state.main_queue->post(std::move(step));
  } else {
    step();
  }
}

}  // namespace viewer
