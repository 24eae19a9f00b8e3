// Runs the Qt event loop for a time, or until a condition holds; bounded, so a missing
// event fails a test instead of hanging it.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

namespace qt_test {

inline void pump_for(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

inline bool pump_until(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace qt_test
