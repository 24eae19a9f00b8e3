/*
 * Hands each step to post_to_main, which queues even on the main thread.
 */
#include "platform/qt/main_thread_queue.h"

#include <utility>

#include "platform/qt/application.h"

namespace platform::qt {

void QtMainThreadQueue::post(std::function<void()> step) {
  post_to_main(std::move(step));
}

}  // namespace platform::qt
