// The main thread's queue over Qt's event loop.
#pragma once

#include "platform/main_thread.h"

namespace platform::qt {

class QtMainThreadQueue final : public MainThreadQueue {
 public:
  // Queued behind the dialog layer's own hand-offs, which take the same road.
  void post(std::function<void()> step) override;
};

}  // namespace platform::qt
