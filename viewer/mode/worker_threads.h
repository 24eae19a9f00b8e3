// What the workers share: their own thread, the pool that shares out their rows, the
// check before a large allocation, and the hand-over of their end to the main thread.
#pragma once

#include <cstddef>
#include <functional>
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
std::vector<std::thread> start_pool(const ViewerState& state, int count,
                                    const std::function<void()>& body);

// Called before a worker allocates its result of `bytes`; throws std::bad_alloc where
// the test seam says so (real shortages throw from the allocation itself).
void before_allocation(const ViewerState& state, std::size_t bytes);

// A worker's end: everything the main thread reads, the busy flag, the controls and
// the redraw in one step on the main thread, so no callback runs between them. With
// no queue (a test that plays the main thread on the worker's thread) it runs at once.
void end_on_main_thread(ViewerState& state, std::function<void()> step);

}  // namespace viewer
