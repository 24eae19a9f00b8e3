// The main thread's queue in memory, for tests: a posted step waits until the test
// runs it, so a test holds a worker's end back for as long as it likes and acts in
// the window it leaves open.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/main_thread.h"

namespace platform {

class MemoryMainThreadQueue final : public MainThreadQueue {
 public:
  void post(std::function<void()> step) override;

  // --- Test API, on the thread that plays the main thread. ---
  std::size_t pending();
  // Runs the oldest step; false when none is posted.
  bool run_next();
  // Runs steps until none is left, those they post included; returns how many ran.
  int run_posted();
  // Waits until a step is posted (or the timeout passes); true when one is pending.
  bool wait_for_post(std::chrono::milliseconds timeout);

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> steps_;
};

}  // namespace platform
