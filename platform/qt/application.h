// The process's one Qt application and the hand-off of work to its (main) thread.
#pragma once

#include <functional>

class QApplication;

namespace platform::qt {

// Creates the QApplication on first use (on the calling thread, which becomes the
// main thread); later calls return it. argc and argv must outlive the application.
QApplication& ensure_application(int* argc = nullptr, char** argv = nullptr);

// Runs fn on the main thread after every function posted before it; returns at once.
void post_to_main(std::function<void()> fn);

// Runs fn on the main thread and waits for it; runs it directly on the main thread.
void run_on_main(const std::function<void()>& fn);

bool on_main_thread();

}  // namespace platform::qt
