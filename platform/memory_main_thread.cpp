#include "platform/memory_main_thread.h"

#include <utility>

namespace platform {

void MemoryMainThreadQueue::post(std::function<void()> step) {
  // Notified under the lock: once the step has run, the test may destroy the queue,
  // and a notify after the unlock could meet a destroyed condition variable.
  std::lock_guard lock(mutex_);
  steps_.push_back(std::move(step));
  posted_.notify_all();
}

std::size_t MemoryMainThreadQueue::pending() {
  std::lock_guard lock(mutex_);
  return steps_.size();
}

bool MemoryMainThreadQueue::run_next() {
  std::function<void()> step;
  {
    std::lock_guard lock(mutex_);
    if (steps_.empty()) return false;
    step = std::move(steps_.front());
    steps_.pop_front();
  }
  // Without the lock: a step may post again.
  step();
  return true;
}

int MemoryMainThreadQueue::run_posted() {
  int count = 0;
  while (run_next()) ++count;
  return count;
}

bool MemoryMainThreadQueue::wait_for_post(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, timeout, [this] { return !steps_.empty(); });
}

}  // namespace platform
