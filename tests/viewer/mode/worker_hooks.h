// Front-end hooks for tests that start the real grid worker: they count the starts
// (the compute controls are disabled exactly when a worker starts) and the ends,
// and let a test wait until the worker has made its last call.
#pragma once

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "viewer/mode/viewer_state.h"

namespace viewer::testing {

struct WorkerCounts {
  std::atomic<int> starts{0};
  std::atomic<int> ends{0};
  std::atomic<int> redraws{0};
};

// Plain function pointers cannot carry the counters; one set serves every test.
inline WorkerCounts& worker_counts() {
  static WorkerCounts counts;
  return counts;
}

inline void install_worker_hooks(ViewerState& state) {
  worker_counts().starts = 0;
  worker_counts().ends = 0;
  worker_counts().redraws = 0;
  state.hooks.disable_compute_controls = [](ViewerState&) { ++worker_counts().starts; };
  state.hooks.redraw_map = [](ViewerState&) { ++worker_counts().redraws; };
  // The worker's last call on every path but the structure-only view.
  state.hooks.enable_compute_controls = [](ViewerState& s) {
    if (!s.run.structure_view) ++worker_counts().ends;
  };
  state.hooks.disable_tool_buttons = [](ViewerState&) { ++worker_counts().ends; };
}

// The thread seam of a system out of threads: a worker then runs on the thread that
// starts it, and its pool is that thread alone.
inline void refuse_thread() {
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// The thread seam of a system with threads_left() more threads to give: each start
// takes one, and the starts after the last are refused.
inline std::atomic<int>& threads_left() {
  static std::atomic<int> left{0};
  return left;
}
inline void limited_threads() {
  if (threads_left().fetch_sub(1) <= 0) refuse_thread();
}

// Waits until every worker started has made its last call.
inline bool wait_for_workers() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (worker_counts().ends.load() < worker_counts().starts.load()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace viewer::testing
