// Work handed to the main thread, which owns every window: a worker's end (what the
// main thread reads, the busy flag, the controls, the redraw) runs there as one step.
#pragma once

#include <functional>

namespace platform {

// Implemented over Qt's event loop for the programs and in memory for the tests.
class MainThreadQueue {
 public:
  virtual ~MainThreadQueue() = default;
  // From any thread; returns at once. The step runs on the main thread after every
  // step posted before it and after every dialog-layer call that the posting thread
  // made before it.
  virtual void post(std::function<void()> step) = 0;
};

}  // namespace platform
