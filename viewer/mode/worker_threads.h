// What the workers share: their own thread, the pool that shares out their rows, the
// check before a large allocation, and the hand-over of their end to the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <vector>

#include "viewer/mode/viewer_state.h"

namespace viewer {

// Main thread: runs `run` on a detached thread kept in worker_thread. When no thread
// can be started, runs it on the calling thread instead: slower, but the run ends.
void start_worker(ViewerState& state, std::function<void()> run);

// Up to `count` threads started on `body`. A thread that cannot be started is left
// out, so fewer come back, maybe none: the caller must then do the work itself, and
// joins those that did start.
std::vector<std::thread> start_pool(const WorkerSeams& seams, int count,
                                    const std::function<void()>& body);

// Called before a worker allocates its result of `bytes`; throws std::bad_alloc where
// the test seam says so (real shortages throw from the allocation itself).
void before_allocation(const WorkerSeams& seams, std::size_t bytes);

// The room a pool of `threads` needs beside a large result: their stacks and the
// first allocations of the run. Taken just after the result and let go just before
// the pool starts, so that a result which would leave its threads no room counts as
// not fitting: a thread that cannot allocate ends the process, past any catch.
// Throws std::bad_alloc (through before_allocation too) when the room is not there.
class ThreadRoom {
 public:
  ThreadRoom(const WorkerSeams& seams, int threads);
  void release() { block_.reset(); }

  // The largest pool, up to `threads`, that has room (halving the count down to
  // none, when the calling thread works alone), with its room taken into `room`.
  // Throws std::bad_alloc when not even none has room.
  static int take_largest(const WorkerSeams& seams, int threads, std::optional<ThreadRoom>& room);

 private:
  struct Free {
    void operator()(void* p) const { ::operator delete(p); }
  };
  std::unique_ptr<void, Free> block_;
};

// A worker's end: everything the main thread reads, the busy flag, the controls and
// the redraw in one step on the main thread, so no callback runs between them. With
// no queue (a test that plays the main thread on the worker's thread) it runs at once.
void end_on_main_thread(ViewerState& state, std::function<void()> step);

}  // namespace viewer
