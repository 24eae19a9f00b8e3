#include "platform/qt/application.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

namespace platform::qt {

QApplication& ensure_application(int* argc, char** argv) {
  static int default_argc = 1;
  static char default_name[] = "lumorra";
  static char* default_argv[] = {default_name, nullptr};
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  if (argc == nullptr) {
    argc = &default_argc;
    argv = default_argv;
  }
  // Deliberately never destroyed: the process ends with it.
  return *new QApplication(*argc, argv);
}

bool on_main_thread() {
  auto* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

void post_to_main(std::function<void()> fn) {
  // Queued calls to one receiver are delivered in the order they were posted.
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

void run_on_main(const std::function<void()>& fn) {
  if (on_main_thread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::BlockingQueuedConnection);
}

}  // namespace platform::qt
